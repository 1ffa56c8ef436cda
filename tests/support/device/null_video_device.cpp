/*
 * Keeps the books of a video device without drawing. Textures are mere handles, while vertex and
 * index buffers have real memory that callers can lock and fill. One mutex guards the three
 * tables, since loader threads use them alongside the main thread, and each method here that
 * touches a table takes it.
 */
#include "support/device/null_video_device.h"

#include "engine/core/devices/draw_state.h"
#include "engine/core/devices/image_layer.h"
#include "engine/core/devices/texture_flags.h"
#include "engine/core/devices/vertex_format.h"

namespace {

// Finds the lowest free handle in the range, so released handles are used again. With 1 and 2
// taken it gives 3. Zero means that the range is full, so no range may start at zero. The caller
// holds the lock until the handle is entered, or two threads could get the same one.
template <class Table>
int FreeHandle(const Table& used, int first, int last)
{
    for (int handle = first; handle <= last; ++handle)
        if (!used.contains(handle))
            return handle;
    return 0;
}

} // namespace

bool NullVideoDevice::SetDisplayMode(const VDisplayMode& newMode)
{
    mode = newMode;
    return true;
}

int NullVideoDevice::CreateTexture(int, int, uint32_t flags)
{
    using namespace TextureFlag;
    const std::lock_guard lock(m_handles);
    // The flag picks one of two separate ranges, so a handle's number alone tells which kind of
    // texture it is.
    const int handle = flags & kSecondStage ? FreeHandle(m_textures, 1, kLastSecondHandle)
                                            : FreeHandle(m_textures, kLastSecondHandle + 1, kLastHandle);
    if (handle)
        m_textures.insert(handle);
    return handle;
}

std::unique_ptr<VImageLayer> NullVideoDevice::CreateImageLayer()
{
    return nullptr;
}

bool NullVideoDevice::UploadTexture(int texture, const VPixels&, int, int)
{
    const std::lock_guard lock(m_handles);
    // The pixels are dropped; the result only tells whether the handle is in use.
    return m_textures.contains(texture);
}

void NullVideoDevice::ReleaseTexture(int texture)
{
    const std::lock_guard lock(m_handles);
    m_textures.erase(texture);
}

int NullVideoDevice::CreateVertexBuffer(int vertexCount, uint32_t format)
{
    const std::lock_guard lock(m_handles);
    const int handle = FreeHandle(m_vertexBuffers, 1, BufferFlag::kLastHandle);
    const int stride = VVertexLayout::Of(format).stride;
    // The count is widened before multiplying, so the product is not limited to an int. 300
    // vertices of 32 bytes take 9600 zeroed bytes.
    if (handle)
        m_vertexBuffers[handle] = {stride, std::vector<uint8_t>(static_cast<size_t>(vertexCount) * stride)};
    return handle;
}

int NullVideoDevice::CreateIndexBuffer(int indexCount)
{
    const std::lock_guard lock(m_handles);
    const int handle = FreeHandle(m_indexBuffers, 1, BufferFlag::kLastHandle);
    if (handle)
        m_indexBuffers[handle].resize(indexCount);
    return handle;
}

void NullVideoDevice::ReleaseVertexBuffer(int buffer)
{
    const std::lock_guard lock(m_handles);
    m_vertexBuffers.erase(buffer);
}

void NullVideoDevice::ReleaseIndexBuffer(int buffer)
{
    const std::lock_guard lock(m_handles);
    m_indexBuffers.erase(buffer);
}

int NullVideoDevice::GetBufferStride(int buffer) const
{
    const std::lock_guard lock(m_handles);
    // at() throws for an unknown handle, so a test notices the use of a released buffer.
    return m_vertexBuffers.at(buffer).stride;
}

std::span<uint16_t> NullVideoDevice::LockIndexBuffer(int buffer)
{
    const std::lock_guard lock(m_handles);
    // The span outlives the lock. That works because a map leaves its other elements in place when
    // one is added or removed, so the span holds until this buffer is released.
    return m_indexBuffers.at(buffer);
}

std::span<uint8_t> NullVideoDevice::LockVertexBuffer(int buffer, size_t offset, size_t size)
{
    const std::lock_guard lock(m_handles);
    // A size of zero means everything from the offset to the end. The offset and size must lie
    // within the buffer.
    return std::span(m_vertexBuffers.at(buffer).bytes).subspan(offset, size ? size : std::dynamic_extent);
}

VDeviceUsage NullVideoDevice::GetUsage() const
{
    const std::lock_guard lock(m_handles);
    return {static_cast<int>(m_textures.size()), static_cast<int>(m_vertexBuffers.size()),
            static_cast<int>(m_indexBuffers.size())};
}
