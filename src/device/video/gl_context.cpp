#include "device/video/gl_context.h"

#include "platform/clock.h"
#include "platform/log.h"
#include "platform/shared_library.h"
#include "platform/window.h"

#include <SDL.h>
#include <epoxy/gl.h>

namespace {
constexpr int kUsualRefreshRate = 60;
constexpr int kMillisecondsPerSecond = 1000;
constexpr int kWaitForDisplay = 1;
} // namespace

std::unique_ptr<GlContext> GlContext::Create(Window& window)
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kMajorVersion);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kMinorVersion);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GLContext native = SDL_GL_CreateContext(window.GetNative());
    if (!native) {
        Log("No OpenGL %d.%d context: %s", kMajorVersion, kMinorVersion, SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<GlContext> context(new GlContext(window, native));
    if (!epoxy_has_gl_extension("GL_EXT_texture_compression_s3tc")) {
        Log("The OpenGL driver cannot draw compressed textures");
        return nullptr;
    }
    return context;
}

GlContext::GlContext(Window& window, void* context) : m_window(window), m_context(context)
{
    // Drivers keep tables that they never free, and unloading one loses them. Its name is a constant inside it.
    SharedLibrary::KeepLoaded(glGetString(GL_VENDOR));
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &m_maxTextureSize);
    SDL_GL_SetSwapInterval(kWaitForDisplay); // Where this is refused, KeepPace steps in.
}

GlContext::~GlContext()
{
    SDL_GL_DeleteContext(m_context);
}

void GlContext::MakeCurrent() const
{
    SDL_GL_MakeCurrent(m_window.GetNative(), m_context);
}

int GlContext::RefreshRate() const
{
    const std::optional<DesktopInfo> desktop = m_window.GetDesktop();
    return desktop && desktop->refreshRate > 0 ? desktop->refreshRate : kUsualRefreshRate;
}

VPixelRect GlContext::WindowArea() const
{
    VPixelRect area;
    SDL_GL_GetDrawableSize(m_window.GetNative(), &area.width, &area.height);
    return area;
}

void GlContext::Swap() const
{
    SDL_GL_SwapWindow(m_window.GetNative());
}

void GlContext::KeepPace()
{
    const uint32_t frameMs = kMillisecondsPerSecond / RefreshRate();
    const uint32_t elapsedMs = Clock::NowMs() - m_lastFrameMs;
    if (elapsedMs < frameMs)
        Clock::Sleep(frameMs - elapsedMs);
    m_lastFrameMs = Clock::NowMs();
}

void GlContext::WaitUntilDrawn() const
{
    // A fence on the frame before, which would let one frame be drawn while the next is made, leaves the software
    // driver holding more than waiting for each frame does.
    glFinish();
}
