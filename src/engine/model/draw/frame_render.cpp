// The software path: each mesh is skinned and projected into the vertex scratch, then handed to the view.
#include "engine/model/frame/frame.h"

#include "base/color.h"
#include "engine/core/render/render_view.h"
#include "engine/model/draw/debug_shapes.h"
#include "engine/model/draw/skinning.h"
#include "engine/model/draw/vertex_scratch.h"
#include "engine/model/soft/soft_body.h"

namespace {

constexpr uint32_t kParticleColour = 0xFFFF0000;
constexpr float kParticleCross = 0.32f * 5.0f;

/// The particles of a soft frame's mesh, in world space; empty for any other frame.
std::span<const Vec3> SoftParticles(const VFrame& frame, const VMesh& mesh)
{
    // Gives the particles only when the soft body has one for each vertex. On a count mismatch the
    // span is empty, and Project falls back to the mesh's own positions, so the two arrays it
    // pairs up are equally long.
    if (!frame.HasFlag(FrameFlag::kSoftBody) || !frame.softBody)
        return {};
    // The soft body knows its meshes by their number in the frame's list, so that number is first
    // looked up by the mesh's address.
    for (size_t m = 0; m < frame.meshes.size(); ++m)
        if (frame.meshes[m].get() == &mesh) {
            const std::span<const Vec3> particles = frame.softBody->MeshPositions(m);
            return particles.size() == mesh.VertexCount() ? particles : std::span<const Vec3>{};
        }
    return {};
}

void CopyAttributes(const VMesh& mesh, std::span<VVertex> vertices)
{
    // The uv list must reach as far as the vertices. The second set may be empty, in which case u2
    // and v2 keep whatever the scratch held.
    for (size_t i = 0; i < vertices.size(); ++i) {
        vertices[i].colour = mesh.DrawnColour(i);
        vertices[i].u = mesh.uv[i].u;
        vertices[i].v = mesh.uv[i].v;
    }
    for (size_t i = 0; i < mesh.uv2.size(); ++i) {
        vertices[i].u2 = mesh.uv2[i].u;
        vertices[i].v2 = mesh.uv2[i].v;
    }
}

// The vertices lie in three ranges by how they move. With weightedCount 4, boundCount 10 and 30
// vertices, 0 to 3 are blended from several influences, 4 to 9 each follow one bound frame, and 10
// to 29 follow the mesh's own frame.
void Project(VRenderView& view, const VFrame& frame, const VMesh& mesh, std::span<VVertex> vertices)
{
    const Matrix43 worldToView = view.WorkingTransform();
    for (size_t i = 0; i < mesh.weightedCount; ++i) {
        vertices[i].view = worldToView.TransformPoint(SkinnedPosition(mesh, i));
        view.ProjectPoint(vertices[i]);
    }
    for (size_t i = mesh.weightedCount; i < mesh.boundCount; ++i) {
        vertices[i].view = mesh.boundFrames[i]->worldView.TransformPoint(mesh.positions[i]);
        view.ProjectPoint(vertices[i]);
    }
    // The particles cover the whole mesh, so the leading boundCount of them are skipped. The rest
    // are in world space already and take the bare view transform; frame.worldView would apply the
    // frame's placement a second time.
    if (const std::span<const Vec3> particles = SoftParticles(frame, mesh); !particles.empty()) {
        const std::span<const Vec3> own = particles.subspan(mesh.boundCount);
        for (const Vec3& particle : own)
            DrawDebugCross(view, particle, kParticleColour, kParticleCross);
        view.TransformPoints(vertices.subspan(mesh.boundCount), own, worldToView, false);
    } else {
        view.TransformPoints(vertices.subspan(mesh.boundCount), std::span(mesh.positions).subspan(mesh.boundCount),
                             frame.worldView, false);
    }

    // The offset is added after projection, to the screen coordinates alone, so the view-space
    // positions stay as they were.
    if (const std::optional<Vec2> offset = frame.GetScreenOffset()) {
        for (VVertex& vertex : vertices) {
            vertex.x += offset->x;
            vertex.y += offset->y;
        }
    }
}

bool IsShadedOnBothSides(const VMesh& mesh)
{
    // Either bit is enough to rule the mesh out. The test for normals matters as well, since
    // DarkenUnlitSide reads them by vertex number.
    constexpr uint32_t kUnshaded = BufferFlag::kUnlit | BufferFlag::kFullWhite;
    return (mesh.extraFlags & BufferFlag::kTwoSided) && !(mesh.extraFlags & kUnshaded) && !mesh.normals.empty();
}

/// Both sides of such a mesh were lit alike. Where the eye sees the side that the light does not, it gets the ambient.
void DarkenUnlitSide(const VRenderView& view, const VLight& light, const VFrame& frame, const VMesh& mesh,
                     std::span<VVertex> vertices)
{
    const auto darken = [&](size_t i, const Vec3& toEye, const Vec3& normal, const Vec3& lightDirection) {
        // The light vector points the way the light travels, so equal signs mean that eye and
        // light are on opposite sides. With 2 for the eye and 0.5 for the light, the product is 1
        // and the vertex goes dark; with -0.5 it is -1 and the colour stays. The vertex keeps its
        // alpha either way.
        if (Vec3::Dot(toEye, normal) * Vec3::Dot(lightDirection, normal) > 0.0f)
            vertices[i].colour = WithAlpha(light.ambient, AlphaOf(vertices[i].colour));
    };

    const std::span<const Vec3> influenceNormals = mesh.SmoothInfluenceNormals();
    for (size_t i = 0; i < mesh.weightedCount; ++i) {
        const Vec3 toEye = view.EyePosition() - SkinnedPosition(mesh, i);
        darken(i, toEye, SkinnedNormal(mesh, i, influenceNormals), light.vector);
    }

    // Eye and light are brought into the space of the frame that the vertex belongs to, which
    // spares transforming each position and normal. Enter has to come before Eye and Light are
    // read, as bound vertices may change frame from one to the next.
    LocalViewpoint viewpoint(view.EyePosition(), light.vector);
    const std::span<const Vec3> smoothNormals = mesh.SmoothNormals();
    for (size_t i = mesh.weightedCount; i < vertices.size(); ++i) {
        viewpoint.Enter(mesh.FrameOf(i, frame));
        const Vec3& normal = i < mesh.boundCount ? smoothNormals[i] : mesh.normals[i];
        darken(i, viewpoint.Eye() - mesh.positions[i], normal, viewpoint.Light());
    }
}

void RenderMesh(VRenderView& view, const VLight& light, const VFrame& frame, VMesh& mesh)
{
    // A decal casts no shadow.
    if (mesh.opacity == 0.0f || (view.IsProjector() && (mesh.flagsWord & Prim::kDepthDecal)))
        return;

    // Both coordinate sets are computed before CopyAttributes, which copies them into the scratch.
    // Likewise DarkenUnlitSide has to follow CopyAttributes, or its colours would be overwritten.
    if (view.IsFullPass() && mesh.envMap)
        frame.ComputeReflectionUV(view, mesh);
    if (view.IsFullPass() && mesh.highlight)
        frame.ComputeHighlightUV(view, light, mesh);

    const std::span<VVertex> vertices = EnsureVertexScratch(mesh.VertexCount());
    CopyAttributes(mesh, vertices);
    Project(view, frame, mesh, vertices);
    if (IsShadedOnBothSides(mesh))
        DarkenUnlitSide(view, light, frame, mesh, vertices);

    // For an indexed list this bit is only a hint that nothing will be cut off.
    const uint32_t inside = frame.HasFlag(FrameFlag::kNeedsClipping) ? 0 : ClipMode::kScreenSpace;
    view.DrawIndexed(vertices, mesh.indices, mesh.drawFlags | inside, mesh.flagsWord);
}

} // namespace

void VFrame::Render(VRenderView& view, const VLight& shining, bool recursive)
{
    // The visitor returns nothing, so a frame that is not drawn skips its own meshes without
    // ending the walk.
    const auto render = [&](VFrame& frame) {
        if (frame.IsDrawn())
            for (const auto& mesh : frame.meshes)
                RenderMesh(view, shining, frame, *mesh);
    };
    ForEach(render, recursive);
}
