// The resource manager's way to the vertex and index buffers of its video device.
#include "engine/core/devices/vertex_format.h"
#include "engine/core/devices/video_device.h"
#include "engine/core/resources/resource_manager.h"

int VResourceManager::FormatStride(uint32_t format)
{
    // Needs no device, since the stride follows from the format alone.
    return VVertexLayout::Of(format).stride;
}

uint32_t VResourceManager::MakeVertexFormat(uint32_t flags, uint32_t bufferFlags) const
{
    // This and the calls below use m_device without testing it, so a device must have been set
    // through SetVideoDevice first.
    return m_device->MakeVertexFormat(flags, bufferFlags);
}

int VResourceManager::BufferStride(int buffer) const
{
    // Asks about a buffer that exists, where FormatStride works from a format before there is one.
    return m_device->GetBufferStride(buffer);
}

int VResourceManager::CreateVertexBuffer(int vertexCount, uint32_t format)
{
    return m_device->CreateVertexBuffer(vertexCount, format);
}

int VResourceManager::CreateIndexBuffer(int indexCount)
{
    return m_device->CreateIndexBuffer(indexCount);
}

void VResourceManager::ReleaseVertexBuffer(int buffer)
{
    m_device->ReleaseVertexBuffer(buffer);
}

void VResourceManager::ReleaseIndexBuffer(int buffer)
{
    m_device->ReleaseIndexBuffer(buffer);
}

std::span<uint8_t> VResourceManager::LockVertexBuffer(int buffer)
{
    // Write through the span before the matching UnlockVertexBuffer, and do not keep it
    // afterwards.
    return m_device->LockVertexBuffer(buffer);
}

// Indices are 16 bits wide, so one can reach vertices 0 to 65535 and no further.
std::span<uint16_t> VResourceManager::LockIndexBuffer(int buffer)
{
    return m_device->LockIndexBuffer(buffer);
}

void VResourceManager::UnlockVertexBuffer(int buffer)
{
    m_device->UnlockVertexBuffer(buffer);
}

void VResourceManager::UnlockIndexBuffer(int buffer)
{
    m_device->UnlockIndexBuffer(buffer);
}
