/*
 * Advances two connection boxes frame by frame, each as a small state machine on top of a shared
 * base that turns the spinner and unlocks cancel after a while. The game server box watches its
 * link only while connecting; its other results arrive through SetState. The ranking box finds out
 * both success and failure from the link. Both keep a success on show for a moment before they
 * move the user on.
 */
#include "lobby/dialogs/connection_boxes.h"

#include "app/pointer/mouse_cursor.h"
#include "base/encoding.h"
#include "base/object_factory.h"
#include "community/user_info/user_info_manager.h"
#include "engine/core/text/local_format.h"
#include "engine/core/text/local_text.h"
#include "gamedata/game_info.h"
#include "gamedata/lobby/lobby_state.h"
#include "gamedata/state/friend_list.h"
#include "lobby/core/lobby_calls.h"
#include "lobby/core/shown_page.h"
#include "net/network_manager.h"
#include "task/messages/actor_messages.h"
#include "task/task_manager.h"
#include "task/task_names.h"
#include "ui/controls/button.h"

REGISTER_CLASS_WITH(FrLoginGsDlg, CGameInfo);
REGISTER_CLASS_WITH(FrLoginRsDlg, CGameInfo);

namespace {

constexpr float kPatienceSeconds = 15;

/// The rankings of a ladder channel open at the ladder's page.
void OpenRankings(const CGameInfo& game)
{
    if (CMouseCursor* pointer = CMouseCursor::Find())
        pointer->SetHold(false);
    CloseUserInfo();
    TellLobby<LM_RS_LOGIN_CLOSE>();
    CTaskManager* tasks = CTaskManager::Find();
    // Without a task manager the box has still been told to close, but no switch follows.
    if (!tasks)
        return;
    const bool ladder = game.lobby.ChannelHas(LobbyChannelEntry::kLadder);
    tasks->RequestSwitch(kRankingTask);
    tasks->PostMessage(kRankingActor, MakeMessage<kShowPageMessage>(ladder ? "LRANK" : "RANK"));
}

} // namespace

FrConnectionBox::FrConnectionBox()
{
    AddEvents(this).Bind("cancel", m_cancelButton, [](FrButton& button) { button.Enable(false); });
}

void FrConnectionBox::Update(float dt)
{
    m_elapsed += dt;
    // Cancel unlocks after 15 seconds and stays unlocked, as nothing resets the elapsed time.
    if (m_elapsed > kPatienceSeconds)
        AllowCancel();
}

void FrConnectionBox::AllowCancel()
{
    m_mayCancel = true;
    m_cancelButton.Enable(true);
}

void FrConnectionBox::ShowProgress(const char* format, float dt)
{
    SetMessage(FormatLocal(format, m_spinner.Turn(dt)));
}

bool FrConnectionBox::HasShownSuccess(float dt)
{
    // This uses up the delay, so it must be called once per update and only while the success is
    // shown.
    m_successDelay -= dt;
    return m_successDelay < 0;
}

FrLoginGsDlg::FrLoginGsDlg(CGameInfo& game)
{
    game.BeginGameServerLogIn();
}

void FrLoginGsDlg::Update(float dt)
{
    FrConnectionBox::Update(dt);
    ShowProgress("서버에 접속하고 있습니다. %c"_ko, dt);

    switch (m_state) {
    case GameLoginStatus::Connecting:
        if (HasLinkFailed(Link::Game))
            m_state = GameLoginStatus::Finished;
        break;
    // The delay starts to run with the next update, not with this one.
    case GameLoginStatus::Accepted: m_state = GameLoginStatus::ShowingSuccess; break;
    case GameLoginStatus::ShowingSuccess:
        if (HasShownSuccess(dt)) {
            // The state moves on first, so that the three messages go out only once.
            m_state = GameLoginStatus::Finished;
            TellLobby<LM_SHOW_PAGE>(Page::kTop);
            TellLobby<LM_MAIL_CHECK>();
            TellLobby<LM_GS_LOGIN_CLOSE>();
        }
        break;
    case GameLoginStatus::WrongVersion: TellLobby<LM_LOGIN_CLOSE>(); break;
    case GameLoginStatus::Failed: TellLobby<LM_GS_LOGIN_CLOSE>(); break;
    // An account without a character goes to the creation page, and here the whole log-in is
    // closed instead of just this box.
    case GameLoginStatus::NeedsCharacter:
        TellLobby<LM_SHOW_PAGE>(Page::kCreate);
        TellLobby<LM_LOGIN_CLOSE>();
        break;
    default: break;
    }
}

void FrLoginRsDlg::Update(float dt)
{
    FrConnectionBox::Update(dt);
    // Once cancel is allowed the progress line is no longer written. Otherwise it would replace
    // the failure message below on the next frame. It also means that the spinner stops after 15
    // seconds.
    if (!MayCancel())
        ShowProgress("랭킹 서버에 접속하고 있습니다. %c"_ko, dt);

    // Failure has to be tested first: an attempt counts as finished whether or not it succeeded,
    // so the next branch would take a failed one for a success.
    if (m_state == State::Connecting && HasLinkFailed(Link::Ranking)) {
        m_state = State::Finished;
        AllowCancel();
        SetMessage(GetLocalText("지금은 랭킹 서버에 접속할 수 없습니다."_ko));
    } else if (m_state == State::Connecting && GetServerLinks().IsAttemptFinished(Link::Ranking)) {
        m_state = State::ShowingSuccess;
    } else if (m_state == State::ShowingSuccess && HasShownSuccess(dt)) {
        m_state = State::Finished;
        OpenRankings(m_game);
    }
}
