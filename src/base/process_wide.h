// The base of a manager that has one owner, but that everybody may reach while it lives.
#pragma once

#include <cassert>

template <class T>
class ProcessWide {
public:
    ProcessWide(const ProcessWide&) = delete;
    ProcessWide& operator=(const ProcessWide&) = delete;

    /// The manager, which must exist.
    static T& Instance()
    {
        assert(s_instance);
        return *Find();
    }

    /// The manager, or null before it is made and after it is gone.
    static T* Find() { return static_cast<T*>(s_instance); }

protected:
    ProcessWide() { s_instance = this; }

    ~ProcessWide()
    {
        if (s_instance == this)
            s_instance = nullptr;
    }

private:
    static inline ProcessWide* s_instance = nullptr;
};
