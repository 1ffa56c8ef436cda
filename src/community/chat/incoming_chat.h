// The chat, whisper and notice packets of the game server, wherever they arrive: the lobby's packet table and the
// global handler both hand them here. In the lobby a line goes to its chat panel, anywhere else to the round's chat
// line.
#pragma once

#include "base/byte_reader.h"

#include <string_view>

class CGameInfo;

enum class ChatArrival { Lobby, Elsewhere };

void ReceiveChat(const CGameInfo& game, ByteReader& in, ChatArrival arrival);
/// Our own whispers come back to us too.
void ReceiveWhisper(const CGameInfo& game, ByteReader& in, ChatArrival arrival);
void ReceiveServerNotice(ByteReader& in, ChatArrival arrival);

/// Whether a whisper or a line for the team from this user reaches us.
bool AcceptsWhisperFrom(const CGameInfo& game, std::string_view nickname);
