// Two things that sit over the round and take its keys while they are up: the quit form and the item window. The
// camera, the HUD, the club choice, the cursor and the round's input ask here, so that they need not know either
// owner. The values are the round's; without a round both are closed and setting them does nothing.
#pragma once

#include "round/data/round_overlays_state.h"

class RoundDocument;

/// True while the quit form is open. Set by the quit menu, which opens and closes it.
bool IsQuitMenuOpen(const RoundDocument* round);
void SetQuitMenuOpen(RoundDocument* round, bool open);

ItemWindowState GetItemWindowState(const RoundDocument* round);
void SetItemWindowState(RoundDocument* round, ItemWindowState state);
/// Closed, and not on its way in or out.
inline bool IsItemWindowClosed(const RoundDocument* round)
{
    return GetItemWindowState(round) == ItemWindowState::Closed;
}
