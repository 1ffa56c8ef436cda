/*
 * Compiles a course in one pass over its parsed source. For each hole it builds the terrain, uses
 * its heights to lift markers, paths and objects from the ground to their final positions, and
 * encodes the hole file. The land models and detail tiles made on the way go into the shared list
 * of files. The pictures of the ground belong to the course as a whole and are made once, after
 * the holes.
 */
#include "devkit/courses/course_compiler.h"

#include "devkit/courses/detail_tiles_source.h"

#include "base/color.h"
#include "base/format.h"
#include "devkit/courses/property_file.h"
#include "devkit/courses/terrain.h"
#include "devkit/formats/outline.h"
#include "devkit/formats/tga_writer.h"
#include "engine/core/images/dib.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr int kPictureSide = 64;

/// A tile of the surface's colour with a little grain, so that the ground does not look painted.
Bytes MakeGroundPicture(uint32_t colour, uint32_t seed)
{
    VDib image(kPictureSide, kPictureSide, 24);
    // The grain depends on the seed alone, so the same source gives the same picture at each
    // build.
    uint32_t state = seed * 2654435761u + 1;
    for (int y = 0; y < kPictureSide; ++y) {
        for (int x = 0; x < kPictureSide; ++x) {
            state = state * 1103515245u + 12345u;
            // Ranges from -16 to 15. The low bits of such a generator repeat after a few steps, so
            // higher ones are taken. All three channels get the same grain, which changes the
            // brightness: a channel of 250 with a grain of 15 is held at 255.
            const int grain = static_cast<int>(state >> 16 & 31) - 16;
            const auto channel = [&](uint32_t value) {
                return static_cast<uint8_t>(std::clamp(static_cast<int>(value) + grain, 0, 255));
            };
            image.SetPixel24(x, y, channel(RedOf(colour)), channel(GreenOf(colour)), channel(BlueOf(colour)));
        }
    }
    return EncodeTga(image);
}

Matrix43 PlaceObject(const ObjectSource& object, float groundHeight)
{
    const float angle = object.turnDegrees * std::numbers::pi_v<float> / 180;
    // The scale goes into the axes along with the turn. At 90 degrees and a scale of 2, the x axis
    // becomes (0, 0, -2) and the z axis (2, 0, 0).
    const float c = std::cos(angle) * object.scale, s = std::sin(angle) * object.scale;
    Matrix43 world;
    world.xAxis = {c, 0, -s};
    world.yAxis = {0, object.scale, 0};
    world.zAxis = {s, 0, c};
    // For an object on the ground, the y of its position is a height above the ground; otherwise
    // it is the final height.
    world.translation = object.position + Vec3{0, object.onGround ? groundHeight : 0, 0};
    return world;
}

BoundingBox Transformed(const BoundingBox& box, const Matrix43& world)
{
    // A turned box has its extremes at any of its corners, so all eight are included. Bits 0, 1
    // and 2 of the number choose the larger x, y and z: corner 5 is (max, min, max).
    BoundingBox result{world.TransformPoint(box.min), world.TransformPoint(box.min)};
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 p{corner & 1 ? box.max.x : box.min.x, corner & 2 ? box.max.y : box.min.y,
                     corner & 4 ? box.max.z : box.min.z};
        result.Include(world.TransformPoint(p));
    }
    return result;
}

Bytes CompileHole(const CourseSource& course, const HoleSource& hole, std::vector<NamedBytes>& files)
{
    const Terrain terrain(hole, course);
    // A copy, because the source keeps heights relative to the ground, while those in the hole
    // file are final.
    HoleFileContent content = hole.file;

    // The flags run parallel to the markers, one for each, and so do those of the paths below.
    for (size_t i = 0; i < content.markers.size(); ++i)
        if (hole.markerOnGround[i])
            content.markers[i].position.y +=
                terrain.HeightAt(content.markers[i].position.x, content.markers[i].position.z);
    for (size_t i = 0; i < content.paths.size(); ++i)
        if (hole.pathOnGround[i])
            for (Vec3& point : content.paths[i].points)
                point.y += terrain.HeightAt(point.x, point.z);

    // Hole 1 of the stem "abc" gets "abc_01_land.pet". The hole file refers to the model by this
    // same name.
    const std::string landName = FormatText("%s_%02d_land.pet", course.stem, hole.number);
    files.emplace_back(landName, EncodeModel(terrain.Model(), ModelKind::Whole));
    // The first hole shows the detail tiles.
    if (hole.number == 1) {
        if (Bytes tiles = DetailTilesFor(terrain); !tiles.empty())
            files.emplace_back(FormatText("%s_%02d.sbin", course.stem, hole.number), std::move(tiles));
    }
    // The land's textures, then those of the other surfaces and the figures' paints, which the things on the hole
    // may wear: a triangle whose texture the hole does not list takes the first texture's class (a launcher throws
    // the ball only where its own texture is of the special class, and a tree must not stand on the first class).
    std::vector<std::string> textures = terrain.Textures();
    // Textures marked as missing are left out. One that is already listed is not added again,
    // which keeps the land's textures in front.
    for (const SurfaceSource& surface : course.surfaces)
        for (const std::string& texture : surface.textures)
            if ((surface.makesPicture || surface.figurePaint) &&
                std::find(textures.begin(), textures.end(), texture) == textures.end())
                textures.push_back(texture);
    for (const std::string& texture : textures)
        content.textures.emplace_back().fileName = texture;

    HoleObjectRecord& land = content.terrain;
    land.modelName = landName;
    land.box = terrain.Bounds();
    land.secondBox = land.box;
    content.cornerColours = terrain.CornerColours();

    for (const ObjectSource& source : hole.objects) {
        HoleObjectRecord record = source.record;
        record.world = PlaceObject(source, terrain.HeightAt(source.position.x, source.position.z));
        record.box = Transformed(source.modelBox, record.world);
        // Without a second box, the first serves for both.
        record.secondBox = Transformed(source.secondModelBox.value_or(source.modelBox), record.world);
        content.objects.push_back(record);
    }
    return EncodeHoleFile(content);
}

} // namespace

CompiledCourse CompileCourse(const std::string& folder, const std::string& fileName)
{
    std::vector<Statement> statements = ReadOutline(folder, fileName);
    const CourseSource course = ReadCourseSource(statements);

    CompiledCourse compiled{.stem = course.stem, .propertyFile = WritePropertyFile(course)};
    for (const HoleSource& hole : course.holes)
        compiled.holes.push_back(CompileHole(course, hole, compiled.files));
    // Counts the pictures made, so each gets a grain of its own. A new picture in front of others
    // changes the grain of those after it.
    uint32_t seed = 0;
    for (const SurfaceSource& surface : course.surfaces)
        for (const std::string& texture : surface.textures)
            if (surface.makesPicture && texture.ends_with(".tga"))
                compiled.files.emplace_back(texture, MakeGroundPicture(surface.colour, ++seed));
    return compiled;
}

const Bytes& HoleFileFor(const CompiledCourse& course, int number)
{
    // Holes repeat in order: with three of them, hole 4 gets (4 - 1) % 3 = 0, the first, and hole
    // 18 gets the third. The course must have at least one hole, which ReadCourseSource ensures.
    return course.holes[static_cast<size_t>(number - 1) % course.holes.size()];
}
