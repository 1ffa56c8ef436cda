/*
 * Ties the controls of the round's main page to their actions and keeps them placed against the
 * HUD's base line and the screen's right edge. The constructor declares rows that store each
 * control as it is built and place it; clicks, entered text and dialog results then arrive in the
 * handlers below. Since a control may not exist yet, most methods test its reference first. Typed
 * text goes from the input field to SendChatText, and the target field is reached by the chat
 * routing functions through the interface that the class implements privately. Dialogs keep a
 * reference while they are open, which stops a second one from opening.
 */
#include "round/rules/main_form.h"

#include "app/app_state.h"
#include "app/options/options.h"
#include "base/encoding.h"
#include "community/chat/chat_filter.h"
#include "community/chat/chat_input.h"
#include "community/chat/chat_targets.h"
#include "community/emoticon_dialog.h"
#include "community/oneline_board.h"
#include "community/oneline_dialogs.h"
#include "community/user_info/user_info_manager.h"
#include "engine/core/text/local_text.h"
#include "gamedata/game_info.h"
#include "net/network_manager.h"
#include "net/packet_writer.h"
#include "round/data/guide_book_messages.h"
#include "round/data/round_document.h"
#include "round/data/screen_messages.h"
#include "round/hud/hud_readout.h"
#include "round/rules/golf_rule.h"
#include "round/rules/quit_menu.h"
#include "round/widgets/help_popup.h"
#include "round/widgets/player_icons.h"
#include "task/messages/actor_messages.h"
#include "ui/controls/area.h"
#include "ui/controls/button.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/scroll_bar.h"
#include "ui/manager.h"
#include "ui/text_input/edit_buffer.h"

#include <algorithm>

namespace {

constexpr uint32_t kNoticeColour = 0xFFFF7878;
constexpr uint32_t kEchoColour = 0xFFFFCC00;
/// A line being typed for one person.
constexpr uint32_t kWhisperColour = 0xFFCF67FF;

// Offsets from the HUD's base line, and from the screen's right edge.
constexpr float kChatViewGap = 100;
constexpr float kChatLineHeight = 19;
constexpr float kChatViewPadding = 8;
constexpr int kChatLines = 5;
// Must stay twice kChatLines: ResizeChatView swaps the two halves of the long list by adding
// kChatLines to a line number.
constexpr int kExtendedChatLines = 10;
constexpr float kBaseButtonsDrop = 16;
constexpr float kChatLineDrop = 14;
// PlaceAtRight subtracts these distances from the screen's width to get a control's x. On a screen
// 1024 wide the guide book's button stands at 804 and the unplayable button at 829.
constexpr float kMyInfoFromRight = 94;
constexpr float kOptionFromRight = 41;
constexpr float kCaddieBookFromRight = 220;
constexpr float kUnplayableFromRight = 195;
constexpr float kPauseFromRight = 170;
constexpr float kRecordFromRight = 145;

// The one-line board.
constexpr float kNarrowScreen = 1024;
constexpr float kNarrowBoardLeft = 215;
constexpr float kBoardViewWidth = 253;
constexpr float kBoardGap = 10;

/// The emoticon chooser opens this far left of and above its button.
constexpr Vec2 kEmoticonsFromButton{200, 260};

float ScreenRight()
{
    return GetAppState().GetScreenWidth();
}

// A lesson counts as offline even with the game link up, so its chat lines and emoticons are
// echoed locally.
bool IsOnlineRound(const CGameInfo& game)
{
    const RoundSettings& round = game.round;
    return IsLinkUp(Link::Game) && round.playType == PlayType::Online && !IsLessonMode(round.mode);
}

void ShowChatLine(CChatInput* chat, std::string_view text, uint32_t colour, bool force)
{
    if (chat)
        chat->ShowLine(text, colour, force);
}

void MoveTo(FrWnd& control, float x, float y)
{
    control.SetPosition({x, y});
}

} // namespace

// The bottom edge stays 100 above the HUD's base line and the view grows upwards. With a base of
// 700, five lines take 19 * 5 + 8 = 103 and start at 497; ten take 198 and start at 402.
Rect PlaceChatView(const Rect& layout, float hudBase, bool extended)
{
    const int lines = extended ? kExtendedChatLines : kChatLines;
    const float height = kChatLineHeight * static_cast<float>(lines) + kChatViewPadding;
    return {layout.x, hudBase - kChatViewGap - height, layout.width, height};
}

OneLinePlaces LayOutOneLineBoard(const Rect& button, const Rect& view, float bookLeft, float screenWidth)
{
    // Copies both rectangles, so only x and the view's width change below; heights and vertical
    // places stay as given.
    OneLinePlaces places{button, view};
    // A width of exactly 1024 already takes the centred branch.
    if (screenWidth < kNarrowScreen) {
        places.button.x = kNarrowBoardLeft;
        places.view.x = kNarrowBoardLeft + button.width;
        // With a button 60 wide the view starts at 275. If the guide book stands at 580, 295 are
        // free and the view keeps its full 253; at 500 it shrinks to 215.
        places.view.width = std::min(kBoardViewWidth, bookLeft - places.view.x - kBoardGap);
    } else {
        // Button and view are centred as one block. With a button 60 wide, a view at 300, the book
        // at 804 and a screen of 1024, the total is min(313, 554) = 313, so the button goes to
        // 355.5 and the view to 415.5.
        const float total = std::min(button.width + kBoardViewWidth, bookLeft - view.x - kBoardGap + button.width);
        places.button.x = screenWidth / 2 - total / 2;
        places.view.x = places.button.x + button.width;
        places.view.width = total - button.width;
    }
    return places;
}

MainForm::MainForm(CGolfRule& rule) : ScreenPiece(rule)
{
    // Each Bind row fills the member first and then runs its handler, so a handler may already use
    // the reference to its own control. The names must match those in the layout file.
    auto on = rule.AddEvents(this, kMainScreen);
    on.Bind("chatview", m_chatView, &MainForm::OnChatViewCreated);
    on.Bind("emoticon", m_emoticon, [this](FrButton& button) { PlaceAtBase(button, kBaseButtonsDrop); });
    on.Click("emoticon", &MainForm::ToggleEmoticonDialog);
    on.Bind("language", m_language, [this](FrArea& area) {
        PlaceAtBase(area, kBaseButtonsDrop);
        ShowLanguage();
    });
    on.Bind("report", m_report, [this](FrButton& button) { PlaceAtBase(button, kBaseButtonsDrop); });
    on.Click("report", &MainForm::OnReportClicked);
    on.Bind("chattarget", m_chatTarget, &MainForm::OnChatTargetCreated);
    on.Press("chattarget", &MainForm::FocusChatInput);
    on.Enter("chattarget", &MainForm::OnChatTargetEntered);
    on.Bind("chatinput", m_chatInput, [this](FrEdit& edit) { PlaceAtBase(edit, kChatLineDrop); });
    on.Enter("chatinput", &MainForm::SendChatText);
    on.Bind("myinfo", m_myInfo, [this](FrButton& button) { PlaceAtRight(button, kMyInfoFromRight); });
    on.Click("myinfo", &MainForm::OnMyInfoClicked);
    on.Bind("option", m_option, [this](FrButton& button) {
        button.Show(false);
        // Takes its height from the own information button when that one is built already, which
        // keeps the two level; otherwise it keeps its own. This is why it does not use
        // PlaceAtRight.
        MoveTo(button, ScreenRight() - kOptionFromRight, m_myInfo ? m_myInfo->GetPosition().y : button.GetPosition().y);
    });
    on.Click("option", &MainForm::OnOptionClicked);
    on.Bind("caddiebook", m_caddieBook, &MainForm::OnCaddieBookCreated);
    on.Click("caddiebook", &MainForm::OnCaddieBookClicked);
    on.Bind("unplayable", m_unplayable, [this](FrButton& button) { PlaceAtRight(button, kUnplayableFromRight); });
    on.Click("unplayable", &MainForm::OnUnplayableClicked);
    on.Bind("pause", m_pause, [this](FrButton& button) { PlaceAtRight(button, kPauseFromRight); });
    on.Click("pause", [] { Send<SM_REQUEST_PAUSE>(kScreenActor); });
    on.Bind("record", m_record, [this](FrButton& button) { PlaceAtRight(button, kRecordFromRight); });
    on.Click("record", [] { Send<SM_OPEN_CHAT_FUNCTIONS>(kScreenActor); });
    on.Bind("onelineview", m_oneLineView, [](FrArea& view) {
        view.Show(false);
        // The board is no child control of the page: it has its own rectangle, which has to be set
        // again whenever the view moves.
        if (COneLineBoard* board = COneLineBoard::Find())
            board->SetRect(view.GetScreenRect());
    });
    on.Draw("onelineview", [] {
        if (COneLineBoard* board = COneLineBoard::Find())
            board->Draw();
    });
    on.Bind("onelinebtn", m_oneLineButton, &MainForm::OnOneLineButtonCreated);
    on.Click("onelinebtn", &MainForm::OnOneLineButtonClicked);
    on.Rest("onelinebtn", [](FrButton& button) { button.SetImages("onelinebtn_2"); });
    on.Leave("onelinebtn", [this] {
        if (m_oneLineButton)
            m_oneLineButton->SetImages("onelinebtn_1");
    });
}

void MainForm::ShowOneLineBoard(bool visible)
{
    // The strip and the board's ground are switched together, since the board may exist without
    // the strip and the other way round.
    if (m_oneLineView)
        m_oneLineView->Show(visible);
    if (COneLineBoard* board = COneLineBoard::Find())
        board->SetBackground(visible);
}

std::array<FrWnd*, MainForm::kAimRowButtons + 1> MainForm::HudForms() const
{
    return {m_myInfo.Get(), m_option.Get(), m_caddieBook.Get(),   m_unplayable.Get(),
            m_pause.Get(),  m_record.Get(), m_oneLineButton.Get()};
}

// Placing the controls

void MainForm::PlaceAtBase(FrWnd& control, float offset)
{
    // Only the height is changed; the x from the layout is kept. The control stays hidden until
    // something shows it.
    control.Show(false);
    MoveTo(control, control.GetPosition().x, HudBase() + offset);
}

void MainForm::PlaceAtRight(FrWnd& control, float offset)
{
    control.Show(false);
    MoveTo(control, ScreenRight() - offset, control.GetPosition().y);
}

void MainForm::OnChatViewCreated(FrEdit& view)
{
    // Must be saved before SetRect below moves the view. Later placements start from this
    // rectangle, so repeated changes of size do not add up.
    m_chatViewLayout = view.GetScreenRect();
    const bool extended = ExtendsChatLine();
    view.SetRect(PlaceChatView(m_chatViewLayout, HudBase(), extended));
    FrScrollBar& scrollBar = view.GetScrollBar();
    // The scroll range has to match the number of lines that the rectangle was made for;
    // ResizeChatView sets both in the same way.
    scrollBar.SetRange(extended ? kExtendedChatLines : kChatLines, 1);
    scrollBar.SetPos(0);
    scrollBar.Show(false);
    m_main.OnMessage(MakeMessage<PM_CHAT_CLEAR>());
}

void MainForm::ShowChatView()
{
    if (m_chatView)
        m_chatView->Show(true);
}

void MainForm::PlaceControls()
{
    if (m_chatView)
        m_chatView->SetRect(PlaceChatView(m_chatViewLayout, HudBase(), ExtendsChatLine()));
    // The casts turn references of different types into one list of plain window pointers, null
    // for a control that is not built.
    for (FrWnd* control :
         {static_cast<FrWnd*>(m_emoticon), static_cast<FrWnd*>(m_language), static_cast<FrWnd*>(m_report)})
        if (control)
            MoveTo(*control, control->GetPosition().x, HudBase() + kBaseButtonsDrop);
    for (FrWnd* control : {static_cast<FrWnd*>(m_chatTarget), static_cast<FrWnd*>(m_chatInput)})
        if (control)
            MoveTo(*control, control->GetPosition().x, HudBase() + kChatLineDrop);
    LayOutOneLineBoard();
}

void MainForm::OnCaddieBookCreated()
{
    // The book has to be in its final place before the board is laid out, because its x is the
    // board's limit on the right.
    PlaceAtRight(*m_caddieBook, kCaddieBookFromRight);
    LayOutOneLineBoard();
}

void MainForm::LayOutOneLineBoard()
{
    // All three are needed for the calculation. If the book is built before the other two, the
    // board keeps its place from the layout until PlaceControls runs.
    if (!m_oneLineButton || !m_oneLineView || !m_caddieBook)
        return;
    // The leading :: picks the free function; without it the name would find this member, which
    // takes no arguments.
    const OneLinePlaces places = ::LayOutOneLineBoard(m_oneLineButton->GetScreenRect(), m_oneLineView->GetScreenRect(),
                                                      m_caddieBook->GetPosition().x, ScreenRight());
    m_oneLineButton->SetRect(places.button);
    m_oneLineView->SetRect(places.view);
    if (COneLineBoard* board = COneLineBoard::Find())
        board->SetRect(places.view);
}

void MainForm::OnOneLineButtonCreated(FrButton& button)
{
    button.SetImages("onelinebtn_1");
    // The constructor's Rest and Leave rows exchange the image set above for the second one and
    // back.
    button.SetHoverEvents(true, 0);
    button.Show(false);
    if (COneLineBoard* board = COneLineBoard::Find())
        board->SetBackground(false);
}

// The chat line

void MainForm::ShowLanguage()
{
    // Stored even when the sign is not built, so that RunChatKeys does not call this again in each
    // frame.
    m_shownEnglish = IsEnglishInput();
    if (m_language)
        m_language->SetImage(*m_shownEnglish ? "chat_eng" : "chat_kor");
}

void MainForm::RunChatKeys()
{
    // The optional is empty before the first call and then differs from both modes, so the sign is
    // also set the first time.
    if (m_shownEnglish != IsEnglishInput())
        ShowLanguage();
    const CChatInput* chat = Services().chat;
    // While the line slides in or out, the keys and the typing sign rest as well. The two fields
    // are tested here because the methods called below use them unchecked.
    if (!m_chatInput || !m_chatTarget || !chat || chat->GetSlideState() != CChatInput::SlideState::Open)
        return;
    if (WasActionPressed("PAGE_UP"))
        RecallEarlier();
    if (WasActionPressed("PAGE_DOWN"))
        RecallLater();
    ShowTyping();
}

/// The focused field mirrors the edit buffer, so that is where its text is changed.
void MainForm::RecallEarlier()
{
    FrEditBuffer* buffer = GetEditBuffer();
    if (!buffer)
        return;
    // The focus decides which list is walked. The text now in the field is passed as the starting
    // point, and without an earlier line the field stays as it is.
    if (m_chatInput->HasFocus()) {
        if (const std::optional<std::string> line = EarlierSentLine(Game(), m_chatInput->GetLineText()))
            buffer->SetText(*line);
    } else if (m_chatTarget->HasFocus() && HasRecentChatTargets(Game())) {
        buffer->SetText(GetPrevChatTarget(Game(), GetTarget()));
    }
}

void MainForm::RecallLater()
{
    FrEditBuffer* buffer = GetEditBuffer();
    if (!buffer)
        return;
    if (m_chatInput->HasFocus()) {
        if (const std::optional<std::string> line = LaterSentLine(Game(), m_chatInput->GetLineText()))
            buffer->SetText(*line);
    } else if (m_chatTarget->HasFocus()) {
        buffer->SetText(GetNextChatTarget(Game(), GetTarget()));
    }
}

void MainForm::ShowTyping()
{
    CPlayerIcons* icons = CPlayerIcons::Of(m_main.FindRound());
    // m_typingShown works as a latch: the emoticon goes out once when the text stops being empty
    // and is cleared once when it is empty again, not in each frame.
    if (!m_chatInput->GetLineText().empty()) {
        if (!m_typingShown && icons)
            icons->SendEmoticon(CPlayerIcons::kTypingEmoticon);
        m_typingShown = true;
        const std::string target = GetTarget();
        // Set in each frame while there is text, so the colour follows a change of target in the
        // middle of a line. An empty target counts as everybody.
        m_chatInput->SetTextColour(target.empty() || target == ChatTargetEverybody() ? kWhite : kWhisperColour);
    } else if (m_typingShown) {
        if (icons)
            icons->SendEmoticon(CPlayerIcons::kClearEmoticon);
        m_typingShown = false;
    }
}

void MainForm::OnChatTargetCreated(FrComboBox& target)
{
    PlaceAtBase(target, kChatLineDrop);
    const GameMode mode = Game().round.mode;
    const bool hasTeams = mode == GameMode::TeamTournament || mode == GameMode::GuildBattle;
    // The target flags are bits: everybody is offered in each mode, and the team is added only in
    // the two modes with teams. The object passes itself as the target field to be filled.
    FillChatTargets(Game(), this, kChatTargetEverybody | (hasTeams ? kChatTargetTeam : 0u));
}

void MainForm::ShowChatInput(bool show)
{
    for (FrWnd* control : {static_cast<FrWnd*>(m_emoticon), static_cast<FrWnd*>(m_language),
                           static_cast<FrWnd*>(m_report), static_cast<FrWnd*>(m_chatTarget)})
        if (control)
            control->Show(show);
    if (m_chatInput) {
        // The input is shown before it takes the focus.
        m_chatInput->Show(show);
        if (show)
            FocusChatInput();
    }
    if (FrManager* ui = GetUIManager())
        ui->SetChatInput(show);
}

float MainForm::HudBase() const
{
    return HudBaseOf(Services().options);
}

bool MainForm::ExtendsChatLine() const
{
    // Without options the view keeps its short form of five lines.
    return Services().options && Services().options->IsExtendChatLine();
}

int MainForm::ChatViewLines() const
{
    return ExtendsChatLine() ? kExtendedChatLines : kChatLines;
}

void MainForm::AddChatLine(std::string_view text, uint32_t colour)
{
    if (!m_chatView)
        return;
    const int lines = ChatViewLines();
    for (int line = 1; line < lines; ++line)
        m_chatView->SetLineText(line, m_chatView->GetLineText(line + 1));
    m_chatView->SetLineText(lines, text, colour);
}

void MainForm::DropChatLine()
{
    if (!m_chatView)
        return;
    // New text enters at the bottom, so the first line with text holds the oldest. One call
    // empties one line at most, and the others do not move.
    for (int line = 1; line <= ChatViewLines(); ++line)
        if (!m_chatView->GetLineText(line).empty()) {
            m_chatView->SetLineText(line, {});
            return;
        }
}

void MainForm::ClearChatView()
{
    if (m_chatView)
        for (int line = 1; line <= ChatViewLines(); ++line)
            m_chatView->SetLineText(line, {});
}

void MainForm::WhisperTo(std::string_view name)
{
    // The name is shown as the target only when the list accepts it. The information form closes
    // and the input takes the focus in either case.
    if (m_chatTarget && AddRecentChatTarget(Game(), this, name))
        ShowTarget(name);
    CloseUserInfo();
    FocusChatInput();
}

void MainForm::OfferChatTarget(std::string_view name)
{
    // The result is ignored on purpose of the call: the name is offered but the current target
    // stays.
    AddRecentChatTarget(Game(), this, name);
}

void MainForm::SelectLastChatTarget()
{
    const std::vector<std::string>& recent = Game().chat.targets.recent;
    if (!recent.empty())
        ShowTarget(recent.back());
}

void MainForm::ClearRecentChatTargets()
{
    ::ClearRecentChatTargets(Game(), this);
}

std::optional<std::string> MainForm::ChatInputText() const
{
    // An empty string means a built line without text, which is different from no value.
    return m_chatInput ? std::optional(m_chatInput->GetLineText()) : std::nullopt;
}

void MainForm::ResizeChatView()
{
    if (!m_chatView)
        return;
    // Call this only after the option has changed. A second call with the same setting would move
    // the other half over the five lines in sight.
    const bool extended = ExtendsChatLine();
    m_chatView->SetRect(PlaceChatView(m_chatViewLayout, HudBase(), extended));
    m_chatView->GetScrollBar().SetRange(extended ? kExtendedChatLines : kChatLines, 1);
    m_chatView->GetScrollBar().SetPos(0);
    // Five lines move between the first and the second half of the ten.
    for (int line = 1; line <= kChatLines; ++line) {
        const int from = extended ? line : line + kChatLines, to = extended ? line + kChatLines : line;
        m_chatView->SetLineText(to, m_chatView->GetLineText(from)); // the colour travels inside the text
        m_chatView->SetLineText(from, {});
    }
}

void MainForm::FocusChatInput()
{
    if (m_chatInput)
        m_chatInput->SetFocus();
}

bool MainForm::OnChatTargetEntered()
{
    // An empty target falls back to everybody, so the line typed next has somewhere to go.
    if (m_chatTarget && m_chatTarget->GetLineText().empty())
        ShowTarget(ChatTargetEverybody());
    FocusChatInput();
    return false; // the typed name stays
}

bool MainForm::SendChatText(std::string_view text)
{
    // Entering an empty line is the way to close the chat line from the keyboard.
    if (text.empty()) {
        if (CChatInput* chat = Services().chat)
            chat->Close(true);
        return true;
    }
    const RoundDocument* round = m_main.FindRound();
    // With the chat hidden the text is refused before anything is sent, and the notice tells the
    // player why.
    if (round && !round->chatVisible) {
        ShowChatLine(Services().chat, GetLocalText("지금은 대화창을 숨긴 상태입니다."_ko), kNoticeColour, true);
        return true;
    }
    // A refused target is replaced by everybody, but the text is not sent again: the player has to
    // type it once more.
    if (!SendChatLine(Game(), this, text, /*direct=*/false)) {
        ShowTarget(ChatTargetEverybody());
        std::string notice(GetLocalText("귓말 상대가 잘못되었습니다. "_ko));
        notice.append("\"").append(ChatTargetEverybody()).append("\"").append(GetLocalText("로 변경합니다."_ko));
        ShowChatLine(Services().chat, notice, kNoticeColour, true);
    }
    // The typing emoticon is taken back at once in an online round. Otherwise the line is shown
    // locally under the nickname of the current slot, for example "Birdie : hi"; an empty slot
    // leaves the name out.
    if (IsOnlineRound(Game())) {
        if (CPlayerIcons* icons = CPlayerIcons::Of(m_main.FindRound()))
            icons->SendEmoticon(CPlayerIcons::kClearEmoticon);
    } else if (round) {
        const UserInfoRecord* slot = Game().room.Slot(round->currentSlot);
        std::string echo(slot ? slot->info.nickname.View() : std::string_view());
        echo.append(" : ").append(text);
        ShowChatLine(Services().chat, echo, kEchoColour, false);
    }
    return true;
}

std::string MainForm::GetTarget() const
{
    return m_chatTarget ? m_chatTarget->GetLineText() : std::string();
}

void MainForm::ShowTarget(std::string_view target)
{
    if (m_chatTarget)
        m_chatTarget->SetLineText(1, target);
}

void MainForm::SetChoices(const std::vector<std::string>& targets)
{
    if (!m_chatTarget)
        return;
    // The old entries go first, so the call replaces the list and does not add to it.
    m_chatTarget->ClearItems();
    for (const std::string& target : targets)
        m_chatTarget->AddString(target);
}

// The buttons

void MainForm::ToggleEmoticonDialog()
{
    // The same button closes an open chooser. Cancel gives an empty code in OnEmoticonChosen, so
    // nothing is inserted or shown.
    if (m_emoticons) {
        m_emoticons->Close(FrResult::Cancel);
        return;
    }
    FrEmoticonDlg* chooser = CreateDialog<FrEmoticonDlg>(&m_main, FrEmoticonDlg::kLayout);
    if (!chooser)
        return;
    m_emoticons = chooser;
    // With the button at (300, 600) the chooser opens at (100, 340); without a button it opens at
    // the origin.
    const Vec2 place = m_emoticon ? m_emoticon->GetPosition() - kEmoticonsFromButton : Vec2{};
    TakeTextInput(true);
    chooser->OpenAt({this, &MainForm::OnEmoticonChosen}, place, FrOpen::kKeys);
}

void MainForm::TakeTextInput(bool take)
{
    const CChatInput* chat = Services().chat;
    FrManager* ui = GetUIManager();
    // Does nothing when the input is already in the wanted state. Giving it back also waits for a
    // chat line that is open or still sliding, since that line needs the keys itself.
    if (!ui || ui->IsChatAttached() == take ||
        (!take && chat && chat->GetSlideState() != CChatInput::SlideState::Closed))
        return;
    ui->SetChatInput(take);
}

bool MainForm::OnEmoticonChosen(FrResult result, FrForm& form)
{
    const auto* chooser = dynamic_cast<const FrEmoticonDlg*>(&form);
    // The code stays empty unless the form is the emoticon chooser and was closed with Ok, and
    // both branches below are then skipped.
    const std::string code = chooser && result == FrResult::Ok ? chooser->GetEmoticonCode() : std::string();
    // With the chat line in sight the code joins the text being typed and waits for Enter.
    // Otherwise it goes to the chat filter on its own, and a round that is not online also shows
    // it in the chat.
    if (!code.empty() && m_chatInput && m_chatInput->IsVisible()) {
        InsertEmoticonCode(*m_chatInput, code);
    } else if (!code.empty()) {
        if (IChatFilter* filter = Game().GetChatFilter())
            filter->FilterText(code, {}, false);
        const RoundDocument* round = m_main.FindRound();
        if (!IsOnlineRound(Game()) && round) {
            const UserInfoRecord* slot = Game().room.Slot(round->currentSlot);
            std::string echo(slot ? slot->info.nickname.View() : std::string_view());
            echo.append(" : \x08").append(code);
            ShowChatLine(Services().chat, echo, kEchoColour, false);
        }
    }
    // Runs for each result, so a cancelled chooser gives the text input back too.
    TakeTextInput(false);
    m_emoticons = nullptr;
    return true;
}

void MainForm::OnReportClicked()
{
    RoundDocument* round = m_main.FindRound();
    // An accepted report ends here with a notice; the question is not asked again for this round.
    if (round && round->reportAccepted) {
        OpenMessage("notify", GetLocalText("현재 게임에 대해서 이미 신고가 접수되어 있습니다."_ko), nullptr,
                    FrOpen::kNone);
        return;
    }
    // The question does not block the button, so a second click must not open another one.
    if (m_reportQuestion)
        return;
    std::string question(GetLocalText("신고를 하시면 현재게임의 대화 내용이 모두 운영자에게 신고가 됩니다."_ko));
    question.append("\n\n")
        .append(GetLocalText(
            "대화 내용 중 처벌해당사항이 있는 \\c0xffff0000\\c모든 아이디\\c0xff000000\\c는 블럭 처리를 당하게 됩니다."_ko))
        .append("\n\n")
        .append(GetLocalText("신고 하시겠습니까?"_ko));
    m_reportQuestion = OpenMessage("notify_yesno", question, {this, &MainForm::OnReportAnswered}, FrOpen::kNone);
}

bool MainForm::OnReportAnswered(FrResult result)
{
    // Only a yes marks the round and sends the packet. The reference is cleared on either answer,
    // which lets the button ask again.
    if (result == FrResult::Ok) {
        if (RoundDocument* round = m_main.FindRound())
            round->reportRequested = 1;
        SendPacket(CPacketWriter(ToGame::ReportChat));
    }
    m_reportQuestion = nullptr;
    return true;
}

void MainForm::OnMyInfoClicked()
{
    ShowUserInfo(Game().OwnUserId());
}

void MainForm::OnOptionClicked()
{
    if (CQuitMenu* menu = m_main.QuitMenu())
        menu->OpenOptions();
}

void MainForm::OnCaddieBookClicked()
{
    Send<GBM_OPEN>(kGuideBookActor);
}

void MainForm::OnUnplayableClicked()
{
    const RoundDocument* round = m_main.FindRound();
    // The rule forbids this in a play-off, so the request stops here and only a help text appears.
    if (round && round->playOff) {
        ShowHelp(round, 23); // no moving the ball in a play-off
        return;
    }
    Send<SM_DECLARE_UNPLAYABLE>(kScreenActor);
}

void MainForm::OnOneLineButtonClicked()
{
    if (m_oneLineRequest)
        return;
    FrOnelineReqDlg* request = CreateDialog<FrOnelineReqDlg>(&m_main, OneLine::kRequestLayout);
    if (!request)
        return;
    // The reference is stored before opening, so further clicks return early until
    // OnOneLineRequestClosed clears it.
    m_oneLineRequest = request;
    request->Open({this, &MainForm::OnOneLineRequestClosed}, OneLine::kOpenFlags);
    TakeTextInput(true);
}

bool MainForm::OnOneLineRequestClosed(FrResult result, FrForm& form)
{
    // The text input is given back before the result is read, and a refusal is then shown in a
    // message of its own. Cancelling passes through here as well.
    TakeTextInput(false);
    if (const std::optional<std::string> refusal = OneLine::TakeRequest(Game(), result, form))
        OpenMessage("notify", *refusal, nullptr, FrOpen::kKeys);
    m_oneLineRequest = nullptr;
    return true;
}
