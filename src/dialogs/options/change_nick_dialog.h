// The form "changenick": confirms a new nickname and shows what the change costs, 15 cookies, or nothing for an
// account that owns the nickname-change item (which the change uses up) or that the server lets change for free.
// On confirmation it sends the nickname to the game server; the lobby handles the answer.
#pragma once

#include "ui/form.h"

#include <string>

class CGameInfo;
class FrOptionDlg;

/// What the own account pays for a new nickname.
struct NicknamePrice {
    static constexpr uint32_t kCookies = 15;
    static constexpr uint32_t kChangeItem = 0x1A000003;

    bool ownsChangeItem = false;
    bool freeAccount = false; ///< flagged by the server
    uint32_t cookies = 0;     ///< the balance

    /// The own account's, from the game state.
    static NicknamePrice OfOwnAccount(CGameInfo& game);
    bool IsFree() const { return ownsChangeItem || freeAccount; }
    bool CanPay() const { return IsFree() || cookies >= kCookies; }
};

class FrChangeNickDlg : public FrForm {
    DECLARE_CLASS(FrChangeNickDlg, FrForm);

public:
    explicit FrChangeNickDlg(CGameInfo& game);
    FrChangeNickDlg(CGameInfo& game, FrOptionDlg* optionDialog, std::string newNickname);
    ~FrChangeNickDlg() override;

    const std::string& GetNewNickname() const { return m_newNickname; }

protected:
    void OnOpen() override;

private:
    void AskToConfirm();
    bool OnConfirmed(FrResult result);
    void EnableOptionDialog(bool on) const;

    CGameInfo& m_game;
    FrOptionDlg* m_optionDialog = nullptr; ///< the opener, which outlives this modal form
    std::string m_newNickname;
    NicknamePrice m_price;
};
