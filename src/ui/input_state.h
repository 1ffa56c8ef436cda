// The mouse and keyboard input of one frame, as the manager hands it down the window tree.
#pragma once

#include "engine/core/draw2d/rect.h"

#include <cstdint>

class FrEditBuffer;
class FrWnd;

namespace FrMouseEvent {
inline constexpr uint32_t kMoved = 0x2;
inline constexpr uint32_t kLeftPressed = 0x4;
inline constexpr uint32_t kLeftReleased = 0x8;
inline constexpr uint32_t kRightPressed = 0x10;
inline constexpr uint32_t kRightReleased = 0x20;
} // namespace FrMouseEvent

struct FrInputState {
    uint32_t events = 0;       ///< FrMouseEvent bits; a window that consumes one clears it for the windows behind
    bool hoverClaimed = false; ///< a window in front already counts hover time in this frame
    Vec2 pointer{};
    float wheel = 0.0f; ///< 120 a notch
    FrWnd* focus = nullptr;
    FrWnd* wheelTarget = nullptr; ///< the scroll bar that takes the wheel
    FrEditBuffer* textInput = nullptr;
};
