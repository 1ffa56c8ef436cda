// What the lobby knows of servers, channels and rooms. It outlives the lobby's task, so that a round or the shop finds
// it as it was on the way back, and it ends with the session. List rows point at these entries, which stay in place
// until they are removed.
#pragma once

#include "gamedata/equip/character_equip.h"
#include "gamedata/records/owned_records.h"
#include "gamedata/records/room_records.h"
#include "gamedata/records/server_records.h"

#include <list>
#include <map>
#include <memory>
#include <string>

class CAvatarView;
class FrArea;

/// A player's figure on a page of the lobby.
struct AvatarSlotEntry {
    FrArea* area = nullptr;
    std::shared_ptr<CAvatarView> view; ///< Has no other owner; a shared_ptr can delete a class that is unknown here.
    CharacterEquip equip;
    EquipmentRecord character;
    bool angel = false;
    bool highRank = false;
};

/// The lists that follow a game-server log-in.
enum LobbyListBit : uint32_t {
    kCharactersLoaded = 0x1,
    kCaddiesLoaded = 0x2,
    kItemsLoaded = 0x4,
    kGiftsLoaded = 0x8,
    kAllListsLoaded = 0xF,
};

/// Owned by `CGameInfo`.
struct LobbyState {
    std::list<ServerEntry> servers;
    ServerEntry currentServer; ///< Nameless until one is chosen.

    std::list<LobbyChannelEntry> channels;
    LobbyChannelEntry currentChannel; ///< Nameless outside a channel.
    std::map<UserNumber, LobbyUserEntry> users;
    /// Counts the entries of `users` that were overwritten in place, which can move them in a list's order.
    uint32_t userEdits = 0;
    std::map<UserNumber, LobbyClubMemberEntry> clubMembers;

    std::list<LobbyRoomEntry> rooms;      ///< No two with the same number.
    LobbyRoomEntry currentRoom;           ///< The one that the player is in, joins or looks at.
    std::list<UserListEntry> roomPlayers; ///< In order of arrival.
    std::list<UserListEntry> gallery;
    RoomDetailInfo roomDetail; ///< Of the room that was last asked about in the room list.
    std::list<RoomDetailUser> roomDetailUsers;
    /// The players' figures on the lobby's pages, by user; they outlive the rooms that the players meet in.
    std::map<UserNumber, AvatarSlotEntry> avatars;

    uint32_t listsLoaded = 0;      ///< LobbyListBit
    std::string shopStartPage;     ///< The page that the next visit to the shop opens.
    int imeMode = 0;               ///< The input language that the chat's indicator last showed.
    bool characterCreated = false; ///< From the request for a first character until the next top page.
    bool hiddenItemFlag = false;   ///< My room's item lists show their hidden extras.

    // A search answers null for what is not there.
    LobbyRoomEntry* FindRoom(uint8_t roomNumber);
    const LobbyRoomEntry* FindRoom(uint8_t roomNumber) const;
    LobbyUserEntry* FindUser(UserNumber user);
    const LobbyUserEntry* FindUser(UserNumber user) const;
    UserListEntry* FindRoomPlayer(UserNumber user);
    const UserListEntry* FindRoomPlayer(UserNumber user) const;
    /// Whether the current channel or server has any of these flags.
    bool ChannelHas(uint32_t flags) const { return (currentChannel.flags & flags) != 0; }
    bool ServerHas(uint32_t flags) const { return (currentServer.flags & flags) != 0; }
};
