// The game state's chat history has this one writer: each line that a chat view shows, in the lobby or in a round, is
// kept once, so that the round shows a room's chat again and a saved history holds every line as it was shown.
#pragma once

#include <cstdint>
#include <string_view>

class CGameInfo;

void RecordChatLine(CGameInfo& game, std::string_view text, uint32_t colour);
