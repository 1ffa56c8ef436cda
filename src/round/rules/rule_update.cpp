// The rule's frame: the round's keys by action name, the server wait's clock, the frozen frame while ALT is held in
// the aim, the state's frame step, the chat's visibility and the pending effect burst.
#include "app/app_state.h"
#include "app/input/input_map.h"
#include "base/encoding.h"
#include "community/chat/chat_input.h"
#include "gamedata/game_info.h"
#include "round/data/effect_messages.h"
#include "round/data/round_document.h"
#include "round/rules/golf_rule.h"
#include "round/shot/render_toggle.h"
#include "round/sim/course_collision.h"

#include <cmath>

namespace {

constexpr float kShotBlockSeconds = 5.0f, kBurstInterval = 0.1f;
constexpr uint32_t kNoticeColour = 0xFFFF7878;

bool Pressed(const CInputMap* input, std::string_view action, bool filtered = true)
{
    return input && input->IsPressed(action, filtered) != kNotPressed;
}

bool Held(const CInputMap* input, std::string_view action, bool filtered = true)
{
    return input && input->IsDown(action, filtered);
}

} // namespace

void CGolfRule::Update(float seconds)
{
    RoundDocument* round = CurrentRound();
    if (!round)
        return;
    const CInputMap* input = CInputMap::Find();
    const uint32_t state = round->stateBits;

    if (state != RS_ADDRESS && state != RS_SWING)
        if (CRenderToggle* toggle = CRenderToggle::Find(); toggle && toggle->IsOn())
            toggle->Disable();

    if (swing.shotBlocked) {
        swing.shotBlockTime += seconds;
        if (swing.shotBlockTime > kShotBlockSeconds)
            swing.shotBlocked = 0;
    }

    const CGameInfo* game = CGameInfo::Find();
    if (game && game->user.info.flags.IsGalleryAccount() && (state & kOverviewKeyStates) &&
        (Pressed(input, "NUM_9") || Pressed(input, "PAD_9"))) {
        SetState(RS_HOLE_OVERVIEW);
        return;
    }

    // A wait for the server that ran out ends the round for this client.
    CountServerWait(seconds);

    if (state != RS_SWING)
        CCourseCollision::Instance().StepMovingObjects(seconds, false);
    // TODO(round/shot): the club keys in the aim and the views, through the club control, unless the shot is blocked.
    if (state == RS_AIM && (Held(input, "LALT") || Held(input, "RALT")))
        return; // the frame stands still while ALT is held in the aim

    // Online the server sets the time scale for the flight; anywhere else it is 1 again.
    AppState& app = GetAppState();
    if (IsOnline() && std::abs(app.timeScale - 1.0f) >= 0.00001f &&
        !(state & (RS_IMPACT | RS_BALL_FLIGHT | RS_TO_DEFAULT_CAMERA)))
        app.timeScale = 1.0f;

    m_elapsed += seconds;
    RunStateStep(seconds);

    if ((Held(input, "LCONTROL", false) || Held(input, "RCONTROL", false)) && Pressed(input, "CANCEL", false)) {
        // The document may have gone with a state step that ended the round.
        if (RoundDocument* now = CurrentRound()) {
            CChatInput* chat = CChatInput::Find();
            if (chat)
                chat->ShowLine(now->chatVisible ? "게임내 대화창을 숨깁니다."_ko : "게임내 대화창을 활성화합니다."_ko,
                               kNoticeColour, true);
            now->chatVisible = !now->chatVisible;
        }
    }

    if (broadcast.burstTimer > 0) {
        broadcast.burstTimer -= seconds;
        if (broadcast.burstTimer < 0) {
            const int32_t before = broadcast.burstCount--;
            broadcast.burstTimer = before >= 2 ? kBurstInterval : 0;
            Send<EM_COINS>(kEffectActor, broadcast.burstValue, 0);
        }
    }
}
