// A large room that is nearly full and all ready starts by itself, after a count-down in the chat.
#pragma once

#include "lobby/core/lobby_piece.h"

class AutoStart : public LobbyPiece {
public:
    using LobbyPiece::LobbyPiece;

    void OnMessage(const ActorMessage& message) override;
    void Update(float dt) override;

private:
    static constexpr float kUsualSeconds = 15;

    bool IsDue() const;
    /// Only the first second that was passed. False if there is none.
    bool AnnounceSecond(float before);

    float m_secondsLeft = kUsualSeconds;
};
