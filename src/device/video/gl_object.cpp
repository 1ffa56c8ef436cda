/*
 * Gives each kind of OpenGL name the calls that make and delete it, so that GlObject can own them
 * all alike. The two switches must stay in step: a kind that the first does not know would get the
 * name 0, which GlObject takes for empty and does not delete.
 */
#include "device/video/gl_object.h"

GLuint GenerateGlName(GlKind kind)
{
    GLuint name = 0;
    switch (kind) {
    case GlKind::Buffer: glGenBuffers(1, &name); break;
    case GlKind::Framebuffer: glGenFramebuffers(1, &name); break;
    case GlKind::Program: name = glCreateProgram(); break;
    case GlKind::Renderbuffer: glGenRenderbuffers(1, &name); break;
    case GlKind::Sampler: glGenSamplers(1, &name); break;
    case GlKind::Texture: glGenTextures(1, &name); break;
    case GlKind::VertexArray: glGenVertexArrays(1, &name); break;
    }
    return name;
}

void DeleteGlName(GlKind kind, GLuint name)
{
    switch (kind) {
    case GlKind::Buffer: glDeleteBuffers(1, &name); break;
    case GlKind::Framebuffer: glDeleteFramebuffers(1, &name); break;
    case GlKind::Program: glDeleteProgram(name); break;
    case GlKind::Renderbuffer: glDeleteRenderbuffers(1, &name); break;
    case GlKind::Sampler: glDeleteSamplers(1, &name); break;
    case GlKind::Texture: glDeleteTextures(1, &name); break;
    case GlKind::VertexArray: glDeleteVertexArrays(1, &name); break;
    }
}
