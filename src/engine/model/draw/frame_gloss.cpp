// Texture coordinates that depend on where the eye is: environment maps, and highlights on the second texture.
#include "engine/model/frame/frame.h"

#include "engine/core/devices/primitive_flags.h"
#include "engine/core/devices/texture_flags.h"
#include "engine/core/render/render_view.h"
#include "engine/model/draw/skinning.h"

namespace {

/// An environment map is a disc in the middle of its texture.
constexpr float kMapCentre = 0.5f;
// A unit normal scaled by this stays within 0 to 1 around the centre.
constexpr float kMapRadius = 0.5f;

// Dividing by the length of the x axis cancels the frame's scale, provided it is the same on all
// axes. V runs downwards, so y is subtracted: a normal that points straight up in camera space
// lands at (0.5, 0).
void MapNormals(VMesh& mesh, const Matrix43& toCamera)
{
    const Matrix43 toMap = toCamera.Compose(kMapRadius / toCamera.xAxis.Length());
    for (size_t i = 0; i < mesh.VertexCount(); ++i) {
        const Vec3 normal = toMap.TransformVector(mesh.normals[i]);
        mesh.uv[i] = {kMapCentre + normal.x, kMapCentre - normal.y};
    }
}

void MapReflectedRays(VMesh& mesh, const Matrix43& world, const Vec3& eye)
{
    for (size_t i = 0; i < mesh.VertexCount(); ++i) {
        const Vec3 ray = world.TransformPoint(mesh.positions[i]) - eye;
        const Vec3 normal = world.TransformVector(mesh.normals[i]).Normalized();
        // Mirrors the ray at the surface, which needs a unit normal; the ray's own length drops
        // out. Ray (0, 0, 1) on normal (0, 0, -1) reflects to (0, 0, -1) and lands in the centre
        // of the map.
        const Vec3 reflected = (ray - normal * (2.0f * Vec3::Dot(ray, normal))).Normalized() * kMapRadius;
        mesh.uv[i] = {kMapCentre - reflected.x, kMapCentre - reflected.y};
    }
}

/// How far the normal leans away from the one that mirrors the light into the eye. The brightest spot is (0, 0).
VTexCoord HighlightAt(const Vec3& position, const Vec3& normal, const Vec3& eye, const Vec3& light)
{
    // `light` points the way the light travels, so a lit surface has a normal against it.
    if (Vec3::Dot(normal, light) >= 0.0f)
        return kNoHighlight;
    // Both directions run towards the surface, so their half vector points into it and the
    // mirroring normal is its exact opposite.
    const Vec3 half = ((position - eye).Normalized() + light).Normalized();
    if (Vec3::Dot(half, normal) >= 0.0f)
        return kNoHighlight;

    // The cross product with the y axis vanishes when the half vector lies along it, so the x axis
    // takes over there.
    const Vec3 reference = IsNearZero(std::abs(half.y) - 1.0f) ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
    const Vec3 tangent = Vec3::Cross(reference, half).Normalized();
    const Vec3 bitangent = Vec3::Cross(half, tangent).Normalized();
    // Absolute values fold the four quadrants into one, so the texture holds just a quarter of the
    // highlight.
    return {std::abs(Vec3::Dot(normal, tangent)), std::abs(Vec3::Dot(normal, bitangent))};
}

} // namespace

bool VFrame::EnableHighlight(int texture)
{
    if (texture > TextureFlag::kLastSecondHandle)
        return false;
    ForEach([texture](VFrame& frame) {
        for (const auto& mesh : frame.meshes) {
            // A mesh that already has a highlight keeps its texture.
            if (mesh->highlight)
                continue;
            mesh->highlight = true;
            mesh->uv2 = SharedArray<VTexCoord>(mesh->VertexCount(), kNoHighlight);
            // flagsWord takes the texture over at the next SetRenderMode with a mode that draws
            // textures.
            mesh->textureWord = Prim::WithSecondTexture(mesh->textureWord, texture);
            SetBits(mesh->drawFlags, ClipMode::kSecondUv);
        }
    });
    return true;
}

void VFrame::ComputeReflectionUV(const VRenderView& view, VMesh& mesh) const
{
    // A second set of coordinates selects the mapping by reflected rays, which depends on the
    // eye's position; otherwise the normals alone decide.
    if (mesh.uv2.empty())
        MapNormals(mesh, world * view.ViewMatrix());
    else
        MapReflectedRays(mesh, world, view.EyePosition());
}

// Needs a place in uv2 for every vertex, as EnableHighlight provides. With a light of another kind
// the coordinates stay as they were.
void VFrame::ComputeHighlightUV(const VRenderView& view, const VLight& shining, VMesh& mesh) const
{
    if (shining.kind != VLightKind::Directional)
        return;
    const Vec3& eye = view.EyePosition();
    const Vec3 direction = shining.vector.Normalized();

    const std::span<const Vec3> influenceNormals = mesh.SmoothInfluenceNormals();
    for (size_t i = 0; i < mesh.weightedCount; ++i) {
        const Vec3 normal = SkinnedNormal(mesh, i, influenceNormals).Normalized();
        mesh.uv2[i] = HighlightAt(SkinnedPosition(mesh, i), normal, eye, direction);
    }

    // From here on the eye and the light are brought into the vertex's frame, which saves
    // transforming each position and normal. Enter has to come before Eye and Light are read.
    LocalViewpoint viewpoint(eye, direction);
    for (size_t i = mesh.weightedCount; i < mesh.VertexCount(); ++i) {
        viewpoint.Enter(mesh.FrameOf(i, *this));
        mesh.uv2[i] = HighlightAt(mesh.positions[i], mesh.normals[i], viewpoint.Eye(), viewpoint.Light());
    }
}
