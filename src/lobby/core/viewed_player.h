// The player whose equipment the lobby's pages show: the own user, or for an observer the player whom they follow.
#pragma once

#include "gamedata/basics/user_basics.h"
#include "gamedata/records/owned_records.h"

#include <optional>

class CGameInfo;

struct ViewedPlayer {
    uint8_t level = 0;
    const EquipmentRecord* character = nullptr; ///< null if the selected one is not owned
    const OwnedCaddieRecord* caddie = nullptr;  ///< null without one
    ItemTypeId clubSetId = 0;
    const ClubSetUpgrades* clubSetUpgrades = nullptr; ///< null if the selected set is not owned
    ItemTypeId ballId = 0;
};

/// Nothing for an observer who follows nobody. The pointers lead into the game state.
std::optional<ViewedPlayer> FindViewedPlayer(CGameInfo& game);

/// The own user, or the player whom they follow as an observer.
bool IsViewedPlayer(const CGameInfo& game, UserNumber user);
