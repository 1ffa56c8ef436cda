/*
 * Collects a user id, a reason and the lobby's chat history and sends them as a report. The
 * constructor ties the layout's controls to members and turns chat input on, and Update keeps the
 * ok button in step with the user edit. OnOK sends the report and closes the form only on success;
 * either way the outcome is shown by the round or the lobby, whichever is running.
 */
#include "dialogs/report_dialog.h"

#include "app/reports/trace_report.h"
#include "base/encoding.h"
#include "base/object_factory.h"
#include "community/chat/chat_input.h"
#include "community/emoticon_dialog.h"
#include "engine/core/text/local_text.h"
#include "gamedata/game_info.h"
#include "task/messages/actor_messages.h"
#include "task/messages/lobby_messages.h"
#include "task/task_manager.h"
#include "task/task_names.h"
#include "ui/controls/button.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/edit.h"
#include "ui/manager.h"
#include "ui/ui.h"

REGISTER_CLASS_WITH(FrReportDlg, CGameInfo);

namespace {

// The leading digit is data: GetReason reads the number back from the shown text, so each
// translation must keep its digit first.
const char* const kReasons[] = {"1.욕설,타인비방"_ko, "2.부모/성적욕설"_ko, "3.기타사항"_ko};

/// The round shows notices itself; elsewhere the lobby does.
void TellOutcome(const char* text)
{
    const std::string_view shown = GetLocalText(text);
    if (IsCurrentTask(kGolfTask))
        Send<PM_SHOW_NOTICE>(kGolfRuleActor, shown);
    else
        Send<LM_NOTIFY>(kLobbyActor, shown);
}

} // namespace

std::string GetReportRules()
{
    // The line breaks belong to the texts being looked up, so a translation has to carry them too.
    std::string text(GetLocalText("1. 대화창의 지난 내용도 모두 서버에 기록됩니다.\n"_ko));
    text.append(GetLocalText("2. 조작, 허위, 반복신고는 처벌을 받습니다.\n"_ko));
    text.append(GetLocalText("3. 신고하신 내용은 48시간 이내에 처리됩니다."_ko));
    return text;
}

FrReportDlg::FrReportDlg(CGameInfo& game) : m_game(game)
{
    auto on = AddEvents(this);
    on.Bind("id", m_userEdit, [](FrEdit& edit) { edit.SetFocus(); });
    on.Enter("id", [this] { OnOK(); });
    on.Click("emoticon", &FrReportDlg::OpenEmoticons);
    on.Bind("reason", m_reasonBox, &FrReportDlg::SetUpReasons);
    // Starts disabled; Update enables it once the user edit holds text.
    on.Bind("ok", m_okButton, [](FrButton& button) { button.Enable(false); });

    if (FrManager* manager = GetUIManager())
        manager->SetChatInput(true);
}

FrReportDlg::~FrReportDlg()
{
    // In the lobby typing stays on; the round's chat line decides for itself while it is open.
    const CChatInput* chat = CChatInput::Find();
    if (FrManager* manager = GetUIManager(); manager && IsCurrentTask(kGolfTask) && !(chat && chat->IsOpen()))
        manager->SetChatInput(false);
}

void FrReportDlg::SetUpReasons(FrComboBox& reasons)
{
    for (const char* reason : kReasons)
        reasons.AddString(GetLocalText(reason));
    // Preselects the first reason, so an untouched box reports 1.
    reasons.SetLineText(1, GetLocalText(kReasons[0]));
}

void FrReportDlg::OpenEmoticons()
{
    // One chooser at a time: a second click does nothing while the first is held.
    if (m_emoticons)
        return;
    m_emoticons = CreateDialog<FrEmoticonDlg>(this, FrEmoticonDlg::kLayout);
    if (FrEmoticonDlg* chooser = m_emoticons)
        chooser->Open({this, &FrReportDlg::OnEmoticonClosed}, FrOpen::kKeys);
}

/// The chosen code goes into the user edit at its caret, when the line still fits the edit.
bool FrReportDlg::OnEmoticonClosed(FrResult result, FrForm& form)
{
    if (m_emoticons)
        InsertChosenEmoticon(result, form, m_userEdit);
    // Without this reset the check in OpenEmoticons could keep the chooser from opening again.
    m_emoticons = nullptr;
    return true;
}

void FrReportDlg::Update(float)
{
    if (m_okButton && m_userEdit)
        m_okButton->Enable(!m_userEdit->GetLineText(1).empty());
}

int FrReportDlg::GetReason() const
{
    const std::string shown = m_reasonBox ? m_reasonBox->GetLineText(1) : std::string();
    // "2.부모/성적욕설" gives '2' - '0' = 2, while a missing box or an empty line gives 0. Only one
    // character is read, so numbers above 9 would not survive.
    return shown.empty() ? 0 : shown[0] - '0';
}

bool FrReportDlg::OnOK()
{
    const std::string user = m_userEdit ? m_userEdit->GetLineText(1) : std::string();
    std::vector<std::string> history;
    for (const ChatHistoryLine& line : m_game.chat.history)
        history.push_back(line.text);

    // The form's own OnOK is not reached on failure, so what the player entered stays for another
    // try.
    if (!ReportLobbyChat(user, GetReason(), history)) {
        TellOutcome("신고 접수에 실패했습니다."_ko);
        return false;
    }
    FrForm::OnOK();
    // TellOutcome is a free function that uses no member, so it does not depend on the form's
    // state after closing.
    TellOutcome("신고가 정상적으로 접수되었습니다."_ko);
    return true;
}
