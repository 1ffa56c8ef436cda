/*
 * Keeps the count of awaited answers and maps rooms to the shop pages where a leave ends. The
 * sender of the saves sets up the shared MyRoomReplies; CountSaveAnswer lowers the count and
 * reports when a leave may go on. LeaveMyRoomFor switches to the page of its target, or to the
 * lobby when the target has none.
 */
#include "myroom/leave_state.h"

#include "base/text.h"
#include "screens/leave_to_lobby.h"
#include "task/messages/shop_messages.h"

namespace {

struct RoomShopPage {
    std::string_view room;
    LeaveTarget waiting;
    LeaveTarget immediate;
};

// Without saves, the gift room opens the character shop; with saves, the item shop.
constexpr RoomShopPage kShopPages[] = {
    {"DRESSROOM", LeaveTarget::CharacterShop, LeaveTarget::CharacterShop},
    {"ITEMROOM", LeaveTarget::ItemShop, LeaveTarget::ItemShop},
    {"COLLECTION", LeaveTarget::CaddieShop, LeaveTarget::CaddieShop},
    {"SKINROOM", LeaveTarget::SkinShop, LeaveTarget::SkinShop},
};

const RoomShopPage* FindShopPage(std::string_view room)
{
    for (const RoomShopPage& page : kShopPages)
        if (EqualsNoCase(page.room, room))
            return &page;
    return nullptr;
}

} // namespace

MyRoomReplies& GetMyRoomReplies()
{
    static MyRoomReplies replies;
    return replies;
}

std::string_view ShopPageOf(LeaveTarget target)
{
    switch (target) {
    case LeaveTarget::ItemShop: return ShopPageName::kItems;
    case LeaveTarget::CharacterShop: return ShopPageName::kCharacters;
    case LeaveTarget::CaddieShop: return ShopPageName::kCaddies;
    case LeaveTarget::SkinShop: return ShopPageName::kSkins;
    default: return {};
    }
}

LeaveTarget ShopTargetOf(std::string_view room)
{
    const RoomShopPage* page = FindShopPage(room);
    // A room without a table row, or an empty name, falls back to the item shop.
    return page ? page->waiting : LeaveTarget::ItemShop;
}

LeaveTarget ImmediateShopTargetOf(std::string_view room)
{
    const RoomShopPage* page = FindShopPage(room);
    return page ? page->immediate : LeaveTarget::CharacterShop;
}

void LeaveMyRoomFor(const CGameInfo& game, LeaveTarget target)
{
    const std::string_view page = ShopPageOf(target);
    if (page.empty()) {
        LeaveToLobby(game);
        return;
    }
    SwitchToShop(page);
}

bool CountSaveAnswer()
{
    MyRoomReplies& replies = GetMyRoomReplies();
    --replies.pending;
    // With two saves pending, the first answer leaves 1 and returns false, and the second leaves 0
    // and goes on. Outside a leave the count is lowered all the same, but the result stays false.
    if (replies.pending > 0 || !replies.leaving)
        return false;
    // Cleared so that a later answer cannot end the same leave twice.
    replies.leaving = false;
    return true;
}
