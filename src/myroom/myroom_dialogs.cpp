// The dialogs that the main actor opens and keeps, and what their answers send.
#include "dialogs/caddie_info_dialog.h"
#include "dialogs/fortune_dialogs.h"
#include "gamedata/find.h"
#include "gamedata/game_info.h"
#include "myroom/dialogs/compound_dialog.h"
#include "myroom/dialogs/delete_item_dialog.h"
#include "myroom/dialogs/enchant_dialog.h"
#include "myroom/dialogs/item_information.h"
#include "myroom/dialogs/repay_dialog.h"
#include "myroom/dialogs/upgrade_overview_dialog.h"
#include "myroom/dialogs/zel_gift_dialog.h"
#include "myroom/leave_state.h"
#include "myroom/myroom_main.h"
#include "myroom/myroom_messages.h"
#include "myroom/owned_changes.h"
#include "net/packet_writer.h"
#include "platform/clock.h"
#include "ui/desktop.h"
#include "ui/ui.h"

#include <span>

namespace {

/// Gives the worker and the server their turn between two moves of gifts.
constexpr uint32_t kGiftMoveSleepMs = 50;
/// The refund request's second byte.
constexpr uint8_t kRefundOne = 1;

size_t ModeIndex(UpgradeMode mode)
{
    return static_cast<size_t>(mode);
}

} // namespace

// Sends one request per gift: a serial that is in m_movingGifts is refused with false. Otherwise
// the gift is marked as moving, and its answer is added to the same count that the saves of a
// leave use.
bool CMyRoomMain::MoveGift(const GiftRecord& gift)
{
    if (IsGiftMoving(gift.serial))
        return false;
    CPacketWriter request(ToGame::TakeGift);
    request.WriteU32(gift.serial);
    request.WriteU32(gift.itemId);
    SendPacket(request);
    m_movingGifts.insert(gift.serial);
    ++GetMyRoomReplies().pending;
    // The calling thread blocks here, so moving 20 gifts in a row takes at least a second.
    Clock::Sleep(kGiftMoveSleepMs);
    return true;
}

void CMyRoomMain::ShowItemInfo(ItemTypeId id, bool owned)
{
    ShowItemInformation(*this, Game(), id, owned);
}

void CMyRoomMain::OpenRefund(RefundKind kind, ItemTypeId id, uint32_t serial)
{
    const ItemBaseData* item = GetGameDataTables().FindAny(id);
    FrRepayDlg* dialog = item ? CreateDialog<FrRepayDlg>(this, "repay") : nullptr;
    if (!dialog)
        return;
    const auto& stats = Game().user.stats;
    dialog->SetItem(*item, serial, stats.zel, stats.cookies);
    // The callback may run after this method has returned, so kind, id and serial are captured by
    // value.
    dialog->Open(
        [this, kind, id, serial](FrResult result) {
            if (result != FrResult::Ok)
                return;
            BeginWait();
            CPacketWriter request(ToGame::Refund);
            request.WriteU8(static_cast<uint8_t>(kind));
            request.WriteU8(kRefundOne);
            request.WriteU32(id);
            request.WriteU32(serial);
            SendPacket(request);
        },
        FrOpen::kEscapeCancels | FrOpen::kDefaultCancel);
}

void CMyRoomMain::OpenDeleteItem(ItemTypeId id, uint32_t owned)
{
    if (FrDeleteItemDlg* dialog = CreateDialog<FrDeleteItemDlg>(this, "delete")) {
        dialog->SetItem(id, owned);
        dialog->Open(nullptr, FrOpen::kEscapeCancels);
    }
}

void CMyRoomMain::OpenFortune(std::string_view description)
{
    // One question at a time. The reference stays null when the dialog cannot be created, so a
    // later call may try again.
    if (m_fortuneDialog)
        return;
    m_fortuneDialog = CreateDialog(this, "fortune");
    if (!m_fortuneDialog)
        return;
    m_fortuneDialog->SetMessage(description);
    m_fortuneDialog->Open(
        [this](FrResult result) {
            if (result != FrResult::Ok)
                return;
            BeginWait();
            SendPacket(CPacketWriter(ToGame::OpenFortuneBox));
        },
        FrOpen::kEscapeCancels);
}

void CMyRoomMain::OnFortuneOpened(const ItemTypeId* items, uint32_t count)
{
    // The wait that OpenFortune began ends first, also when there are no items to show.
    EndWait();
    if (m_fortuneOpenDialog || !items)
        return;
    m_fortuneOpenDialog = CreateDialog<FrFortuneOpenDlg>(this, "fortune_open");
    if (!m_fortuneOpenDialog)
        return;
    // The list is cut to what the dialog can show, so a larger count is not read past kMostItems.
    m_fortuneOpenDialog->SetItems(std::span(items, std::min<size_t>(count, FrFortuneOpenDlg::kMostItems)));
    // This callback takes no result, so the box is used up however the dialog closes.
    m_fortuneOpenDialog->Open([&game = Game()] { UseUpFortuneBox(game); }, FrOpen::kKeys);
}

void CMyRoomMain::OpenZelGift(const GiftRecord& gift)
{
    // A gift whose move is still unanswered gets no dialog, as MoveGift would refuse it anyway.
    if (m_zelGiftDialog || IsGiftMoving(gift.serial))
        return;
    m_zelGiftDialog = CreateDialog<FrZelGiftDlg>(this, "zelgift", Game());
    if (!m_zelGiftDialog)
        return;
    m_zelGiftDialog->SetGift(gift);
    m_zelGiftDialog->Open(
        [this](FrResult result, FrForm& form) {
            // The gift is read from the dialog's own copy, so the caller's record need not outlive
            // this call.
            if (result == FrResult::Ok)
                MoveGift(static_cast<FrZelGiftDlg&>(form).Gift());
        },
        FrOpen::kEscapeCancels);
}

void CMyRoomMain::OpenCompound(ItemTypeId questId)
{
    const QuestData* quest = GetGameDataTables().FindQuest(questId);
    if (m_compoundDialog || !quest)
        return;
    m_compoundDialog = CreateDialog<FrCompoundDlg>(this, "compound", Game());
    if (!m_compoundDialog)
        return;
    m_compoundDialog->SetItem(*quest);
    m_compoundDialog->Open(
        [this](FrResult result) {
            // Whatever was not cancelled may have used materials up.
            if (result != FrResult::Cancel)
                std::erase_if(Game().inventory.questDrops,
                              [](const OwnedItemRecord& drop) { return drop.Count() <= 0; });
            // The refill comes after the erasure, so the rooms do not list drops that have just
            // gone. It also runs after a cancel.
            TellRooms([](MyRoomPiece& piece) { piece.OnRefillCollection(); });
        },
        FrOpen::kEscapeCancels);
}

// Adds a compounded item to the owned records and then shows it in the dialog. An id of 0 means
// failure and adds nothing. The item is added even if the dialog has been closed in the meantime.
void CMyRoomMain::OnCompoundResult(uint32_t serial, ItemTypeId id, uint32_t count)
{
    FrCompoundDlg* dialog = m_compoundDialog;
    if (id == 0) {
        if (dialog)
            dialog->SetResult(false);
        return;
    }
    OwnedItemRecord made;
    made.serial = serial;
    made.itemId = id;
    // The new item goes through the actor's own message handler; a part needs its serial and id,
    // the counted kinds their count as well.
    switch (ItemTypeOf(id)) {
    case ItemType::Part: OnMessage(MakeMessage<MR_ADD_PART>(serial, id)); break;
    case ItemType::Ball:
    case ItemType::Item:
    case ItemType::AuxPart: OnMessage(MakeMessage<MR_ADD_COUNTED>(serial, id, count)); break;
    default: return;
    }
    // This count goes into the record that the dialog is given: a counted Item gets 1, and the
    // others get the count capped at 32767, so 40000 becomes 32767.
    made.SetCount(
        static_cast<int>(IsCountedItem(id) && ItemTypeOf(id) == ItemType::Item ? 1 : std::min(count, 32767u)));
    if (dialog)
        dialog->SetResult(true, made);
}

void CMyRoomMain::OpenUpgradeOverview(UpgradeMode mode)
{
    // One slot per mode lets both forms be open at once, while a second request for an open form
    // does nothing.
    WindowRef<FrDowngradeDlg>& slot = m_upgradeDialogs[ModeIndex(mode)];
    if (slot)
        return;
    slot = CreateDialog<FrDowngradeDlg>(this, "downgrade", Game());
    if (!slot)
        return;
    const bool downgrade = mode == UpgradeMode::Downgrade;
    if (IsRoom(Room::kDress))
        slot->ShowCharacterHelp(m_characterPreview, downgrade);
    else
        slot->ShowClubHelp(Game().user.selection.clubSetId, downgrade);
    slot->Open(nullptr, FrOpen::kKeys);
}

void CMyRoomMain::OnUpgradesChanged()
{
    for (const WindowRef<FrDowngradeDlg>& dialog : m_upgradeDialogs)
        if (dialog)
            dialog->Refresh();
    // The room's own bars depend on the upgrades too, so they are refreshed even when neither form
    // is open.
    RefreshStats();
}

void CMyRoomMain::OpenEnchant(uint8_t target, uint8_t stat)
{
    if (m_enchantDialog)
        return;
    m_enchantDialog = CreateDialog<FrEnchantDlg>(this, "enchant", Game(), Services().sounds);
    if (!m_enchantDialog)
        return;
    m_enchantDialog->SetTarget(target, stat);
    m_enchantDialog->Open(nullptr, FrOpen::kNone);
}

void CMyRoomMain::OnEnchantResult(uint8_t result)
{
    if (FrEnchantDlg* dialog = m_enchantDialog)
        dialog->SetResult(result);
}

void CMyRoomMain::OnCaddieRehireResult(uint8_t result)
{
    const FrUI* ui = GetUI();
    // This actor keeps no reference to the caddie dialog, so it is looked up by name on the
    // desktop. A result that comes after the dialog has gone is dropped.
    const FrDesktop* desktop = ui ? ui->GetDesktop() : nullptr;
    if (FrCaddieInfoDlg* dialog = desktop ? desktop->FindChild<FrCaddieInfoDlg>("caddie_info") : nullptr)
        dialog->SetMode(result);
}
