// The messages of the lobby's main actor. The comment of a code lists its arguments from p1 on; a pointer is valid only
// during the call.
#pragma once

#include <string_view>

constexpr std::string_view kLobbyActor = "Lobby";

enum LobbyMessage : int {
    // Pages, waiting and notices
    LM_SHOW_PAGE = 0, ///< page name
    LM_GET_PAGE = 1,  ///< std::string* that receives the name of the page
    LM_WAIT_BEGIN = 2,
    LM_WAIT_END = 3,
    LM_NOTIFY = 35,             ///< text; closes itself after five seconds
    LM_NOTIFY_QUIT = 36,        ///< text; closing it ends the program
    LM_SHOW_INFORMATION = 61,   ///< item id, text or nothing
    LM_SET_PENDING_NOTICE = 71, ///< kind
    LM_PENDING_NOTICE = 72,     ///< kind; has no effect
    LM_GET_NOTICE_WINDOW = 73,  ///< FrWnd** that receives null

    // Logging in
    LM_LOGIN_STATE = 30, ///< state of the log-in dialog
    LM_LOGIN_CLOSE = 31,
    LM_SERVER_TAB = 25,
    LM_SERVER_NAME = 68,
    LM_GS_CONNECT = 67,     ///< delay in milliseconds
    LM_GS_LOGIN_STATE = 32, ///< state of the game server's log-in box
    LM_GS_LOGIN_CLOSE = 33,
    LM_RS_LOGIN = 70,
    LM_RS_LOGIN_CLOSE = 34,
    LM_LISTS_LOADED = 42, ///< LobbyListBit
    LM_MAIL_CHECK = 53,

    // Channels and their users
    LM_OPEN_CHANNELS = 58,
    LM_CHANNELS_REFRESH = 27,
    LM_CHANNEL_DLG_ENABLE = 29, ///< whether to enable it
    LM_CHANNEL_LIST_ENABLE = 57,
    LM_CHANNEL_ENTERED = 28,
    LM_USER_ADDED = 5,   ///< the stored LobbyUserEntry*
    LM_USER_REMOVED = 6, ///< the stored LobbyUserEntry*, before it goes
    LM_USER_LIST_CLEAR = 7,
    LM_USER_LIST_REFILL = 50,
    LM_CLUB_MEMBER_ADDED = 84, ///< the stored LobbyClubMemberEntry*
    LM_CLUB_LIST_CLEAR = 85,

    // The room list
    LM_ROOM_ADDED = 8,   ///< the stored LobbyRoomEntry*
    LM_ROOM_REMOVED = 9, ///< the stored LobbyRoomEntry*, before it goes
    LM_ROOM_LIST_CLEAR = 10,
    LM_ROOM_LIST_PAD = 11,
    LM_ROOM_DETAIL = 51,       ///< 1 if the room is gone
    LM_SET_CREATING_ROOM = 22, ///< whether a room is being made
    LM_GET_CREATING_ROOM = 23, ///< bool* that receives it
    LM_SET_JOIN_PASSWORD = 37, ///< password
    LM_GET_JOIN_PASSWORD = 38, ///< std::string* that receives it
    LM_JOIN_FAILED = 59,       ///< reason
    LM_INVITATION = 48,        ///< room number, the inviter's user number

    // The players of a room
    LM_ROOM_PLAYER_SET = 90,     ///< UserListEntry*, EquipmentRecord*; one of a full list
    LM_ROOM_PLAYER_ADDED = 12,   ///< the stored UserListEntry*, and in a small room an EquipmentRecord*
    LM_ROOM_PLAYER_REMOVED = 13, ///< the stored UserListEntry*, before it goes
    LM_ROOM_PLAYER_UPDATED = 14, ///< UserListEntry* with the new marks
    LM_AVATARS_CLEAR = 89,
    LM_AVATAR_ACTION = 91, ///< user number, then 0 and a rotation (float) or 1 and an animation's name
    LM_READY_PROMPT = 15,
    LM_READY_CHANGED = 39, ///< user number, 0 for ready
    LM_PLAYER_AWAY = 60,   ///< user number, 1 for away
    LM_MASTER_CHECK = 16,
    LM_SET_MASTER = 95, ///< user number
    LM_TEAM_CONTROLS = 47,
    LM_TEAM_CHANGED = 74, ///< user number, team
    LM_BANISH_VOTE = 49,  ///< question, user number
    LM_EXT_JOINED = 46,

    // A room's settings, and equipment
    LM_ROOM_TITLE = 17,        ///< the remaining time as a text, or nothing
    LM_COURSE_CHANGED = 18,    ///< course byte
    LM_CHARACTER_CHANGED = 77, ///< user number, EquipmentRecord*
    LM_CADDIE_CHANGED = 19,    ///< caddie id, or 0
    LM_CLUBSET_CHANGED = 20,   ///< club set id, or 0
    LM_BALL_CHANGED = 21,      ///< ball id, or 0
    LM_CADDIE_SELECTED = 78,   ///< OwnedCaddieRecord* of the observed player
    LM_CLUBSET_SELECTED = 79,  ///< ClubSetRecord* of the observed player
    LM_BALL_SELECTED = 80,     ///< ball id of the observed player
    LM_REFRESH_OWN_SLOT = 66,
    LM_EQUIP_ITEMS_APPLIED = 52,
    LM_CADDIE_INFO_MODE = 92, ///< the result of hiring a caddie again

    // Rounds
    LM_ROOM_LOCK = 41, ///< 1 locks, anything else unlocks
    LM_AUTO_START_ARM = 88,
    LM_START_ROUND = 24,
    LM_START_TUTORIAL = 86,
    LM_AFTER_ROUND = 26,
    LM_TEAM_SCORE = 40,
    LM_GUILD_SCORE = 87,       ///< the two guilds' scores
    LM_MATCH_HOLE_RESULT = 94, ///< user number, hole
    LM_SHOW_RESULTS = 45,
    LM_NEW_RECORD = 83,

    // Chat, friends and options
    LM_CHAT_LINE = 4,        ///< text, colour
    LM_CHAT_EXPRESSION = 96, ///< the speaker's nickname, text
    LM_WHISPER_TO = 55,      ///< nickname
    LM_CHAT_TARGET_ADD = 56, ///< nickname
    LM_CHAT_TARGETS_RESET = 75,
    LM_GET_CHAT_INPUT = 62, ///< std::string* that receives the typed text
    LM_OPEN_EMOTICONS = 65,
    LM_ONELINE_RESERVE = 93, ///< how many are waiting, for how long
    LM_FRIENDS_REFRESH = 76,
    LM_ASK_REMOVE_FRIEND = 81,
    LM_FOUND_USER = 82,   ///< nickname
    LM_NICK_CHANGED = 63, ///< result
    LM_OPTION_REFRESH = 69,
};
