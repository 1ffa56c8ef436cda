// A texture that can be drawn into, as a rule with a depth buffer. Row 0 is the top of the picture, as everywhere in
// the device; only the window holds it the other way up.
#pragma once

#include "device/video/gl_object.h"
#include "engine/core/devices/pixels.h"

#include <cstdint>

enum class DepthBuffer { Own, None };

/// The largest rectangle of the given shape in the middle of an area.
VPixelRect FitInto(int width, int height, const VPixelRect& area);

class RenderTarget {
public:
    /// Draws into a texture of that size, which must outlive it.
    RenderTarget(GLuint texture, int width, int height, DepthBuffer depth = DepthBuffer::Own);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    /// False when the driver had no room for it.
    bool IsComplete() const { return m_complete; }

    /// Makes it the target of all draws and clears.
    void Bind() const;

    // Neither changes which target is bound.
    void CopyColourTo(const RenderTarget& other) const;
    bool Read(const VPixelTarget& picture) const;

private:
    int m_width;
    int m_height;
    GlObject m_depth;
    GlObject m_framebuffer{GlKind::Framebuffer};
    bool m_complete = false;
};

/// A render target together with its texture. It has no alpha, through which a compositor would show the desktop.
class Canvas {
public:
    Canvas(int width, int height, DepthBuffer depth);

    const RenderTarget& Target() const { return m_target; }
    GLuint Texture() const { return m_texture.Name(); }

private:
    GlObject m_texture;
    RenderTarget m_target;
};
