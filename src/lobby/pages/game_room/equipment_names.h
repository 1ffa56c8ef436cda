// The names beside the pictures of a small room's equipment.
#pragma once

#include "gamedata/basics/item_id.h"
#include "lobby/pages/game_room/equipment_choices.h"

class FrManager;

/// At the kind's own place on the page. Draws nothing for an id without a record.
void DrawEquipmentName(FrManager& ui, RoomEquipment kind, ItemTypeId id);
