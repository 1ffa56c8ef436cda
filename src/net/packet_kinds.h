// The sub-commands that open some packets, where more than one screen sends or handles them.
#pragma once

#include <cstdint>

/// The keys of ToGame::ChangeRoomSettings.
enum class RoomSetting : uint8_t {
    Title,    ///< a string
    Password, ///< a string; all others are a byte
    Mode,
    Course,
    HoleCount,
    HoleSelection,
    ShotSeconds,
    MaxPlayers,
    GameMinutes,
    MasterAway,
};

/// Of ToGame::ChangeRoomEquipment and FromGame::RoomEquipment.
enum class RoomEquipment : uint8_t { Caddie = 1, Ball, ClubSet, Character, All };

/// Of ToGame::ChangeEquipment and FromGame::EquipmentResult.
enum class SavedEquipment : uint8_t { Outfit = 0, Items = 2, Skins = 4, Character = 5 };

/// Of ToGame::AvatarAction and FromGame::AvatarAction: what a player does with their figure, for the room to see.
enum class AvatarAction : uint8_t { Turn, Pose };

/// Of ToGame::Friends.
enum class FriendRequest : uint16_t { Add = 4, Accept = 9, Remove = 10, Note = 14, Memo = 24, List = 25 };

/// Of FromGame::Friends.
enum class FriendNews : uint16_t {
    List = 3,
    RequestResult = 4,
    RequestArrived = 6,
    Record = 7,
    Accepted = 9,
    LoggedIn = 11,
    LoggedOut = 12,
    NoteResult = 14,
    Unreachable = 17,
    Location = 20,
    DuplicateLogIn = 23,
    MemoResult = 24,
};
