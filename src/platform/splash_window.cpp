/*
 * Shows the start-up picture in a borderless SDL window, cut to shape where a key colour is given
 * and the display allows it. `Show` takes a hold on the video subsystem, makes the window and
 * registers an event watch; `Hide` undoes all of it. A non-null `m_window` marks that state, and
 * both functions and the watch go by it. Painting copies the whole picture, so it can be repeated
 * at any time while the window exists.
 */
#include "platform/splash_window.h"

#include "base/color.h"
#include "platform/files.h"

#include <SDL.h>
#include <SDL_shape.h>

#include <utility>

namespace {

constexpr int kPlainWidth = 480;
constexpr int kPlainHeight = 360;
constexpr uint8_t kLightGrey = 192;
constexpr uint32_t kWindowFlags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_SKIP_TASKBAR;

/// Null if the display cannot cut windows to shape.
SDL_Window* CreateCutOut(SDL_Surface& bitmap, uint32_t keyColour)
{
    SDL_Window* window = SDL_CreateShapedWindow("", 0, 0, bitmap.w, bitmap.h, kWindowFlags);
    if (!window)
        return nullptr;
    SDL_WindowShapeMode mode{ShapeModeColorKey};
    mode.parameters.colorKey = {static_cast<uint8_t>(RedOf(keyColour)), static_cast<uint8_t>(GreenOf(keyColour)),
                                static_cast<uint8_t>(BlueOf(keyColour)), SDL_ALPHA_OPAQUE};
    SDL_SetWindowShape(window, &bitmap, &mode);
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    return window;
}

/// At 32 bits, whatever the file has.
SDL_Surface* LoadBitmapFile(std::string_view path)
{
    // Either step may fail and give null, which `SDL_FreeSurface` accepts. The converted surface
    // belongs to the caller.
    SDL_Surface* stored = SDL_LoadBMP(ResolvePath(path).c_str());
    SDL_Surface* bitmap = stored ? SDL_ConvertSurfaceFormat(stored, SDL_PIXELFORMAT_RGB888, 0) : nullptr;
    SDL_FreeSurface(stored);
    return bitmap;
}

} // namespace

// The picture is loaded once and kept until destruction, so the window can be shown again after
// `Hide`.
CSplashWindow::CSplashWindow(std::string_view bitmapFile, uint32_t keyColour)
    : m_bitmap(LoadBitmapFile(bitmapFile)), m_keyColour(keyColour)
{
}

CSplashWindow::~CSplashWindow()
{
    Hide();
    SDL_FreeSurface(m_bitmap);
}

void CSplashWindow::Show()
{
    // A second `Show` would otherwise lose the first window and leave the video subsystem held
    // twice.
    Hide();
    // Or the picture would take an OpenGL context, and take it from the game when it goes.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // SDL counts these calls per subsystem, so the matching quit does not shut down video that
    // other code has started.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return;
    m_window = Create();
    if (!m_window) {
        // Released here because `Hide` returns early without a window and would not do it.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return;
    }
    // A display without cursors of its own has no wait cursor either; the window shows all the same.
    m_waitCursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_WAIT);
    if (m_waitCursor)
        SDL_SetCursor(m_waitCursor);
    SDL_AddEventWatch(&CSplashWindow::OnEvent, this);
    SDL_PumpEvents(); // the window comes up
    // The first picture does not wait for an expose event.
    Paint();
}

bool CSplashWindow::Hide()
{
    if (!m_window)
        return false;
    // The watch goes before the window, so that no event can lead to painting a destroyed one.
    SDL_DelEventWatch(&CSplashWindow::OnEvent, this);
    SDL_DestroyWindow(m_window);
    m_window = nullptr;
    if (m_waitCursor) {
        // The default cursor is put back before the wait cursor is freed, and both steps need the
        // video subsystem still running.
        SDL_SetCursor(SDL_GetDefaultCursor());
        SDL_FreeCursor(std::exchange(m_waitCursor, nullptr));
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}

// The watch sees the events of all SDL windows, hence the comparison of window numbers. SDL
// ignores the result of a watch, so the event still reaches the queue.
int CSplashWindow::OnEvent(void* splash, SDL_Event* event)
{
    const auto& self = *static_cast<const CSplashWindow*>(splash);
    if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_EXPOSED && self.m_window &&
        event->window.windowID == SDL_GetWindowID(self.m_window))
        self.Paint();
    return 0;
}

SDL_Window* CSplashWindow::Create() const
{
    // A key colour of 0 means no cutting, so pure black cannot serve as one. If cutting fails, the
    // same picture appears in an ordinary rectangular window.
    if (SDL_Window* cutOut = m_bitmap && m_keyColour != 0 ? CreateCutOut(*m_bitmap, m_keyColour) : nullptr)
        return cutOut;
    return SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, m_bitmap ? m_bitmap->w : kPlainWidth,
                            m_bitmap ? m_bitmap->h : kPlainHeight, kWindowFlags);
}

void CSplashWindow::Paint() const
{
    // Asked for on each painting, because SDL may replace a window's surface and the old pointer
    // would then be invalid.
    SDL_Surface* surface = SDL_GetWindowSurface(m_window);
    if (!surface)
        return;
    if (m_bitmap)
        SDL_BlitSurface(m_bitmap, nullptr, surface, nullptr);
    else
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, kLightGrey, kLightGrey, kLightGrey));
    SDL_UpdateWindowSurface(m_window);
}
