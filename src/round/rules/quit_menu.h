// ESC in a round opens the quit form: a dark layer over the screen with five buttons (the options, the tutorial's next
// step, back to the lobby, quit, cancel). Leaving and quitting ask first, in the words that the kind of round calls for
// (see quit_choices.h). The golf task makes one CQuitMenu when it loads, updates it every frame and deletes it with its
// actors; while the quit form is open, the round's keys are left alone (round/widgets/round_overlays.h).
#pragma once

#include "app/pointer/mouse_cursor.h"
#include "dialogs/options/option_panel.h"
#include "round/rules/quit_choices.h"
#include "task/app_services.h"
#include "ui/events/event_handler.h"
#include "ui/form.h"
#include "ui/window_ref.h"

#include <array>
#include <optional>

class CGameInfo;
class FrButton;
class FrOptionDlg;
class RoundDocument;

class FrQuitForm : public FrForm {
    DECLARE_CLASS(FrQuitForm, FrForm);

public:
    /// About `round`, if there is one.
    FrQuitForm(const RoundDocument* round, CGameInfo& game);

    void Update(float dt) override;
    void Draw() override;

    void EnableOptionButton(bool enabled);
    /// "option" or "next", whichever the round shows: where the pointer starts.
    std::string_view StartButton() const;

private:
    void OnOptionClicked();
    void OnNextClicked();
    void OnToLobbyClicked();
    void OnExitClicked();
    bool OnLeaveConfirmed(FrResult result);
    bool OnExitConfirmed(FrResult result);
    /// Opens one of the questions; the quit form stays open until it is answered yes.
    void Ask(const QuitQuestion& question, bool (FrQuitForm::*answer)(FrResult));

    enum Button { kOption, kNext, kToLobby, kExit, kButtons };
    std::array<WindowRef<FrButton>, kButtons> m_buttons;
    const RoundDocument* m_round;
    CGameInfo& m_game;
    int m_described = -1; ///< The button whose description the caption shows.
    float m_shadeSeconds = 0;
};

/// Owns the quit form and is the parent of its questions.
class CQuitMenu : public FrEventHandler {
public:
    /// The menu of `round`, if there is one; ESC comes from the services' keys, and the pointer is theirs.
    CQuitMenu(RoundDocument* round, CGameInfo& game, const AppServices& services);
    ~CQuitMenu() override;

    /// Opens the quit form on ESC, unless the swing, the score board or another form has the key.
    void Update();
    /// The quit form is open; false without a round.
    bool IsOpen() const;
    /// Also what the main form's options button, the HUD and the macro key call, the last on the macro tab. Nothing
    /// while the options dialog is open.
    void OpenOptions(std::optional<OptionTab> tab = std::nullopt);
    /// The dialog opened from the round, or null.
    FrOptionDlg* GetOptionsDialog() const { return m_options; }
    /// Closes the quit form with this result; nothing when it is closed.
    void CloseQuitForm(FrResult result);

private:
    void OpenQuitForm();
    void OnQuitFormClosed();
    void OnOptionsClosed();

    RoundDocument* m_round;
    CGameInfo& m_game;
    AppServices m_services;
    WindowRef<FrQuitForm> m_quitForm;
    WindowRef<FrOptionDlg> m_options;
    PointerMode m_cursorMode = PointerMode::Round; ///< Given back when the form closes.
};

/// What the round, if there is one, and the game state say about the player who wants to go.
QuitFacts GatherQuitFacts(const RoundDocument* round);
