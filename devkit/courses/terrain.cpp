/*
 * Turns a hole's description into a grid of vertices with two triangles per cell, adds the decks,
 * and derives the model, colours and loaded meshes from that one set of faces. The constructor
 * does all the building, heights first, then paint, then decks; the public methods only read the
 * result. Faces refer to positions and textures by index, and textures are numbered by first use.
 * The corner colours and the loaded meshes must group faces by texture in the same order.
 */
#include "devkit/courses/terrain.h"

#include "base/color.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <unordered_map>

namespace {

constexpr float kUvPerUnit = 1.0f / 32; ///< A texture repeats every 32 units (ten yards).

// Needs the lower x and z in a and the higher in b. The edges count as inside, so vertices on the
// border are changed too.
bool InRect(float x, float z, const LandShape& shape)
{
    return x >= shape.a.x && x <= shape.b.x && z >= shape.a.z && z <= shape.b.z;
}

float Apply(const LandShape& shape, float x, float z, float height)
{
    switch (shape.kind) {
    case LandShape::Hill: {
        // A cosine bell, level at the top and at the rim. A hill of height 20 and radius 100 adds
        // 20 at its centre, 10 at distance 50 and nothing from 100 on. The early return also keeps
        // a zero radius out of the division.
        const float distance = std::hypot(x - shape.a.x, z - shape.a.z);
        if (distance >= shape.radius)
            return height;
        return height + shape.height * (0.5f + 0.5f * std::cos(std::numbers::pi_v<float> * distance / shape.radius));
    }
    case LandShape::Ramp:
        // Rises evenly from nothing at a.x to the full height at b.x: with height 30 between x 100
        // and 200, x 150 gains 15.
        return InRect(x, z, shape) ? height + shape.height * (x - shape.a.x) / (shape.b.x - shape.a.x) : height;
    case LandShape::Step: return InRect(x, z, shape) ? height + shape.height : height;
    case LandShape::Level: return InRect(x, z, shape) ? shape.height : height;
    }
    return height;
}

bool Covers(const GroundShape& shape, float x, float z)
{
    switch (shape.kind) {
    case GroundShape::All: return true;
    case GroundShape::Rect: return x >= shape.x0 && x <= shape.x1 && z >= shape.z0 && z <= shape.z1;
    case GroundShape::Disc: return std::hypot(x - shape.x0, z - shape.z0) <= shape.size;
    case GroundShape::Strip: {
        const float dx = shape.x1 - shape.x0, dz = shape.z1 - shape.z0;
        // The nearest point of the middle line, held between its ends, which makes the strip's
        // ends round. For a line from (0, 0) to (100, 0) of width 20, the point (105, 5) gets t =
        // 1 and lies about 7.1 away, within the half width of 10.
        const float t = std::clamp(((x - shape.x0) * dx + (z - shape.z0) * dz) / (dx * dx + dz * dz), 0.0f, 1.0f);
        return std::hypot(x - shape.x0 - t * dx, z - shape.z0 - t * dz) <= shape.size / 2;
    }
    }
    return false;
}

// Clamps before the conversion, since a float beyond the integer's range has no defined result;
// 200 times 1.5 becomes 255. The result is opaque whatever alpha the colour had.
uint32_t Shade(uint32_t colour, float factor)
{
    const auto channel = [&](uint32_t value) {
        return static_cast<uint32_t>(std::clamp(static_cast<float>(value) * factor, 0.0f, 255.0f));
    };
    return MakeArgb(0xFF, channel(RedOf(colour)), channel(GreenOf(colour)), channel(BlueOf(colour)));
}

} // namespace

// Cell counts round up so that the grid reaches the far edge: 100 units in cells of 16 make 7
// cells, ending at 112.
Terrain::Terrain(const HoleSource& hole, const CourseSource& course)
    : m_x0(hole.x0),
      m_z0(hole.z0),
      m_cell(hole.cell),
      m_across(static_cast<int>(std::ceil((hole.x1 - hole.x0) / hole.cell))),
      m_down(static_cast<int>(std::ceil((hole.z1 - hole.z0) / hole.cell)))
{
    // There is one more vertex than cells each way, hence the inclusive bounds. Vertex and Paint
    // compute indices from this row-by-row layout.
    for (int j = 0; j <= m_down; ++j) {
        for (int i = 0; i <= m_across; ++i) {
            const float x = m_x0 + static_cast<float>(i) * m_cell, z = m_z0 + static_cast<float>(j) * m_cell;
            float height = hole.baseHeight;
            // Each shape works on the height left by those before it: a level after a hill
            // flattens it, while a hill after a level rises from it.
            for (const LandShape& shape : hole.land)
                height = Apply(shape, x, z, height);
            m_heights.push_back(height);
            m_positions.push_back({x, height, z});
        }
    }
    Paint(hole, course);
    AddDecks(hole, course);
}

Vec3 Terrain::Vertex(int i, int j) const
{
    return m_positions[static_cast<size_t>(j) * (m_across + 1) + i];
}

// Looks a texture up or adds it with its colour, keeping both lists in step. The surface must have
// a texture. Surfaces that share one also share the colour of whichever was met first.
size_t Terrain::TextureOf(const SurfaceSource& surface)
{
    const std::string& name = surface.textures.front();
    const auto found = std::find(m_textures.begin(), m_textures.end(), name);
    if (found != m_textures.end())
        return static_cast<size_t>(found - m_textures.begin());
    m_textures.push_back(name);
    m_textureColours.push_back(surface.colour);
    return m_textures.size() - 1;
}

void Terrain::Paint(const HoleSource& hole, const CourseSource& course)
{
    const auto index = [&](int i, int j) { return static_cast<uint32_t>(j * (m_across + 1) + i); };
    for (int j = 0; j < m_down; ++j) {
        for (int i = 0; i < m_across; ++i) {
            // The cell's centre decides for the whole cell; with x0 at 0 and cells of 16, cell 2
            // is tested at x 40.
            const float x = m_x0 + (static_cast<float>(i) + 0.5f) * m_cell;
            const float z = m_z0 + (static_cast<float>(j) + 0.5f) * m_cell;
            const GroundShape* painted = nullptr;
            // Runs through every shape without stopping, so the last one that covers the centre
            // wins. A ground over everything therefore belongs before the details.
            for (const GroundShape& shape : hole.ground)
                if (Covers(shape, x, z))
                    painted = &shape;
            if (!painted)
                throw std::runtime_error("a hole needs a ground over all its land");
            const size_t texture = TextureOf(*course.FindSurface(painted->surface));
            // The front is where (C - B) x (A - B) points: up.
            m_faces.push_back({{index(i, j), index(i, j + 1), index(i + 1, j)}, texture});
            // The second half shares the diagonal and the winding of the first. HeightAt assumes
            // the same diagonal, so the two must change together.
            m_faces.push_back({{index(i + 1, j), index(i, j + 1), index(i + 1, j + 1)}, texture});
        }
    }
}

void Terrain::AddDecks(const HoleSource& hole, const CourseSource& course)
{
    for (const DeckSource& deck : hole.decks) {
        // Decks add their own four vertices after the grid's, which leaves the grid's indices
        // valid and keeps decks out of HeightAt.
        const auto first = static_cast<uint32_t>(m_positions.size());
        m_positions.insert(m_positions.end(), {{deck.x0, deck.y, deck.z0},
                                               {deck.x0, deck.y, deck.z1},
                                               {deck.x1, deck.y, deck.z0},
                                               {deck.x1, deck.y, deck.z1}});
        const size_t texture = TextureOf(*course.FindSurface(deck.surface));
        m_faces.push_back({{first, first + 1, first + 2}, texture});
        m_faces.push_back({{first + 2, first + 1, first + 3}, texture});
    }
}

float Terrain::HeightAt(float x, float z) const
{
    const float u = std::clamp((x - m_x0) / m_cell, 0.0f, static_cast<float>(m_across));
    const float v = std::clamp((z - m_z0) / m_cell, 0.0f, static_cast<float>(m_down));
    // At the far edge u equals the cell count, which would name a cell past the grid; the last
    // cell is used instead, with a fraction of 1.
    const int i = std::min(static_cast<int>(u), m_across - 1), j = std::min(static_cast<int>(v), m_down - 1);
    const float fu = u - static_cast<float>(i), fv = v - static_cast<float>(j);
    const float h00 = Vertex(i, j).y, h10 = Vertex(i + 1, j).y, h01 = Vertex(i, j + 1).y, h11 = Vertex(i + 1, j + 1).y;
    // The cell's diagonal runs from (i + 1, j) to (i, j + 1).
    if (fu + fv <= 1)
        return h00 + (h10 - h00) * fu + (h01 - h00) * fv;
    // The far triangle, measured back from its own corner; on the diagonal both formulas agree, so
    // there is no step. With h00 at 0 and the others at 4, fractions (0.25, 0.25) give 2 and
    // (0.75, 0.75) give 4.
    return h11 + (h01 - h11) * (1 - fu) + (h10 - h11) * (1 - fv);
}

ModelSource Terrain::Model() const
{
    ModelSource model = {.bones = {{"ground"}}};
    for (const std::string& name : m_textures)
        model.textures.push_back({.name = name, .neverPacked = true});
    for (const Vec3& position : m_positions)
        model.mesh.vertices.push_back({position, {{0}}});
    for (const Face& face : m_faces) {
        const Vec3 a = m_positions[face.corners[0]], b = m_positions[face.corners[1]], c = m_positions[face.corners[2]];
        // One flat normal for all three corners. LoadedMeshes uses the same formula to decide
        // which corners share a vertex.
        const Vec3 normal = Vec3::Cross(c - b, a - b).Normalized();
        ModelFaceRecord record{.texture = static_cast<uint8_t>(face.texture)};
        for (size_t k = 0; k < 3; ++k) {
            const Vec3& p = m_positions[face.corners[k]];
            // Texture coordinates come from the place on the land, so a texture runs on across
            // cells: x 48 gives 1.5.
            record.corners[k] = {face.corners[k], normal, {p.x * kUvPerUnit, p.z * kUvPerUnit}};
        }
        model.mesh.faces.push_back(record);
    }
    const BoundingBox bounds = Bounds();
    model.boxes = {{"bound", "ground", bounds}, {"center", "ground", bounds}};
    MoveIntoBoneSpaces(model, ModelKind::Whole);
    return model;
}

// Slope is the face's and height the corner's. Level ground at height 0 gets 0.92, a vertical face
// there about 0.51, and level ground from height 60 up 1.07.
uint32_t Terrain::CornerColour(const Face& face, size_t corner) const
{
    const Vec3 a = m_positions[face.corners[0]], b = m_positions[face.corners[1]], c = m_positions[face.corners[2]];
    const float up = std::abs(Vec3::Cross(c - b, a - b).Normalized().y);
    const Vec3& p = m_positions[face.corners[corner]];
    // Steep faces darken like rock in shade; heights lighten a little, as if sunlit.
    const float factor = (0.55f + 0.45f * up) * (0.92f + std::clamp(p.y / 400.0f, -0.1f, 0.15f));
    return Shade(m_textureColours[face.texture], factor);
}

std::vector<uint32_t> Terrain::CornerColours() const
{
    // A frame's meshes are one for each texture, in the order of the textures' first faces, and the last comes first.
    std::vector<size_t> order;
    for (const Face& face : m_faces)
        if (std::find(order.begin(), order.end(), face.texture) == order.end())
            order.push_back(face.texture);
    std::vector<uint32_t> colours;
    colours.reserve(m_faces.size() * 3);
    // With faces of textures 0, 0, 1, 0 the colours of the third face come first, then those of
    // the first, second and fourth.
    for (auto texture = order.rbegin(); texture != order.rend(); ++texture)
        for (const Face& face : m_faces)
            if (face.texture == *texture)
                for (size_t corner = 0; corner < 3; ++corner)
                    colours.push_back(CornerColour(face, corner));
    return colours;
}

BoundingBox Terrain::Bounds() const
{
    // Starting from a real point keeps the origin out of the box when the land lies elsewhere.
    BoundingBox box{m_positions.front(), m_positions.front()};
    for (const Vec3& position : m_positions)
        box.Include(position);
    return box;
}

size_t Terrain::TriangleCount() const
{
    return m_faces.size();
}

std::vector<Terrain::LoadedMesh> Terrain::LoadedMeshes() const
{
    std::vector<size_t> order;
    for (const Face& face : m_faces)
        if (std::find(order.begin(), order.end(), face.texture) == order.end())
            order.push_back(face.texture);
    std::vector<LoadedMesh> meshes;
    for (auto texture = order.rbegin(); texture != order.rend(); ++texture) {
        LoadedMesh& mesh = meshes.emplace_back();
        mesh.texture = m_textures[*texture];
        // Corners share a vertex where their place and their face's normal agree.
        std::vector<std::pair<uint32_t, Vec3>> vertices;
        // Lists the mesh vertices already made from each position, so a corner is compared with
        // those few alone; a position on a fold has several.
        std::unordered_map<uint32_t, std::vector<size_t>> byCorner;
        for (const Face& face : m_faces) {
            if (face.texture != *texture)
                continue;
            const Vec3 a = m_positions[face.corners[0]], b = m_positions[face.corners[1]],
                       c = m_positions[face.corners[2]];
            const Vec3 normal = Vec3::Cross(c - b, a - b).Normalized();
            for (const uint32_t corner : face.corners) {
                std::vector<size_t>& candidates = byCorner[corner];
                const auto same = std::find_if(candidates.begin(), candidates.end(), [&](size_t i) {
                    const Vec3& n = vertices[i].second;
                    return std::abs(n.x - normal.x) <= 0.001f && std::abs(n.y - normal.y) <= 0.001f &&
                           std::abs(n.z - normal.z) <= 0.001f;
                });
                // The list's size marks a corner without a match. The vertices and the mesh's
                // positions grow together, so one index serves both. A level cell yields 4
                // vertices for its 6 indices, a folded one 6.
                size_t at = same != candidates.end() ? *same : vertices.size();
                if (at == vertices.size()) {
                    candidates.push_back(at);
                    vertices.emplace_back(corner, normal);
                    mesh.positions.push_back(m_positions[corner]);
                }
                mesh.indices.push_back(static_cast<uint16_t>(at));
            }
        }
    }
    return meshes;
}
