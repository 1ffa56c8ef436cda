// What my room still waits for before it may go on, and where it goes then. Both outlive the task: a leave that waits
// for the saves of the equipment ends when the last answer comes, whichever screen runs by then.
#pragma once

#include <cstdint>
#include <string_view>

/// Where a leave goes once every save is answered.
class CGameInfo;

enum class LeaveTarget : uint32_t {
    Lobby = 0,
    ItemShop = 1,
    CharacterShop = 2,
    CaddieShop = 3,
    SkinShop = 4,
};

struct MyRoomReplies {
    /// Requests whose answers my room waits for: the saves of a leave, and the gifts that are being moved.
    int32_t pending = 0;
    LeaveTarget target = LeaveTarget::Lobby;
    /// A leave has sent its saves and waits for their answers. Only then does the last answer switch tasks.
    bool leaving = false;
};

MyRoomReplies& GetMyRoomReplies();

/// The shop's page of a target; empty for the lobby.
std::string_view ShopPageOf(LeaveTarget target);

/// Goes to the lobby or to the shop's page.
void LeaveMyRoomFor(const CGameInfo& game, LeaveTarget target);

/// Where a leave for the shop goes from a room when it has to wait for saves, and when it goes at once.
LeaveTarget ShopTargetOf(std::string_view room);
LeaveTarget ImmediateShopTargetOf(std::string_view room);

/// One answer to a save has come. True when it was the last one of a leave, which may now go on to its target.
bool CountSaveAnswer();
