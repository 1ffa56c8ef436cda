// The dialogs that the main actor opens and keeps, and what their answers send.
#include "gamedata/game_info.h"
#include "myroom/leave_state.h"
#include "myroom/myroom_main.h"
#include "myroom/myroom_messages.h"
#include "myroom/owned_changes.h"
#include "net/packet_writer.h"
#include "platform/clock.h"
#include "ui/desktop.h"
#include "ui/ui.h"

namespace {

/// Gives the worker and the server their turn between two moves of gifts.
constexpr uint32_t kGiftMoveSleepMs = 50;

} // namespace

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
    Clock::Sleep(kGiftMoveSleepMs);
    return true;
}

void CMyRoomMain::OpenFortune(std::string_view description)
{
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
        FrOpen::kKeys);
}

void CMyRoomMain::OnFortuneOpened(const ItemTypeId* /*items*/, uint32_t /*count*/)
{
    EndWait();
    // TODO(dialogs): the fortune-open dialog lists the items; its close uses up one box (UseUpFortuneBox).
}

void CMyRoomMain::OnEnchantResult(uint8_t /*result*/)
{
    // TODO(myroom): the enchant dialog shows the result.
}

void CMyRoomMain::OnUpgradesChanged()
{
    // TODO(myroom): the upgrade overviews refresh their target.
    RefreshStats();
}

void CMyRoomMain::OpenEnchant(uint8_t /*target*/, uint8_t /*stat*/)
{
    // TODO(myroom): the enchant dialog.
}

void CMyRoomMain::OnCompoundResult(uint32_t /*serial*/, ItemTypeId /*id*/, uint32_t /*count*/)
{
    // TODO(myroom): the compound dialog shows what was made.
}

void CMyRoomMain::OpenUpgradeOverview(UpgradeMode /*mode*/)
{
    // TODO(myroom): the upgrade overview for the previewed character or the current club set.
}
