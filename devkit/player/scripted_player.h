// A pair of hands and eyes for the real client. It finds controls by name, but acts only through the mouse and the
// keyboard. Time is the manual clock's, so a run repeats exactly and never waits.
#pragma once

#include "client/client.h"
#include "engine/core/draw2d/rect.h"
#include "engine/core/images/dib.h"
#include "platform/clock.h"

#include <functional>
#include <vector>

class FrWnd;
struct FrListItem;
struct WindowEvent;

/// Whatever it cannot find or do, it throws a `std::runtime_error` for.
class ScriptedPlayer {
public:
    /// Starts the client in the working folder. `beforeFrame` gives the server its turn; `standIn` as for the client.
    ScriptedPlayer(ManualClock& clock, std::function<void()> beforeFrame, const VideoStandIn& standIn = {});

    /// One step of the game. It returns once the workers that the step set going, such as a task's loader, are done.
    void Frame(uint32_t ms = kFrameMs);
    void Wait(uint32_t ms);
    /// Fails after half a minute of the game's time unless it is given longer.
    void WaitUntil(std::string_view what, const std::function<bool()>& done, uint32_t patienceMs = kPatienceMs);
    void WaitForPage(std::string_view page);
    /// Until a control or form of that name is in sight and takes input.
    FrWnd& WaitFor(std::string_view path);

    void PointAt(std::string_view path);
    void PointAt(Vec2 point);
    void Click(std::string_view path);
    void ClickRow(std::string_view list, const std::function<bool(const FrListItem&)>& wanted);
    /// Down and up, each held for a frame of that length.
    void Tap(int key, uint32_t frameMs = kFrameMs);
    /// Holds a key down until it is let go, a frame each.
    void HoldKey(int key);
    void ReleaseKey(int key);
    /// Holds a mouse button down where the pointer is, until it is let go; a frame each.
    void HoldButton(int button);
    void ReleaseButton(int button);
    /// Moves the pointer to that point of the screen and clicks the left button there.
    void ClickAt(Vec2 point);
    void RightClickAt(Vec2 point);
    /// The left button where the pointer is.
    void ClickHere(uint32_t frameMs = kFrameMs);
    void Type(std::string_view text);

    /// What the game knows, to look at between steps; the hands never change it.
    CGameInfo& Game() { return m_client.Game(); }

    /// Whether the game draws its pictures, or runs with a video device that draws nothing.
    bool Draws() const { return m_draws; }
    /// The screen as it is now; it throws where the game draws nothing.
    VDib Capture();
    void SavePng(const std::string& path);
    static void SavePng(const std::string& path, const VDib& picture);
    /// Closes the window, and sees the game end.
    void Quit();

private:
    static constexpr uint32_t kFrameMs = 50;
    /// Longer than any of the game's own waits.
    static constexpr uint32_t kPatienceMs = 30'000;

    void Send(const WindowEvent& event);
    void MoveTo(Vec2 point);

    ManualClock& m_clock;
    std::function<void()> m_beforeFrame;
    bool m_draws;
    Client m_client;
};
