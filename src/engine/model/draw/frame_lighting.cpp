// Vertex lighting. An intensity is 255 times the cosine between a normal and the way to the light. Bound vertices are
// lit in world space; for a frame's own vertices the light is brought into the frame instead.
#include "engine/model/frame/frame.h"

#include "engine/core/devices/draw_state.h"
#include "engine/core/devices/primitive_flags.h"
#include "engine/model/draw/colour_math.h"
#include "engine/model/draw/skinning.h"

#include <algorithm>

namespace {

constexpr float kFullIntensity = 255.0f;

void Fill(VMesh& mesh, uint32_t colour)
{
    std::fill(mesh.litColours.begin(), mesh.litColours.end(), colour);
}

// Runs after the colours are written, since each lighting pass would otherwise bring the masked
// bits back. The mask covers the whole word, including the alpha.
void ApplyColourMask(VFrame& frame)
{
    if (frame.colourMask == VFrame::kNoColourMask)
        return;
    for (const auto& mesh : frame.meshes)
        if (!mesh->IgnoresColourMask())
            for (uint32_t& colour : mesh->litColours)
                colour &= frame.colourMask;
}

/// Turns intensities into the lit colours of one mesh.
class Shader {
public:
    // The material is combined with the light once per mesh, leaving a scaled addition for each
    // vertex.
    Shader(VMesh& mesh, const VLight& light, uint32_t alphaBits, uint32_t lightingFlags)
        : m_colours(mesh.litColours.data()),
          m_ambient(mesh.Reflect(light.ambient)),
          m_diffuse(mesh.Reflect(light.diffuse)),
          m_alphaBits(alphaBits),
          m_twoSided(mesh.extraFlags & BufferFlag::kTwoSided),
          m_accumulate(lightingFlags & LightingFlag::kAccumulate)
    {
    }

    void Shade(size_t vertex, float intensity) const
    {
        // A surface seen from both sides is lit from behind as from the front.
        if (m_twoSided)
            intensity = std::abs(intensity);
        // The clamp comes before the cast, because converting a float outside the target's range
        // is undefined. A NaN fails the comparison and gives 0. An intensity of 127.5 becomes
        // level 127, and diffuse 200 over ambient 40 then gives 40 + (200 x 127 >> 8) = 139.
        const auto level = static_cast<uint8_t>(intensity > 0.0f ? std::min(intensity, kFullIntensity) : 0.0f);
        const uint32_t colour = ColourAddScaled(m_ambient, m_diffuse, level);
        // The colour arithmetic returns alpha 0, so the alpha bits go in last.
        m_colours[vertex] = (m_accumulate ? ColourAddSaturate(m_colours[vertex], colour) : colour) | m_alphaBits;
    }

private:
    // Points into the mesh's array, so a shader must not outlive it.
    uint32_t* m_colours;
    uint32_t m_ambient;
    uint32_t m_diffuse;
    uint32_t m_alphaBits;
    bool m_twoSided;
    bool m_accumulate;
};

/// Calls `shadeVertices(mesh, shader)` for the meshes whose colours depend on their normals, and colours the others.
template <typename ShadeVertices>
void ShadeMeshes(VFrame& frame, const VLight& light, uint32_t lightingFlags, ShadeVertices shadeVertices)
{
    // Unlit and full-white meshes are filled even if the flags ask to accumulate or to keep
    // colours, and unlit wins over full-white. A mesh that keeps its colours or has no normals is
    // only subject to the mask.
    for (const auto& mesh : frame.meshes) {
        const uint32_t alphaBits = mesh->AlphaBits(frame.alpha);
        if (mesh->extraFlags & BufferFlag::kUnlit)
            Fill(*mesh, light.constant | alphaBits);
        else if (mesh->extraFlags & BufferFlag::kFullWhite)
            Fill(*mesh, kRgbMask | alphaBits);
        else if (!(lightingFlags & LightingFlag::kKeepColours) && !mesh->normals.empty())
            shadeVertices(*mesh, Shader(*mesh, light, alphaBits, lightingFlags));
    }
    ApplyColourMask(frame);
}

/// Light that comes from the same direction everywhere: the way to it, as long as the full intensity.
struct ParallelLight {
    // For vertices that bones move, while inFrame is for the frame's own. The dot product with a
    // unit normal is the intensity itself: at 60 degrees, 255 x 0.5 = 127.5.
    Vec3 inWorld;
    Vec3 inFrame;

    void Shade(const VMesh& mesh, const Shader shader, std::span<const Vec3> normals,
               std::span<const Vec3> influenceNormals, bool skipBorrowedColours) const
    {
        // Vertices stand in three groups: up to weightedCount they blend several bones, up to
        // boundCount they follow one, and the rest belong to the frame. Normals that went through
        // bones are normalized again, since blending and scaling change their length.
        for (size_t i = 0; i < mesh.weightedCount; ++i)
            shader.Shade(i, Vec3::Dot(SkinnedNormal(mesh, i, influenceNormals).Normalized(), inWorld));
        for (size_t i = mesh.weightedCount; i < mesh.boundCount; ++i) {
            // A vertex that refers to a colour other than its own needs none computed here.
            if (skipBorrowedColours && mesh.colourRefs[i] != &mesh.litColours[i])
                continue;
            shader.Shade(i, Vec3::Dot(mesh.boundFrames[i]->world.TransformVector(normals[i]).Normalized(), inWorld));
        }
        // These normals are used as stored, so they must be of unit length. The span sets the end,
        // so it may not be longer than the lit colours.
        for (size_t i = mesh.boundCount; i < normals.size(); ++i)
            shader.Shade(i, Vec3::Dot(normals[i], inFrame));
    }
};

// Normalizing after the transform removes the frame's scale, which would otherwise brighten or dim
// the result.
Vec3 InFrameAtFullIntensity(const Vec3& direction, const VFrame& frame)
{
    return frame.world.Inverse().TransformVector(direction).Normalized() * kFullIntensity;
}

// All three arguments must be in the same space and the normal of unit length. Distance does not
// weaken the light.
float PointIntensity(const Vec3& lamp, const Vec3& position, const Vec3& normal)
{
    return kFullIntensity * Vec3::Dot((lamp - position).Normalized(), normal);
}

} // namespace

// Only stores the light; no colour changes here.
void VFrame::SetLight(const VLight& value)
{
    ForEach([value](VFrame& frame) { frame.light = value; });
}

void VFrame::LightMeshes(const VLight* shining, bool recursive, uint32_t lightingFlags)
{
    const auto lightFrame = [&](VFrame& frame) {
        if (frame.meshes.empty())
            return;
        // The unlit flags come before any light. Lighting per vertex requires kPerVertex to be the
        // only flag given; a point light with any other combination is treated as parallel within
        // each frame.
        if ((lightingFlags & LightingFlag::kUnlit) || frame.HasFlag(FrameFlag::kUnlit))
            frame.LightFlat();
        else if (!shining)
            frame.LightNone(nullptr, lightingFlags);
        else if (shining->kind == VLightKind::Directional)
            frame.LightDirectional(*shining, lightingFlags);
        else if (shining->kind == VLightKind::Point && lightingFlags == LightingFlag::kPerVertex)
            frame.LightPointPerVertex(*shining, lightingFlags);
        else if (shining->kind == VLightKind::Point)
            frame.LightPointPerFrame(*shining, lightingFlags);
    };
    ForEach(lightFrame, recursive);
}

// Each frame asks for the light at the centre of its own bounds, so world matrices must be
// current. ForEach already does the visiting, hence the false: a recursive call would light
// children again with their parent's light.
void VFrame::ApplyLight(ILightSource* source, uint32_t lightingFlags)
{
    ForEach([&](VFrame& frame) {
        if (!source || frame.HasFlag(FrameFlag::kUnlit))
            frame.LightMeshes(nullptr, false, lightingFlags | LightingFlag::kUnlit);
        else
            frame.LightMeshes(source->LightAt(frame.world.TransformPoint(frame.boundCentre)), false, lightingFlags);
    });
}

// Overwrites the colours, so nothing from earlier passes accumulates.
void VFrame::LightFlat()
{
    for (const auto& mesh : meshes)
        Fill(*mesh, mesh->Reflect(colour) | mesh->AlphaBits(alpha));
    ApplyColourMask(*this);
}

void VFrame::LightNone(const VLight* shining, uint32_t lightingFlags)
{
    // Without kAccumulate the old colour is masked to 0, so no light at all means black. With it,
    // a null light changes only the alpha.
    const uint32_t kept = lightingFlags & LightingFlag::kAccumulate ? kRgbMask : 0;
    for (const auto& mesh : meshes) {
        const uint32_t alphaBits = mesh->AlphaBits(alpha);
        const uint32_t added = shining ? mesh->Reflect(shining->diffuse) : 0;
        for (uint32_t& lit : mesh->litColours)
            lit = ColourAddSaturate(lit & kept, added) | alphaBits;
    }
    ApplyColourMask(*this);
}

void VFrame::LightPointPerVertex(const VLight& shining, uint32_t lightingFlags)
{
    const Vec3& lamp = shining.vector;
    // Moving the lamp into the frame once saves transforming each of the frame's own vertices.
    const Vec3 lampInFrame = world.Inverse().TransformPoint(lamp);
    ShadeMeshes(*this, shining, lightingFlags, [&](const VMesh& mesh, const Shader& shader) {
        for (size_t i = 0; i < mesh.weightedCount; ++i) {
            const Vec3 normal = SkinnedNormal(mesh, i, mesh.influenceNormals).Normalized();
            shader.Shade(i, PointIntensity(lamp, SkinnedPosition(mesh, i), normal));
        }
        for (size_t i = mesh.weightedCount; i < mesh.boundCount; ++i) {
            const Matrix43& bone = mesh.boundFrames[i]->world;
            const Vec3 normal = bone.TransformVector(mesh.normals[i]).Normalized();
            shader.Shade(i, PointIntensity(lamp, bone.TransformPoint(mesh.positions[i]), normal));
        }
        for (size_t i = mesh.boundCount; i < mesh.VertexCount(); ++i)
            shader.Shade(i, PointIntensity(lampInFrame, mesh.positions[i], mesh.normals[i]));
    });
}

void VFrame::LightPointPerFrame(const VLight& shining, uint32_t lightingFlags)
{
    // One direction, from the frame's origin to the lamp, serves all its vertices. That is cheaper
    // than LightPointPerVertex, but close to the lamp the differences between vertices are lost.
    const Vec3 toLight = shining.vector - world.translation;
    const ParallelLight parallel = {toLight.Normalized() * kFullIntensity, InFrameAtFullIntensity(toLight, *this)};
    ShadeMeshes(*this, shining, lightingFlags, [&](const VMesh& mesh, const Shader& shader) {
        parallel.Shade(mesh, shader, mesh.normals, mesh.influenceNormals, false);
    });
}

void VFrame::LightDirectional(const VLight& shining, uint32_t lightingFlags)
{
    // The stored vector points away from the light. It has to be of unit length, because the
    // world-space direction is scaled without being normalized.
    const Vec3 toLight = -shining.vector;
    const ParallelLight parallel = {toLight * kFullIntensity, InFrameAtFullIntensity(toLight, *this)};
    ShadeMeshes(*this, shining, lightingFlags, [&](const VMesh& mesh, const Shader& shader) {
        parallel.Shade(mesh, shader, mesh.SmoothNormals(), mesh.SmoothInfluenceNormals(), true);
    });
}

// The alpha comes from materialColour too, and stays until the next lighting or SetAlpha.
void VFrame::ResetMeshColours()
{
    ForEach([](VFrame& frame) {
        for (const auto& mesh : frame.meshes)
            Fill(*mesh, mesh->materialColour);
    });
}

// The base colours are copied unmasked; the new mask applies from the next lighting on, and
// kNoColourMask turns masking off. std::copy checks no bounds, so litColours must be at least as
// long as baseColours.
void VFrame::RestoreMeshColours(uint32_t mask)
{
    ForEach([mask](VFrame& frame) {
        frame.colourMask = mask;
        for (const auto& mesh : frame.meshes)
            std::copy(mesh->baseColours.begin(), mesh->baseColours.end(), mesh->litColours.begin());
    });
}
