/*
 * Turns a script's calls into window events and steps of the client. Send hands an event to the
 * client's window, and the Frame that follows gives the server its turn, moves the held clock on
 * and steps the game. The waits are loops of such frames, counted in the game's time, and the
 * calls that name a control first wait until it takes input. No worker runs between frames, so
 * conditions and pictures can read the game without its lock.
 */
#include "devkit/player/scripted_player.h"

#include "app/input/input_map.h"
#include "base/format.h"
#include "community/emblem_cache.h"
#include "community/guild_news.h"
#include "engine/core/devices/video_device.h"
#include "engine/core/images/image_writers.h"
#include "lobby/core/shown_page.h"
#include "platform/keys.h"
#include "platform/window.h"
#include "platform/worker_thread.h"
#include "ui/controls/list_box.h"
#include "ui/manager.h"
#include "ui/ui.h"

#include <stdexcept>
#include <thread>

namespace {

/// The longest step that the game takes in one update.
constexpr uint32_t kWaitingFrameMs = 100;

[[noreturn]] void Fail(const std::string& why)
{
    throw std::runtime_error(why);
}

// Climbs from the window through its parents, so an enabled button in a form that is still opening
// is not ready yet. A null window would pass as ready, which is why WaitFor tests the pointer
// first.
bool TakesInput(const FrWnd* window)
{
    for (; window; window = window->GetParent()) {
        if (!window->IsLive() || !window->IsEnabled() || window->IsInTransition())
            return false;
    }
    return true;
}

/// Until no worker has a job. A worker holds the game's lock only for each step of its job, so the script, which
/// reads the game between frames and without the lock, must wait for the whole job.
void WaitForWorkers()
{
    while (CWorkerThread::AnyBusy())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

} // namespace

// An empty `standIn` means that the client draws; `m_draws` keeps that answer for Draws and
// Capture.
ScriptedPlayer::ScriptedPlayer(ManualClock& clock, std::function<void()> beforeFrame, const VideoStandIn& standIn)
    : m_clock(clock), m_beforeFrame(std::move(beforeFrame)), m_draws(!standIn), m_client({}, {}, standIn)
{
    m_clock.SetHeld(true);
    Send({WindowEvent::Type::FocusGained});
    WaitForWorkers();
}

namespace {

/// Emblems and the guild's news arrive on threads of their own: the frame waits for them, as it waits for the workers,
/// so that every run sees them at the same frame.
bool CommunityFetching()
{
    // Without a cache there is nothing to wait for. The news is reached through the cache, so one
    // null test covers both.
    CEmblemCache* emblems = CEmblemCache::Find();
    return emblems && (!emblems->IsIdle() || !emblems->GetGuildNews().IsIdle());
}

} // namespace

void ScriptedPlayer::Frame(uint32_t ms)
{
    WaitForWorkers();
    // The stand-in serves the fetches from its own polls.
    while (CommunityFetching()) {
        // The polls that answer the fetches run on this same thread, so sleeping alone would wait
        // forever. The clock stands still meanwhile, and a slow fetch costs no game time.
        m_beforeFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    m_beforeFrame();
    // The time must pass before the step, or the game would see this frame's milliseconds one
    // frame late.
    m_clock.Advance(ms);
    if (!m_client.Step())
        Fail("the game has ended");
    // The script looks at the game between frames, without the lock: a loader that the step started must not be
    // filling what it reads.
    WaitForWorkers();
}

// Rounds up to whole frames of 100 ms: 1500 takes 15 frames, 250 takes three and so lasts 300, and
// 0 takes none.
void ScriptedPlayer::Wait(uint32_t ms)
{
    for (uint32_t waited = 0; waited < ms; waited += kWaitingFrameMs)
        Frame(kWaitingFrameMs);
}

// Asks `done` before the first frame, so a condition that already holds costs no time. Frames that
// `done` runs itself, as in ClickRow, are not counted against the patience.
void ScriptedPlayer::WaitUntil(std::string_view what, const std::function<bool()>& done, uint32_t patienceMs)
{
    for (uint32_t waited = 0; !done(); waited += kWaitingFrameMs) {
        // The limit is passed, not met: with a patience of 30000 a frame still runs at 30000, and
        // the wait fails at 30100 if `done` is still false.
        if (waited > patienceMs)
            Fail(FormatText("waited in vain for %s on the page \"%s\"", what, GetShownPage()));
        Frame(kWaitingFrameMs);
    }
}

void ScriptedPlayer::WaitForPage(std::string_view page)
{
    WaitUntil(FormatText("the page %s", page), [page] { return IsPageShown(page); });
}

FrWnd& ScriptedPlayer::WaitFor(std::string_view path)
{
    FrWnd* window = nullptr;
    WaitUntil(FormatText("\"%s\"", path), [&] {
        // Looked up anew on each try, since the frames between may replace the control or the
        // whole manager.
        window = GetUIManager() ? GetUIManager()->FindVisibleControl(path) : nullptr;
        return window && window->IsInActiveForm() && TakesInput(window);
    });
    // Never null here: WaitUntil returns only after the condition has held, and throws otherwise.
    return *window;
}

void ScriptedPlayer::PointAt(std::string_view path)
{
    MoveTo(WaitFor(path).GetScreenRect().Centre());
}

void ScriptedPlayer::PointAt(Vec2 point)
{
    MoveTo(point);
}

// The event carries mouse counts relative to the pointer, not a place on the screen, so the
// distance is divided by the sensitivity. From (100, 100) to (300, 200) at a sensitivity of 2 that
// is 100 and 50 counts. Rounding to whole counts can leave the pointer up to half a count off,
// here one unit. The frame lets the move take effect before a click follows.
void ScriptedPlayer::MoveTo(Vec2 point)
{
    const CInputMap& input = CInputMap::Instance();
    const Vec2 counts = (point - input.GetCursorPosition()) * (1 / input.GetSensitivity());
    Send({.type = WindowEvent::Type::MouseMove,
          .x = static_cast<int>(std::lround(counts.x)),
          .y = static_cast<int>(std::lround(counts.y))});
    Frame();
}

void ScriptedPlayer::Click(std::string_view path)
{
    ClickAt(WaitFor(path).GetScreenRect().Centre());
}

void ScriptedPlayer::ClickRow(std::string_view list, const std::function<bool(const FrListItem&)>& wanted)
{
    Rect cell;
    WaitUntil(FormatText("a row of \"%s\"", list), [&] {
        // A control that is no list box counts as a list without the row, so a wrong name shows up
        // as a wait in vain.
        const auto* box = dynamic_cast<const FrListBox*>(&WaitFor(list));
        const FrListItem* row = box ? box->FindIf(wanted) : nullptr;
        if (row)
            cell = box->GetItemRect(*row);
        return row != nullptr;
    });
    ClickAt(cell.Centre());
}

void ScriptedPlayer::Tap(int key, uint32_t frameMs)
{
    Send({WindowEvent::Type::KeyDown, key});
    Frame(frameMs);
    Send({WindowEvent::Type::KeyUp, key});
    Frame(frameMs);
}

void ScriptedPlayer::HoldKey(int key)
{
    Send({WindowEvent::Type::KeyDown, key});
    Frame();
}

void ScriptedPlayer::ReleaseKey(int key)
{
    Send({WindowEvent::Type::KeyUp, key});
    Frame();
}

void ScriptedPlayer::HoldButton(int button)
{
    Send({WindowEvent::Type::ButtonDown, button});
    Frame();
}

void ScriptedPlayer::ReleaseButton(int button)
{
    Send({WindowEvent::Type::ButtonUp, button});
    Frame();
}

// Does not move the pointer, so a second call straight after a click makes a double click: at the
// default length the two presses lie 100 ms apart.
void ScriptedPlayer::ClickHere(uint32_t frameMs)
{
    Send({WindowEvent::Type::ButtonDown, MouseButton::kLeft});
    Frame(frameMs);
    Send({WindowEvent::Type::ButtonUp, MouseButton::kLeft});
    Frame(frameMs);
}

// Goes to whatever has the focus, so callers click the field first. Each byte is an event and a
// frame of its own; the unsigned type keeps bytes above 127 from turning negative.
void ScriptedPlayer::Type(std::string_view text)
{
    for (const unsigned char character : text) {
        Send({WindowEvent::Type::Character, character});
        Frame();
    }
}

VDib ScriptedPlayer::Capture()
{
    VVideoDevice& video = *GetAppState().videoDevice;
    VDib picture(video.GetWidth(), video.GetHeight(), 24);
    if (!m_draws || !video.CaptureScreen(picture.AsTarget()))
        Fail("cannot capture the screen");
    return picture;
}

void ScriptedPlayer::SavePng(const std::string& path)
{
    SavePng(path, Capture());
}

void ScriptedPlayer::SavePng(const std::string& path, const VDib& picture)
{
    if (!WritePngFile(path, picture))
        Fail("cannot save " + path);
}

void ScriptedPlayer::Quit()
{
    Send({WindowEvent::Type::Close});
    // Steps the client directly, because Frame would throw on the very result that is wanted here:
    // false, the game's end.
    if (m_client.Step())
        Fail("the game goes on although its window was closed");
}

void ScriptedPlayer::Send(const WindowEvent& event)
{
    m_client.GetWindow().PushEvent(event);
}

void ScriptedPlayer::ClickAt(Vec2 point)
{
    MoveTo(point);
    ClickHere();
}

void ScriptedPlayer::RightClickAt(Vec2 point)
{
    MoveTo(point);
    HoldButton(MouseButton::kRight);
    ReleaseButton(MouseButton::kRight);
}
