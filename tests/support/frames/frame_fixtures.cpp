/*
 * Builds small frame trees and meshes, and records what is drawn of them. MakeRoot and AddChild
 * make the frames first, TestGeometry gathers corners that point at them, and BuildInto turns
 * those into meshes under the root. RecordingView then copies the vertices it is handed.
 */
#include "support/frames/frame_fixtures.h"

std::unique_ptr<VFrame> MakeRoot(std::string_view name, const Matrix43& rest)
{
    auto frame = std::make_unique<VFrame>();
    frame->index = 0;
    frame->SetName(name);
    frame->SetLocalMatrix(rest);
    frame->ComputeRestWorld();
    return frame;
}

VFrame& AddChild(VFrame& parent, std::string_view name, const Matrix43& rest)
{
    VFrame* root = &parent;
    while (root->Parent())
        root = root->Parent();

    std::unique_ptr<VFrame> frame = MakeRoot(name, rest);
    // Counted before the new frame is linked in: a tree with frames 0 to 2 gives 3.
    frame->index = static_cast<int>(root->CountFrames());
    VFrame& child = VFrame::SetParent(std::move(frame), parent);
    // MakeRoot computed this without a parent, so it is computed again now that there is one.
    child.ComputeRestWorld();
    child.world = child.GetRestWorld();
    return child;
}

void TestGeometry::AddTriangle(const std::array<TestCorner, 3>& corners, const VMaterial& material)
{
    VLoadFace& face = faces.emplace_back();
    // The face holds a pointer. Growing a deque at its end leaves earlier materials where they
    // are, which a vector would not promise.
    face.material = &m_materials.emplace_back(material);
    for (size_t i = 0; i < corners.size(); ++i) {
        const TestCorner& corner = corners[i];
        // The index is the vertex count before the push, so corners are not shared: a square adds
        // six vertices.
        face.corners[i] = {static_cast<uint32_t>(vertices.size()), corner.normal, corner.uv, corner.frame};
        vertices.push_back({corner.position, corner.seamValue, corner.influences});
    }
}

void TestGeometry::AddSquare(VFrame& frame, const Vec3& centre, float halfSide, const VMaterial& material)
{
    const auto corner = [&](float x, float y) { return TestCorner{centre + Vec3{x, y, 0} * halfSide, &frame}; };
    AddTriangle({corner(-1, -1), corner(-1, 1), corner(1, 1)}, material);
    AddTriangle({corner(-1, -1), corner(1, 1), corner(1, -1)}, material);
}

bool TestGeometry::BuildInto(VFrame& root) const
{
    if (!root.BuildMeshes(vertices, faces))
        return false;
    root.LinkSharedColours(true);
    root.SetRenderMode(VRenderMode::Normal);
    return true;
}

RecordingView::RecordingView()
{
    SetViewportSize(200, 200);
    // A right angle, once the view has scaled it from 4:3 to a square.
    SetFieldOfView(kPi / 2 / 0.75f);
    SetViewMatrix(Matrix43::Translation({0, 0, -100}));
    UpdateProjection();
}

void RecordingView::DrawIndexed(std::span<const VVertex> vertices, std::span<const uint16_t>, uint32_t mode,
                                uint32_t flags)
{
    if (recording)
        draws.push_back({{vertices.begin(), vertices.end()}, mode, flags});
}
