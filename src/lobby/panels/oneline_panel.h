// The paid one-line board beside the chat of the room list and the rooms: the strip that it scrolls through, and the
// button that leads through buying a line.
#pragma once

#include "lobby/core/lobby_piece.h"

class FrArea;
class FrOnelineReqChkOutDlg;
class FrOnelineReqDlg;

class OneLinePanel : public LobbyPiece {
public:
    explicit OneLinePanel(CLobbyMain& lobby);

    void OnMessage(const ActorMessage& message) override;
    /// The large chat window lifts the strip and the button.
    void ApplyChatWindowGrowth(float growth);
    /// An open request shows the input language that the chat line shows.
    void SetLanguage(bool english);

private:
    void BindControls(std::string_view page);
    void PlaceBoard() const;
    void OpenRequest();
    bool OnRequestClosed(FrResult result, FrForm& form);
    void OnQueue(uint32_t waiting, uint32_t waitingMs);

    WindowRef<FrArea> m_view;
    WindowRef<FrButton> m_button;
    WindowRef<FrOnelineReqDlg> m_request;
    WindowRef<FrOnelineReqChkOutDlg> m_checkout;
    float m_growth = 0;
};
