// The page on which a game server is chosen after the log-in, and the way from any such choice to that server. It also
// keeps the box that connects to the ranking server.
#pragma once

#include "lobby/core/lobby_piece.h"

class FrLoginGsDlg;
class FrLoginRsDlg;
class FrServerDlg;

class ServerPage : public LobbyPiece {
public:
    explicit ServerPage(CLobbyMain& lobby);

    /// Opens the server list over the main menu, zooming out of `origin` if there is one.
    void OpenServerDialog(const FrWnd* origin);

    void OnMessage(const ActorMessage& message) override;
    void Update(float dt) override;
    void OnPageChange(std::string_view page) override;

private:
    void OpenServerList();
    void ScheduleGameLogin(uint32_t delayMs);
    void OnGameLoginClosed(FrResult result);
    void StartRankingLogin();

    WindowRef<FrServerDlg> m_serverDlg;
    WindowRef<FrLoginGsDlg> m_loginGsDlg;
    WindowRef<FrLoginRsDlg> m_loginRsDlg;
    std::optional<uint32_t> m_gameConnectTime; ///< a frame stamp
};
