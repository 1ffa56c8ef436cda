/*
 * Wraps a texture in a framebuffer for drawing, copying and reading back. The constructor and
 * CopyColourTo bind framebuffers for drawing through a scoped guard, so the target that Bind chose
 * stays in force. The read binding is not restored, so whoever reads must bind its own source
 * first, as CopyColourTo and Read do.
 */
#include "device/video/render_target.h"

#include "device/video/shaders.h"

#include <algorithm>
#include <cmath>

namespace {

/// Binds a framebuffer for drawing until the end of the scope.
class ScopedDrawFramebuffer {
public:
    explicit ScopedDrawFramebuffer(GLuint framebuffer)
    {
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &m_previous);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    }
    ~ScopedDrawFramebuffer() { glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_previous); }

private:
    GLint m_previous = 0;
};

GlObject MakeOpaqueTexture(int width, int height)
{
    GlObject texture(GlKind::Texture);
    BindForUpload(texture.Name());
    // GL's default minifying filter expects a full mipmap chain. With the top level set to 0, this
    // single level is a complete texture.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    return texture;
}

} // namespace

VPixelRect FitInto(int width, int height, const VPixelRect& area)
{
    // The smaller ratio decides, so neither side overflows. 640x480 in an area of 1920x1080 at the
    // origin: the ratios are 3 and 2.25, the size becomes 1440x1080, and x is (1920 - 1440) / 2 =
    // 240. Width and height must not be zero.
    const float scale = std::min(static_cast<float>(area.width) / width, static_cast<float>(area.height) / height);
    const int fitWidth = static_cast<int>(std::lround(width * scale));
    const int fitHeight = static_cast<int>(std::lround(height * scale));
    return {area.x + (area.width - fitWidth) / 2, area.y + (area.height - fitHeight) / 2, fitWidth, fitHeight};
}

RenderTarget::RenderTarget(GLuint texture, int width, int height, DepthBuffer depth) : m_width(width), m_height(height)
{
    const ScopedDrawFramebuffer bound(m_framebuffer.Name());
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    if (depth == DepthBuffer::Own) {
        m_depth = GlObject(GlKind::Renderbuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, m_depth.Name());
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depth.Name());
    }
    // Must be asked while the framebuffer is still bound, after all attachments are in place.
    m_complete = glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void RenderTarget::Bind() const
{
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_framebuffer.Name());
    glViewport(0, 0, m_width, m_height);
}

void RenderTarget::CopyColourTo(const RenderTarget& other) const
{
    const ScopedDrawFramebuffer bound(other.m_framebuffer.Name());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer.Name());
    // Whole picture to whole picture: it is stretched, without smoothing, when the sizes differ.
    glBlitFramebuffer(0, 0, m_width, m_height, 0, 0, other.m_width, other.m_height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

bool RenderTarget::Read(const VPixelTarget& picture) const
{
    constexpr int kRowAlignment = 4; // OpenGL's own, unless it is told otherwise.
    const int bytesPerPixel = picture.bitsPerPixel / 8;
    // Rounds a row up to a multiple of four bytes, as glReadPixels lays it out: 5 pixels of 24
    // bits take 15 bytes and a stride of 16. A picture with another stride is refused, because its
    // rows would land in the wrong places.
    const int stride = (m_width * bytesPerPixel + kRowAlignment - 1) / kRowAlignment * kRowAlignment;
    if ((picture.bitsPerPixel != 24 && picture.bitsPerPixel != 32) || !picture.rows || picture.width != m_width ||
        picture.height != m_height || picture.stride != stride)
        return false;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer.Name());
    glReadPixels(0, 0, m_width, m_height, picture.bitsPerPixel == 24 ? GL_BGR : GL_BGRA, GL_UNSIGNED_BYTE,
                 picture.rows);
    return true;
}

Canvas::Canvas(int width, int height, DepthBuffer depth)
    : m_texture(MakeOpaqueTexture(width, height)), m_target(m_texture.Name(), width, height, depth)
{
}
