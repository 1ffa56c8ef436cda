// What the chat needs of a running round, beyond what the game state knows.
#pragma once

#include <cstdint>

/// The round's document implements this beside IRoundDocument.
class IChatRound {
public:
    virtual uint8_t GetHudAlpha() const = 0;
    virtual void SetHudAlpha(uint8_t alpha) = 0;
    virtual bool IsChatWindowShown() const = 0;
    /// The mark that the player in that slot may not chat (not 0 while banned); null for an empty slot.
    virtual uint8_t* FindChatBanMark(uint8_t slot) = 0;

protected:
    ~IChatRound() = default;
};

/// Null outside a round.
IChatRound* FindChatRound();
