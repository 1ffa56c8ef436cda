// The main menu, from which the player enters a channel. What it offers depends on the kind of the game server.
#pragma once

#include "lobby/core/lobby_piece.h"

class FrChannelDlg;
class FrLogoutDlg;
class FrNoticeDlg;
class FrTrainingDlg;

class TopPage : public LobbyPiece {
public:
    explicit TopPage(CLobbyMain& lobby);

    bool IsChoosingChannel() const;
    /// While the notice pop-up is open the menu explains nothing.
    bool IsShowingNotices() const;
    /// Before another dialog of the menu opens.
    void CloseNoticePopup();

    void OnMessage(const ActorMessage& message) override;
    void Update(float dt) override;
    void OnPageChange(std::string_view page) override;

private:
    void BindSharedButtons();
    void RevealButtons(float dt);
    void BobKvtButton(float dt);

    void PlayOrdinary();
    void PlaySpecial();
    /// Its list is empty until it is refreshed.
    void OpenChannelDialog(uint32_t kindMask, const FrWnd* origin, uint32_t openFlags = FrOpen::kNone);
    void ReturnToChannels();
    void RefreshChannels();
    void OnChannelEntered();

    void OpenTrainingDialog();
    void OnTrainingClosed(FrResult result);
    void OpenServerDialog();
    void OpenQuitDialog();
    void OpenNoticePopup();

    WindowRef<FrButton> m_gamePlayButton, m_30sButton, m_familyButton, m_trainingButton, m_shopButton, m_myRoomButton;
    WindowRef<FrButton> m_noticeButton, m_serverButton, m_quitButton, m_kvtButton;
    WindowRef<FrChannelDlg> m_channelDlg;
    WindowRef<FrTrainingDlg> m_trainingDlg;
    WindowRef<FrLogoutDlg> m_quitDlg;
    WindowRef<FrNoticeDlg> m_noticePopup;

    float m_menuReveal = 1; ///< the buttons appear between 0 and 1, after a pause from -1
    float m_kvtDirection = 1;
};
