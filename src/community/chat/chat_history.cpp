/*
 * Appends a copy of the line with its colour, without a limit.
 */
#include "community/chat/chat_history.h"

#include "gamedata/game_info.h"

void RecordChatLine(CGameInfo& game, std::string_view text, uint32_t colour)
{
    game.chat.history.push_back({std::string(text), colour});
}
