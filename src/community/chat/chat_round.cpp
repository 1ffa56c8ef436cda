#include "community/chat/chat_round.h"

namespace {

IChatRound* s_round = nullptr;

} // namespace

IChatRound* FindChatRound()
{
    return s_round;
}

ChatRoundEntry::ChatRoundEntry(IChatRound& round) : m_round(round)
{
    s_round = &round;
}

ChatRoundEntry::~ChatRoundEntry()
{
    if (s_round == &m_round)
        s_round = nullptr;
}
