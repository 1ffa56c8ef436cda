/*
 * Draws many quads of one texture with a single indexed call. The index buffer is written once,
 * when the buffers are made, while the vertices are rewritten on each Draw because the quads turn
 * toward the eye. m_positions holds one entry per quad and stays empty unless both buffers exist,
 * so its size is the count and also tells Draw whether there is anything to draw. Positions have
 * to be set after Init or RecreateBuffers, which clear them.
 */
#include "engine/core/render/textured_quad.h"

#include "engine/core/devices/video_device.h"
#include "engine/core/render/render_view.h"
#include "engine/core/resources/resource_manager.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint32_t kBufferFlags = BufferFlag::kIndexed | BufferFlag::kUnlit | BufferFlag::kNoColours;

constexpr int kVerticesPerQuad = 4;
constexpr int kIndicesPerQuad = 6;
// Indices have 16 bits and so reach 65536 vertices, or 16384 quads.
constexpr int kMaxQuads = 0x10000 / kVerticesPerQuad;
constexpr int kQuadIndices[kIndicesPerQuad] = {0, 1, 2, 0, 2, 3};

/// The start of a vertex in the device's buffer.
struct BufferVertex {
    Vec3 position;
    Vec2 uv;
};

} // namespace

VTexturedQuad::~VTexturedQuad()
{
    for (const int texture : {Prim::Texture(m_flags), Prim::SecondTexture(m_flags)}) {
        if (texture)
            Owner()->ReleaseTexture(texture);
    }
    DestroyBuffers();
}

bool VTexturedQuad::Init(std::string_view textureName, uint32_t flags, int quadCount)
{
    const int texture = Owner()->LoadTexture(textureName, flags);
    if (!texture)
        return false;
    // This must precede RecreateBuffers, since the vertex format is made from m_flags.
    SetTexture(texture, flags | Prim::kIgnoreColour);
    return RecreateBuffers(quadCount);
}

bool VTexturedQuad::RecreateBuffers(int quadCount)
{
    DestroyBuffers();
    return CreateBuffers(quadCount);
}

bool VTexturedQuad::CreateBuffers(int quadCount)
{
    if (quadCount <= 0 || quadCount > kMaxQuads)
        return false;
    VVideoDevice& device = *Owner()->VideoDevice();
    m_vertexBuffer =
        device.CreateVertexBuffer(quadCount * kVerticesPerQuad, device.MakeVertexFormat(m_flags, kBufferFlags));
    m_indexBuffer = device.CreateIndexBuffer(quadCount * kIndicesPerQuad);
    // If just one buffer was made, its number is kept, so that the next DestroyBuffers releases
    // it.
    if (!m_vertexBuffer || !m_indexBuffer)
        return false;
    m_positions.resize(quadCount);
    WriteIndices();
    return true;
}

void VTexturedQuad::DestroyBuffers()
{
    if (m_vertexBuffer)
        Owner()->VideoDevice()->ReleaseVertexBuffer(m_vertexBuffer);
    if (m_indexBuffer)
        Owner()->VideoDevice()->ReleaseIndexBuffer(m_indexBuffer);
    m_vertexBuffer = m_indexBuffer = 0;
    m_positions.clear();
}

void VTexturedQuad::SetTexture(int texture, uint32_t flags)
{
    // Setting the texture already held must not release it, as the quads go on using it.
    if (const int replaced = Prim::Texture(m_flags); replaced && replaced != texture)
        Owner()->ReleaseTexture(replaced);
    m_flags = Prim::WithTexture(flags ? flags : m_flags, texture);
}

void VTexturedQuad::SetRect(float width, float height, float pivotX, float pivotY)
{
    m_extents = QuadExtents::AroundPivot(width, height, pivotX, pivotY);
}

void VTexturedQuad::SetPosition(int index, const Vec3& position)
{
    if (index >= 0 && index < GetCount())
        m_positions[index] = position;
}

void VTexturedQuad::SetPositions(std::span<const Vec3> positions)
{
    // Surplus positions are dropped, and with too few the remaining quads keep theirs.
    std::copy_n(positions.begin(), std::min(positions.size(), m_positions.size()), m_positions.begin());
}

void VTexturedQuad::WriteIndices()
{
    VVideoDevice& device = *Owner()->VideoDevice();
    const std::span<uint16_t> indices = device.LockIndexBuffer(m_indexBuffer);
    // Index 8 belongs to quad 1, whose vertices start at 4, and is the third of its six: 4 + 2 =
    // 6.
    for (size_t i = 0; i < indices.size(); ++i)
        indices[i] = static_cast<uint16_t>(i / kIndicesPerQuad * kVerticesPerQuad + kQuadIndices[i % kIndicesPerQuad]);
    device.UnlockIndexBuffer(m_indexBuffer);
}

void VTexturedQuad::WriteVertices(const Vec3& eye, QuadFacing facing)
{
    VVideoDevice& device = *Owner()->VideoDevice();
    const int stride = device.GetBufferStride(m_vertexBuffer);
    if (const std::span<uint8_t> memory = device.LockVertexBuffer(m_vertexBuffer); !memory.empty()) {
        uint8_t* out = memory.data();
        for (const Vec3& position : m_positions) {
            const auto [upperLeft, upperRight, lowerRight, lowerLeft] =
                m_extents.Corners(position, QuadAxes::Facing(position - eye, facing));
            // The vertices run from the lower left by way of the upper left, and v is 0 at the
            // top. kQuadIndices cuts this ring into two triangles along the diagonal from lower
            // left to upper right.
            const BufferVertex vertices[kVerticesPerQuad] = {
                {lowerLeft, {0, 1}}, {upperLeft, {0, 0}}, {upperRight, {1, 0}}, {lowerRight, {1, 1}}};
            for (const BufferVertex& vertex : vertices) {
                std::memcpy(out, &vertex, sizeof(vertex));
                // Advances by the device's stride and not by sizeof(BufferVertex), because the
                // format may hold more than the position and coordinates written here.
                out += stride;
            }
        }
    }
    device.UnlockVertexBuffer(m_vertexBuffer);
}

void VTexturedQuad::Draw(VRenderView& view, QuadFacing facing)
{
    if (m_positions.empty())
        return;
    WriteVertices(view.EyePosition(), facing);

    VDrawState draw;
    draw.flags = m_flags;
    draw.bufferFlags =
        BufferFlag::WithIndexBuffer(BufferFlag::WithVertexBuffer(kBufferFlags, m_vertexBuffer), m_indexBuffer);
    draw.vertexCount = GetCount() * kVerticesPerQuad;
    draw.indexCount = GetCount() * kIndicesPerQuad;
    // The buffer holds world positions, not projected vertices, so the view has to be committed
    // before the draw call.
    view.CommitView();
    view.ApplyStateBlock(draw);
}
