#include "platform/game_lock.h"

#include <condition_variable>
#include <mutex>
#include <utility>

namespace {

constexpr std::chrono::milliseconds kWaitingPeriod(20);

// Whoever asks draws a ticket, and tickets are served in order.
std::mutex mutex;
std::condition_variable ticketServed;
uint64_t nextTicket = 0;
uint64_t servedTicket = 0;

/// How many times this thread holds the lock.
thread_local int depth = 0;

void Acquire(const std::function<void()>& whileWaiting)
{
    std::unique_lock lock(mutex);
    const uint64_t ticket = nextTicket++;
    while (!ticketServed.wait_for(lock, kWaitingPeriod, [ticket] { return servedTicket == ticket; })) {
        if (whileWaiting) {
            lock.unlock();
            whileWaiting();
            lock.lock();
        }
    }
}

void Release()
{
    const std::lock_guard lock(mutex);
    ++servedTicket;
    ticketServed.notify_all();
}

/// What this thread does while it waits, also when it takes the lock back after a sleep.
thread_local const std::function<void()>* outermostWhileWaiting = nullptr;

} // namespace

GameLock::GameLock(std::function<void()> whileWaiting) : m_whileWaiting(std::move(whileWaiting))
{
    if (depth == 0) {
        Acquire(m_whileWaiting);
        outermostWhileWaiting = &m_whileWaiting;
    }
    ++depth;
}

GameLock::~GameLock()
{
    if (--depth == 0)
        Release();
}

void GameLock::Yield()
{
    const GameUnlock unlock;
}

GameUnlock::GameUnlock() : m_depth(std::exchange(depth, 0)), m_whileWaiting(outermostWhileWaiting)
{
    if (m_depth > 0)
        Release();
}

GameUnlock::~GameUnlock()
{
    if (m_depth > 0)
        Acquire(*m_whileWaiting);
    depth = m_depth;
    outermostWhileWaiting = m_whileWaiting;
}
