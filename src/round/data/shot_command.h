// What the player commands of a shot besides the gauge's clicks: the spin that the spin control held at the address,
// the special shot that the gauge's key commands, the armed item or the tutorial made of it, and the golfer's facing
// at the strike. The rule holds it from the address to the strike and hands it on: to the shot's record for the other
// clients, to the saves, to the impact's launch and to the golfer's and the HUD's messages. The shooter's record gives
// it back on the other clients.
#pragma once

#include <cstdint>

struct ShotCommand {
    float sideSpin = 0, backSpin = 0;
    uint32_t flags = 0; ///< The special shot's bits, the debug bits among them.
    float facing = 0;   ///< Of the golfer, as the strike found it.
};
