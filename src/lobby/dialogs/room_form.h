// What the two dialogs of the form "makeroom" share: a title, a password, a picture that explains the mode, and four
// steppers over a RoomSettingsEditor.
#pragma once

#include "lobby/dialogs/room_settings.h"
#include "ui/form.h"

#include <array>

class CGameInfo;
class FrButton;
class FrViewer;

class FrRoomForm : public FrForm {
    DECLARE_CLASS(FrRoomForm, FrForm);

protected:
    /// What the dialog shows when it opens.
    struct Start {
        std::string captionImage;
        std::string title;
        std::string password;
        bool focusTitle = false;
    };

    FrRoomForm(CGameInfo& game, const RoomSettingsEditor& editor, const Start& start);

    const RoomSettings& GetSettings() const { return m_editor.GetSettings(); }
    std::string GetTypedTitle() const;
    /// Nothing when the form has no such field.
    std::optional<std::string> GetTypedPassword() const;
    /// The title with its quotes escaped. Nothing, after a notice, when it is blank or holds a forbidden word.
    std::optional<std::string> CheckTitle();

    CGameInfo& m_game;

private:
    struct Stepper {
        FrRef<FrEdit> value;
        FrRef<FrButton> previous;
        FrRef<FrButton> next;
    };

    void BindStepper(RoomOption option, const std::string& name);
    void TakeStep(RoomOption option, Step step);
    void ShowStepper(RoomOption option);
    void ShowHelpPicture();
    void ShowNotice(std::string_view text);

    RoomSettingsEditor m_editor;
    FrRef<FrEdit> m_title;
    FrRef<FrEdit> m_password;
    FrRef<FrViewer> m_helpPicture;
    std::array<Stepper, 4> m_steppers; ///< by RoomOption
};
