// The first dialog that a user meets. It takes the id and the password, starts the link to the log-in server, and
// reports the progress and the server's verdict in its view. Only the password's digest outlasts an attempt.
#pragma once

#include "lobby/dialogs/connection_progress.h"
#include "lobby/login_states.h"
#include "ui/form.h"
#include "ui/window_ref.h"

class CGameInfo;
class COptions;
class FrButton;

class FrLoginDlg : public FrForm {
    DECLARE_CLASS(FrLoginDlg, FrForm);

public:
    /// The options remember the last log-in name.
    FrLoginDlg(CGameInfo& game, COptions& options);

    /// Makes one attempt, unless one is running or a field is wrong.
    void OnLogin();

    /// The next update acts on it.
    void SetState(LoginStatus state) { m_state = state; }
    LoginStatus GetState() const { return m_state; }

    void Update(float dt) override;

private:
    void SetUpId(FrEdit& field);
    void SetUpPassword(FrEdit& field);
    void AskAboutSignUp();

    void TakeTypedKeys();
    /// The button logs in once both fields hold text, unless an attempt runs.
    void EnableLogin();
    bool CheckInput(std::string_view password);
    void Connect(std::string_view password);
    void WatchConnection(float dt);
    void TurnSpinner(float dt);
    void FinishSuccess();
    void ShowVerdict();
    void OnWrongPassword();
    void AskAboutOtherSession();
    void Ask(std::string_view question, FrCloseCallback onAnswer);

    /// Opens the dialog for another attempt, with a new password.
    void ResetInput(std::string_view reason = {});
    void ClearPassword();
    void ReloadFocusedField();

    // These translate the text if it has not been.
    void Say(std::string_view line);
    void SayWrapped(std::string_view text);

    /// The options' last log-in name.
    std::string& RememberedId() const;

    CGameInfo& m_game;
    COptions& m_options;
    WindowRef<FrEdit> m_idEdit, m_passwordEdit, m_viewEdit;
    WindowRef<FrButton> m_loginButton, m_autoIdButton;

    LoginStatus m_state = LoginStatus::Idle;
    std::string m_idText; ///< of the last attempt
    bool m_submitsItself = false;
    int m_wrongPasswordCount = 0;
    float m_successDelay = 0;
    Spinner m_spinner;
};
