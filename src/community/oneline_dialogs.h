// The two steps of buying a line on the one-line board: the request, which explains the board and takes the line with
// emoticons, and the check-out, which shows the price, the queue at the server and the cookies left. Their openers
// read the answers and talk to the server.
#pragma once

#include "ui/form.h"

#include <optional>
#include <string>

class CGameInfo;
class FrArea;
class FrButton;
class FrEmoticonDlg;

namespace OneLine {
/// What a line costs.
constexpr int kPriceCookies = 5;
/// The layouts.
constexpr std::string_view kRequestLayout = "oneline_req";
constexpr std::string_view kCheckoutLayout = "oneline_chkout";
/// The queue at the server is full from this many lines on.
constexpr uint32_t kMostWaiting = 1024;
/// How the lobby and the round open both dialogs.
constexpr uint32_t kOpenFlags = 0x11;

// The purchase, as the lobby and the round both run it.

/// The line from the request dialog: kept on the board and asked of the server (151). Otherwise the translated reason
/// to show in a "notify" form.
std::optional<std::string> Request(const CGameInfo& game, std::string text);
/// The same for the request dialog that has just closed; nothing unless it closed with OK.
std::optional<std::string> TakeRequest(const CGameInfo& game, FrResult result, const FrForm& form);
/// The server's queue (178), kept on the board. The translated refusal when it is full; otherwise the check-out opens.
std::optional<std::string> TakeQueue(uint32_t waiting, uint32_t waitingMs);
/// The check-out said yes: the kept line goes to the server (150).
void Buy();
} // namespace OneLine

class FrOnelineReqDlg : public FrForm {
    DECLARE_CLASS(FrOnelineReqDlg, FrForm);

public:
    FrOnelineReqDlg();
    ~FrOnelineReqDlg() override;

    /// The language picture, as the input method now stands.
    void SetLanguage(bool english);
    /// Line 1 of the edit; empty without one.
    std::string GetText() const;
    FrEdit* GetInput() const { return m_input; }
    FrEmoticonDlg* GetEmoticonDialog() const { return m_emoticons; }

private:
    void FillExplanation(FrEdit& text);
    void OpenEmoticons();
    bool OnEmoticonClosed(FrResult result, FrForm& form);

    FrRef<FrEdit> m_input;
    FrRef<FrArea> m_language;
    FrRef<FrButton> m_emoticonButton;
    FrRef<FrEmoticonDlg> m_emoticons;
};

class FrOnelineReqChkOutDlg : public FrForm {
    DECLARE_CLASS(FrOnelineReqChkOutDlg, FrForm);

public:
    explicit FrOnelineReqChkOutDlg(CGameInfo& game);

private:
    void FillExplanation(FrEdit& text) const;

    const CGameInfo& m_game;
};
