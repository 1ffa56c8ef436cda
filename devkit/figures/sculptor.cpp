/*
 * Builds the mesh of a model from lines that either set the current bone, paint, ink or glow, or
 * add a shape with them. A setting holds for the shapes after it until another line replaces it. A
 * shape becomes a Surface, is put in its place and gets up to four coats of triangles: paint and
 * ink, on its own side and mirrored. Flat colours get their patches in one palette while lines are
 * read, so EncodePalette has to come after the last line.
 */
#include "devkit/figures/sculptor.h"

#include "base/color.h"
#include "base/text.h"
#include "devkit/figures/armature.h"
#include "devkit/formats/outline.h"
#include "devkit/formats/tga_writer.h"
#include "engine/core/images/dib.h"

#include <algorithm>

namespace {

constexpr int kPatchesAcross = 4;
constexpr int kPatchSide = 8;
constexpr size_t kMaxColours = kPatchesAcross * kPatchesAcross;
constexpr VTexCoord kTextureCorner{0.03f, 0.03f};

/// At 1 a normal that points straight down would vanish.
constexpr float kMaxGlow = 0.95f;

constexpr int kDefaultSides = 8;
constexpr int kMinSides = 3;
constexpr int kMaxSides = 32;

/// The words that may follow a shape.
struct ShapeOptions {
    int sides = kDefaultSides;
    Vec3 turn;
    float share = 1;
    float pleats = 0;
    TubeStyle tube;
    bool mirror = false;
    bool inked = true;

    // Takes options in whatever order they come, up to the first word that is none. A repeated
    // option replaces the earlier value.
    static ShapeOptions Read(Statement& in)
    {
        ShapeOptions options;
        while (options.ReadOne(in)) {
        }
        return options;
    }

    bool ReadOne(Statement& in)
    {
        if (in.Accept("sides"))
            sides = std::max(kMinSides, static_cast<int>(in.Integer(kMaxSides)));
        else if (in.Accept("turn"))
            turn = ReadVector(in);
        else if (in.Accept("cut"))
            share = std::clamp(in.Real(), 0.0f, 1.0f);
        else if (in.Accept("pleats"))
            pleats = in.Real();
        else if (in.Accept("flat"))
            tube.flatness = in.Real();
        else if (in.Accept("ends"))
            tube.ends = in.Real();
        else if (in.Accept("mirror"))
            mirror = true;
        else if (in.Accept("noink"))
            inked = false;
        else
            return false;
        return true;
    }
};

} // namespace

Sculptor::Sculptor(const Armature& armature, std::string paletteName, ModelSource& model)
    : m_armature(armature), m_paletteName(std::move(paletteName)), m_model(model)
{
}

bool Sculptor::Read(Statement& in)
{
    // The label of a pair gives its left bone, so a shape there follows the left one, and `mirror`
    // adds the copy for the right.
    if (in.Accept("on"))
        m_bone = m_armature.ReadBone(in);
    else if (in.Accept("colour"))
        m_paint = ReadColour(in);
    else if (in.Accept("texture"))
        m_paint = ReadTexture(in);
    else if (in.Accept("ink"))
        m_ink = {ReadColour(in), in.Real()};
    else if (in.Accept("glow"))
        m_glow = std::clamp(in.Real(), 0.0f, kMaxGlow);
    else if (in.Accept("ball"))
        ReadShape(in, Shape::Ball);
    else if (in.Accept("ring"))
        ReadShape(in, Shape::Ring);
    else if (in.Accept("tube"))
        ReadShape(in, Shape::Tube);
    else
        return false;
    return true;
}

// Paints

Sculptor::Paint Sculptor::ReadColour(Statement& in)
{
    const std::string& word = in.Word();
    if (word.size() != sizeof "#rrggbb" - 1 || word[0] != '#' ||
        word.find_first_not_of("0123456789abcdef", 1) != word.npos)
        in.Fail("a colour is written like #ffd9b8");
    const uint32_t colour = ParseHex(word.substr(1));

    // The index of a known colour, or the size of the list for a new one. A full palette thus
    // still takes the colours it has, and only a seventeenth fails.
    const auto patch = static_cast<size_t>(std::ranges::find(m_colours, colour) - m_colours.begin());
    if (patch == kMaxColours)
        in.Fail("the model has too many colours");
    if (patch == m_colours.size())
        m_colours.push_back(colour);
    // The middle of a patch keeps texture filtering away from its neighbours. Colour 5 lies in
    // column 1 of row 1, at 1.5 / 4 = 0.375 both ways.
    const auto middleOf = [](size_t n) { return (static_cast<float>(n) + 0.5f) / kPatchesAcross; };
    return {.texture = TextureNumber(m_paletteName),
            .center = {middleOf(patch % kPatchesAcross), middleOf(patch / kPatchesAcross)}};
}

Sculptor::Paint Sculptor::ReadTexture(Statement& in)
{
    Paint paint{.texture = TextureNumber(in.Word()), .mapping = Mapping::Wrapped};
    // A projection needs a centre and a size in units of the model. A wrapped texture has neither,
    // as AddCoat works out its coordinates.
    if (!in.Accept("wrapped")) {
        paint.center = {in.Real(), in.Real()};
        paint.size = in.Real();
        paint.mapping = in.Accept("front") ? Mapping::Front : Mapping::Through;
    }
    if (in.Accept("as")) {
        ModelTextureRecord& record = m_model.textures[paint.texture];
        record.groupId = static_cast<uint8_t>(m_model.meshGroups.size() + 1);
        m_model.meshGroups.push_back({record.groupId, in.Word(), record.name});
    }
    return paint;
}

uint8_t Sculptor::TextureNumber(const std::string& name)
{
    std::vector<ModelTextureRecord>& textures = m_model.textures;
    // Paints and faces keep this index, so the textures must not be reordered while the model is
    // read. A name that comes again gets the same number.
    const auto number =
        static_cast<size_t>(std::ranges::find(textures, name, &ModelTextureRecord::name) - textures.begin());
    // The game swaps whole textures, which it cannot do to one in an atlas.
    if (number == textures.size())
        textures.push_back({.name = name, .neverPacked = true});
    return static_cast<uint8_t>(number);
}

std::optional<Bytes> Sculptor::EncodePalette() const
{
    if (m_colours.empty() || m_model.mesh.faces.empty())
        return std::nullopt;
    constexpr int kSide = kPatchesAcross * kPatchSide;
    VDib image(kSide, kSide, 24);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // Pixel (17, 9) lies in patch 1 * 4 + 2 = 6. Patches without a colour repeat the last
            // one, so with three colours it takes colour 2.
            const size_t patch = y / kPatchSide * kPatchesAcross + x / kPatchSide;
            const uint32_t colour = m_colours[std::min(patch, m_colours.size() - 1)];
            image.SetPixel24(x, y, RedOf(colour), GreenOf(colour), BlueOf(colour));
        }
    }
    return EncodeTga(image);
}

// Shapes

void Sculptor::ReadShape(Statement& in, Shape shape)
{
    if (m_armature.Count() == 0 || !m_paint)
        in.Fail("a bone and a paint come before the first shape");

    // The knots of a tube are places in the model already, so it has no centre of its own, and
    // `turn` turns it around the origin.
    const Vec3 center = shape == Shape::Tube ? Vec3{} : ReadVector(in);
    const Vec3 size = shape == Shape::Ball   ? ReadVector(in)
                      : shape == Shape::Ring ? Vec3{in.Real(), in.Real()}
                                             : Vec3{};
    const ShapeOptions options = ShapeOptions::Read(in);

    Surface surface{.hoops = {}, .sides = options.sides, .pleats = options.pleats};
    switch (shape) {
    case Shape::Ball: surface.hoops = BallHoops(size, options.share, options.sides, m_bone); break;
    case Shape::Ring: surface.hoops = RingHoops(size.x, size.y, m_bone); break;
    case Shape::Tube: surface.hoops = TubeHoops(ReadKnots(in), options.tube); break;
    }
    surface.Place(TurnBy(options.turn) * Matrix43::Translation(center));

    for (const bool mirrored : {false, true}) {
        if (mirrored && !options.mirror)
            break;
        AddCoat(surface, {*m_paint, 0, mirrored});
        // Ink is a second, slightly larger coat over the same surface. A width of 0, as before the
        // first `ink` line, draws none.
        if (options.inked && m_ink.inkWidth > 0)
            AddCoat(surface, {m_ink.paint, m_ink.inkWidth, mirrored});
    }
}

std::vector<TubeKnot> Sculptor::ReadKnots(Statement& in) const
{
    std::vector<TubeKnot> knots;
    // A bone named by one knot holds for the knots after it, until another is named.
    int bone = m_bone;
    for (Statement& line : in.children) {
        const Vec3 center = ReadVector(line);
        const float radius = line.Real();
        if (!line.AtEnd())
            bone = m_armature.ReadBone(line);
        line.ExpectEnd();
        if (!knots.empty() && knots.back().center == center)
            line.Fail("the knot lies on the one before it");
        knots.push_back({center, radius, bone});
    }
    if (knots.size() < 2)
        in.Fail("a tube needs two knots");
    return knots;
}

// Triangles

void Sculptor::AddCoat(const Surface& surface, const Coat& coat)
{
    const auto onSide = [&](const Vec3& v) { return coat.mirrored ? Mirrored(v) : v; };
    const int hoops = static_cast<int>(surface.hoops.size());
    const int columns = surface.sides + 1; // The last lies on the first, at the other edge of a wrapped texture.

    std::vector<ModelCorner> grid;
    for (int hoop = 0; hoop < hoops; ++hoop) {
        for (int column = 0; column < columns; ++column) {
            // With 8 sides, column 8 has the point and the normal of column 0, but a u of 1
            // instead of 0.
            const int side = column % surface.sides;
            const Vec3 normal = onSide(surface.Normal(hoop, side));
            grid.push_back({static_cast<uint32_t>(m_model.mesh.vertices.size()),
                            normal,
                            {static_cast<float>(column) / static_cast<float>(surface.sides),
                             static_cast<float>(hoop) / static_cast<float>(hoops - 1)}});
            m_model.mesh.vertices.push_back({onSide(surface.Point(hoop, side)) + normal * coat.inkWidth,
                                             InfluencesOf(surface.hoops[hoop].binding, coat.mirrored)});
        }
    }

    for (int hoop = 0; hoop + 1 < hoops; ++hoop) {
        for (int side = 0; side < surface.sides; ++side) {
            const ModelCorner* here = &grid[hoop * columns + side];
            const ModelCorner* next = here + columns;
            // The points of a tip coincide, so a triangle with two corners there would have no
            // area. The first triangle has two corners on this hoop, the second has two on the
            // next.
            if (!surface.hoops[hoop].IsTip())
                AddTriangle({here[0], here[1], next[0]}, coat);
            if (!surface.hoops[hoop + 1].IsTip())
                AddTriangle({here[1], next[1], next[0]}, coat);
        }
    }
}

void Sculptor::AddTriangle(std::array<ModelCorner, 3> corners, const Coat& coat)
{
    const Paint& paint = coat.paint;
    // Decided for the triangle as a whole, so that its corners are not split between the picture
    // and the corner colour. It uses the normals before the glow bends them.
    const bool facesBack = (corners[0].normal + corners[1].normal + corners[2].normal).z > 0;
    for (ModelCorner& corner : corners) {
        corner.normal = (corner.normal + Vec3{0, m_glow, 0}).Normalized();
        const Vec3& point = m_model.mesh.vertices[corner.vertex].position;
        // A wrapped corner keeps the coordinates from AddCoat. In a projection v falls as y rises:
        // with centre (0, 1.5) and size 0.5, a point at x 0.25, y 1.75 gets (1, 0).
        if (paint.mapping == Mapping::Flat)
            corner.uv = paint.center;
        else if (paint.mapping == Mapping::Front && facesBack)
            corner.uv = kTextureCorner;
        else if (paint.mapping != Mapping::Wrapped)
            corner.uv = {0.5f + (point.x - paint.center.u) / paint.size,
                         0.5f - (point.y - paint.center.v) / paint.size};
    }
    // Mirroring reverses the winding, and ink needs it reversed to face inwards. Mirrored ink does
    // both, and the two cancel out.
    if (coat.mirrored != (coat.inkWidth > 0))
        std::swap(corners[1], corners[2]);
    m_model.mesh.faces.push_back({corners, paint.texture});
}

std::vector<ModelInfluence> Sculptor::InfluencesOf(const Binding& binding, bool mirrored) const
{
    const auto onSide = [&](int bone) { return mirrored ? m_armature[bone].twin : bone; };
    const auto weight = static_cast<uint8_t>(binding.blend * ModelInfluence::kFullWeight);
    // A blend too small for one step of weight counts as none. Otherwise the first bone takes what
    // the second leaves, so that the two add up to exactly kFullWeight in spite of rounding.
    if (weight == 0 || binding.first == binding.second)
        return {{onSide(binding.first)}};
    return {{onSide(binding.first), static_cast<uint8_t>(ModelInfluence::kFullWeight - weight)},
            {onSide(binding.second), weight}};
}
