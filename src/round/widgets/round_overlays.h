// Two things that sit over the round and take its keys while they are up: the quit form and the item window. The
// camera, the HUD, the club choice, the cursor and the round's input ask here, so that they need not know either
// owner. Both owners live on the main thread; the values are atomic only so that a loader step may read them.
#pragma once

#include <cstdint>

/// True while the quit form is open. Set by the quit menu, which opens and closes it.
bool IsQuitMenuOpen();
void SetQuitMenuOpen(bool open);

/// The item window's slide, kept by the item window itself.
enum class ItemWindowState : uint8_t { Open = 0, Opening = 1, Closing = 2, Closed = 3 };

ItemWindowState GetItemWindowState();
void SetItemWindowState(ItemWindowState state);
/// Closed, and not on its way in or out.
inline bool IsItemWindowClosed()
{
    return GetItemWindowState() == ItemWindowState::Closed;
}
