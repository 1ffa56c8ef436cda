// What a large room shows those who are back from its round: the standings, the time that the others have left, and in
// the end the results.
#pragma once

#include "lobby/core/lobby_piece.h"

#include <optional>

class FrAwardDlg;
class FrForm;
class PlayerPanel;

class RoundResultsView : public LobbyPiece {
public:
    RoundResultsView(CLobbyMain& lobby, PlayerPanel& players);

    void OnMessage(const ActorMessage& message) override;
    void Update(float dt) override;

private:
    void RefreshRanking();
    void ShowResults();
    void EndResults();
    void CloseWindows();
    void ShowRemainingTime() const;
    void OpenResultWindow();

    PlayerPanel& m_players;
    WindowRef<FrFrame> m_rankFrame;
    std::optional<float> m_secondsLeft; ///< while the results are shown
    WindowRef<FrForm> m_resultWindow;
    WindowRef<FrAwardDlg> m_awardWindow;
};
