#include "community/chat/chat_round.h"

#include "gamedata/game_info.h"

IChatRound* FindChatRound()
{
    const CGameInfo* game = CGameInfo::Find();
    return game ? dynamic_cast<IChatRound*>(game->GetRoundDocument()) : nullptr;
}
