// The report about abusive chat, which the lobby's pages and the round's chat menu open. It writes the chat that the
// client has kept to a file and hands that to the reporting program, then tells the lobby or the round how it went.
#pragma once

#include "ui/form.h"
#include "ui/window_ref.h"

#include <string>

class CGameInfo;
class FrButton;
class FrComboBox;
class FrEdit;
class FrEmoticonDlg;

/// The three rules of reporting, which the dialog shows as its message wherever it is opened.
std::string GetReportRules();

class FrReportDlg : public FrForm {
    DECLARE_CLASS(FrReportDlg, FrForm);

public:
    explicit FrReportDlg(CGameInfo& game);
    ~FrReportDlg() override;

    /// Every frame "ok" is enabled exactly while a user has been named. No time limit runs.
    void Update(float dt) override;
    /// Files the report. When the file cannot be written or the program cannot be started, the player is told that
    /// the report failed and the dialog stays open.
    bool OnOK() override;

    /// The number at the start of the shown reason: 1 to 3.
    int GetReason() const;

private:
    void SetUpReasons(FrComboBox& reasons);
    void OpenEmoticons();
    bool OnEmoticonClosed(FrResult result, FrForm& form);

    CGameInfo& m_game;
    WindowRef<FrEdit> m_userEdit;
    WindowRef<FrComboBox> m_reasonBox;
    WindowRef<FrButton> m_okButton;
    WindowRef<FrEmoticonDlg> m_emoticons; ///< while the chooser is open
};
