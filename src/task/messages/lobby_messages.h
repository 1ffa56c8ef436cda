// The messages of the lobby's main actor, and the arguments of each. A pointer is valid only during the call.
#pragma once

#include "gamedata/basics/item_id.h"
#include "gamedata/basics/user_basics.h"
#include "task/typed_messages.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class FrWnd;
struct EquipmentRecord;
struct LobbyClubMemberEntry;
struct LobbyRoomEntry;
struct LobbyUserEntry;
struct OwnedCaddieRecord;
struct ClubSetRecord;
struct UserListEntry;
enum class AvatarAction : uint8_t;
enum class GameLoginStatus;
enum class LoginStatus;

constexpr std::string_view kLobbyActor = "Lobby";

enum LobbyMessage : int {
    // Pages, waiting and notices
    LM_SHOW_PAGE = 0,
    LM_GET_PAGE = 1,
    LM_WAIT_BEGIN = 2,
    LM_WAIT_END = 3,
    LM_NOTIFY = 35,
    LM_NOTIFY_QUIT = 36,
    LM_SHOW_INFORMATION = 61,
    LM_SET_PENDING_NOTICE = 71,
    LM_PENDING_NOTICE = 72,
    LM_GET_NOTICE_WINDOW = 73,

    // Logging in
    LM_LOGIN_STATE = 30,
    LM_LOGIN_CLOSE = 31,
    LM_SERVER_TAB = 25,
    LM_SERVER_NAME = 68,
    LM_GS_CONNECT = 67,
    LM_GS_LOGIN_STATE = 32,
    LM_GS_LOGIN_CLOSE = 33,
    LM_RS_LOGIN = 70,
    LM_RS_LOGIN_CLOSE = 34,
    LM_LISTS_LOADED = 42,
    LM_MAIL_CHECK = 53,

    // Channels and their users
    LM_OPEN_CHANNELS = 58,
    LM_CHANNELS_REFRESH = 27,
    LM_CHANNEL_DLG_ENABLE = 29,
    LM_CHANNEL_LIST_ENABLE = 57,
    LM_CHANNEL_ENTERED = 28,
    LM_USER_ADDED = 5,
    LM_USER_REMOVED = 6,
    LM_USER_LIST_CLEAR = 7,
    LM_USER_LIST_REFILL = 50,
    LM_CLUB_MEMBER_ADDED = 84,
    LM_CLUB_LIST_CLEAR = 85,

    // The room list
    LM_ROOM_ADDED = 8,
    LM_ROOM_REMOVED = 9,
    LM_ROOM_LIST_CLEAR = 10,
    LM_ROOM_LIST_PAD = 11,
    LM_ROOM_DETAIL = 51,
    LM_SET_CREATING_ROOM = 22,
    LM_GET_CREATING_ROOM = 23,
    LM_SET_JOIN_PASSWORD = 37,
    LM_GET_JOIN_PASSWORD = 38,
    LM_JOIN_FAILED = 59,
    LM_INVITATION = 48,

    // The players of a room
    LM_ROOM_PLAYER_SET = 90,
    LM_ROOM_PLAYER_ADDED = 12,
    LM_ROOM_PLAYER_REMOVED = 13,
    LM_ROOM_PLAYER_UPDATED = 14,
    LM_AVATARS_CLEAR = 89,
    LM_AVATAR_ACTION = 91,
    LM_READY_PROMPT = 15,
    LM_READY_CHANGED = 39,
    LM_PLAYER_AWAY = 60,
    LM_MASTER_CHECK = 16,
    LM_SET_MASTER = 95,
    LM_TEAM_CONTROLS = 47,
    LM_TEAM_CHANGED = 74,
    LM_BANISH_VOTE = 49,
    LM_EXT_JOINED = 46,

    // A room's settings, and equipment
    LM_ROOM_TITLE = 17,
    LM_COURSE_CHANGED = 18,
    LM_CHARACTER_CHANGED = 77,
    LM_CADDIE_CHANGED = 19,
    LM_CLUBSET_CHANGED = 20,
    LM_BALL_CHANGED = 21,
    LM_CADDIE_SELECTED = 78,
    LM_CLUBSET_SELECTED = 79,
    LM_BALL_SELECTED = 80,
    LM_REFRESH_OWN_SLOT = 66,
    LM_EQUIP_ITEMS_APPLIED = 52,
    LM_CADDIE_INFO_MODE = 92,

    // Rounds
    LM_ROOM_LOCK = 41,
    LM_AUTO_START_ARM = 88,
    LM_START_ROUND = 24,
    LM_START_TUTORIAL = 86,
    LM_AFTER_ROUND = 26,
    LM_TEAM_SCORE = 40,
    LM_GUILD_SCORE = 87,
    LM_MATCH_HOLE_RESULT = 94,
    LM_SHOW_RESULTS = 45,
    LM_NEW_RECORD = 83,

    // Chat, friends and options
    LM_CHAT_LINE = 4,
    LM_CHAT_EXPRESSION = 96,
    LM_WHISPER_TO = 55,
    LM_CHAT_TARGET_ADD = 56,
    LM_CHAT_TARGETS_RESET = 75,
    LM_GET_CHAT_INPUT = 62,
    LM_OPEN_EMOTICONS = 65,
    LM_ONELINE_RESERVE = 93,
    LM_FRIENDS_REFRESH = 76,
    LM_ASK_REMOVE_FRIEND = 81,
    LM_FOUND_USER = 82,
    LM_NICK_CHANGED = 63,
    LM_OPTION_REFRESH = 69,
};

template <>
inline constexpr bool kTypedCodes<LobbyMessage> = true;

// Pages, waiting and notices
DEFINE_MESSAGE(LM_SHOW_PAGE, (std::string_view, page));
DEFINE_MESSAGE(LM_GET_PAGE, (std::string*, page));
DEFINE_MESSAGE(LM_WAIT_BEGIN);
DEFINE_MESSAGE(LM_WAIT_END);
DEFINE_MESSAGE(LM_NOTIFY, (std::string_view, text));                               // closes itself after five seconds
DEFINE_MESSAGE(LM_NOTIFY_QUIT, (std::string_view, text));                          // closing it ends the program
DEFINE_MESSAGE(LM_SHOW_INFORMATION, (ItemTypeId, item), (std::string_view, text)); // the text may be empty
DEFINE_MESSAGE(LM_SET_PENDING_NOTICE, (uint8_t, kind));
DEFINE_MESSAGE(LM_PENDING_NOTICE, (uint8_t, kind));      // has no effect
DEFINE_MESSAGE(LM_GET_NOTICE_WINDOW, (FrWnd**, window)); // receives null

// Logging in
DEFINE_MESSAGE(LM_LOGIN_STATE, (LoginStatus, state)); // of the log-in dialog
DEFINE_MESSAGE(LM_LOGIN_CLOSE);
DEFINE_MESSAGE(LM_SERVER_TAB);
DEFINE_MESSAGE(LM_SERVER_NAME);
DEFINE_MESSAGE(LM_GS_CONNECT, (uint32_t, delayMs));
DEFINE_MESSAGE(LM_GS_LOGIN_STATE, (GameLoginStatus, state)); // of the game server's log-in box
DEFINE_MESSAGE(LM_GS_LOGIN_CLOSE);
DEFINE_MESSAGE(LM_RS_LOGIN);
DEFINE_MESSAGE(LM_RS_LOGIN_CLOSE);
DEFINE_MESSAGE(LM_LISTS_LOADED, (uint32_t, lists)); // LobbyListBit
DEFINE_MESSAGE(LM_MAIL_CHECK);

// Channels and their users
DEFINE_MESSAGE(LM_OPEN_CHANNELS);
DEFINE_MESSAGE(LM_CHANNELS_REFRESH);
DEFINE_MESSAGE(LM_CHANNEL_DLG_ENABLE, (bool, enable));
DEFINE_MESSAGE(LM_CHANNEL_LIST_ENABLE);
DEFINE_MESSAGE(LM_CHANNEL_ENTERED);
DEFINE_MESSAGE(LM_USER_ADDED, (const LobbyUserEntry*, user));   // the stored entry
DEFINE_MESSAGE(LM_USER_REMOVED, (const LobbyUserEntry*, user)); // the stored entry, before it goes
DEFINE_MESSAGE(LM_USER_LIST_CLEAR);
DEFINE_MESSAGE(LM_USER_LIST_REFILL);
DEFINE_MESSAGE(LM_CLUB_MEMBER_ADDED, (const LobbyClubMemberEntry*, member)); // the stored entry
DEFINE_MESSAGE(LM_CLUB_LIST_CLEAR);

// The room list
DEFINE_MESSAGE(LM_ROOM_ADDED, (const LobbyRoomEntry*, room));   // the stored entry
DEFINE_MESSAGE(LM_ROOM_REMOVED, (const LobbyRoomEntry*, room)); // the stored entry, before it goes
DEFINE_MESSAGE(LM_ROOM_LIST_CLEAR);
DEFINE_MESSAGE(LM_ROOM_LIST_PAD);
DEFINE_MESSAGE(LM_ROOM_DETAIL, (bool, gone));
DEFINE_MESSAGE(LM_SET_CREATING_ROOM, (bool, creating));
DEFINE_MESSAGE(LM_GET_CREATING_ROOM, (bool*, creating));
DEFINE_MESSAGE(LM_SET_JOIN_PASSWORD, (std::string_view, password));
DEFINE_MESSAGE(LM_GET_JOIN_PASSWORD, (std::string*, password));
DEFINE_MESSAGE(LM_JOIN_FAILED, (uint8_t, reason)); // JoinFailure
DEFINE_MESSAGE(LM_INVITATION, (uint8_t, room), (UserNumber, inviter));

// The players of a room
DEFINE_MESSAGE(LM_ROOM_PLAYER_SET, (const UserListEntry*, player),
               (const EquipmentRecord*, character)); ///< one of a full list
/// The stored entry, and in a small room the character.
DEFINE_MESSAGE(LM_ROOM_PLAYER_ADDED, (const UserListEntry*, player), (const EquipmentRecord*, character));
DEFINE_MESSAGE(LM_ROOM_PLAYER_REMOVED, (const UserListEntry*, player)); // the stored entry, before it goes
DEFINE_MESSAGE(LM_ROOM_PLAYER_UPDATED, (const UserListEntry*, player)); // with the new marks
DEFINE_MESSAGE(LM_AVATARS_CLEAR);
/// A turn takes a rotation (float), a pose an animation's name.
DEFINE_MESSAGE(LM_AVATAR_ACTION, (UserNumber, user), (AvatarAction, action), (MessageArg, argument));
DEFINE_MESSAGE(LM_READY_PROMPT);
DEFINE_MESSAGE(LM_READY_CHANGED, (UserNumber, user), (uint8_t, value)); // 0 for ready
DEFINE_MESSAGE(LM_PLAYER_AWAY, (UserNumber, user), (uint8_t, value));   // 1 for away
DEFINE_MESSAGE(LM_MASTER_CHECK);
DEFINE_MESSAGE(LM_SET_MASTER, (UserNumber, master));
DEFINE_MESSAGE(LM_TEAM_CONTROLS);
DEFINE_MESSAGE(LM_TEAM_CHANGED, (UserNumber, user), (uint8_t, team));
DEFINE_MESSAGE(LM_BANISH_VOTE, (std::string_view, question), (UserNumber, user));
DEFINE_MESSAGE(LM_EXT_JOINED);

// A room's settings, and equipment
DEFINE_MESSAGE(LM_ROOM_TITLE, (std::optional<std::string_view>, remaining)); // the remaining time as a text
DEFINE_MESSAGE(LM_COURSE_CHANGED, (uint8_t, course));
DEFINE_MESSAGE(LM_CHARACTER_CHANGED, (UserNumber, user), (const EquipmentRecord*, character));
DEFINE_MESSAGE(LM_CADDIE_CHANGED, (ItemTypeId, caddie));                // or 0
DEFINE_MESSAGE(LM_CLUBSET_CHANGED, (ItemTypeId, clubSet));              // or 0
DEFINE_MESSAGE(LM_BALL_CHANGED, (ItemTypeId, ball));                    // or 0
DEFINE_MESSAGE(LM_CADDIE_SELECTED, (const OwnedCaddieRecord*, caddie)); // of the observed player
DEFINE_MESSAGE(LM_CLUBSET_SELECTED, (const ClubSetRecord*, clubSet));   // of the observed player
DEFINE_MESSAGE(LM_BALL_SELECTED, (ItemTypeId, ball));                   // of the observed player
DEFINE_MESSAGE(LM_REFRESH_OWN_SLOT);
DEFINE_MESSAGE(LM_EQUIP_ITEMS_APPLIED);
DEFINE_MESSAGE(LM_CADDIE_INFO_MODE, (uint8_t, result)); // of hiring a caddie again

// Rounds
DEFINE_MESSAGE(LM_ROOM_LOCK, (bool, locked));
DEFINE_MESSAGE(LM_AUTO_START_ARM);
DEFINE_MESSAGE(LM_START_ROUND);
DEFINE_MESSAGE(LM_START_TUTORIAL);
DEFINE_MESSAGE(LM_AFTER_ROUND);
DEFINE_MESSAGE(LM_TEAM_SCORE);
DEFINE_MESSAGE(LM_GUILD_SCORE, (int16_t, first), (int16_t, second)); // the two guilds' scores
DEFINE_MESSAGE(LM_MATCH_HOLE_RESULT, (UserNumber, user), (int, hole));
DEFINE_MESSAGE(LM_SHOW_RESULTS);
DEFINE_MESSAGE(LM_NEW_RECORD);

// Chat, friends and options
DEFINE_MESSAGE(LM_CHAT_LINE, (std::string_view, text), (uint32_t, colour));
DEFINE_MESSAGE(LM_CHAT_EXPRESSION, (std::string_view, speaker), (std::string_view, text)); // the speaker's nickname
DEFINE_MESSAGE(LM_WHISPER_TO, (std::string_view, nickname));
DEFINE_MESSAGE(LM_CHAT_TARGET_ADD, (std::string_view, nickname));
DEFINE_MESSAGE(LM_CHAT_TARGETS_RESET);
DEFINE_MESSAGE(LM_GET_CHAT_INPUT, (std::string*, text)); // receives the typed text
DEFINE_MESSAGE(LM_OPEN_EMOTICONS);
DEFINE_MESSAGE(LM_ONELINE_RESERVE, (uint16_t, waiting), (uint32_t, time)); // how many are waiting, for how long
DEFINE_MESSAGE(LM_FRIENDS_REFRESH);
DEFINE_MESSAGE(LM_ASK_REMOVE_FRIEND);
DEFINE_MESSAGE(LM_FOUND_USER, (std::string_view, nickname));
DEFINE_MESSAGE(LM_NICK_CHANGED, (uint8_t, result));
DEFINE_MESSAGE(LM_OPTION_REFRESH);
