/*
 * Connects the chat panel's controls to the round and to the game's chat history. The constructor
 * binds the controls by name, OnOpen copies the history into the view, and AppendLine adds the
 * lines that come later. The hide and show buttons are kept opposite to each other, so one of them
 * is offered at a time. Both the round and the game may be null, and each action checks for the
 * one it needs.
 */
#include "round/hud/chat_func_dialog.h"

#include "base/encoding.h"
#include "base/object_factory.h"
#include "community/chat/chat_filter.h"
#include "community/chat/chat_input.h"
#include "dialogs/report_dialog.h"
#include "engine/core/text/local_text.h"
#include "gamedata/game_info.h"
#include "round/data/round_document.h"
#include "ui/controls/button.h"
#include "ui/controls/edit.h"

#include <string>

namespace {

constexpr uint32_t kNoticeColour = 0xFFFF7878;

// Without a round the window counts as shown, so the panel starts with the hide button.
bool ChatWindowShown(const RoundDocument* round)
{
    return !round || round->chatVisible;
}

} // namespace

FrChatFuncDlg::FrChatFuncDlg(RoundDocument* round, CGameInfo* game) : m_round(round), m_game(game)
{
    auto on = AddEvents(this);
    on.Bind("chatview", m_chatView);
    on.Bind("hidechat", m_hide, [this](FrButton& button) { button.Show(ChatWindowShown(m_round)); });
    on.Bind("showchat", m_show, [this](FrButton& button) { button.Show(!ChatWindowShown(m_round)); });
    on.Click("hidechat", [this] { ShowChatWindow(false); });
    on.Click("showchat", [this] { ShowChatWindow(true); });
    on.Click("savechat", &FrChatFuncDlg::SaveChat);
    on.Click("accuse", &FrChatFuncDlg::OpenReport);
    on.Click("closedlg", [this] { Close(FrResult::Ok); });
}

void FrChatFuncDlg::OnOpen()
{
    FrForm::OnOpen();
    if (m_chatView)
        FillChatView(*m_chatView);
}

void FrChatFuncDlg::FillChatView(FrEdit& view)
{
    // Clearing first keeps a second opening from listing the history twice.
    view.Clear();
    if (m_game)
        for (const ChatHistoryLine& line : m_game->chat.history)
            view.AppendText(line.text, CChatInput::DarkColor(line.colour));
}

void FrChatFuncDlg::AppendLine(std::string_view text, uint32_t colour)
{
    if (m_chatView)
        m_chatView->AppendText(text, colour);
}

// Switches the buttons, the round's flag and the chat input's notice together. The flag is what a
// panel built later reads to choose its first button.
void FrChatFuncDlg::ShowChatWindow(bool shown)
{
    if (m_hide)
        m_hide->Show(shown);
    if (m_show)
        m_show->Show(!shown);
    if (m_round)
        m_round->chatVisible = shown ? 1 : 0;
    if (CChatInput* chat = CChatInput::Find())
        chat->ShowLine(GetLocalText(shown ? "게임내 대화창을 활성화합니다."_ko : "게임내 대화창을 숨깁니다."_ko),
                       kNoticeColour, true);
}

void FrChatFuncDlg::SaveChat()
{
    const int number = m_game ? CChatFilter::SaveChatHistory(*m_game, -1, true) : 0;
    // A result of zero or less leaves the number of the last saved file in place.
    if (m_round && number > 0)
        m_round->savedChatFiles = static_cast<uint32_t>(number);
}

void FrChatFuncDlg::OpenReport()
{
    // A report names the round's chat, which is the game state's.
    if (m_report || !m_game)
        return;
    m_report = CreateDialog<FrReportDlg>(this, "report", *m_game);
    if (!m_report)
        return;
    m_report->SetMessage(GetReportRules());
    m_report->Open(nullptr, FrOpen::kKeys);
}
