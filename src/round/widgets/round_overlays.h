// Two things that sit over the round and take its keys while they are up: the quit form and the item window. The
// camera, the HUD, the club choice, the cursor and the round's input ask here, so that they need not know either
// owner. The values are the running round's; outside a round both are closed and setting them does nothing.
#pragma once

#include "round/data/round_overlays_state.h"

/// True while the quit form is open. Set by the quit menu, which opens and closes it.
bool IsQuitMenuOpen();
void SetQuitMenuOpen(bool open);

ItemWindowState GetItemWindowState();
void SetItemWindowState(ItemWindowState state);
/// Closed, and not on its way in or out.
inline bool IsItemWindowClosed()
{
    return GetItemWindowState() == ItemWindowState::Closed;
}
