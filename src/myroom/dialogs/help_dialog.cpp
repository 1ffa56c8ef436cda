/*
 * Sizes a dialog to the help picture it shows. OnOpen loads the picture and its title, measures
 * the picture, has PlaceHelpDialog compute the new rectangle and applies it before the form's own
 * opening runs. SetPicture therefore has to come before opening.
 */
#include "myroom/dialogs/help_dialog.h"

#include "app/app_state.h"
#include "base/object_factory.h"
#include "engine/core/render/render_view.h"
#include "ui/controls/scroll_bar.h"

#include <cmath>

REGISTER_CLASS(FrHelpDlg);

namespace {

struct PictureNames {
    const char* file;
    const char* title;
};

PictureNames NamesOf(HelpPicture picture)
{
    switch (picture) {
    case HelpPicture::CharacterUpgrade: return {"cha_up_help.jpg", "cha_up_help"};
    case HelpPicture::Quest: return {"quest_help.jpg", "quest_help"};
    // Covers ClubUpgrade and every value without a case of its own.
    default: return {"club_up_help.jpg", "club_up"};
    }
}

/// Room around the picture: beside it for the frame, below it for the title and the buttons.
constexpr float kViewMargin = 5;
constexpr float kSideMargin = 30;
constexpr float kTitleAndButtons = 80;

} // namespace

FrHelpDlg::FrHelpDlg()
{
    auto on = AddEvents(this);
    on.Bind("title", m_title);
    on.Bind("view", m_view, [](FrViewer& view) {
        if (FrScrollBar* bar = view.GetScrollBar())
            bar->Show(false);
        view.SetHandPointer(true);
    });
    on.Click("view", [this] { Close(true); });
}

// A dialog 300 wide with cancelX 250, a picture of 400 by 200 and a screen of 800 by 600 give
// width 430, cancelX 380, x 185, height 280 and y 160.
HelpPlacement PlaceHelpDialog(const Rect& dialog, float cancelX, Vec2 picture, Vec2 screen)
{
    HelpPlacement placed{dialog, cancelX};
    // A picture that fits leaves width, x and cancelX as they were; height and y follow the
    // picture either way.
    if (picture.x + kSideMargin > dialog.width) {
        placed.dialog.width = picture.x + kSideMargin;
        placed.cancelX = placed.dialog.width - (dialog.width - cancelX);
        placed.dialog.x = std::floor((screen.x - placed.dialog.width) * 0.5f);
    }
    placed.dialog.height = picture.y + kTitleAndButtons;
    placed.dialog.y = std::floor((screen.y - placed.dialog.height) * 0.5f);
    return placed;
}

void FrHelpDlg::OnOpen()
{
    if (FrViewer* view = m_view) {
        const PictureNames names = NamesOf(m_picture);
        view->SetImage(names.file);
        if (m_title)
            m_title->SetImage(names.title);
        // The size is that of the image set above, so this cannot move before SetImage.
        const Vec2 picture = view->GetImageSize();
        Rect viewRect = view->GetRect();
        viewRect.width = picture.x + kViewMargin;
        view->SetRectRelative(viewRect);

        Vec2 screen{};
        if (const VRenderView* main = GetAppState().mainView)
            screen = {main->Width(), main->Height()};
        FrWnd* cancel = FindChild("cancel");
        // Taken in screen coordinates because the result is centred on the screen.
        const Rect before = GetScreenRect();
        const float cancelX = cancel ? cancel->GetRect().x : 0;
        const HelpPlacement placed = PlaceHelpDialog(before, cancelX, picture, screen);
        if (cancel) {
            Rect cancelRect = cancel->GetRect();
            cancelRect.x = placed.cancelX;
            cancel->SetRectRelative(cancelRect);
        }
        SetFormRect(placed.dialog);
    }
    FrForm::OnOpen();
}
