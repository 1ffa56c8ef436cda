// The game tab's account controls: the nickname, the school and the title, which change on the server.
#include "base/encoding.h"
#include "base/text.h"
#include "community/chat/chat_filter.h"
#include "dialogs/options/change_nick_dialog.h"
#include "dialogs/options/option_dialog.h"
#include "dialogs/options/school_dialog.h"
#include "engine/core/text/local_text.h"
#include "gamedata/game_info.h"
#include "net/packet_ids.h"
#include "net/packet_writer.h"
#include "task/messages/lobby_messages.h"
#include "task/typed_messages.h"
#include "ui/controls/button.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/edit.h"

namespace {

void SendWithId(ToGame id, uint32_t value)
{
    CPacketWriter packet(id);
    packet.WriteU32(value);
    SendPacket(packet);
}

void ShowNotice(FrEventHandler* owner, std::string_view text)
{
    if (FrForm* notice = CreateDialog(owner, "notify")) {
        notice->SetMessage(text);
        notice->Open(nullptr, FrOpen::kKeys);
    }
}

/// The translated reason why the nickname cannot be used, or null.
const char* RefuseNickname(const CGameInfo& game, std::string_view nickname)
{
    // The filter speaks first: its reason wins over the check for a space or an apostrophe, which
    // also runs when there is no filter.
    if (const auto* filter = dynamic_cast<const CChatFilter*>(game.GetChatFilter()))
        if (const char* reason = filter->IsNickAllowed(nickname))
            return reason;
    if (nickname.find_first_of(" '") != std::string_view::npos)
        return GetLocalText("[']는 대화명에 사용할 수 없습니다."_ko);
    return nullptr;
}

std::string OwnTitleName(const CGameInfo& game)
{
    const TitleData* title = game.GetDataTables().FindTitle(game.user.selection.titleId);
    // The name comes from the data tables, so it does not need the list of owned titles; an id
    // that the tables lack gives the same default text as in FillTitles.
    return title ? std::string(title->name.View()) : GetLocalText("레벨"_ko);
}

} // namespace

// Titles

void FrOptionDlg::SetUpTitleBox(FrComboBox& box)
{
    // Runs once the box is bound, because FillTitles looks it up again through its row. An empty
    // title list is requested from the server, and the box stays as it is until FillTitles runs.
    // If the title may not change, the box offers just the own one.
    if (Panel(OptionTab::Game).IsTitleChangeAllowed()) {
        if (m_game.inventory.titles.empty())
            SendPacket(CPacketWriter(ToGame::RequestTitles));
        else
            FillTitles();
        return;
    }
    box.ClearItems();
    const std::string name = OwnTitleName(m_game);
    box.AddString(name);
    box.SetLineText(1, name);
}

void FrOptionDlg::FillTitles()
{
    auto* box = ValueAs<FrComboBox>(OptionTab::Game, GameRow::kTitle);
    if (!box)
        return;
    const CGameInfo& game = m_game;
    box->ClearItems();
    box->Clear();
    // Stays when the worn title is not among the owned ones.
    std::string shown = GetLocalText("레벨"_ko);
    for (const auto& [id, name] : game.inventory.titles) {
        box->AddString(name);
        if (id == game.user.selection.titleId)
            shown = name;
    }
    box->SetLineText(1, shown);
}

void FrOptionDlg::SendChosenTitle()
{
    CGameInfo& game = m_game;
    // A reference, so an assignment changes the selection in the game state at once, before any
    // answer from the server.
    ItemTypeId& worn = game.user.selection.titleId;
    const auto& owned = game.inventory.titles;
    const auto current = owned.find(worn);
    if (current == owned.end()) {
        worn = kNoTitleId;
        SendWithId(ToGame::ChooseTitle, worn);
        return;
    }
    const auto* box = ValueAs<FrComboBox>(OptionTab::Game, GameRow::kTitle);
    // Without the box the current name stands in, so nothing counts as changed.
    const std::string chosen = box ? box->GetLineText(1) : current->second;
    if (EqualsNoCase(chosen, current->second))
        return;
    // The box holds names, not ids, so the text is mapped back by an exact match. A text that
    // matches no owned title sends nothing, and of two titles with one name the first found is
    // taken.
    for (const auto& [id, name] : owned) {
        if (name == chosen) {
            worn = id;
            SendWithId(ToGame::ChooseTitle, id);
            return;
        }
    }
}

// The nickname

void FrOptionDlg::ChangeNickname()
{
    const auto* edit = ValueAs<FrEdit>(OptionTab::Game, GameRow::kNickname);
    // A nickname form that is already open blocks a second one.
    if (!Panel(OptionTab::Game).IsNickChangeAllowed() || !edit || m_nickDialog)
        return;

    const std::string nickname = edit->GetLineText(1);
    if (const char* reason = RefuseNickname(m_game, nickname)) {
        ShowNotice(this, reason);
        // Takes back an earlier OK, so that Apply does not close the dialog over a refused name.
        m_confirmed = false;
        return;
    }
    // Case is ignored: with the nickname Birdie, typing birdie counts as unchanged and opens no
    // form. After an OK the dialog then goes on to close; otherwise the player is asked for a new
    // name.
    if (EqualsNoCase(nickname, m_game.user.info.nickname.View())) {
        if (m_confirmed)
            Apply();
        else
            ShowNotice(this, GetLocalText("새로운 대화명을 입력해 주세요"_ko));
        return;
    }

    m_nickDialog = CreateDialog<FrChangeNickDlg>(this, "changenick", m_game, this, nickname);
    if (FrChangeNickDlg* dialog = m_nickDialog) {
        dialog->Open({this, &FrOptionDlg::OnChangeNickClosed}, FrOpen::kNone);
        EnableConfirmButtons(false);
    }
}

bool FrOptionDlg::OnChangeNickClosed()
{
    m_nickDialog = nullptr;
    EnableConfirmButtons(true);
    return true;
}

// The school

void FrOptionDlg::ChangeSchool()
{
    if (!Value(OptionTab::Game, GameRow::kSchool) || m_schoolDialog)
        return;
    m_schoolDialog = CreateDialog<FrSchoolDlg>(this, "search_school");
    if (FrSchoolDlg* dialog = m_schoolDialog)
        dialog->Open({this, &FrOptionDlg::OnSchoolChosen}, FrOpen::kEscapeCancels);
}

bool FrOptionDlg::OnSchoolChosen(FrResult result, FrForm& form)
{
    m_schoolDialog = nullptr;
    const auto* dialog = dynamic_cast<const FrSchoolDlg*>(&form);
    if (result != FrResult::Ok || !dialog || dialog->GetSelectedId() == 0)
        return true;

    if (auto* edit = ValueAs<FrEdit>(OptionTab::Game, GameRow::kSchool)) {
        const std::string& name = dialog->GetSelectedName();
        // Cuts the text at the first bracket: "Hill(North)" becomes "Hill". Without one, find
        // gives npos and substr keeps the whole name.
        edit->SetLineText(1, std::string_view(name).substr(0, name.find('(')));
    }
    SendWithId(ToGame::ChangeSchool, dialog->GetSelectedId());
    Send<LM_WAIT_BEGIN>(kLobbyActor);
    return true;
}
