// The plain forms with which the lobby tells the player something, or asks for a vote, on any page.
#pragma once

#include "community/guild_news.h"
#include "lobby/core/lobby_piece.h"

class FrGuildNoticeDlg;
class FrMailBoxDlg;

class Notices : public LobbyPiece {
public:
    using LobbyPiece::LobbyPiece;

    void OnMessage(const ActorMessage& message) override;
    /// The arrow keys page the guild's news while its window is open.
    void Update(float dt) override;

private:
    void OpenBriefly(std::string_view layoutName, std::string_view text, FrCloseCallback callback, uint32_t flags);
    void ShowFatalNotice(std::string_view text);
    void AskBanishVote(std::string_view question, UserNumber accused);
    /// Shows the mail box when there is mail, and goes on when it closes.
    void CheckMail();
    void AfterMail();
    /// When the own guild's fetch brought news: its first notices, one at a time.
    void ShowGuildNews();

    WindowRef<FrMailBoxDlg> m_mailBox;
    WindowRef<FrGuildNoticeDlg> m_guildNoticeDlg;
    CGuildNoticeList m_guildNews; ///< what the notice window pages through; it must outlive the window
    uint8_t m_pendingNotice = 0;  ///< a kind that waits until the mail has been shown; 0 for none
};
