// The rule's shot saves, round recordings and round states: which slot and shot they keep, where they go, and what a
// file that was read whole changes in the round. What cannot be written is skipped; a file that cannot be read whole
// changes nothing. The rule decides when a save is made or played and moves the round on afterwards.
#pragma once

#include "base/math/vec3.h"
#include "round/rules/round_saves.h"

#include <cstdint>
#include <string>
#include <string_view>

class CChatInput;
class CGameInfo;
class RoundDocument;
struct RoundContext;

class RuleSaves {
public:
    /// What the saves read and change: the game state, the round and its world, and the rules that the rule took.
    struct Scope {
        CGameInfo& game;
        RoundDocument& round;
        RoundContext& context;
        CChatInput* chat = nullptr; ///< Where a saved shot is announced; nowhere without one.
    };

    /// A round recording's parts, in the order that a round writes them: the players once, then each hole's wind and
    /// each own shot's snapshot.
    enum class Part : uint8_t { kStart, kHoleWind, kShot };

    /// Writes the last recorded shot to the first free "save/zelvo_%03d.sav", and says so in the chat. Nothing before
    /// the round's first recorded shot.
    void SaveShot(const Scope& scope);
    /// Takes a shot save as the round's first player and hole. A missing or damaged one ends the program.
    bool LoadShotSave(const Scope& scope, std::string_view path);
    /// The start makes a new recording, "save/save_%03d.dat"; the other parts add to it.
    void Record(const Scope& scope, Part part);
    /// Reads the part at where the playback stands in "save/save_000.dat". Without the file the program ends.
    bool PlayBack(const Scope& scope, Part part);
    /// "<name>.sav": the course, the hole, the players and whose turn it is.
    bool SaveRoundState(const Scope& scope, std::string_view name) const;
    /// Takes the players and the turn of "<name>.sav", and asks the course for its hole (and its course) when it is
    /// another. False, and no change, for a file that is missing, damaged or names a slot that the round lacks.
    bool LoadRoundState(const Scope& scope, std::string_view name);

    ShotSnapshot shotSnapshot; ///< Of the last recorded impact, or the one being played again.
    Vec3 recordedWind;         ///< The hole's wind of a recording being played back.
    std::string saveFileName;  ///< Of the last shot save or recording made.
};
