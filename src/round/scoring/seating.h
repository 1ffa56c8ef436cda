// Who plays in which slot of a round, decided when the round loads: the room's players in an online round, the own
// user alone in practice and the lessons, one record for every user in the thirty-player modes, and offline one person
// with up to three computer-played companions in their default outfits.
//
// The caller sends the hole's packet first, forms a match's two sides before, and lets the document recount its
// players after.
#pragma once

#include "gamedata/game_info.h"
#include "round/scoring/player_setup.h"

#include <functional>

/// The offline companions, slots 1 to 3.
struct Companion {
    const char* name;
    ItemTypeId caddie;
};
extern const std::array<Companion, 3> kCompanions;

constexpr ItemTypeId kCaddieTypeBits = 0x1C000000;
constexpr ItemTypeId kFirstStartCaddie = 0x1C000001;
constexpr const char* kOfflinePersonName = "ZELVO";
constexpr uint32_t kOfflineGameTimeMs = 2'400'000;

/// What the options and the round say of the set-up.
struct SeatingInputs {
    bool online = false;        ///< The game server's link is up.
    bool onlineSession = false; ///< The game server runs the round (IsOnlineSession).
    // Offline, from the options.
    GameMode offlineMode = GameMode::Stroke;
    bool savedShotPlay = false; ///< The options' play modes 1 and 3: a saved shot is played again, alone.
    uint8_t offlinePlayers = 1;
    uint8_t character = 0;    ///< The person's.
    uint8_t caddieNumber = 0; ///< The person's caddie, without its type bits.
    uint8_t hole = 1;
    uint32_t nowMs = 0;
    /// The round's random numbers, for the companions' characters.
    std::function<uint32_t()> random;
    /// The value of a slot's caddie item; none gives 0.
    std::function<float(uint8_t slot)> caddieValue;
    /// The document dresses a seated slot in its room record's outfit for the round.
    std::function<void(uint8_t slot, const EquipmentRecord& outfit)> setSlotEquip;
    /// The document works out a seated slot's shot stats from its outfit.
    std::function<void(uint8_t slot)> computeStats;
};

/// Fills the document's slots and the game state's room records. Returns the round's context as the set-up left it:
/// the tutorial changes the mode and play type.
void SetupPlayers(RoundDocument& document, CGameInfo& game, RoundContext& context, const SeatingInputs& inputs);
