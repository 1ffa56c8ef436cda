// The strip at the top of the screens between rounds: where the player is, their money, and what they take into a
// round.
#pragma once

#include "gamedata/basics/item_id.h"

#include <optional>
#include <string>
#include <string_view>

class CGameInfo;
class DigitFont;
class FrArea;

/// "server > channel" of the lobby, the server alone outside a channel, and "OFFLINE PLAY" away from the servers.
std::string DescribeSite(const CGameInfo& game);

/// An amount with thousands separators in the digit font, from the area's corner. Nothing without a font.
void DrawBalance(DigitFont* font, const FrArea& area, uint32_t amount);

/// The items whose icons the strip shows; 0 is none.
struct EquipmentStrip {
    ItemTypeId character = 0;
    std::optional<ItemTypeId> caddie; ///< none shows "caddie_no"
    ItemTypeId clubSet = 0;
    ItemTypeId ball = 0;
};

/// Four outlined 24 x 24 icons of "ITEMS" in a row, from the area's corner. An item without a record leaves its place
/// empty.
void DrawEquipmentStrip(const FrArea& area, const EquipmentStrip& items);
