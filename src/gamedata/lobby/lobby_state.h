// What the lobby knows of servers, channels and rooms. It outlives the lobby's task, so that a round or the shop finds
// it as it was on the way back. List rows point at these entries, which stay in place until they are removed.
#pragma once

#include "gamedata/records/room_records.h"
#include "gamedata/records/server_records.h"

#include <list>
#include <map>
#include <string>

inline std::list<ServerEntry> LobbyServerList;
inline ServerEntry LobbyCurrentServer; ///< Nameless until one is chosen.

inline std::list<LobbyChannelEntry> LobbyChannelList;
inline LobbyChannelEntry LobbyCurrentChannel; ///< Nameless outside a channel.
inline std::map<UserNumber, LobbyUserEntry> LobbyUserMap;
/// Counts the entries of LobbyUserMap that were overwritten in place, which can move them in a list's order.
inline uint32_t LobbyUserEdits = 0;
inline std::map<UserNumber, LobbyClubMemberEntry> LobbyClubMemberMap;

inline std::list<LobbyRoomEntry> LobbyRoomList;   ///< No two with the same number.
inline LobbyRoomEntry LobbyCurrentRoom;           ///< The one that the player is in, joins or looks at.
inline std::list<UserListEntry> LobbyRoomPlayers; ///< In order of arrival.
inline std::list<UserListEntry> LobbyGalleryList;
inline std::list<RoomDetailUser> RoomDetailUserList;

/// The lists that follow a game-server log-in.
enum LobbyListBit : uint32_t {
    kCharactersLoaded = 0x1,
    kCaddiesLoaded = 0x2,
    kItemsLoaded = 0x4,
    kGiftsLoaded = 0x8,
    kAllListsLoaded = 0xF,
};

inline uint32_t LobbyListsLoaded = 0;
inline std::string ShopStartPage;          ///< The page that the next visit to the shop opens.
inline int LobbyImeMode = 0;               ///< The input language that the chat's indicator last showed.
inline bool LobbyCharacterCreated = false; ///< From the request for a first character until the next top page.
inline bool LobbyHiddenItemFlag = false;   ///< My room's item lists show their hidden extras.
