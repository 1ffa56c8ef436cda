/*
 * Reads and writes two atomic overlay states in the round's document with relaxed order, which
 * keeps each value whole but orders no other memory, so a reader can't conclude from them that
 * other data is ready.
 */
#include "round/widgets/round_overlays.h"

#include "round/data/round_document.h"

bool IsQuitMenuOpen(const RoundDocument* round)
{
    return round && round->overlays.quitMenuOpen.load(std::memory_order_relaxed);
}

void SetQuitMenuOpen(RoundDocument* round, bool open)
{
    if (round)
        round->overlays.quitMenuOpen.store(open, std::memory_order_relaxed);
}

ItemWindowState GetItemWindowState(const RoundDocument* round)
{
    return round ? round->overlays.itemWindow.load(std::memory_order_relaxed) : ItemWindowState::Closed;
}

void SetItemWindowState(RoundDocument* round, ItemWindowState state)
{
    if (round)
        round->overlays.itemWindow.store(state, std::memory_order_relaxed);
}
