// The one lock over the game's objects. The main thread holds it for a frame step, a worker for a job or a load step.
// It is fair: threads get it in the order in which they asked.
#pragma once

#include <functional>

/// Holds the lock for a scope. A thread that has it may take it again.
class GameLock {
public:
    GameLock() : GameLock(nullptr) {}
    /// Calls `whileWaiting` some fifty times a second until the lock is free, to keep the window alive.
    explicit GameLock(std::function<void()> whileWaiting);
    GameLock(const GameLock&) = delete;
    GameLock& operator=(const GameLock&) = delete;
    ~GameLock();

    /// Lets those who wait have their turn.
    static void Yield();

private:
    std::function<void()> m_whileWaiting;
};

/// Lets go of the lock for a scope, if this thread has it.
class GameUnlock {
public:
    GameUnlock();
    GameUnlock(const GameUnlock&) = delete;
    GameUnlock& operator=(const GameUnlock&) = delete;
    ~GameUnlock();

private:
    int m_depth;
    const std::function<void()>* m_whileWaiting;
};
