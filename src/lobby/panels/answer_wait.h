// Watches over a request to the server. A late answer brings up the wait box, and a very late one lets the player give
// up and return to the log-in.
#pragma once

#include "lobby/core/lobby_piece.h"

class AnswerWait : public LobbyPiece {
public:
    using LobbyPiece::LobbyPiece;

    /// From LM_WAIT_BEGIN until the answer, or until the player may give up.
    bool IsCounting() const { return m_seconds.has_value(); }

    void OnMessage(const ActorMessage& message) override;
    void Update(float dt) override;

private:
    void OpenBox();
    void AllowCancel(bool allowed) const;

    std::optional<float> m_seconds;
    WindowRef<FrForm> m_box;
};
