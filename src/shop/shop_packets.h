// The shop's packet handlers. Each reads the whole packet first and changes nothing when it is cut short; then it
// updates the game state and tells "Shop", which shows texts and forwards results to its open dialogs. The layouts
// are in docs/packets.md.
#pragma once

#include <cstdint>

class ByteReader;
class CGameInfo;

/// The reader stands behind the id; the game state is the one that the shop's task was handed.
using ShopPacketHandler = void (*)(CGameInfo& game, ByteReader& in);

/// Null for a packet that is the application's.
ShopPacketHandler FindShopHandler(uint8_t id);
