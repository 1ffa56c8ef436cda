// The broadcast account's part of a round: the list of the players of each round that it watches, the staff's entry
// in a stroke room, and in the big fields the number keys that switch whom it watches, at most every three seconds.
// The rule reads the keys and sends what they ask for.
#pragma once

#include "gamedata/basics/game_mode.h"
#include "gamedata/basics/user_basics.h"

#include <cstdint>
#include <optional>

class CGameInfo;
class RoundDocument;

class RuleBroadcast {
public:
    /// The watch keys of one frame.
    struct Keys {
        bool staffEntry = false; ///< The key that lets the staff into the room.
        int watch = 0;           ///< 1 to 8, of the first pad or number key pressed; 0 for none.
    };
    /// What the keys ask the rule to send.
    struct Actions {
        bool enterAsStaff = false;
        std::optional<UserNumber> follow; ///< Whom the server is to show from now on.
    };

    /// Only a gallery account's keys count. The staff's entry is a stroke room's; a watch key switches in the
    /// tournament modes outside the score board, three seconds after the last switch at the earliest, to a playing
    /// user of the field who is not the own one. Only such a key takes a draw of the round's generator.
    Actions TakeKeys(const Keys& keys, const CGameInfo& game, RoundDocument& round, GameMode mode, uint32_t nowMs);

    /// "history/devizevor/player(HH시MM분).txt" with `BroadcastPlayerList`; nothing when it cannot be written.
    static void WriteChatLog(const CGameInfo& game, const RoundDocument& round);

    uint32_t lastWatchSwitch = 0; ///< Milliseconds.
};
