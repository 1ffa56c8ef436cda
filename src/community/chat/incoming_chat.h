// The chat, whisper and notice packets of the game server, wherever they arrive: the lobby's packet table and the
// global handler both hand them here. In the lobby a line goes to its chat panel, anywhere else to the round's chat
// line.
#pragma once

#include "base/byte_reader.h"

#include <string_view>

enum class ChatArrival { Lobby, Elsewhere };

void ReceiveChat(ByteReader& in, ChatArrival arrival);
/// Our own whispers come back to us too.
void ReceiveWhisper(ByteReader& in, ChatArrival arrival);
void ReceiveServerNotice(ByteReader& in, ChatArrival arrival);

/// Whether a whisper or a line for the team from this user reaches us.
bool AcceptsWhisperFrom(std::string_view nickname);
