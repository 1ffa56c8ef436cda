// The packets that mean the same on every screen, and that a task therefore leaves to the application.
#pragma once

class CGameInfo;
class CPacketReader;

/// The packet stands on its id. False if that is none of them.
bool HandleGlobalPacket(CGameInfo& game, CPacketReader& packet);
