/*
 * Builds small triangle meshes and a collision world to play them in, so that a simulated ball can
 * be tried on ground of known shape. The constructor fills the surface classes and materials; then
 * come SetTerrain, AddObject for the placed objects, and StartHole. A mesh's texture handle picks
 * its material and through that its surface class, so the table here and the texture numbers have
 * to agree.
 */
#include "tests/support/round_sim/sim_course.h"

#include <algorithm>
#include <cstring>

namespace {

struct ClassRow {
    const char* texture;
    float bound, roll;
    SurfaceKind kind;
    uint8_t pass;
    const char* boundSound;
};

// The row order is that of SimTexture: the constructor gives row n the texture handle n and class
// index n, so green.dds in row 1 answers to kGreenTexture. A row inserted in the middle without
// its enumerator shifts the surfaces after it.
constexpr ClassRow kClasses[] = {
    {"fairway.dds", 0.45f, 0.5f, SurfaceKind::Fairway, 0, "ball_fairway"},
    {"green.dds", 0.3f, 0.25f, SurfaceKind::Green, 0, "ball_green"},
    {"bunker.dds", 0.1f, 3.0f, SurfaceKind::Bunker, 0, "ball_bunker"},
    {"rough.dds", 0.3f, 1.5f, SurfaceKind::Rough, 0, "ball_rough"},
    {"wall.dds", 0.5f, 1.0f, SurfaceKind::None, 0, "ball_wall"},
    {"platform.dds", 0.3f, 0.5f, SurfaceKind::None, 0, "ball_wood"},
    {"launcher.dds", 0.5f, 0.5f, SurfaceKind::Special, 0, ""},
    {"ghost.dds", 0.5f, 0.5f, SurfaceKind::None, SurfaceClass::kPassThrough, ""},
    {"icegrass07_03.dds", 0.6f, 0.1f, SurfaceKind::Ice, 0, "ball_ice"},
    {"out.dds", 0.4f, 0.5f, SurfaceKind::Fairway, SurfaceClass::kOutOfBounds, ""},
};

} // namespace

CollisionMesh GridMesh(float x0, float z0, float x1, float z1, int columns, int rows,
                       const std::function<float(float, float)>& height, uint32_t texture)
{
    CollisionMesh mesh;
    mesh.textureHandle = texture;
    // There is one more line of points than of squares each way, so 4 x 2 squares give 15 points.
    // Both counts must be above zero, since they divide here.
    for (int r = 0; r <= rows; ++r) {
        for (int c = 0; c <= columns; ++c) {
            const float x = x0 + (x1 - x0) * float(c) / float(columns);
            const float z = z0 + (z1 - z0) * float(r) / float(rows);
            mesh.positions.push_back({x, height(x, z), z});
        }
    }
    // Points lie row by row, columns + 1 to a row: with 4 columns, at(1, 2) is 2 * 5 + 1 = 11.
    const auto at = [columns](int c, int r) { return uint32_t(r * (columns + 1) + c); };
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // (third - second) x (first - second) points up for these orders.
            mesh.indices.insert(mesh.indices.end(), {at(c, r), at(c, r + 1), at(c + 1, r)});
            mesh.indices.insert(mesh.indices.end(), {at(c + 1, r), at(c, r + 1), at(c + 1, r + 1)});
        }
    }
    return mesh;
}

CollisionMesh QuadMesh(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, uint32_t texture)
{
    CollisionMesh mesh;
    mesh.textureHandle = texture;
    mesh.positions = {a, b, c, d};
    mesh.indices = {0, 1, 2, 0, 2, 3};
    return mesh;
}

CollisionMesh BoxMesh(const BoundingBox& box, uint32_t texture, uint32_t flags)
{
    CollisionMesh mesh;
    mesh.textureHandle = texture;
    mesh.flags = flags;
    const Vec3& l = box.min;
    const Vec3& h = box.max;
    // Corner i takes its high side in x from bit 0, in y from bit 1 and in z from bit 2, so corner
    // 5 is high x, low y, high z. The face table relies on this numbering.
    for (int i = 0; i < 8; ++i)
        mesh.positions.push_back({i & 1 ? h.x : l.x, i & 2 ? h.y : l.y, i & 4 ? h.z : l.z});
    // Each face as two triangles whose (third - second) x (first - second) points out of the box.
    const uint32_t faces[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
    for (const auto& f : faces)
        mesh.indices.insert(mesh.indices.end(), {f[0], f[1], f[2], f[0], f[2], f[3]});
    return mesh;
}

SimCourse::SimCourse() : ball(std::make_unique<CBallState>()), world(std::make_unique<CCourseCollision>(*ball))
{
    int index = 0;
    for (const ClassRow& row : kClasses) {
        SurfaceClass surface;
        surface.bound = row.bound;
        surface.roll = row.roll;
        surface.kind = row.kind;
        surface.pass = row.pass;
        surface.boundSound = row.boundSound;
        surface.min = 90;
        surface.max = 100;
        classes.Add(surface, {row.texture});
        layout.materials.push_back({row.texture, uint32_t(index), index});
        ++index;
    }
    classes.SetDefaultIndex(0);
    // The layout keeps the address of a member, so a SimCourse has to stay where it was built.
    layout.surfaceClasses = &classes;
    layout.IndexMaterials();
    world->SetLayout(&layout);
}

namespace {

BoundingBox BoxOf(const std::vector<CollisionMesh>& meshes, const Matrix43& world)
{
    // Starts inside out, so that the first point sets all six sides. Without any point it comes
    // back that way, min above max.
    BoundingBox box{{1e9f, 1e9f, 1e9f}, {-1e9f, -1e9f, -1e9f}};
    for (const CollisionMesh& mesh : meshes) {
        for (const Vec3& p : mesh.positions)
            box.Include((mesh.frame * world).TransformPoint(p));
    }
    return box;
}

} // namespace

void SimCourse::SetTerrain(std::vector<CollisionMesh> meshes, float roomBelow)
{
    CollisionObjectSource terrain;
    terrain.box = BoxOf(meshes, terrain.world);
    terrain.box.min.y -= roomBelow;
    terrain.meshes = std::move(meshes);
    world->SetTerrain(terrain);
    world->ReserveMovingObjects(8);
    nextRow = 0;
}

CollisionObjectSource SimCourse::Object(std::vector<CollisionMesh> meshes, uint8_t kind)
{
    CollisionObjectSource object;
    object.kind = kind;
    // Measured with the object's starting world matrix; a caller that sets another one afterwards
    // has to bring both boxes along.
    object.box = BoxOf(meshes, object.world);
    object.secondBox = object.box;
    object.meshes = std::move(meshes);
    return object;
}

void SimCourse::AddObject(CollisionObjectSource object)
{
    world->AddObject(nextRow++, object);
}

void SimCourse::StartHole(const Vec3& cup, const BoundingBox& green)
{
    HoleFacts facts = world->Facts();
    facts.cup = cup;
    facts.teeSpot = {1e6f, 0, 1e6f};
    world->SetHoleFacts(facts);
    // A box without width in x adds no green. Areas are appended, so those of an earlier call stay
    // in the layout.
    if (green.max.x > green.min.x) {
        HoleArea area;
        area.type = HoleArea::kGreen;
        area.box = green;
        layout.areas.push_back(area);
    }
    world->StartHole();
}

ShotLaunch Launch(const Vec3& start, const Vec3& velocity, int32_t motion)
{
    ShotLaunch launch;
    launch.start = start;
    launch.velocity = velocity;
    launch.motion = motion;
    launch.clubPower = 170;
    launch.clubDistance = 250;
    launch.clubIndex = 0;
    launch.clubCategory = motion == kBallRolling ? 0 : 4;
    return launch;
}

int FirstDifferentSample(const CBallState& a, const CBallState& b)
{
    // Compares bits, not values: 0.0 and -0.0 differ, while two NaNs with the same bits match.
    const auto same = [](const auto& x, const auto& y) { return std::memcmp(&x, &y, sizeof x) == 0; };
    const int count = std::min(a.sampleCount, b.sampleCount);
    // sampleCount is itself an index that is read here, so count + 1 samples are compared.
    for (int i = 0; i <= count; ++i) {
        const BallSample& x = *a.GetSample(i);
        const BallSample& y = *b.GetSample(i);
        if (!same(x.position, y.position) || !same(x.velocity, y.velocity) || !same(x.spinAngles, y.spinAngles) ||
            !same(x.normal, y.normal) || x.sound != y.sound || x.event != y.event || x.surface != y.surface ||
            x.motion != y.motion)
            return i;
    }
    // With counts 10 and 12 and samples 0 to 10 alike, the answer is 11, the first sample past the
    // shorter record.
    return a.sampleCount == b.sampleCount ? -1 : count + 1;
}
