// How the list of a room's players draws a row: a card below each figure of a small room, a line in a large one.
#pragma once

#include "engine/core/draw2d/rect.h"

class CGameInfo;
class FrListBox;
struct FrListItem;
struct UserListEntry;

struct PlayerRow {
    const FrListBox& list; ///< its pack has the pictures
    const FrListItem& item;
    const UserListEntry* player = nullptr; ///< null for a free place
    bool selected = false;
    bool offersBanish = false;
};

void DrawPlayerCard(const CGameInfo& game, const PlayerRow& row);
void DrawPlayerLine(const CGameInfo& game, const PlayerRow& row);

/// Where the button that sends a player away lies on the screen, on a card or else on a line.
Rect GetBanishRect(const PlayerRow& row, bool onCard);
