/*
 * Connects the chat controls of several pages to the shared chat state. BindControls attaches the
 * same fields on the room list and the room pages, and the set-up methods fill the new controls
 * from what is kept elsewhere: history, targets, language and window size. Typed lines go through
 * SendLine to SendChatLine, and lines that arrive as messages go through AddLine into the history
 * and the view. Update polls the keys and the input language. A page without a chat leaves the
 * fields empty, so code that messages can reach checks them first.
 */
#include "lobby/panels/chat_panel.h"

#include "app/options/options.h"
#include "base/encoding.h"
#include "community/chat/chat_history.h"
#include "community/chat/chat_targets.h"
#include "community/emoticon_dialog.h"
#include "community/user_info/user_info_manager.h"
#include "dialogs/report_dialog.h"
#include "engine/core/draw2d/screen_shapes.h"
#include "engine/core/text/local_text.h"
#include "gamedata/game_info.h"
#include "gamedata/lobby/lobby_state.h"
#include "lobby/panels/oneline_panel.h"
#include "ui/controls/area.h"
#include "ui/controls/button.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/scroll_bar.h"
#include "ui/render/renderer.h"
#include "ui/text_input/edit_buffer.h"

#include <algorithm>

namespace {

constexpr uint32_t kBackgroundColour = 0x58000000;
constexpr uint32_t kWhisperInputColour = 0xFFCF67FF;
constexpr uint32_t kBadTargetColour = 0xFFAF00A1;

/// How much higher the large chat window is than the small one of the layouts.
constexpr float kLargeWindowGrowth = 200;
/// The emoticon chooser opens this far left of and above its button.
constexpr Vec2 kEmoticonsFromButton{200, 260};

// Without options the window counts as small, the size that the layouts give it.
bool IsWindowLarge(const COptions* options)
{
    return options && options->GetValues().chatWindowState != 0;
}

bool IsRoomPageShown()
{
    return std::ranges::any_of(Page::kRooms, IsPageShown);
}

void DrawBackground(FrArea& area)
{
    VDrawRect(area.GetRenderer().GetView(), area.GetScreenRect(), 0, kBackgroundColour);
}

// Moves the top edge and keeps the bottom: with a growth of 200 a window at y 500 and 100 high
// goes to y 300 and is 300 high, still ending at 600. A negative growth shrinks it again.
void GrowUpward(FrWnd* window, float growth)
{
    if (!window)
        return;
    const Rect rect = window->GetScreenRect();
    window->SetRect({rect.x, rect.y - growth, rect.width, rect.height + growth});
}

/// The focused field mirrors the edit buffer, so that is where its text is changed.
void Retype(std::string_view text)
{
    if (FrEditBuffer* buffer = GetEditBuffer())
        buffer->SetText(text);
}

} // namespace

ChatPanel::ChatPanel(CLobbyMain& lobby) : LobbyPiece(lobby), m_oneLine(std::make_unique<OneLinePanel>(lobby))
{
    BindControls(Page::kRoomList);
    for (const std::string_view page : Page::kRooms)
        BindControls(page);
}

ChatPanel::~ChatPanel() = default;

void ChatPanel::BindControls(std::string_view page)
{
    auto on = m_main.AddEvents(this, page);
    on.Bind("chatview", m_view, &ChatPanel::SetUpView);
    on.Bind("chatbg", m_background);
    on.Draw("chatbg", DrawBackground);
    on.Bind("chatwndbtn", m_sizeButton, &ChatPanel::SetUpSize);
    on.Click("chatwndbtn", &ChatPanel::ToggleSize);
    on.Bind("chatinput", m_input, &ChatPanel::FocusInput);
    on.Enter("chatinput", &ChatPanel::SendLine);
    on.Bind("chattarget", m_target, &ChatPanel::SetUpTargets);
    on.Press("chattarget", &ChatPanel::FocusInput);
    on.Enter("chattarget", [this] {
        FocusInput();
        return false; // the name stays in the field
    });
    on.Bind("language", m_language, &ChatPanel::ShowLanguage);
    on.Click("report", &ChatPanel::OpenReport);
    on.Bind("emoticon", m_emoticonButton);
    on.Click("emoticon", &ChatPanel::OpenEmoticons);
}

void ChatPanel::OnMessage(const ActorMessage& message)
{
    switch (message.code) {
    case LM_CHAT_LINE: {
        const auto [text, colour] = Unpack<LM_CHAT_LINE>(message);
        AddLine(text, colour);
        break;
    }
    case LM_WHISPER_TO: WhisperTo(Unpack<LM_WHISPER_TO>(message).nickname); break;
    case LM_CHAT_TARGET_ADD:
        AddRecentChatTarget(Game(), GetTargetField(), Unpack<LM_CHAT_TARGET_ADD>(message).nickname);
        break;
    case LM_CHAT_TARGETS_RESET: ResetTargets(); break;
    case LM_GET_CHAT_INPUT: Answer(Unpack<LM_GET_CHAT_INPUT>(message).text, GetTypedText()); break;
    case LM_OPEN_EMOTICONS: OpenEmoticons(); break;
    default: break;
    }
    // Reached after each of the cases, which therefore break and do not return: the one-line panel
    // gets the same messages.
    m_oneLine->OnMessage(message);
}

void ChatPanel::Update(float)
{
    // ShowLanguage stores the state it shows, so this is true just once per switch.
    if (m_language && Game().lobby.imeMode != IsEnglishInput())
        ShowLanguage();
    if (WasControlActionPressed("EMOTICON"))
        OpenEmoticons();
    // The recall methods and GetTarget use these fields without a null check of their own, so
    // their calls must stay below this line.
    if (!m_input || !m_target)
        return;
    if (WasActionPressed("PAGE_UP"))
        RecallEarlier();
    if (WasActionPressed("PAGE_DOWN"))
        RecallLater();

    const std::string target = GetTarget();
    m_input->SetTextColour(target.empty() || target == ChatTargetEverybody() ? kWhite : kWhisperInputColour);
}

// The lines

/// A room's chat lasts through its rounds and pages, and ends with the return to the room list.
void ChatPanel::SetUpView(FrEdit& view)
{
    std::vector<ChatHistoryLine>& history = Game().chat.history;
    // The room pages fill a new view from the history; on the room list it is emptied first, so
    // the loop adds nothing.
    if (!IsRoomPageShown())
        history.clear();
    for (const ChatHistoryLine& line : history)
        view.AppendText(line.text, line.colour);
}

void ChatPanel::AddLine(std::string_view text, uint32_t colour)
{
    // Recorded even when no view is up, so that SetUpView can show the line on the next room page.
    RecordChatLine(Game(), text, colour);
    if (m_view)
        m_view->AppendText(text, colour);
}

void ChatPanel::SendLine(std::string_view text)
{
    // A false result is taken as a bad target: the field goes back to everybody, and the typed
    // line is not sent again.
    if (text.empty() || SendChatLine(Game(), GetTargetField(), text, /*direct=*/true))
        return;
    ShowTarget(ChatTargetEverybody());
    AddLine(GetLocalText("귓말 상대가 잘못되었습니다. \"모두에게\"로 변경합니다."_ko), kBadTargetColour);
}

// The input line

std::string ChatPanel::GetTypedText() const
{
    return m_input ? m_input->GetLineText() : std::string();
}

void ChatPanel::FocusInput()
{
    if (m_input)
        m_input->SetFocus();
}

void ChatPanel::RecallEarlier()
{
    // The focus decides what is recalled: sent lines in the input, recent names in the target
    // field. With no earlier line the text stays as it is.
    if (m_input->HasFocus()) {
        if (const std::optional<std::string> line = EarlierSentLine(Game(), GetTypedText()))
            Retype(*line);
    } else if (m_target->HasFocus() && HasRecentChatTargets(Game())) {
        Retype(GetPrevChatTarget(Game(), GetTarget()));
    }
}

void ChatPanel::RecallLater()
{
    if (m_input->HasFocus()) {
        if (const std::optional<std::string> line = LaterSentLine(Game(), GetTypedText()))
            Retype(*line);
    } else if (m_target->HasFocus()) {
        Retype(GetNextChatTarget(Game(), GetTarget()));
    }
}

void ChatPanel::ShowLanguage()
{
    Game().lobby.imeMode = IsEnglishInput();
    m_language->SetImage(Game().lobby.imeMode ? "chat_eng" : "chat_kor");
    m_oneLine->SetLanguage(Game().lobby.imeMode);
}

// Emoticons

void ChatPanel::OpenEmoticons()
{
    if (!m_emoticonButton)
        return;
    // With the button at (700, 560) the chooser opens at (500, 300).
    if (FrEmoticonDlg* chooser = CreateOnce(m_emoticons, FrEmoticonDlg::kLayout))
        chooser->OpenAt({this, &ChatPanel::OnEmoticonClosed}, m_emoticonButton->GetPosition() - kEmoticonsFromButton,
                        FrOpen::kKeys);
}

bool ChatPanel::OnEmoticonClosed(FrResult result, FrForm& form)
{
    // An open chat report takes the emoticon into its own line.
    FrEdit* target = m_report ? dynamic_cast<FrEdit*>(m_report->FindChild("id")) : m_input.Get();
    InsertChosenEmoticon(result, form, target);
    m_emoticons = nullptr;
    return true;
}

// Whom a line is for

IChatTargetField* ChatPanel::GetTargetField()
{
    // SetChoices and GetTarget use the combo box unchecked, so the helpers get null in place of a
    // panel that has none.
    return m_target ? this : nullptr;
}

std::string ChatPanel::GetTarget() const
{
    return m_target->GetLineText();
}

void ChatPanel::ShowTarget(std::string_view target)
{
    if (m_target)
        m_target->SetLineText(1, target);
}

void ChatPanel::SetChoices(const std::vector<std::string>& targets)
{
    m_target->ClearItems();
    for (const std::string& target : targets)
        m_target->AddString(target);
}

void ChatPanel::SetUpTargets()
{
    const GameMode mode = Game().lobby.currentRoom.mode;
    const bool hasTeams = mode == GameMode::TeamTournament || mode == GameMode::GuildBattle;
    // The team is offered in the two modes tested above, and everybody in each mode.
    FillChatTargets(Game(), GetTargetField(), kChatTargetEverybody | (hasTeams ? kChatTargetTeam : 0u));
}

void ChatPanel::ResetTargets()
{
    ClearRecentChatTargets(Game(), GetTargetField());
    SetUpTargets();
}

void ChatPanel::WhisperTo(std::string_view nickname)
{
    // A nickname that the list refuses leaves the target unchanged, but the user info still closes
    // and the input still takes the focus.
    if (AddRecentChatTarget(Game(), GetTargetField(), nickname))
        ShowTarget(nickname);
    CloseUserInfo();
    // The user list closes itself on the same message.
    FocusInput();
}

// The size of the window

/// The layouts build this button after the view and its background.
void ChatPanel::SetUpSize()
{
    AcceptEveryClick(*m_sizeButton);
    // New controls have the small size of the layout, so a small window needs no change here,
    // whereas ToggleSize has to shrink a large one.
    ApplyChatWindowSize(IsWindowLarge(Services().options) ? kLargeWindowGrowth : 0);
}

void ChatPanel::ToggleSize()
{
    COptions* options = Services().options;
    if (!options)
        return;
    // Switched before the call below, which picks the button's picture from it.
    options->GetValues().chatWindowState = !IsWindowLarge(options);
    ApplyChatWindowSize(IsWindowLarge(options) ? kLargeWindowGrowth : -kLargeWindowGrowth);
}

// `growth` is a change and not a size: repeating a call with 200 would raise the window by another
// 200.
void ChatPanel::ApplyChatWindowSize(float growth)
{
    if (m_sizeButton)
        m_sizeButton->SetImages(IsWindowLarge(Services().options) ? "chatwnd_down" : "chatwnd_up");
    GrowUpward(m_background, growth);
    GrowUpward(m_view, growth);
    m_oneLine->ApplyChatWindowGrowth(growth);
    if (m_view)
        m_view->GetScrollBar().ScrollToEnd();
}

void ChatPanel::OpenReport()
{
    if (FrReportDlg* dialog = CreateOnce(m_report, "report", Game())) {
        dialog->SetMessage(GetReportRules());
        dialog->Open({}, FrOpen::kKeys);
    }
}
