// The round's chat function panel ("chat_func"): the round's chat so far, the buttons that hide or show the chat window
// over the course, one that saves the chat to a numbered file and one that reports abuse. While it is open the screen
// hands it every new chat line.
#pragma once

#include "ui/form.h"
#include "ui/window_ref.h"

#include <cstdint>
#include <string_view>

class CGameInfo;
class RoundDocument;
class FrButton;

class FrChatFuncDlg : public FrForm {
    DECLARE_CLASS(FrChatFuncDlg, FrForm);

public:
    /// Shows and hides the chat of `round`, if there is one.
    FrChatFuncDlg(RoundDocument* round, CGameInfo* game);

    /// One line more in the chat view, if there is one.
    void AppendLine(std::string_view text, uint32_t colour);
    bool HasReportForm() const { return m_report != nullptr; }

protected:
    /// The chat view is filled once the form's controls have taken their layout's texts.
    void OnOpen() override;

private:
    void FillChatView(FrEdit& view);
    void ShowChatWindow(bool shown);
    void SaveChat();
    void OpenReport();

    RoundDocument* m_round;
    CGameInfo* m_game; ///< Null without one.
    FrRef<FrButton> m_show, m_hide;
    FrRef<FrEdit> m_chatView;
    WindowRef<FrForm> m_report;
};
