// The two small boxes that show a connection being made, and move the user on when it stands: to a game server, and to
// the ranking server.
#pragma once

#include "lobby/dialogs/connection_progress.h"
#include "lobby/login_states.h"
#include "ui/form.h"
#include "ui/window_ref.h"

class CGameInfo;
class FrButton;

/// A turning message, and a cancel button that works only once the wait has become long.
class FrConnectionBox : public FrForm {
    DECLARE_CLASS(FrConnectionBox, FrForm);

public:
    FrConnectionBox();

    void Update(float dt) override;

protected:
    bool MayCancel() const { return m_mayCancel; }
    void AllowCancel();
    /// The format takes the spinner's character.
    void ShowProgress(const char* format, float dt);
    /// Counts the time for which a success is shown; true once that is over.
    bool HasShownSuccess(float dt);

private:
    WindowRef<FrButton> m_cancelButton;
    bool m_mayCancel = false;
    float m_elapsed = 0;
    float m_successDelay = kSuccessSeconds;
    Spinner m_spinner;
};

class FrLoginGsDlg : public FrConnectionBox {
    DECLARE_CLASS(FrLoginGsDlg, FrConnectionBox);

public:
    /// Forgets all that a game server sends again after a log-in.
    explicit FrLoginGsDlg(CGameInfo& game);

    /// The next update acts on it.
    void SetState(GameLoginStatus state) { m_state = state; }

    void Update(float dt) override;

private:
    GameLoginStatus m_state = GameLoginStatus::Idle;
};

/// Opened when the ranking link has been started.
class FrLoginRsDlg : public FrConnectionBox {
    DECLARE_CLASS(FrLoginRsDlg, FrConnectionBox);

public:
    explicit FrLoginRsDlg(CGameInfo& game) : m_game(game) {}

    void Update(float dt) override;

private:
    enum class State { Connecting, ShowingSuccess, Finished };

    const CGameInfo& m_game;
    State m_state = State::Connecting;
};
