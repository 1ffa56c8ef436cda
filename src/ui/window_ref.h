// How a screen remembers a control of its page or a dialog that it opened. The reference reads as null from the moment
// the window starts to close, so neither a page change nor a close callback has anything to clear.
#pragma once

#include "ui/wnd.h"

template <class T>
class WindowRef {
public:
    WindowRef() = default;
    WindowRef(std::nullptr_t) {}
    WindowRef(T* window) : m_typed(window), m_window(window) {}

    /// A dialog is still there during its own close callback.
    T* Get() const { return m_window && !m_window->IsClosing() ? m_typed : nullptr; }
    operator T*() const { return Get(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    // A page need not have every control, so these do nothing without a window.

    void Show(bool visible) const
    {
        if (Get())
            m_window->Show(visible);
    }

    void Enable(bool on) const
    {
        if (Get())
            m_window->Enable(on);
    }

    bool IsVisible() const { return Get() && m_window->IsVisible(); }

    /// Takes what `T::Close` takes: a result for a dialog, or whether to animate.
    void Close(auto... arguments) const
    {
        if (T* window = Get())
            window->Close(arguments...);
    }

private:
    T* m_typed = nullptr;
    FrRef<FrWnd> m_window;
};
