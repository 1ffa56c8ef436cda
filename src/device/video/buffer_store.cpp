/*
 * Keeps each buffer's bytes in memory under a handle and copies them to OpenGL only when a draw
 * asks. Lock hands out a span of those bytes and notes the range as stale; Unlock lets Prepare use
 * the buffer again, and Prepare uploads what is stale. One mutex guards the table, the released
 * buffers and the superseded copies. OpenGL is called on the drawing thread alone: Release merely
 * sets a buffer aside, and DeleteReleased destroys it there.
 */
#include "device/video/buffer_store.h"

#include "device/video/shaders.h"
#include "engine/core/devices/vertex_format.h"

#include <algorithm>

namespace {

constexpr size_t kLargestBuffer = 64 << 20;

// Attribute pointers are recorded in the bound vertex array and refer to the bound array buffer,
// so Synchronise binds both before it calls this.
void DescribeVertices(const VVertexLayout& layout)
{
    DescribeFloats(Attribute::Position, 3, layout.stride, 0);
    if (layout.weights != VVertexLayout::kAbsent)
        DescribeFloats(Attribute::Weights, 3, layout.stride, layout.weights);
    if (layout.boneIndices != VVertexLayout::kAbsent)
        DescribeBoneIndices(layout.stride, layout.boneIndices);
    if (layout.normal != VVertexLayout::kAbsent)
        DescribeFloats(Attribute::Normal, 3, layout.stride, layout.normal);
    if (layout.colour != VVertexLayout::kAbsent)
        DescribeColour(layout.stride, layout.colour);
    if (layout.uv != VVertexLayout::kAbsent) {
        DescribeFloats(Attribute::Uv, 2, layout.stride, layout.uv);
        // Vertices with one set of texture coordinates feed it to both attributes, so the second
        // never reads from an undescribed source.
        DescribeFloats(Attribute::Uv2, 2, layout.stride, layout.uv2 != VVertexLayout::kAbsent ? layout.uv2 : layout.uv);
    }
}

} // namespace

int BufferStore::Create(int count, uint32_t format)
{
    const int stride = format == kIndexFormat ? static_cast<int>(sizeof(uint16_t)) : VVertexLayout::Of(format).stride;
    // Dividing the limit, rather than multiplying the count, cannot overflow. With a stride of 32
    // bytes the highest count is 67108864 / 32 = 2097152.
    if (count < 1 || static_cast<size_t>(count) > kLargestBuffer / stride)
        return 0;

    const std::lock_guard lock(m_mutex);
    // The search skips slot 0, because 0 is what a failed Create returns and Find accepts no such
    // handle.
    const auto free = std::find(m_buffers.begin() + 1, m_buffers.end(), nullptr);
    if (free == m_buffers.end())
        return 0;
    *free = std::make_unique<Buffer>(Buffer{format, stride, std::vector<uint8_t>(static_cast<size_t>(count) * stride)});
    return static_cast<int>(free - m_buffers.begin());
}

void BufferStore::Release(int handle)
{
    const std::lock_guard lock(m_mutex);
    // The move leaves the slot null, so the handle can be given out again at once, while the
    // buffer and its OpenGL names live on until DeleteReleased.
    if (Find(handle))
        m_released.push_back(std::move(m_buffers[handle]));
}

int BufferStore::Stride(int handle) const
{
    const std::lock_guard lock(m_mutex);
    const Buffer* buffer = Find(handle);
    return buffer ? buffer->stride : 0;
}

// A size of 0 means everything from the offset to the end. The span is used after the mutex is let
// go; it stays valid because the bytes are never resized, until DeleteReleased destroys a released
// buffer.
std::span<uint8_t> BufferStore::Lock(int handle, size_t offset, size_t size)
{
    const std::lock_guard lock(m_mutex);
    Buffer* buffer = Find(handle);
    if (!buffer || offset >= buffer->bytes.size() || size > buffer->bytes.size() - offset)
        return {};
    if (size == 0)
        size = buffer->bytes.size() - offset;

    // There is one stale range, so a second lock widens it: bytes 0 to 16 and then 64 to 80 become
    // 0 to 80, and the gap is uploaded as well.
    const bool stale = buffer->IsStale();
    buffer->staleFrom = stale ? std::min(buffer->staleFrom, offset) : offset;
    buffer->staleTo = stale ? std::max(buffer->staleTo, offset + size) : offset + size;
    buffer->locked = true;
    return std::span(buffer->bytes).subspan(offset, size);
}

void BufferStore::Unlock(int handle)
{
    const std::lock_guard lock(m_mutex);
    if (Buffer* buffer = Find(handle))
        buffer->locked = false;
}

int BufferStore::Count() const
{
    const std::lock_guard lock(m_mutex);
    // Slot 0 is null for good and so is counted among the empty ones. Released buffers have left
    // the table and do not count, here or in Bytes.
    return static_cast<int>(m_buffers.size() - std::count(m_buffers.begin(), m_buffers.end(), nullptr));
}

size_t BufferStore::Bytes() const
{
    const std::lock_guard lock(m_mutex);
    size_t bytes = 0;
    for (const auto& buffer : m_buffers)
        bytes += buffer ? buffer->bytes.size() : 0;
    return bytes;
}

std::optional<GlBuffer> BufferStore::Prepare(int handle, bool deferred)
{
    const std::lock_guard lock(m_mutex);
    Buffer* buffer = Find(handle);
    if (!buffer || buffer->locked)
        return std::nullopt;
    // A waiting draw has this copy's names, so the copy is set aside untouched. That leaves the
    // buffer without a name, and Synchronise then makes a new copy from all the bytes.
    if (buffer->IsStale() && buffer->copy.awaited)
        m_superseded.push_back(std::exchange(buffer->copy, {}));
    // A buffer that was never locked is not stale, but has no OpenGL name yet and must be uploaded
    // too.
    if (buffer->IsStale() || !buffer->copy.buffer.Name())
        buffer->Synchronise();
    // Or-ed in, so that an immediate draw does not clear the mark that an earlier deferred one
    // left.
    buffer->copy.awaited |= deferred;
    return GlBuffer{.buffer = buffer->copy.buffer.Name(),
                    .vertexArray = buffer->copy.vertexArray.Name(),
                    .format = buffer->format,
                    .count = static_cast<int>(buffer->bytes.size()) / buffer->stride,
                    .indices = buffer->Indices(),
                    .highestIndex = buffer->highestIndex};
}

// Call it only once the deferred draws have been carried out: it also clears the marks that
// protect their copies.
void BufferStore::DeleteReleased()
{
    const std::lock_guard lock(m_mutex);
    m_released.clear();
    m_superseded.clear();
    for (const auto& buffer : m_buffers)
        if (buffer)
            buffer->copy.awaited = false;
}

BufferStore::Buffer* BufferStore::Find(int handle) const
{
    // The caller must hold the mutex, since this reads the table without locking.
    return handle > 0 && handle <= BufferFlag::kLastHandle ? m_buffers[handle].get() : nullptr;
}

std::span<const uint16_t> BufferStore::Buffer::Indices() const
{
    if (format != kIndexFormat)
        return {};
    return {reinterpret_cast<const uint16_t*>(bytes.data()), bytes.size() / sizeof(uint16_t)};
}

void BufferStore::Buffer::Synchronise()
{
    const bool isNew = !copy.buffer.Name();
    if (isNew)
        copy.buffer = GlObject(GlKind::Buffer);
    // Indices too are written through the array binding, since the element binding belongs to some vertex array.
    glBindBuffer(GL_ARRAY_BUFFER, copy.buffer.Name());
    if (isNew || staleTo - staleFrom == bytes.size()) {
        // New memory, so that a rewrite need not wait for the draws that read the old.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes.size()), bytes.data(),
                     isNew ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW);
    } else {
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(staleFrom), static_cast<GLsizeiptr>(staleTo - staleFrom),
                        &bytes[staleFrom]);
    }
    staleFrom = staleTo = 0;

    if (format == kIndexFormat) {
        // Scans the whole buffer after each upload, even a partial one. There is always an index
        // to find, because Create refuses a count below 1.
        highestIndex = std::ranges::max(Indices());
    } else if (isNew) {
        // Needed once per copy: later uploads keep the buffer's name, and the vertex array goes on
        // referring to it.
        copy.vertexArray = GlObject(GlKind::VertexArray);
        glBindVertexArray(copy.vertexArray.Name());
        DescribeVertices(VVertexLayout::Of(format));
    }
}
