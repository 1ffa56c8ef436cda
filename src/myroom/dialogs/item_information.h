// The small form about an item that a right click opens: its picture, its name (marked when the player may not wear
// it), the level it needs, what is left of an owned skin, and its description. A set shows its members instead.
#pragma once

#include "gamedata/basics/item_id.h"

#include <string>

class CGameInfo;
class FrEventHandler;

/// The lines of the form's "name" text. `owned` adds the period of the first owned skin of the id.
std::string DescribeItem(const CGameInfo& game, ItemTypeId id, bool owned);

/// Nothing while a pop-up is open, or for an item without a record.
void ShowItemInformation(FrEventHandler& owner, const CGameInfo& game, ItemTypeId id, bool owned);
