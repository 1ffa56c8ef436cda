/*
 * Puts the quit rules on the screen and carries out the answers. CQuitMenu waits for ESC, opens
 * the quit form, marks the round's menu as open and changes the pointer mode; when the form
 * closes, it takes the mark and the mode back. The form's leave and exit clicks gather fresh
 * facts, ask the rules for a question and act once it is answered with Ok, by packets, a task
 * switch or the quit flag. CQuitMenu, not the form, opens the options dialog, so that it can also
 * be shown without the quit form.
 */
#include "round/rules/quit_menu.h"

#include "app/app_state.h"
#include "app/pointer/mouse_cursor.h"
#include "base/encoding.h"
#include "base/object_factory.h"
#include "dialogs/options/option_dialog.h"
#include "engine/core/draw2d/screen_shapes.h"
#include "engine/core/text/local_text.h"
#include "gamedata/game_info.h"
#include "gamedata/lobby/page_names.h"
#include "net/network_manager.h"
#include "net/packet_writer.h"
#include "round/data/round_document.h"
#include "round/data/round_states.h"
#include "round/data/tutorial_messages.h"
#include "round/widgets/round_overlays.h"
#include "task/messages/actor_messages.h"
#include "task/messages/lobby_messages.h"
#include "task/screen_piece.h"
#include "task/task_manager.h"
#include "task/task_names.h"
#include "ui/controls/button.h"
#include "ui/desktop.h"
#include "ui/manager.h"

namespace {

constexpr std::string_view kQuitLayout = "quit";
constexpr std::string_view kOptionsLayout = "option";
/// Where the main form's options button stands, from the screen's right edge.
constexpr Rect kMainOptionsButton{-64, 181, 64, 24};
constexpr uint32_t kShadeColour = 0x404040;
constexpr float kShadeSeconds = 2.0f;
// While one of these bits is set in the round's state, ESC does not open the quit form.
constexpr uint32_t kNoEscapeStates = RS_ADDRESS | RS_SWING | RS_SCORE_BOARD;

// In the order of FrQuitForm::Button, which indexes this table. ButtonDescription counts the same
// way, so a new button needs its place in all three.
constexpr std::array<std::string_view, 4> kButtonNames{"option", "next", "tolobby", "exit"};

const char* ButtonDescription(size_t button)
{
    switch (button) {
    case 0: return "젤보 설정을 변경합니다."_ko;
    case 1: return "다음 단계로 이동합니다."_ko;
    case 2: return "게임을 포기하고 로비로 나갑니다."_ko;
    default: return "젤보 프로그램을 끝내고 윈도우로 나갑니다."_ko;
    }
}

void SendGiveUp()
{
    CPacketWriter packet(ToGame::LeaveRoom);
    packet.WriteU8(1);
    SendPacket(packet);
}

void SwitchTask(std::string_view task, std::string_view target, ActorMessage message)
{
    // Input is reset even when there is no task manager and the switch cannot be made. `message`
    // is moved into the post and must not be used after it.
    GetAppHost().ResetInputState();
    if (CTaskManager* tasks = CTaskManager::Find()) {
        tasks->RequestSwitch(task);
        tasks->PostMessage(target, std::move(message));
    }
}

void LeaveRound(CGameInfo& game, LeaveAction action)
{
    switch (action) {
    case LeaveAction::None: GetAppHost().ResetInputState(); break;
    case LeaveAction::ToFamily:
        SwitchTask(kFamilyTask, kFamilyActor, MakeMessage<kShowPageMessage>(kFamilyPage));
        break;
    case LeaveAction::ToLobbyTop:
        // The action was chosen before this call, so clearing the play type here cannot change it.
        game.ClearPlayType();
        SwitchTask(kLobbyTask, kLobbyActor, MakeMessage<LM_SHOW_PAGE>(Page::kTop));
        break;
    // No task switch: the round stays on until the server has answered.
    case LeaveAction::StopStrokeGame: SendPacket(CPacketWriter(ToGame::StopStrokeGame)); break;
    case LeaveAction::GiveUpToRooms:
        game.aftermath.showResults = true;
        SendGiveUp();
        SwitchTask(kLobbyTask, kLobbyActor, MakeMessage<LM_SHOW_PAGE>(Page::kRoomList));
        // Posted after SwitchTask, so this message is queued behind the one that names the page.
        if (CTaskManager* tasks = CTaskManager::Find())
            tasks->PostMessage(kLobbyActor, MakeMessage<LM_AFTER_ROUND>());
        break;
    }
}

} // namespace

QuitFacts GatherQuitFacts(const CGameInfo& game, const RoundDocument* round)
{
    // Without a round the defaults stand: no active players, so nobody counts as alone in a stroke
    // game, and phase 6, so the options button shows. `optionsDialogOpen` stays false here; the
    // next button's callback fills it in itself.
    QuitFacts facts{.linkUp = IsLinkUp(Link::Game),
                    .playType = game.round.playType,
                    .mode = game.round.mode,
                    .spectator = game.IsObserver()};
    if (round) {
        facts.activePlayers = round->activePlayerCount;
        facts.phase = round->phase;
    }
    return facts;
}

FrQuitForm::FrQuitForm(const RoundDocument* round, CGameInfo& game) : m_round(round), m_game(game)
{
    // The form keeps a pointer to the round and a reference to the game, so both must live as long
    // as it does. The callbacks of the options and next buttons gather the facts when they run,
    // not once for the form.
    auto on = AddEvents(this);
    on.Bind("option", m_buttons[kOption],
            [this](FrButton& button) { button.Show(ShowsOptionButton(GatherQuitFacts(m_game, m_round))); });
    on.Bind("next", m_buttons[kNext], [this](FrButton& button) {
        QuitFacts facts = GatherQuitFacts(m_game, m_round);
        facts.optionsDialogOpen = FrOptionDlg::FindOpen() != nullptr;
        button.Show(ShowsNextButton(facts));
    });
    on.Bind("tolobby", m_buttons[kToLobby]);
    on.Bind("exit", m_buttons[kExit]);
    on.Click("option", &FrQuitForm::OnOptionClicked);
    on.Click("next", &FrQuitForm::OnNextClicked);
    on.Click("tolobby", &FrQuitForm::OnToLobbyClicked);
    on.Click("exit", &FrQuitForm::OnExitClicked);
    // Cancel asks nothing; the close callback set in OpenQuitForm does the tidying.
    on.Click("cancel", [this] { Close(FrResult::None); });
}

void FrQuitForm::Update(float dt)
{
    FrForm::Update(dt);
    // Stopped at the end of the fade, so the sum does not grow while the form stays open.
    m_shadeSeconds = std::min(m_shadeSeconds + dt, kShadeSeconds);
    for (int i = 0; i < kButtons; ++i) {
        const FrButton* button = m_buttons[i];
        // The caption changes only when the pointer is over a button other than the last one
        // described, and it keeps its text when the pointer moves off. As `m_described` starts at
        // -1, the first button touched sets it.
        if (button && button->GetState() == FrButtonState::Over && m_described != i) {
            SetCaptionText(GetLocalText(ButtonDescription(i)));
            m_described = i;
            break;
        }
    }
}

void FrQuitForm::Draw()
{
    const FrDesktop* desktop = GetManager().GetDesktop();
    // Drawn before the form, which would otherwise be darkened too. The alpha goes into the top
    // byte above the grey: after one second it is 64, giving 0x40404040, and from two seconds on
    // 128, giving 0x80404040.
    if (VRenderView* view = GetAppState().mainView; view && desktop)
        VDrawRect(*view, desktop->GetScreenRect(), 0, uint32_t{QuitShadeAlpha(m_shadeSeconds)} << 24 | kShadeColour);
    FrForm::Draw();
}

void FrQuitForm::EnableOptionButton(bool enabled)
{
    m_buttons[kOption].Enable(enabled);
}

std::string_view FrQuitForm::StartButton() const
{
    return ShowsOptionButton(GatherQuitFacts(m_game, m_round)) ? kButtonNames[kOption] : kButtonNames[kNext];
}

void FrQuitForm::OnOptionClicked()
{
    // Stays disabled until OnOptionsClosed enables it again, so a second click cannot ask for the
    // dialog while it is open.
    EnableOptionButton(false);
    if (auto* menu = dynamic_cast<CQuitMenu*>(GetOwner()))
        menu->OpenOptions();
}

void FrQuitForm::OnNextClicked()
{
    Close(FrResult::None);
    Send<TM_NEXT_STEP>(kTutorialActor);
}

void FrQuitForm::Ask(const QuitQuestion& question, bool (FrQuitForm::*answer)(FrResult))
{
    // Owned by this form, so that the answer is dropped if the quit form goes first.
    if (FrForm* form = CreateDialog(this, question.layout)) {
        form->SetMessage(question.text);
        form->Open({this, answer}, FrOpen::kEscapeCancels);
    }
}

void FrQuitForm::OnToLobbyClicked()
{
    if (const auto question = LeaveQuestion(GatherQuitFacts(m_game, m_round)))
        Ask(*question, &FrQuitForm::OnLeaveConfirmed);
}

bool FrQuitForm::OnLeaveConfirmed(FrResult result)
{
    // Any other answer leaves the quit form open for another choice.
    if (result != FrResult::Ok)
        return true;
    // The facts are gathered again, as the link or the number of players may have changed while
    // the question stood open.
    LeaveRound(m_game, LeaveOnYes(GatherQuitFacts(m_game, m_round)));
    Close(FrResult::None);
    return true;
}

void FrQuitForm::OnExitClicked()
{
    if (const auto question = ExitQuestion(GatherQuitFacts(m_game, m_round)))
        Ask(*question, &FrQuitForm::OnExitConfirmed);
    else
        GetAppState().quitRequested = true;
}

bool FrQuitForm::OnExitConfirmed(FrResult result)
{
    if (result != FrResult::Ok)
        return true;
    // The server is told only of a round that it runs. If the link has dropped since the question,
    // or the round is a lesson or offline, the program just quits.
    if (GatherQuitFacts(m_game, m_round).IsOnlineRound())
        SendGiveUp();
    Close(FrResult::None);
    GetAppState().quitRequested = true;
    return true;
}

CQuitMenu::CQuitMenu(RoundDocument* round, CGameInfo& game, const AppServices& services)
    : m_round(round), m_game(game), m_services(services)
{
    // A mark left in the round by an earlier menu would keep its keys blocked.
    SetQuitMenuOpen(m_round, false);
}

CQuitMenu::~CQuitMenu()
{
    m_quitForm.Close(FrResult::None, false);
    // Cleared here as well, so that the mark does not depend on OnQuitFormClosed having run.
    SetQuitMenuOpen(m_round, false);
}

bool CQuitMenu::IsOpen() const
{
    return IsQuitMenuOpen(m_round);
}

void CQuitMenu::Update()
{
    const FrManager* manager = GetUIManager();
    // Another form that ESC can cancel keeps the key for itself, so one press does not both close
    // that form and open this one. The key is looked at only after these tests.
    if ((m_round && (m_round->stateBits & kNoEscapeStates)) || !manager || manager->HasCancellableForm() || m_quitForm)
        return;
    if (!WasEscapePressedOnPage(m_services.input))
        return;
    OpenQuitForm();
}

void CQuitMenu::OpenQuitForm()
{
    FrQuitForm* form = CreateDialog<FrQuitForm>(this, kQuitLayout, m_round, m_game);
    if (!form)
        return;
    // Held from before Open, so that Update and OpenOptions find the form as soon as it is up.
    m_quitForm = form;
    form->Open([this] { OnQuitFormClosed(); }, FrOpen::kEscapeCancels);
    SetQuitMenuOpen(m_round, true);
    form->MoveCursorToChild(form->StartButton());
    if (CMouseCursor* cursor = m_services.pointer) {
        // Read before the mode is changed: the other way round, OnQuitFormClosed would give back
        // the Ui mode and the round's own would be lost.
        m_cursorMode = cursor->GetScreenMode();
        cursor->SetScreenMode(PointerMode::Ui);
        cursor->Wake();
    }
}

void CQuitMenu::OnQuitFormClosed()
{
    // Until this is empty, Update opens no new quit form.
    m_quitForm = nullptr;
    SetQuitMenuOpen(m_round, false);
    // The form can close when the manager or its desktop is no longer there; then the wallpaper is
    // left alone.
    if (FrManager* manager = GetUIManager(); manager && manager->GetDesktop()) {
        FrDesktop& desktop = *manager->GetDesktop();
        desktop.SetWallpaper("wallpaper.jpg", false);
        desktop.SetWallpaperColor(0);
    }
    if (CMouseCursor* cursor = m_services.pointer)
        cursor->SetScreenMode(m_cursorMode);
}

void CQuitMenu::CloseQuitForm(FrResult result)
{
    m_quitForm.Close(result);
}

void CQuitMenu::OpenOptions(std::optional<OptionTab> tab)
{
    // Done first, so the button is also disabled when the call comes from somewhere other than its
    // click. If the dialog is already open, `tab` has no effect.
    if (FrQuitForm* form = m_quitForm)
        form->EnableOptionButton(false);
    if (m_options)
        return;
    FrOptionDlg* dialog = CreateDialog<FrOptionDlg>(this, kOptionsLayout, m_game, m_services);
    if (!dialog) {
        // Nothing will close a dialog that was never made, so the button is enabled again here.
        OnOptionsClosed();
        return;
    }
    m_options = dialog;
    dialog->Open([this] { OnOptionsClosed(); }, FrOpen::kEscapeCancels | FrOpen::kKeepZoomOrigin);
    dialog->SetInRound(true);
    if (tab)
        dialog->SelectTab(static_cast<int>(*tab));
    // The dialog's transition starts at the quit form's options button or, without that form, at
    // the main form's. That one is kept relative to the right edge: on a screen 1024 wide, -64
    // becomes 960.
    const FrQuitForm* form = m_quitForm;
    const FrWnd* button = form ? form->FindChild(kButtonNames[0]) : nullptr;
    dialog->SetTransitionOrigin(button ? button->GetScreenRect()
                                       : kMainOptionsButton.Moved({GetAppState().GetScreenWidth(), 0}));
}

void CQuitMenu::OnOptionsClosed()
{
    m_options = nullptr;
    // The quit form may have closed before the dialog; then there is no button to enable.
    if (FrQuitForm* form = m_quitForm)
        form->EnableOptionButton(true);
}
