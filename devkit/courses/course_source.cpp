/*
 * Turns the statements of a course outline into a CourseSource and checks them on the way. Each
 * reader takes words from its statement in a fixed order, then goes through the indented lines
 * below it, whose first word says what follows. Surfaces must come before the holes that use them,
 * because their names are looked up at once. Heights stay as written, with flags for those that
 * count from the ground, since the terrain does not exist yet at this stage.
 */
#include "devkit/courses/course_source.h"

#include "base/encoding.h"
#include "base/text.h"
#include "devkit/formats/outline.h"

#include <stdexcept>

namespace {

float ReadReal(Statement& in)
{
    return in.Real();
}

Vec3 ReadVector(Statement& in)
{
    const float x = in.Real();
    const float y = in.Real();
    return {x, y, in.Real()};
}

BoundingBox ReadBox(Statement& in)
{
    const Vec3 min = ReadVector(in);
    const Vec3 max = ReadVector(in);
    // Equal corners are allowed, so a box may be flat.
    if (min.x > max.x || min.y > max.y || min.z > max.z)
        in.Fail("the box's first corner is not its smallest");
    return {min, max};
}

/// Names in the hole file are CP949.
template <size_t Width>
void ReadName(Statement& in, FixedText<Width>& field)
{
    const std::string text = Utf8ToCp949(in.Word());
    // Measured after the conversion, as CP949 takes two bytes for a Hangul syllable and UTF-8
    // three. One byte of the field must stay free.
    if (text.size() >= Width)
        in.Fail("the name is too long for its field");
    field = text;
}

uint32_t ReadColour(Statement& in)
{
    const std::string& word = in.Word();
    if (word.size() != 7 || word[0] != '#')
        in.Fail("a colour is written #rrggbb");
    // The colour is opaque: "#80c040" gives 0xFF80C040.
    return 0xFF000000 | static_cast<uint32_t>(std::stoul(word.substr(1), nullptr, 16));
}

SurfaceSource ReadSurface(Statement& in)
{
    SurfaceSource surface{.name = in.Word()};
    in.ExpectEnd();
    // The lines may come in any order. A repeated line replaces the earlier values, except that
    // textures add up.
    for (Statement& line : in.children) {
        if (line.Accept("bound"))
            surface.bound = ReadReal(line);
        else if (line.Accept("roll"))
            surface.roll = ReadReal(line);
        else if (line.Accept("lie"))
            for (float& value : surface.lie)
                value = ReadReal(line);
        else if (line.Accept("pass"))
            surface.pass = static_cast<int>(line.Integer(255));
        else if (line.Accept("pet"))
            surface.pet = line.Word();
        else if (line.Accept("sounds")) {
            surface.boundSound = line.Word();
            surface.rollSound = line.Word();
        } else if (line.Accept("texture")) {
            // The colour and both flags belong to the surface and not to this one texture, so they
            // hold for all textures of the surface. A figure's paint gets no picture here but is
            // still listed among the textures of each hole.
            surface.textures.push_back(line.Word());
            if (line.Accept("colour"))
                surface.colour = ReadColour(line);
            else if (line.Accept("missing"))
                surface.makesPicture = false;
            else if (line.Accept("figure")) {
                surface.makesPicture = false;
                surface.figurePaint = true;
            }
        } else
            line.Fail("a surface has bound, roll, lie, pass, pet, sounds and texture");
        // Words left over at the end of a line are an error, so a value too many does not pass
        // unnoticed.
        line.ExpectEnd();
    }
    return surface;
}

LandShape ReadLand(Statement& in, LandShape::Kind kind)
{
    LandShape shape{.kind = kind};
    if (kind == LandShape::Hill) {
        // Braced values are evaluated from left to right, so x is read before z. The y stays 0,
        // since the height is read separately.
        shape.a = {in.Real(), 0, in.Real()};
        shape.radius = in.Real();
    } else {
        // The other kinds of land have two points in place of a centre and a radius.
        shape.a = {in.Real(), 0, in.Real()};
        shape.b = {in.Real(), 0, in.Real()};
    }
    shape.height = in.Real();
    return shape;
}

GroundShape ReadGround(Statement& in, const CourseSource& course)
{
    GroundShape shape{.surface = in.Word()};
    // Checked here, where the statement at fault is still at hand to be named.
    if (!course.FindSurface(shape.surface))
        in.Fail("no surface has this name");
    // Without any of these three words, the shape keeps the kind that it starts with, and takes no
    // numbers.
    if (in.Accept("rect")) {
        shape.kind = GroundShape::Rect;
        // The comma operator keeps the order of reading: x0, z0, x1, z1.
        shape.x0 = in.Real(), shape.z0 = in.Real(), shape.x1 = in.Real(), shape.z1 = in.Real();
    } else if (in.Accept("disc")) {
        shape.kind = GroundShape::Disc;
        shape.x0 = in.Real(), shape.z0 = in.Real(), shape.size = in.Real();
    } else if (in.Accept("strip")) {
        shape.kind = GroundShape::Strip;
        shape.x0 = in.Real(), shape.z0 = in.Real(), shape.x1 = in.Real(), shape.z1 = in.Real();
        shape.size = in.Real();
    }
    return shape;
}

HoleTrailer::Point2 ReadPoint2(Statement& in)
{
    const float x = in.Real();
    return {x, in.Real()};
}

ObjectSource ReadObject(Statement& in)
{
    ObjectSource object;
    ReadName(in, object.record.modelName);
    // Only x and z are on the object's own line. Its height is 0 unless a line below says
    // otherwise.
    object.position = {in.Real(), 0, in.Real()};
    in.ExpectEnd();
    // "height" counts from the ground and "above-zero" does not; once given, "above-zero" stays in
    // force even if a "height" follows. "kind" replaces just the bits under its mask, while
    // "flags" are added to those already set, without the lowest three bits: flags 12 sets only 8.
    for (Statement& line : in.children) {
        if (line.Accept("height"))
            object.position.y = line.Real();
        else if (line.Accept("above-zero")) {
            object.position.y = line.Real();
            object.onGround = false;
        } else if (line.Accept("turn"))
            object.turnDegrees = line.Real();
        else if (line.Accept("scale"))
            object.scale = line.Real();
        else if (line.Accept("kind"))
            object.record.kindByte = static_cast<uint8_t>((object.record.kindByte & ~HoleObjectRecord::kKindMask) |
                                                          line.Integer(HoleObjectRecord::kKindMask));
        else if (line.Accept("flags"))
            object.record.kindByte |= static_cast<uint8_t>(line.Integer(0xF8) & 0xF8);
        else if (line.Accept("variant"))
            object.record.variant = static_cast<int32_t>(line.Integer(2));
        else if (line.Accept("second-name"))
            ReadName(line, object.record.secondName);
        else if (line.Accept("box"))
            object.modelBox = ReadBox(line);
        else if (line.Accept("second-box"))
            object.secondModelBox = ReadBox(line);
        else
            line.Fail("an object has height, above-zero, turn, scale, kind, flags, variant, second-name, box and "
                      "second-box");
        line.ExpectEnd();
    }
    return object;
}

/// False for a line that is none of the hole's records.
bool ReadRecord(Statement& in, HoleSource& hole)
{
    HoleFileContent& file = hole.file;
    if (in.Accept("camera")) {
        // The record is added first and filled in place. The reference holds as long as nothing
        // else is added to the same list.
        HolePlacement& placement = file.placements.emplace_back();
        ReadName(in, placement.name);
        placement.eye = ReadVector(in);
        placement.target = ReadVector(in);
        placement.fieldOfView = in.Real();
    } else if (in.Accept("marker")) {
        HoleMarker& marker = file.markers.emplace_back();
        marker.type = static_cast<uint8_t>(in.Integer(255));
        ReadName(in, marker.name);
        // The word "at" before the position makes its y final; without it, y counts from the
        // ground.
        const bool onGround = !in.Accept("at");
        marker.position = ReadVector(in);
        // One entry for each marker, even where the answer is no, as the compiler reads both lists
        // by the same index. The sun's light is not tied to the ground, with or without "at".
        hole.markerOnGround.push_back(onGround && marker.type != HoleMarker::kSunLight);
        // A plain marker has no text, so a further word on its line is left over and refused by
        // the caller.
        if (marker.type != HoleMarker::kPlain)
            ReadName(in, marker.text);
    } else if (in.Accept("area")) {
        HoleArea& area = file.areas.emplace_back();
        area.type = static_cast<uint8_t>(in.Integer(255));
        ReadName(in, area.name);
        area.box = ReadBox(in);
    } else if (in.Accept("path")) {
        HolePath& path = file.paths.emplace_back();
        ReadName(in, path.name);
        // The points have no height of their own: they lie on the ground, or at y = 0 if "at" is
        // given.
        hole.pathOnGround.push_back(!in.Accept("at"));
        // Takes pairs of x and z up to the end of the line.
        while (!in.AtEnd()) {
            const float x = in.Real();
            path.points.push_back({x, 0, in.Real()});
        }
        if (path.points.empty())
            in.Fail("a path needs points");
    } else
        return false;
    return true;
}

HoleSource ReadHole(Statement& in, const CourseSource& course)
{
    HoleSource hole{.number = static_cast<int>(in.Integer(18))};
    in.ExpectEnd();
    HoleTrailer& trailer = hole.file.trailer;
    for (Statement& line : in.children) {
        if (line.Accept("par"))
            trailer.par = static_cast<uint8_t>(line.Integer(9));
        else if (line.Accept("land")) {
            hole.x0 = line.Real(), hole.z0 = line.Real(), hole.x1 = line.Real(), hole.z1 = line.Real();
            hole.cell = line.Real();
            hole.baseHeight = line.Real();
            // The corners must be in order, the smaller x and z first. The lower limit on the cell
            // also rules out zero and negative sizes.
            if (hole.x1 <= hole.x0 || hole.z1 <= hole.z0 || hole.cell < 1)
                line.Fail("the land needs two corners and a cell of at least 1");
        } else if (line.Accept("hill"))
            hole.land.push_back(ReadLand(line, LandShape::Hill));
        else if (line.Accept("ramp"))
            hole.land.push_back(ReadLand(line, LandShape::Ramp));
        else if (line.Accept("step"))
            hole.land.push_back(ReadLand(line, LandShape::Step));
        else if (line.Accept("level"))
            hole.land.push_back(ReadLand(line, LandShape::Level));
        else if (line.Accept("ground"))
            hole.ground.push_back(ReadGround(line, course));
        else if (line.Accept("deck")) {
            // A deck lies at a height of its own: its y comes after the two corners.
            DeckSource deck{.surface = line.Word()};
            if (!course.FindSurface(deck.surface))
                line.Fail("no surface has this name");
            deck.x0 = line.Real(), deck.z0 = line.Real(), deck.x1 = line.Real(), deck.z1 = line.Real();
            deck.y = line.Real();
            hole.decks.push_back(deck);
        } else if (line.Accept("tee"))
            trailer.tee = ReadPoint2(line);
        else if (line.Accept("second-tee"))
            trailer.secondTee = ReadPoint2(line);
        else if (line.Accept("pins"))
            for (HoleTrailer::Point2& pin : trailer.pins)
                pin = ReadPoint2(line);
        else if (line.Accept("object"))
            hole.objects.push_back(ReadObject(line));
        else if (!ReadRecord(line, hole))
            line.Fail("this is not a line of a hole");
        // Serves all the kinds of line above, including those that ReadRecord took.
        line.ExpectEnd();
    }
    // Any land line that was read has x1 greater than x0, so this finds a hole that has none.
    if (hole.x1 <= hole.x0)
        in.Fail("a hole needs its land");
    // A par written as 0 is refused as well.
    if (trailer.par == 0)
        in.Fail("a hole needs its par");
    return hole;
}

} // namespace

// The pointer leads into the list of surfaces and is no longer valid once another surface is
// added. If two share a name, the first is found.
const SurfaceSource* CourseSource::FindSurface(std::string_view name) const
{
    for (const SurfaceSource& surface : surfaces)
        if (surface.name == name)
            return &surface;
    return nullptr;
}

CourseSource ReadCourseSource(std::vector<Statement>& statements)
{
    CourseSource course;
    for (Statement& in : statements) {
        if (in.Accept("course")) {
            course.stem = in.Word();
            in.ExpectEnd();
        } else if (in.Accept("surface"))
            course.surfaces.push_back(ReadSurface(in));
        else if (in.Accept("hole")) {
            course.holes.push_back(ReadHole(in, course));
            // The hole is already in the list, so the size is the number it should have: the third
            // hole must be numbered 3. This lets the compiled hole files be found by number.
            if (course.holes.back().number != static_cast<int>(course.holes.size()))
                in.Fail("holes are numbered from 1 in order");
        } else
            in.Fail("a course source has course, surface and hole");
    }
    // Checked at the end because the course line may stand anywhere. No single statement is to
    // blame, so the message names none.
    if (course.stem.empty() || course.holes.empty())
        throw std::runtime_error("a course source needs its stem and a hole");
    return course;
}
