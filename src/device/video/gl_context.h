// The OpenGL context of the game's window, and the pace at which pictures are shown in it.
#pragma once

#include "engine/core/devices/pixels.h"

#include <cstdint>
#include <memory>

class Window;

class GlContext {
public:
    static constexpr int kMajorVersion = 3;
    static constexpr int kMinorVersion = 3;

    /// The context is current afterwards. Null, with a log line, when the driver falls short.
    static std::unique_ptr<GlContext> Create(Window& window);
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;
    ~GlContext();

    void MakeCurrent() const;
    int MaxTextureSize() const { return m_maxTextureSize; }
    int RefreshRate() const;
    /// All of the window's pixels.
    VPixelRect WindowArea() const;

    /// Shows the window's back buffer.
    void Swap() const;
    /// Sleeps away what is left of the frame. A driver that waits for the display leaves nothing.
    void KeepPace();
    /// Waits until the driver has drawn the frame just shown. A driver that draws on the processor holds the commands
    /// and bins of each frame that it has yet to draw, and where presenting does not wait for the display, nothing else
    /// keeps the game from queueing frame after frame ahead of it.
    void WaitUntilDrawn() const;

private:
    GlContext(Window& window, void* context);

    Window& m_window;
    void* m_context;
    int m_maxTextureSize = 0;
    uint32_t m_lastFrameMs = 0;
};
