#include "round/widgets/round_overlays.h"

#include "round/data/round_document.h"

bool IsQuitMenuOpen()
{
    const RoundDocument* round = CurrentRound();
    return round && round->overlays.quitMenuOpen.load(std::memory_order_relaxed);
}

void SetQuitMenuOpen(bool open)
{
    if (RoundDocument* round = CurrentRound())
        round->overlays.quitMenuOpen.store(open, std::memory_order_relaxed);
}

ItemWindowState GetItemWindowState()
{
    const RoundDocument* round = CurrentRound();
    return round ? round->overlays.itemWindow.load(std::memory_order_relaxed) : ItemWindowState::Closed;
}

void SetItemWindowState(ItemWindowState state)
{
    if (RoundDocument* round = CurrentRound())
        round->overlays.itemWindow.store(state, std::memory_order_relaxed);
}
