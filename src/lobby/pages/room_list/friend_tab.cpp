/*
 * Shows the player's friends as rows under group headings that fold, and sends the requests that
 * concern the selected one. A refresh message rebuilds the rows from the friend list in the game
 * state, and the rows point straight into that list. The selection is kept as a user number and
 * looked up again when it is used, so it outlives a rebuild. Select sets that number and the
 * action buttons together. Questions and forms end in callbacks, which find the friend once more
 * before they send.
 */
#include "lobby/pages/room_list/friend_tab.h"

#include "app/app_state.h"
#include "base/encoding.h"
#include "community/friend_dialogs.h"
#include "community/user_info/user_info_manager.h"
#include "engine/core/text/local_format.h"
#include "gamedata/game_info.h"
#include "gamedata/state/friend_list.h"
#include "lobby/dialogs/mail_box_dialog.h"
#include "lobby/dialogs/memo_dialog.h"
#include "net/packet_kinds.h"
#include "net/packet_writer.h"
#include "ui/controls/button.h"
#include "ui/controls/list_rows.h"
#include "ui/manager.h"
#include "ui/render/renderer.h"

#include <algorithm>

namespace {

constexpr uint32_t kRequestPauseMs = 10'000;

constexpr uint32_t kQuietColour = 0xFF4C4C4C;
constexpr uint32_t kAbsentTint = 0x50FFFFFF;

// From a row's corner.
constexpr Vec2 kFoldMark{5, 5};
constexpr Vec2 kHeading{30, 7};
constexpr Vec2 kNobody{95, 7};
constexpr Vec2 kIndent{10, 0};
constexpr Vec2 kMemo{30, 7};
constexpr Vec2 kName{104, 7};
constexpr float kNameWidth = 97;

// Acceptance is tested first, so the online flag counts for accepted friends alone: a record that
// is online but not yet accepted still lands in one of the two waiting groups.
FriendGroup GroupOf(const FriendRecord& record)
{
    if (record.flags & FriendRecord::kAccepted)
        return record.flags & FriendRecord::kOnline ? FriendGroup::Online : FriendGroup::Offline;
    return record.flags & FriendRecord::kRequestedByUs ? FriendGroup::AskedByUs : FriendGroup::AskingUs;
}

const char* GetHeading(FriendGroup group)
{
    switch (group) {
    case FriendGroup::Online: return GetLocalText("게임에 있는 친구들"_ko);
    case FriendGroup::Offline: return GetLocalText("게임에 없는 친구들"_ko);
    case FriendGroup::AskingUs: return GetLocalText("나를 친구로 희망한 대기자"_ko);
    default: return GetLocalText("내가 친구로 요청한 대기자"_ko);
    }
}

/// Null for any other row.
const FriendRecord* FriendOf(const FrListItem* row)
{
    // A heading's data is a FriendGroup, which counts as an integer, so it has to be ruled out
    // before the data is read as a record pointer.
    return row && !row->data.IsInteger() ? EntryOf<FriendRecord>(row) : nullptr;
}

void DrawHeading(FrListBox& list, Vec2 corner, FriendGroup group, bool folded)
{
    FrRenderer& renderer = list.GetRenderer();
    renderer.SetColors(kBlack, kWhite);
    renderer.SetStyle(FrTextStyle::Embossed);
    renderer.DrawText(corner + kHeading, FrAlign::Left, GetHeading(group));
    renderer.DrawImageAt(list.FindItemLayout(folded ? "friend_list_dn" : "friend_list_up"), corner + kFoldMark);
}

void DrawNobody(FrListBox& list, Vec2 corner)
{
    SetRowPen(list, false, kQuietColour);
    list.GetRenderer().DrawText(corner + kNobody, FrAlign::Left, GetLocalText("친구 없음"_ko));
}

// The bar is drawn first, so that the icon and the text lie on top of it. The icon has its full
// colour for the Online group alone; friends still waiting for an answer are dimmed like absent
// ones.
void DrawFriend(FrListBox& list, const FrListItem& row, const FriendRecord& record, bool selected)
{
    const Vec2 corner = row.Position();
    if (selected)
        DrawSelectionBar(list, list.GetItemRect(row).Moved(kIndent));
    list.GetRenderer().DrawImageAt(list.FindItemLayout(record.flags & FriendRecord::kFemale ? "i_female" : "i_male"),
                                   corner + kIndent, GroupOf(record) == FriendGroup::Online ? kWhite : kAbsentTint);
    SetRowPen(list, row.hovered, kQuietColour);
    list.GetManager().DrawText(corner + kMemo, FrAlign::Left, record.memo);
    SetRowPen(list, row.hovered, kBlack);
    list.GetManager().DrawText(corner + kName, FrAlign::Left, record.nickname, kNameWidth);
}

// Serves the requests that need nothing but the friend's login name, which are Accept and Remove.
// SendMemo starts with the same two fields and adds its text.
void SendAbout(const FriendRecord& record, FriendRequest request)
{
    CPacketWriter packet(ToGame::Friends);
    packet.Write(request);
    packet.WriteString(record.loginName);
    SendPacket(packet);
}

// A balance of exactly the postage is enough. This is a check alone: nothing is taken from the
// balance here.
bool CanPayPostage(const CGameInfo& game)
{
    return game.user.stats.zel >= kNotePostage;
}

void SendMemo(const FriendRecord& record, std::string_view memo)
{
    CPacketWriter packet(ToGame::Friends);
    packet.Write(FriendRequest::Memo);
    packet.WriteString(record.loginName);
    packet.WriteString(memo);
    SendPacket(packet);
}

} // namespace

FriendTab::FriendTab(CLobbyMain& lobby) : LobbyPiece(lobby)
{
    // The buttons and the memo header start hidden, as the list does in SetUp, until Show brings
    // them all up together.
    const auto hide = [](FrWnd& control) { control.Show(false); };

    auto on = lobby.AddEvents(this, Page::kRoomList);
    on.Bind("friend", m_list, &FriendTab::SetUp);
    on.Draw("friend", &FriendTab::DrawRow);
    on.Click("friend", &FriendTab::OnRowClicked);
    on.RightClick("friend", &FriendTab::OpenFriend);
    on.DoubleClick("friend", &FriendTab::OpenFriend);

    on.Bind("acceptfriend", m_acceptButton, hide);
    on.Click("acceptfriend", &FriendTab::Accept);
    on.Bind("removefriend", m_removeButton, hide);
    // Goes through the lobby's messages and comes back in OnMessage, so the button and any other
    // sender of this message get the same question.
    on.Click("removefriend", [] { TellLobby<LM_ASK_REMOVE_FRIEND>(); });
    on.Bind("memo", m_memoButton, hide);
    on.Click("memo", &FriendTab::WriteMemo);
    on.Bind("note", m_noteButton, hide);
    on.Click("note", &FriendTab::WriteNote);
    on.Bind("updatefriend", m_updateButton, hide);
    on.Click("updatefriend", &FriendTab::RequestList);
    on.Bind("memo_button", m_memoHeader, hide);
}

void FriendTab::Show(bool shown)
{
    m_list.Show(shown);
    m_memoHeader.Show(shown);
    for (const auto& button : {m_acceptButton, m_removeButton, m_memoButton, m_noteButton, m_updateButton})
        button.Show(shown);
    // Clears the choice before the request. RequestList may drop that request when the last one is
    // too recent; the rows of the last refresh then simply stay.
    Select(nullptr);
    if (shown)
        RequestList();
}

void FriendTab::OnMessage(const ActorMessage& message)
{
    switch (message.code) {
    case LM_FRIENDS_REFRESH: return RefreshFriendList();
    case LM_ASK_REMOVE_FRIEND: return AskToRemove();
    default: return;
    }
}

// The rows

void FriendTab::SetUp()
{
    m_list->SetRightButton(true);
    m_list.Show(false);
    // Has to come before the refresh, which ends by selecting the remembered friend again.
    m_pendingFriendId = kNoUser;
    RefreshFriendList();
}

void FriendTab::RefreshFriendList()
{
    // A refresh message can arrive while the list control does not exist. Nothing is lost, as
    // SetUp fills the list when it is bound.
    if (!m_list)
        return;
    m_list->Clear();
    for (size_t index = 0; index < kGroups; ++index) {
        const auto group = static_cast<FriendGroup>(index);
        // The heading is added even when its group is folded, since a click on it is the way to
        // unfold the group.
        m_list->AddItem(group);
        if (IsFolded(group))
            continue;
        // Counted after the heading, so an unchanged count means that the group has no members. If
        // the first group is open and empty, the count is 1 before and after the loop, and the row
        // without data is added.
        const int rowsAbove = m_list->GetItemCount();
        // The rows keep the addresses of these records, not copies. When records are removed or
        // replaced, the list must be rebuilt before a row is drawn or clicked again.
        for (const auto& [loginName, record] : Game().social.friends.GetMap())
            if (GroupOf(record) == group)
                m_list->AddItem(&record);
        if (m_list->GetItemCount() == rowsAbove)
            m_list->AddItem({});
    }
    // The selected friend may have changed group, or gone.
    Select(FindSelectedFriend());
}

void FriendTab::RequestList()
{
    const uint32_t now = GetAppState().frameStamp;
    // The unsigned difference stays right when the stamp wraps round: from 4294967000 to 9000 it
    // is 9296, still within the pause. A difference of exactly 10000 is refused too, and 10001
    // passes.
    if (m_friendRefreshTime != 0 && now - m_friendRefreshTime <= kRequestPauseMs)
        return;
    m_friendRefreshTime = now;
    CPacketWriter packet(ToGame::Friends);
    packet.Write(FriendRequest::List);
    SendPacket(packet);
}

void FriendTab::DrawRow(FrListBox& list, const FrListItem& row)
{
    // The order of the tests matters: once records and empty rows are dealt with, what remains is
    // a heading, and its data can be read as a group.
    if (const FriendRecord* record = FriendOf(&row))
        return DrawFriend(list, row, *record, record->userNumber == m_pendingFriendId);
    if (row.data.IsEmpty())
        return DrawNobody(list, row.Position());
    const auto group = row.data.As<FriendGroup>();
    DrawHeading(list, row.Position(), group, IsFolded(group));
}

// The selection

void FriendTab::OnRowClicked(FrListBox& list)
{
    const FrListItem* row = list.GetHoveredItem();
    if (const FriendRecord* record = FriendOf(row)) {
        // Folding a group leaves the selection alone, because the friend is looked up in the
        // friend list and not among the visible rows. A click on the row of an empty group does
        // nothing.
        Select(record);
    } else if (row && row->data.IsInteger()) {
        bool& folded = IsFolded(row->data.As<FriendGroup>());
        folded = !folded;
        RefreshFriendList();
    }
}

// Right click and double click both end here. A friend on this server gets the ordinary user info
// by number; for one on another server, a dialog is filled from the friend record.
void FriendTab::OpenFriend(FrListBox& list)
{
    const FriendRecord* record = FriendOf(list.GetHoveredItem());
    if (!record || GroupOf(*record) != FriendGroup::Online)
        return;
    Select(record);
    m_acceptButton.Enable(false);
    if (record->serverId == Game().lobby.currentServer.serverId)
        return ShowUserInfo(record->infoNumber);
    const FrListItem* row = list.GetHoveredItem();
    if (auto* dialog = CreateDialog<FrFriendInfoDlg>(&m_main, "friend_info", Game())) {
        dialog->SetFriend(*record);
        // At the row, but wholly on the screen, so that its buttons can be reached.
        const Rect size = dialog->GetRect();
        const AppState& app = GetAppState();
        // With a screen 800 wide and a dialog 300 wide, a row at x 620 gives 500. The inner max
        // keeps the upper bound from falling below 0, which std::clamp does not allow, when the
        // dialog is larger than the screen.
        const Vec2 at{std::clamp(row->Position().x, 0.0f, std::max(0.0f, app.GetScreenWidth() - size.width)),
                      std::clamp(row->Position().y, 0.0f, std::max(0.0f, app.GetScreenHeight() - size.height))};
        dialog->OpenAt(nullptr, at, FrOpen::kEscapeCancels | FrOpen::kKeepZoomOrigin);
    }
}

// Null clears the selection and disables all four action buttons. The update button is not
// touched, as it needs no friend.
void FriendTab::Select(const FriendRecord* record)
{
    const auto isIn = [&](FriendGroup group) { return record && GroupOf(*record) == group; };
    m_pendingFriendId = record ? record->userNumber : kNoUser;
    m_acceptButton.Enable(isIn(FriendGroup::AskingUs));
    m_removeButton.Enable(record != nullptr);
    m_memoButton.Enable(record != nullptr);
    // A note can go to an accepted friend who is offline or to somebody who asks for our
    // friendship, but not to an online friend or to one we have asked.
    m_noteButton.Enable(isIn(FriendGroup::Offline) || isIn(FriendGroup::AskingUs));
}

const FriendRecord* FriendTab::FindSelectedFriend() const
{
    return m_pendingFriendId != kNoUser ? Game().social.friends.FindById(m_pendingFriendId) : nullptr;
}

// Sends the request and changes nothing locally; the friend moves to another group when changed
// records are followed by a refresh.
void FriendTab::Accept() const
{
    if (const FriendRecord* record = FindSelectedFriend())
        SendAbout(*record, FriendRequest::Accept);
}

void FriendTab::AskToRemove()
{
    if (const FriendRecord* record = FindSelectedFriend())
        OpenMessage("notify_yesno", FormatLocal("%s님을 친구 리스트에서 삭제하시겠습니까?"_ko, record->nickname.View()),
                    {this, &FriendTab::OnRemoveFriendClosed}, FrOpen::kNone);
}

void FriendTab::OnRemoveFriendClosed(FrResult result)
{
    if (result != FrResult::Ok)
        return;
    // Looked up afresh, because the friend list may have changed while the question was open. If
    // the friend is gone, nothing is sent, but the selection is still cleared.
    if (const FriendRecord* record = FindSelectedFriend())
        SendAbout(*record, FriendRequest::Remove);
    Select(nullptr);
}

// Notes and memos. The friend may be gone by the time the form closes; then nothing is sent.

void FriendTab::WriteNote()
{
    if (!CanPayPostage(Game()))
        return TellLobby<LM_NOTIFY>(FormatLocal("쪽지를 보내기 위해서는 %d젤이 필요합니다."_ko, kNotePostage));
    const FriendRecord* record = FindSelectedFriend();
    FrNoteDlg* dialog = record ? CreateOnce(m_noteDlg, "note") : nullptr;
    if (!dialog)
        return;
    dialog->Setup(record->nickname.View(), std::nullopt);
    // Captures the friend's number, not the record, which may be freed while the form is open. The
    // number is also independent of the selection, so choosing another row meanwhile does not
    // change the addressee.
    dialog->Open(
        [&game = Game(), friendId = record->userNumber](FrResult result, FrForm& form) {
            const FriendRecord* addressee = game.social.friends.FindById(friendId);
            if (result == FrResult::Ok && addressee)
                SendNote(addressee->loginName.View(), static_cast<FrNoteDlg&>(form).GetMessageText());
        },
        FrOpen::kEscapeCancels);
}

void FriendTab::WriteMemo()
{
    if (!CanPayPostage(Game()))
        return Notify("쪽지를 보내기에 위한 젤이 부족합니다."_ko);
    const FriendRecord* record = FindSelectedFriend();
    FrMemoDlg* dialog = record ? CreateOnce(m_memoDlg, "memo") : nullptr;
    if (!dialog)
        return;
    // Works like the note form, with the number captured in the same way, but the text leaves in a
    // Friends packet through SendMemo.
    dialog->Open(
        [&game = Game(), friendId = record->userNumber](FrResult result, FrForm& form) {
            const FriendRecord* addressee = game.social.friends.FindById(friendId);
            if (result == FrResult::Ok && addressee)
                SendMemo(*addressee, static_cast<FrMemoDlg&>(form).GetMemoText());
        },
        FrOpen::kEscapeCancels);
}
