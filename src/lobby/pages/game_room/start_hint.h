// The speech bubble at the start button, which asks a player to get ready or the master to start.
#pragma once

#include "lobby/core/lobby_piece.h"

class FrArea;

class StartHint : public LobbyPiece {
public:
    explicit StartHint(CLobbyMain& lobby);

    /// Blinks into view once the player has had some time to look around.
    void RemindToGetReady();
    /// Blinks into view.
    void RemindToStart();
    /// Sets the master's text without showing it.
    void WriteAllAreReady();
    void ShowBlinking();
    void Hide();
    bool IsVisible() const { return m_bubble.IsVisible(); }

    void Update(float dt) override;

private:
    void Show(bool visible);

    WindowRef<FrArea> m_bubble;
    WindowRef<FrEdit> m_text;
    bool m_blinking = false;
    float m_seconds = 0; ///< since the last switch; negative before the first
    int m_switches = 0;
};
