/*
 * Lists the accepted friends and writes the picked one straight into the receiver and nickname
 * fields of the gift dialog that owns this one. Rows hold only a user number, and the record is
 * looked up again for each draw and click. The first pick saves what the fields held, and
 * cancelling puts it back.
 */
#include "base/object_factory.h"
#include "dialogs/item_rows.h"
#include "engine/core/draw2d/screen_shapes.h"
#include "gamedata/game_info.h"
#include "gamedata/state/friend_list.h"
#include "shop/dialogs/gift_dialog.h"
#include "ui/controls/edit.h"
#include "ui/controls/list_box.h"
#include "ui/manager.h"
#include "ui/render/renderer.h"

REGISTER_CLASS_WITH(FrFriendDlg, CGameInfo);

namespace {

constexpr uint32_t kPickedColour = 0x999B9DFF;
constexpr uint32_t kMemoColour = 0xFF4C4C4C;
constexpr uint32_t kPickedShadow = 0xFF808080;
constexpr float kIconLead = 8;
constexpr float kPickedExtraWidth = 26;
constexpr float kTextDrop = 7;
constexpr float kMemoX = 12;
constexpr float kNameX = 82;
constexpr uint8_t kFadedAlpha = 80;

const FriendRecord* FindFriend(CGameInfo* game, UserNumber userNumber)
{
    return game ? game->social.friends.FindById(userNumber) : nullptr;
}

} // namespace

FrFriendDlg::FrFriendDlg(CGameInfo& game) : m_game(game)
{
    auto on = AddEvents(this);
    // The icons come from the list's own item layout, so they are fetched once the list is bound.
    // The selection is cleared before the rows are filled.
    on.Bind("friend_listbox", m_friends, [this](FrListBox& list) {
        m_maleIcon = list.FindItemLayout("i_male");
        m_femaleIcon = list.FindItemLayout("i_female");
        m_selectedId = kNoUser;
        Refresh();
    });
    on.Draw("friend_listbox", &FrFriendDlg::DrawFriend);
    // A list's click names no row: it is the one under the pointer.
    on.Click("friend_listbox", [this](FrListBox& list) {
        // The pointer may be over no row, and then the click changes nothing.
        if (const FrListItem* row = list.GetHoveredItem())
            OnFriendClick(*row);
    });
    on.RightClick("friend_listbox", [] {});
    on.DoubleClick("friend_listbox", [this] {
        // A double click confirms only when a friend has been picked; otherwise it does nothing.
        if (m_selectedId != kNoUser)
            OnOK();
    });
    on.Click("cancel", &FrFriendDlg::OnCancelPick);
}

void FrFriendDlg::Refresh()
{
    if (!m_friends)
        return;
    m_friends->Clear();
    if (CGameInfo* game = &m_game)
        for (const auto& [name, record] : game->social.friends.GetMap())
            if (record.flags & FriendRecord::kAccepted)
                m_friends->AddItem(record.userNumber);
}

void FrFriendDlg::DrawFriend(FrListBox& list, const FrListItem& row)
{
    const FriendRecord* record = FindFriend(&m_game, row.data.AsUint());
    // A friend who has left the list since the last Refresh keeps an empty row until the next one.
    if (!record)
        return;
    FrRenderer& renderer = list.GetRenderer();
    const Vec2 at = row.Position();
    const bool picked = record->userNumber == m_selectedId;
    // The band starts 8 before the row and is 26 wider than an item, so it reaches 18 past the
    // item's right edge.
    if (picked)
        VDrawRect(renderer.GetView(),
                  {at.x - kIconLead, at.y, static_cast<float>(list.GetItemWidth()) + kPickedExtraWidth,
                   static_cast<float>(list.GetItemHeight())},
                  0, kPickedColour);
    // An online friend's icon is opaque and any other is drawn at alpha 80 of 255. This changes
    // only the look: OnFriendClick does not ask whether the friend is online.
    const bool reachable = (record->flags & FriendRecord::kAccepted) && (record->flags & FriendRecord::kOnline);
    const VDib* icon = (record->flags & FriendRecord::kFemale) ? m_femaleIcon : m_maleIcon;
    renderer.DrawImageAt(icon, {at.x - kIconLead, at.y}, WithAlpha(kWhite, reachable ? 255 : kFadedAlpha));
    renderer.SetColors(picked ? kWhite : kMemoColour, kPickedShadow);
    renderer.SetStyle(picked ? FrTextStyle::Outlined : FrTextStyle::Plain);
    renderer.DrawText({at.x + kMemoX, at.y + kTextDrop}, FrAlign::Left, record->memo.View());
    renderer.SetColors(picked ? kWhite : kRowBlack, kPickedShadow);
    renderer.DrawText({at.x + kNameX, at.y + kTextDrop}, FrAlign::Left, record->nickname.View());
    // Puts the style back, so that the outline of a picked row does not carry over to what is
    // drawn next.
    renderer.SetStyle(FrTextStyle::Plain);
}

void FrFriendDlg::OnFriendClick(const FrListItem& row)
{
    const FriendRecord* record = FindFriend(&m_game, row.data.AsUint());
    if (!record || record->userNumber == kNoUser || record->infoNumber == kNoUser)
        return;
    FrGiftDlg* owner = m_owner;
    // The texts are saved only at the first pick. If the player typed "abc" and then picks one
    // friend and another, "abc" is still what comes back on cancel. The test has to come before
    // `m_selectedId` is set.
    if (m_selectedId == kNoUser && owner) {
        m_savedReceiver = GetShownText(owner->m_receiver);
        m_savedNick = GetShownText(owner->m_nick);
    }
    m_selectedId = record->userNumber;
    if (owner) {
        SetShownText(owner->m_receiver, record->loginName.View());
        SetShownText(owner->m_nick, record->nickname.View());
    }
}

void FrFriendDlg::OnCancelPick()
{
    // Without a pick nothing was saved, and restoring would wipe what the player typed.
    if (FrGiftDlg* owner = m_owner; owner && m_selectedId != kNoUser) {
        SetShownText(owner->m_receiver, m_savedReceiver);
        SetShownText(owner->m_nick, m_savedNick);
    }
    OnCancel();
}
