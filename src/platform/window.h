// The game's window and what happens to it. Main thread only.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

struct SDL_Window;
union SDL_Event;

struct WindowEvent {
    enum class Type {
        Close,       ///< The user asked the window to close.
        CloseByKeys, ///< The same with Alt+F4.
        FocusGained,
        FocusLost,
        KeyDown,     ///< code: a Key. Sent again and again while the key is held.
        KeyUp,       ///< code: a Key.
        Character,   ///< code: the Latin-1 character that was typed.
        Composition, ///< code: the character being composed (`FirstCharacterCode`), or 0 when that has ended.
        MouseMove,   ///< x, y: how far it moved.
        ButtonDown,  ///< code: a MouseButton.
        ButtonUp,    ///< code: a MouseButton.
        Wheel,       ///< y: notches, positive away from the user.
    };

    Type type = Type::Close;
    int code = 0;
    int x = 0;
    int y = 0;
};

class IWindowListener {
public:
    virtual void OnWindowEvent(const WindowEvent& event) = 0;

protected:
    ~IWindowListener() = default;
};

struct DesktopInfo {
    int width = 0;
    int height = 0;
    int refreshRate = 0; ///< 0 when the system does not say.
};

/// The display that the window opens on, open before the window, so that the desktop can be read while nothing loads
/// yet the display's drivers, as making a window that OpenGL draws into does.
class Display {
public:
    /// Null, with a log line, when there is none.
    static std::unique_ptr<Display> Open();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;
    ~Display();

    /// The desktop that a new window opens on.
    std::optional<DesktopInfo> GetDesktop() const;

private:
    Display() = default;
};

class Window {
public:
    /// A hidden, centred window that OpenGL can draw into. Null, with a log line, when there is no display.
    static std::unique_ptr<Window> Create(int width, int height);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    void SetTitle(std::string_view title);
    void Show();
    /// Brings the window to the front.
    void Raise();
    bool IsVisible() const;
    bool HasFocus() const { return m_focused; }

    /// A centred window with this inner size.
    bool SetWindowed(int width, int height);
    /// Covers the desktop, whose mode stays as it is.
    bool SetFullScreen();
    std::optional<DesktopInfo> GetDesktop() const;

    /// Hides the system's pointer and keeps it in the window.
    void HoldMouse(bool hold);

    /// The next event, which every listener has seen by then; nothing when none waits.
    std::optional<WindowEvent> PollEvent();
    /// Queues an event as if the system had sent it.
    void PushEvent(const WindowEvent& event) { m_events.push_back(event); }
    /// Tells the system that the program lives. Events are kept for PollEvent.
    void KeepAlive();

    void AddListener(IWindowListener& listener) { m_listeners.push_back(&listener); }
    void RemoveListener(IWindowListener& listener) { std::erase(m_listeners, &listener); }

    SDL_Window* GetNative() const { return m_native; }

private:
    explicit Window(SDL_Window* native) : m_native(native) {}
    void Translate(const SDL_Event& event);

    SDL_Window* m_native;
    std::deque<WindowEvent> m_events;
    std::vector<IWindowListener*> m_listeners;
    bool m_focused = false;
};
