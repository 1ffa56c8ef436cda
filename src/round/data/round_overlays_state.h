// What sits over a round and takes its keys: whether the quit form is open, and where the item window's slide stands.
// The round's document holds them; round/widgets/round_overlays.h reads and sets them. Both owners live on the main
// thread; the values are atomic only so that a loader step may read them.
#pragma once

#include <atomic>
#include <cstdint>

/// The item window's slide, kept by the item window itself.
enum class ItemWindowState : uint8_t { Open = 0, Opening = 1, Closing = 2, Closed = 3 };

struct RoundOverlays {
    std::atomic<bool> quitMenuOpen{false};
    std::atomic<ItemWindowState> itemWindow{ItemWindowState::Closed};
};
