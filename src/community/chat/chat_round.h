// What the chat needs of a running round, beyond what the game state knows. The round is the running task's
// document: the chat asks the task that runs, as it is no round's own.
#pragma once

#include <cstdint>

class IChatRound {
public:
    virtual uint8_t GetHudAlpha() const = 0;
    virtual void SetHudAlpha(uint8_t alpha) = 0;
    virtual bool IsChatWindowShown() const = 0;
    /// The mark that the player in that slot may not chat (not 0 while banned); null for an empty slot.
    virtual uint8_t* FindChatBanMark(uint8_t slot) = 0;
    /// The own player's slot, or that of the player whom an observer watches; 255 for none.
    virtual uint8_t GetOwnSlot() const = 0;
    /// Whose turn it is.
    virtual uint8_t GetTurnSlot() const = 0;

protected:
    ~IChatRound() = default;
};

/// The running task's document when it is a round that chats; null outside a round.
IChatRound* FindChatRound();
