#include "platform/window.h"

#include "base/encoding.h"
#include "platform/log.h"
#include "platform/shared_library.h"

#include <SDL.h>

namespace {

/// The display's side of the window: it opens once for each window and for the `Display`, and closes as often.
bool OpenVideo()
{
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0"); // One request to close is enough, and the game may refuse it.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "1"); // In full screen only.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
        return true;
    Log("No display: %s", SDL_GetError());
    return false;
}

std::optional<DesktopInfo> DesktopOf(int display)
{
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(display, &mode) != 0)
        return std::nullopt;
    return DesktopInfo{mode.w, mode.h, mode.refresh_rate};
}

} // namespace

std::unique_ptr<Display> Display::Open()
{
    return OpenVideo() ? std::unique_ptr<Display>(new Display) : nullptr;
}

Display::~Display()
{
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::optional<DesktopInfo> Display::GetDesktop() const
{
    // A new window is centred on the first display.
    return DesktopOf(0);
}

std::unique_ptr<Window> Window::Create(int width, int height)
{
    const std::vector<std::string> librariesBefore = SharedLibrary::ListLoaded();
    if (!OpenVideo())
        return nullptr;
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0); // The window only ever receives finished pictures.
    SDL_Window* native = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!native) {
        Log("No window: %s", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Opening the display loads its drivers (EGL or GLX, and the GL driver under them), which keep records that they
    // never free. Closing the window, with or without a context ever made, would unload them and lose those.
    SharedLibrary::KeepLoadedSince(librariesBefore);
    return std::unique_ptr<Window>(new Window(native));
}

Window::~Window()
{
    SDL_DestroyWindow(m_native);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::SetTitle(std::string_view title)
{
    SDL_SetWindowTitle(m_native, GuessToUtf8(title).c_str());
}

void Window::Show()
{
    SDL_ShowWindow(m_native);
}

void Window::Raise()
{
    SDL_RestoreWindow(m_native);
    SDL_RaiseWindow(m_native);
}

bool Window::IsVisible() const
{
    return !(SDL_GetWindowFlags(m_native) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED));
}

bool Window::SetWindowed(int width, int height)
{
    if (SDL_SetWindowFullscreen(m_native, 0) != 0)
        return false;
    int oldWidth = 0;
    int oldHeight = 0;
    SDL_GetWindowSize(m_native, &oldWidth, &oldHeight);
    if (width != oldWidth || height != oldHeight) {
        const int centre = SDL_WINDOWPOS_CENTERED_DISPLAY(SDL_GetWindowDisplayIndex(m_native));
        SDL_SetWindowSize(m_native, width, height);
        SDL_SetWindowPosition(m_native, centre, centre);
    }
    return true;
}

bool Window::SetFullScreen()
{
    return SDL_SetWindowFullscreen(m_native, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
}

std::optional<DesktopInfo> Window::GetDesktop() const
{
    return DesktopOf(SDL_GetWindowDisplayIndex(m_native));
}

void Window::HoldMouse(bool hold)
{
    SDL_SetRelativeMouseMode(hold ? SDL_TRUE : SDL_FALSE);
}

std::optional<WindowEvent> Window::PollEvent()
{
    if (m_events.empty())
        KeepAlive();
    if (m_events.empty())
        return std::nullopt;

    const WindowEvent event = m_events.front();
    m_events.pop_front();
    if (event.type == WindowEvent::Type::FocusGained || event.type == WindowEvent::Type::FocusLost)
        m_focused = event.type == WindowEvent::Type::FocusGained;
    for (IWindowListener* listener : m_listeners)
        listener->OnWindowEvent(event);
    return event;
}

void Window::KeepAlive()
{
    for (SDL_Event event; SDL_PollEvent(&event);)
        Translate(event);
}
