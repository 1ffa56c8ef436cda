// One frame of the application object.
#include "app/debug/console.h"

#include "app/debug/graph_overlay.h"
#include "app/input/input_map.h"
#include "app/options/options.h"
#include "app/pointer/mouse_cursor.h"
#include "app/sound/wave_sound_table.h"
#include "base/color.h"
#include "client/apply_options.h"
#include "client/capture/screen_capture.h"
#include "client/debug/debug_overlay.h"
#include "client/game_app.h"
#include "dialogs/web_popup.h"
#include "round/widgets/running_round.h"

#include "client/session_notices.h"
#include "community/community.h"
#include "engine/core/devices/input_devices.h"
#include "engine/core/draw2d/screen_shapes.h"
#include "engine/core/render/render_view.h"
#include "net/network_manager.h"
#include "particles/fx_manager.h"
#include "platform/clock.h"
#include "platform/window.h"
#include "round/data/scene_camera.h"
#include "round/scene/world_scene.h"
#include "task/task_manager.h"

namespace {

constexpr uint32_t kInactiveSleepMs = 50;
/// While the player is in the browser, the game only keeps its links alive.
constexpr uint32_t kBrowsingSleepMs = 10;

/// With so much waiting from the game server, even an inactive window keeps up.
constexpr size_t kBacklogBytes = 5000;

} // namespace

void CGameApp::OnWindowEvent(const WindowEvent& event)
{
    using enum WindowEvent::Type;
    switch (event.type) {
    case FocusGained: GetAppState().windowActive = true; break;
    case FocusLost: GetAppState().windowActive = false; break;
    case Close: Quit(); break;
    case CloseByKeys:
        // The closing keys do nothing during a round, while the `Close` event ends the game
        // anywhere.
        if (!m_appHost.IsInRound())
            Quit();
        break;
    default: break;
    }
}

bool CGameApp::FrameStep()
{
    // The clock is read once per frame and `GetTime` answers with this stamp, so the time that
    // `RunSteps` catches up with cannot move on while its steps run.
    GetAppState().frameStamp = Clock::NowMs();
    // Packets held from earlier frames go out before the links are polled for new ones.
    m_networkHost.DeliverHeld();
    m_network->PollAll();
    return RunSteps();
}

uint32_t CGameApp::GetTime() const
{
    return GetAppState().frameStamp;
}

void CGameApp::OnTick()
{
    InputDevices().Update(GetTime());
}

void CGameApp::Update(float seconds)
{
    AppState& app = GetAppState();
    m_input->Update();
    // An altered speed lasts no longer than the round: elsewhere it is back to normal before the
    // step is scaled.
    if (app.timeScale != 1.0f && !m_appHost.IsInRound())
        app.timeScale = 1.0f;
    // The two graph displays take real time, the calls below scaled time. With a time scale of
    // 0.5, a step of 0.1 s counts as 0.1 here and as 0.05 for the tasks and effects.
    m_traffic->Tick(seconds);
    m_debugOverlay->Update(seconds);

    const float scaled = seconds * app.timeScale;
    // The switch comes before the task's update, so that the update runs on the task that is
    // current after it.
    m_tasks->ProcessSwitch();
    m_pointer->Update(scaled);
    m_tasks->Update(scaled);
    m_notices->Restore();
    m_community->Update(scaled);
    m_webPopup->Update();
    m_effects->Update(scaled);
    m_sounds->Update(scaled, *m_view);

    // Changes made to the options during the step are applied here together, and what
    // `ApplyPending` reports is passed on at once.
    FollowOptionChanges(m_options->ApplyPending());
    m_capture->CheckCaptureKey();
    // `Quit` only sets a flag: the frame's remaining steps still run, and then `RunSteps` returns
    // without drawing.
    if (app.quitRequested)
        Quit();
    RestWhileInactive();
}

// Runs in every step. An inactive window sleeps 50 ms unless 5000 bytes or more have come in from
// the game server; with such a backlog, an open browser still costs the shorter pause of 10 ms.
void CGameApp::RestWhileInactive() const
{
    if (!GetAppState().windowActive && m_network->GetLink(Link::Game).ReceivedCount() < kBacklogBytes)
        Clock::Sleep(kInactiveSleepMs);
    else if (m_webPopup->IsBrowsing())
        Clock::Sleep(kBrowsingSleepMs);
}

void CGameApp::Render()
{
    // A round is drawn from its camera; every other screen from the origin.
    Matrix43 camera = m_appHost.IsInRound() ? SceneCamera() : Matrix43();
    uint8_t flashAlpha = 0;
    // Comes before the view matrix is set, because the effects work on the camera's position. The
    // flash strength it leaves is used only after the scene is drawn.
    m_effects->ApplyForces(camera.translation, flashAlpha);
    m_view->SetViewMatrix(camera);
    m_view->BeginFrame(0, FrameStart::kBeginScene | FrameStart::kClearDepth);
    // The cover stands in for the whole picture, so tasks and effects are not drawn. The frame
    // begun above is still ended by `Present`.
    if (m_webPopup->IsBrowsing()) {
        m_webPopup->DrawCover(*m_view);
        m_pointer->Draw();
        return;
    }

    m_tasks->Render();
    m_console->Render();
    m_pointer->Draw();
    m_community->Draw();
    // A round's world scene draws the effects among its own late drawables.
    if (!CWorldScene::Of(RunningRound()))
        m_effects->Draw();
    m_capture->DrawMessage(*m_view);
    // The flash lies over the game, the pointer and the capture message, but under the debug
    // overlay and the browser's hint.
    if (flashAlpha != 0)
        VDrawRect(*m_view, {0, 0, m_view->Width(), m_view->Height()}, 0, WithAlpha(kWhite, flashAlpha));
    m_debugOverlay->Draw(*m_view);
    m_webPopup->DrawHint(*m_view);
}

void CGameApp::Present()
{
    m_view->EndFrame();
    // The screen is copied only after the frame has ended, so that the movie gets the complete
    // picture.
    m_capture->RecordFrame();
}
