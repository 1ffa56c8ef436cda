// The device's vertex and index buffers. Their bytes live here, where any thread may fill them; OpenGL's copy is
// brought up to date when a draw needs it.
#pragma once

#include "device/video/gl_object.h"
#include "engine/core/devices/draw_state.h"

#include <array>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

/// A buffer as a draw needs it.
struct GlBuffer {
    GLuint buffer = 0;
    GLuint vertexArray = 0; ///< Of a vertex buffer.
    uint32_t format = 0;
    int count = 0; ///< Vertices or indices.
    // Of an index buffer.
    std::span<const uint16_t> indices;
    uint16_t highestIndex = 0;
};

/// One range of handles: either all vertex buffers or all index buffers.
class BufferStore {
public:
    static constexpr uint32_t kIndexFormat = 0;

    // On any thread.
    /// The format is a VertexFormat or kIndexFormat.
    int Create(int count, uint32_t format);
    void Release(int handle);
    int Stride(int handle) const;
    std::span<uint8_t> Lock(int handle, size_t offset, size_t size);
    void Unlock(int handle);
    int Count() const;
    size_t Bytes() const;

    // On the drawing thread.
    /// Nothing for a bad handle, or while the buffer is locked. For a `deferred` draw the names keep their present
    /// content until DeleteReleased, whatever is written to the buffer meanwhile.
    std::optional<GlBuffer> Prepare(int handle, bool deferred);
    /// Deletes the released buffers and superseded copies, which draws that wait may have named until now.
    void DeleteReleased();

private:
    struct GlCopy {
        GlObject buffer;
        GlObject vertexArray;
        bool awaited = false; ///< By a deferred draw of this frame.
    };

    struct Buffer {
        uint32_t format = 0;
        int stride = 0;
        std::vector<uint8_t> bytes;
        bool locked = false;
        size_t staleFrom = 0; ///< The bytes that OpenGL has not seen; none when the two are equal.
        size_t staleTo = 0;
        uint16_t highestIndex = 0;
        GlCopy copy;

        bool IsStale() const { return staleFrom != staleTo; }
        /// Empty for a vertex buffer.
        std::span<const uint16_t> Indices() const;
        void Synchronise();
    };

    Buffer* Find(int handle) const;

    mutable std::mutex m_mutex;
    std::array<std::unique_ptr<Buffer>, BufferFlag::kLastHandle + 1> m_buffers;
    std::vector<std::unique_ptr<Buffer>> m_released;
    std::vector<GlCopy> m_superseded;
};
