// What the frame tree and the mesh record cost on top of the bare arithmetic of skinning, lighting and projecting.
#include "benchmarks/support/targets.h"
#include "engine/model/draw/colour_math.h"
#include "support/frames/frame_fixtures.h"

namespace {

constexpr int kTriangles = 3334; // 10,002 vertices
constexpr int kBones = 20;
const VLight kSun = {VLightKind::Directional, {0, -0.6f, 0.8f}, 0xC0C0C0, 0x303030};

/// A posed sheet in front of the camera, each vertex of which hangs on two bones.
struct Figure {
    Figure()
    {
        std::vector<VFrame*> bones;
        // Bone i stands at height i, so the bones form a straight column until they are rotated
        // below.
        for (int i = 0; i < kBones; ++i)
            bones.push_back(&AddChild(*root, "bone " + std::to_string(i), Matrix43::Translation({0, float(i), 0})));

        TestGeometry geometry;
        for (int i = 0; i < kTriangles; ++i) {
            // Spreads the triangles over the bones: triangle 1000 gets 19000 / 3334 = 5 and the
            // last, 3333, gets 18. As the result stays below 19, `bone + 1` is always a valid
            // bone.
            const int bone = i * (kBones - 1) / kTriangles;
            const auto corner = [&](float x, float y) {
                const Vec3 position = {float(i % 58) + x, float(i / 58) + y, 0};
                // The two weights add up to 255.
                return TestCorner{position, root.get(), {{100, bones[bone]}, {155, bones[bone + 1]}}};
            };
            geometry.AddTriangle({corner(0, 0), corner(0, 0.5f), corner(0.5f, 0)});
        }
        geometry.BuildInto(*root);

        // Rotated after the geometry is built on the straight bones, so that the skinning has a
        // real pose to work out. `UpdateTransforms` has to follow, as the flat loop copies the
        // world matrices.
        for (VFrame* bone : bones)
            VOrientation::Rotate(bone->local, 0.02f * float(bone->index), VOrientation::About::OwnY);
        view.recording = false;
        root->UpdateTransforms({}, &view, 1, 0);
    }

    std::unique_ptr<VFrame> root = MakeRoot("root");
    RecordingView view;
};

// The pose is computed once, in `Figure`, so updating the transforms is not part of the time; the
// flat loop likewise starts from finished matrices.
void SkinFrames(benchmark::State& state)
{
    Figure figure;
    for (auto _ : state) {
        figure.root->LightMeshes(&kSun, true, 0);
        figure.root->Render(figure.view, kSun);
        benchmark::ClobberMemory();
    }
}

void SkinFlatArrays(benchmark::State& state)
{
    struct Influence {
        Vec3 position;
        Vec3 normal;
        float weight;
        int bone;
    };

    const Figure figure;
    const VMesh& mesh = *figure.root->meshes[0];
    // One matrix for the root and one for each bone, placed by frame index.
    std::vector<Matrix43> bones(kBones + 1);
    figure.root->ForEach([&](const VFrame& frame) { bones[frame.index] = frame.world; });
    // Kept in the mesh's order, in which the two influences of a vertex follow each other: vertex
    // 3 has 6 and 7. The loop below relies on exactly two for each vertex.
    std::vector<Influence> influences;
    for (size_t i = 0; i < mesh.weights.size(); ++i)
        influences.push_back(
            {mesh.influencePositions[i], mesh.influenceNormals[i], mesh.weights[i], mesh.influenceFrames[i]->index});
    const std::vector<VTexCoord> uv(mesh.uv.begin(), mesh.uv.end());
    std::vector<VVertex> vertices(mesh.VertexCount());

    const Matrix43 toView = figure.view.WorkingTransform();
    // The width serves for both directions, so the loop takes the view to be square.
    const float side = figure.view.Width();
    // The limits are the distances at which the depth comes to 0 and 1. With near 1 and far 5 the
    // scale is 1.25 and the limits are 0.8 and 4: 1.25 - 1 / 0.8 = 0 and 1.25 - 1 / 4 = 1.
    const float depthScale = figure.view.FarDistance() / (figure.view.FarDistance() - figure.view.NearDistance());
    const float nearLimit = 1 / depthScale;
    const float farLimit = nearLimit * figure.view.FarDistance() / figure.view.NearDistance();
    VLight sun = kSun;
    // Keeps the compiler from working the light's constants into the loop ahead of time.
    benchmark::DoNotOptimize(sun);
    // Turned round to point at the light and scaled by 255, so the dot product with a unit normal
    // is already a byte's range. Normals turned away come out negative and are clamped to 0.
    const Vec3 toLight = sun.vector * -255.0f;

    for (auto _ : state) {
        for (size_t i = 0; i < vertices.size(); ++i) {
            const Influence& a = influences[2 * i];
            const Influence& b = influences[2 * i + 1];
            const Vec3 position = bones[a.bone].TransformPoint(a.position) * a.weight +
                                  bones[b.bone].TransformPoint(b.position) * b.weight;
            const Vec3 normal =
                bones[a.bone].TransformVector(a.normal) * a.weight + bones[b.bone].TransformVector(b.normal) * b.weight;
            const float intensity = std::clamp(Vec3::Dot(normal.Normalized(), toLight), 0.0f, 255.0f);

            VVertex& vertex = vertices[i];
            vertex.colour = ColourAddScaled(sun.ambient, sun.diffuse, static_cast<uint8_t>(intensity)) | kAlphaMask;
            vertex.u = uv[i].u;
            vertex.v = uv[i].v;
            vertex.view = toView.TransformPoint(position);
            vertex.rhw = 1 / vertex.view.z;
            vertex.x = vertex.view.x * vertex.rhw + side / 2;
            vertex.y = vertex.view.y * vertex.rhw + side / 2;
            vertex.depth = depthScale - vertex.rhw;
            vertex.clip = vertex.view.z < nearLimit || vertex.view.z > farLimit || vertex.x < 0 || vertex.x > side ||
                          vertex.y < 0 || vertex.y > side;
        }
        // Without these two the compiler could drop vertices that nothing reads.
        benchmark::DoNotOptimize(vertices.data());
        benchmark::ClobberMemory();
    }
}

BENCHMARK(SkinFrames);
BENCHMARK(SkinFlatArrays);
RATIO_TARGET("skinning, lighting and projecting 10,000 two-bone vertices against a plain loop", "SkinFrames",
             "SkinFlatArrays", 2.0);

} // namespace
