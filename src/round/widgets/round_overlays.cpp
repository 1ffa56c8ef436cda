#include "round/widgets/round_overlays.h"

#include <atomic>

namespace {

std::atomic<bool> g_quitMenuOpen{false};
std::atomic<ItemWindowState> g_itemWindow{ItemWindowState::Closed};

} // namespace

bool IsQuitMenuOpen()
{
    return g_quitMenuOpen.load(std::memory_order_relaxed);
}

void SetQuitMenuOpen(bool open)
{
    g_quitMenuOpen.store(open, std::memory_order_relaxed);
}

ItemWindowState GetItemWindowState()
{
    return g_itemWindow.load(std::memory_order_relaxed);
}

void SetItemWindowState(ItemWindowState state)
{
    g_itemWindow.store(state, std::memory_order_relaxed);
}
