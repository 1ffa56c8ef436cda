/*
 * Carries out the unplayable, pause and chat requests of the round's main form. Each request first
 * tests whether the mode, the session and the turn allow it, then acts through messages to the
 * rule actor, a packet to the game server or a form of its own. The pointer's regions serve as the
 * lock against repeated requests: a region is switched off when its request is taken, and Reset
 * switches the whole option range off for a new turn.
 */
#include "round/hud/round_option_menu.h"

#include "app/pointer/mouse_cursor.h"
#include "base/encoding.h"
#include "engine/core/text/local_text.h"
#include "gamedata/game_info.h"
#include "net/packet_ids.h"
#include "net/packet_writer.h"
#include "round/data/round_document.h"
#include "round/data/round_messages.h"
#include "round/data/scene_camera.h"
#include "round/hud/chat_func_dialog.h"
#include "round/shot/aim_input.h"
#include "round/sim/ball_state.h"
#include "round/sim/course_collision.h"
#include "round/sim/round_world.h"
#include "task/app_services.h"
#include "task/messages/actor_messages.h"
#include "task/session_query.h"
#include "ui/form.h"

namespace {

constexpr float kNotifySeconds = 3.0f;
constexpr float kViewAboveBall = 192;
constexpr uint8_t kPauseRequest = 1;

/// The lies on which a ball outside every character zone may not be declared unplayable, and why.
const char* RefusalFor(uint8_t lie)
{
    switch (lie) {
    case 0: return "티샷위치에서는 언플레이어블을 선언 할 수 없습니다."_ko;
    case 1: return "페어웨이에서는 언플레이어블을 선언 할 수 없습니다."_ko;
    case 2: return "그린에서는 언플레이어블을 선언 할 수 없습니다."_ko;
    // Any other lie has no refusal, so the ball may be declared unplayable from it.
    default: return nullptr;
    }
}

} // namespace

CRoundOptionMenu::CRoundOptionMenu(RoundDocument& round, const AppServices& services, CGameInfo* game)
    : m_game(game), m_pointer(services.pointer)
{
    TakeRound(round);
}

void CRoundOptionMenu::EnableRegion(int region, bool enabled) const
{
    if (m_pointer)
        m_pointer->EnableRegion(region, enabled);
}

CRoundOptionMenu::~CRoundOptionMenu()
{
    // The notice's callback holds a pointer to this menu and both forms were created with it as
    // their handler, so they are closed before it goes away.
    if (m_notify)
        m_notify->Close(false);
    if (m_chatPanel)
        m_chatPanel->Close(false);
}

void CRoundOptionMenu::Reset()
{
    for (int region = 38; region <= 43; ++region)
        EnableRegion(region, false);
}

void CRoundOptionMenu::DeclareUnplayable()
{
    RoundDocument* round = FindRound();
    const CGameInfo* game = m_game;
    if (!round || round->unplayable || (game && game->IsObserver()))
        return;
    // In an online session only the player whose turn it is may declare; offline this test does
    // not apply.
    if (game && IsOnlineSession(*game) && !IsLocalTurn(FindRound()))
        return;
    EnableRegion(kUnplayableRegion, false);

    CBallState& ball = World().ball;
    CCourseCollision& world = World().collision;
    const Vec3& at = ball.position;
    // Inside a character zone the refusal does not count, and even a ball on the fairway may be
    // declared unplayable.
    if (const char* refusal = RefusalFor(ball.lie); refusal && !world.IsInCharacterZone(at.x, at.y, at.z, 0)) {
        // The notice already open switches the region on again when it closes, so nothing more is
        // needed here.
        if (m_notify)
            return;
        m_notify = CreateDialog<FrForm>(this, "notify");
        if (!m_notify) {
            EnableRegion(kUnplayableRegion, true);
            return;
        }
        m_notify->SetMessage(GetLocalText(refusal));
        // The region stays off as long as the notice is up and comes back when it closes, by hand
        // or by the timeout.
        m_notify->Open([this] { EnableRegion(kUnplayableRegion, true); }, FrOpen::kModeless);
        m_notify->SetTimeout(kNotifySeconds);
        return;
    }

    round->unplayable = 1;
    // The state is requested only when a bit other than the view from above is set, so a round
    // already in that view does not enter it again.
    if (round->stateBits & ~static_cast<uint32_t>(RS_TOP_VIEW))
        Send<PM_SET_STATE>(kGolfRuleActor, RS_TOP_VIEW);
    // The player now picks the place of the drop in the view from above.
    round->ballMoveMode = 1;
    // The view from above stands over the ball, whatever place its entry gave the round camera.
    const Vec3 ground = world.GetGroundHeight(at.x, at.y, at.z, false);
    SceneCamera().translation = {ground.x, ground.y + kViewAboveBall, ground.z};
}

void CRoundOptionMenu::RequestPause()
{
    const CGameInfo* game = m_game;
    if (!game || IsTournamentMode(game->round.mode) || game->GetTimeLimit() == 0)
        return;
    EnableRegion(kPauseRegion, false);
    if (m_pausesLeft == 0) {
        Send<PM_SHOW_TEXT>(kGolfRuleActor, GetLocalText("게임정지는 한 게임에 2번만 사용할 수 있습니다."_ko));
        return;
    }
    // The pause is counted when it is asked for, without waiting for a reply. The count goes from
    // 2 to 0, and the third request gets only the text above.
    --m_pausesLeft;
    if (IsOnlineSession(*game)) {
        CPacketWriter packet(ToGame::Pause);
        packet.WriteU8(kPauseRequest);
        SendPacket(packet);
        return;
    }
    Send<PM_PAUSE_NOTICE>(
        kGolfRuleActor, true,
        GetLocalText("현재 게임이 잠시 중단된 상태입니다.\n게임을 계속하기 위해서는 확인을 눌러주세요."_ko));
}

void CRoundOptionMenu::OpenChatPanel()
{
    const CGameInfo* game = m_game;
    if (!game || !IsOnlineSession(*game) || m_chatPanel)
        return;
    m_chatPanel = CreateDialog<FrChatFuncDlg>(this, "chat_func", FindRound(), m_game);
    if (m_chatPanel)
        m_chatPanel->Open(nullptr, FrOpen::kEscapeCancels | FrOpen::kModeless);
}

void CRoundOptionMenu::ForwardChatLine(std::string_view text, uint32_t colour)
{
    // Lines that arrive while the panel is closed are not kept for it.
    if (m_chatPanel)
        m_chatPanel->AppendLine(text, colour);
}
