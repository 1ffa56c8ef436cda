// The rhythm of the game: each frame catches the simulated time up with the clock in steps, then draws once.
#pragma once

#include <cstdint>

class CFrameLoop {
public:
    static constexpr uint32_t kMaxStepMs = 100;
    /// A longer stall is skipped, not replayed.
    static constexpr uint32_t kMaxLagMs = 1500;

    virtual ~CFrameLoop() = default;

    /// Counts the simulated time from now.
    void Reset() { m_simulatedMs = GetTime(); }
    /// One frame. False once `Quit` was called; that frame finishes its steps but draws nothing.
    bool RunSteps();
    void Quit() { m_quit = true; }

protected:
    /// Milliseconds, which may wrap.
    virtual uint32_t GetTime() const = 0;
    /// Before each update.
    virtual void OnTick() {}
    virtual void Update(float seconds) = 0;
    virtual void Render() = 0;
    virtual void Present() {}

private:
    uint32_t m_simulatedMs = 0;
    bool m_quit = false;
};
