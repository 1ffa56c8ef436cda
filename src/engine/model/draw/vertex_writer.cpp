/*
 * Turns the separate attribute arrays of a mesh into interleaved vertices of whatever layout the
 * buffer has. WriteVertices picks a matrix for each vertex, stores position, normal and colour,
 * adds bone numbers and weights for a skinned layout, and leaves texture pairs to the two UV
 * writers, which can also run alone. Store does the placing of each part and passes over those
 * that the layout lacks.
 */
#include "engine/model/draw/vertex_writer.h"

#include "engine/model/draw/bone_palette.h"
#include "engine/model/frame/frame.h"

#include <array>
#include <cassert>
#include <cstring>

namespace {

/// The fourth bone gets what the three weights leave of 1.
struct Blend {
    std::array<float, 3> weights = {1.0f, 0.0f, 0.0f};
    std::array<uint8_t, 4> bones = {};
};

// From weightedCount on, a vertex follows one frame, whose number fills all four places under the
// weights 1, 0, 0. A weighted vertex needs at least one influence, since place 0 has no earlier
// place to copy. Bones A and B at 0.7 and 0.3 give A, B, B, B with 0.7, 0.3, 0. With five
// influences the fifth bone is left out, and its weight falls to the fourth.
Blend BlendOf(const VFrame& frame, const VMesh& mesh, size_t vertex, const BonePalette& palette)
{
    Blend blend;
    if (vertex >= mesh.weightedCount) {
        blend.bones.fill(palette.NumberOf(mesh.FrameOf(vertex, frame)));
        return blend;
    }

    // Places without an influence repeat the last bone, so that any remainder of the weights stays with it.
    const size_t first = mesh.influenceStarts[vertex];
    const size_t count = mesh.influenceStarts[vertex + 1] - first;
    for (size_t i = 0; i < blend.bones.size(); ++i)
        blend.bones[i] = i < count ? palette.NumberOf(*mesh.influenceFrames[first + i]) : blend.bones[i - 1];
    for (size_t i = 0; i < blend.weights.size() && i < count; ++i)
        blend.weights[i] = mesh.weights[first + i];
    return blend;
}

/// Stores one part of a vertex, if the format has it.
template <typename Part>
void Store(std::span<uint8_t> out, const VVertexLayout& layout, size_t vertex, int offset, const Part& part)
{
    if (offset == VVertexLayout::kAbsent)
        return;
    // With a stride of 32, the part at offset 12 of vertex 2 begins at byte 76.
    const size_t position = vertex * static_cast<size_t>(layout.stride) + static_cast<size_t>(offset);
    assert(position + sizeof(part) <= out.size());
    std::memcpy(&out[position], &part, sizeof(part));
}

} // namespace

void WriteVertices(std::span<uint8_t> out, const VVertexLayout& layout, const VFrame& frame, const VMesh& mesh,
                   const BonePalette& palette, const Matrix43* placement)
{
    const bool skinned = layout.boneIndices != VVertexLayout::kAbsent;
    for (size_t i = 0; i < mesh.VertexCount(); ++i) {
        Matrix43 toBuffer = skinned || placement ? mesh.FrameOf(i, frame).GetRestWorld() : Matrix43::Identity();
        if (placement)
            toBuffer *= *placement;

        Store(out, layout, i, 0, toBuffer.TransformPoint(mesh.positions[i]));
        // Without normals a zero vector still goes through Store, so the slot is written and does
        // not keep old bytes.
        const Vec3 normal = mesh.normals.empty() ? Vec3() : mesh.normals[i];
        Store(out, layout, i, layout.normal, toBuffer.TransformVector(normal).Normalized());
        Store(out, layout, i, layout.colour, mesh.DrawnColour(i));
        if (skinned) {
            const Blend blend = BlendOf(frame, mesh, i, palette);
            Store(out, layout, i, layout.weights, blend.weights);
            Store(out, layout, i, layout.boneIndices, blend.bones);
        }
    }
    WriteFirstUV(out, layout, mesh);
    WriteSecondUV(out, layout, mesh);
}

void WriteFirstUV(std::span<uint8_t> out, const VVertexLayout& layout, const VMesh& mesh)
{
    // The loop runs over the texture pairs and not the vertices, so an empty array leaves the
    // buffer's bytes as they were.
    for (size_t i = 0; i < mesh.uv.size(); ++i)
        Store(out, layout, i, layout.uv, mesh.uv[i]);
}

void WriteSecondUV(std::span<uint8_t> out, const VVertexLayout& layout, const VMesh& mesh)
{
    for (size_t i = 0; i < mesh.uv2.size(); ++i)
        Store(out, layout, i, layout.uv2, mesh.uv2[i]);
}
