// A picture that explains upgrades or quests, in a dialog that takes the picture's size and stands in the middle of
// the screen. A click on the picture closes it.
#pragma once

#include "ui/controls/area.h"
#include "ui/controls/viewer.h"
#include "ui/form.h"
#include "ui/window_ref.h"

enum class HelpPicture : uint32_t { CharacterUpgrade = 0, ClubUpgrade = 1, Quest = 2 };

class FrHelpDlg : public FrForm {
    DECLARE_CLASS(FrHelpDlg, FrForm);

public:
    FrHelpDlg();

    /// Before opening; the character's upgrades unless set.
    void SetPicture(HelpPicture picture) { m_picture = picture; }

protected:
    void OnOpen() override;

private:
    WindowRef<FrViewer> m_view;
    WindowRef<FrArea> m_title;
    HelpPicture m_picture = HelpPicture::CharacterUpgrade;
};

/// The dialog's rectangle for a picture of that size on a screen of that size: as wide as the picture needs, at
/// least as wide as it was, and as high as the picture, in the middle of the screen. `cancelX` is moved with the
/// right edge.
struct HelpPlacement {
    Rect dialog;
    float cancelX = 0;
};
HelpPlacement PlaceHelpDialog(const Rect& dialog, float cancelX, Vec2 picture, Vec2 screen);
