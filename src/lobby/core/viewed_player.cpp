/*
 * Gathers a player's equipment from one of two sources: the own profile together with the
 * inventory, or, for an observer, the first slot of the room. The view points into that state
 * instead of copying it, so it must be used before the state changes.
 */
#include "lobby/core/viewed_player.h"

#include "gamedata/game_info.h"

namespace {

ViewedPlayer ViewOf(const UserInfoRecord& player)
{
    return {
        .level = player.stats.level,
        .character = &player.character,
        .caddie = player.selection.caddieSerial != 0 ? &player.caddie : nullptr,
        .clubSetId = player.selection.clubSetId,
        .clubSetUpgrades = &player.clubSet.upgrades,
        .ballId = player.selection.ballId,
    };
}

ViewedPlayer ViewOf(const UserProfile& user, Inventory& inventory)
{
    const SelectionBlock& selection = user.selection;
    // A club set missing from the inventory still passes on its id, but no upgrades.
    const OwnedItemRecord* clubSet = inventory.FindItem(selection.clubSetId);
    return {
        .level = user.stats.level,
        .character = inventory.FindCharacter(selection.characterSerial),
        .caddie = selection.caddieSerial != 0 ? inventory.FindCaddie(selection.caddieSerial) : nullptr,
        .clubSetId = selection.clubSetId,
        .clubSetUpgrades = clubSet ? &clubSet->values : nullptr,
        .ballId = selection.ballId,
    };
}

} // namespace

std::optional<ViewedPlayer> FindViewedPlayer(CGameInfo& game)
{
    if (!game.IsObserver())
        return ViewOf(game.user, game.inventory);
    if (game.user.info.observedUserNumber == kNoUser)
        return std::nullopt;
    // The followed player's record is taken from the first slot; their number is not looked up
    // here.
    return ViewOf(game.room.slots.front());
}

bool IsViewedPlayer(const CGameInfo& game, UserNumber user)
{
    return user == game.OwnUserId() || user == game.OwnUserId(/*orObserved=*/true);
}
