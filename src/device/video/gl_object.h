// Owners of OpenGL names. They are made and destroyed only on the thread that has the context.
#pragma once

#include <epoxy/gl.h>

#include <utility>

enum class GlKind { Buffer, Framebuffer, Program, Renderbuffer, Sampler, Texture, VertexArray };

GLuint GenerateGlName(GlKind kind);
void DeleteGlName(GlKind kind, GLuint name);

class GlObject {
public:
    GlObject() = default;
    explicit GlObject(GlKind kind) : m_kind(kind), m_name(GenerateGlName(kind)) {}
    GlObject(GlObject&& other) noexcept : m_kind(other.m_kind), m_name(std::exchange(other.m_name, 0)) {}
    GlObject& operator=(GlObject&& other) noexcept
    {
        std::swap(m_kind, other.m_kind);
        std::swap(m_name, other.m_name);
        return *this;
    }
    ~GlObject()
    {
        if (m_name)
            DeleteGlName(m_kind, m_name);
    }

    /// 0 for an empty owner.
    GLuint Name() const { return m_name; }

private:
    GlKind m_kind = GlKind::Buffer;
    GLuint m_name = 0;
};

/// A byte offset into a bound buffer, in the form that OpenGL wants it.
inline const void* BufferOffset(size_t bytes)
{
    return reinterpret_cast<const void*>(bytes);
}
