/*
 * Shows pictures in forms that take their size from the picture at the opening, and moves the
 * cancel button along with the right edge. The notice dialog leaves pages and hit tests to its
 * PictureBook and turns a click on a shop icon into kShopItemChosen. What is shown must be set
 * beforehand, because OnOpen is where the first picture is loaded.
 */
#include "lobby/dialogs/notice_dialogs.h"

#include "base/format.h"
#include "base/object_factory.h"
#include "ui/controls/button.h"
#include "ui/controls/viewer.h"

REGISTER_CLASS(FrNoticeDlg);
REGISTER_CLASS(FrEventPrizeDlg);

void MoveCancelRight(FrButton* cancel, float growth)
{
    if (cancel)
        cancel->SetPosition(cancel->GetPosition() + Vec2{growth, 0});
}

FrNoticeDlg::FrNoticeDlg()
{
    auto on = AddEvents(this);
    on.Bind("cancel", m_cancel);
    m_book.Bind(on);
    on.Click("view", &FrNoticeDlg::ClickPicture);
}

void FrNoticeDlg::OnOpen()
{
    if (m_book.GetViewer()) {
        if (!m_book.ShowCurrentPage()) {
            FrForm::OnOpen();
            Close(/*animate=*/false);
            return;
        }
        // Only the page shown at the opening sizes the form; pages turned to later keep that size.
        MoveCancelRight(m_cancel, m_book.GrowToPicture(*this).x);
        m_book.LookUpShopIcon();
    }
    FrForm::OnOpen();
}

void FrNoticeDlg::Update(float dt)
{
    FrForm::Update(dt);
    // The book hides the viewer for a page without a picture.
    if (const FrViewer* viewer = m_book.GetViewer(); viewer && !viewer->IsVisible() && !IsClosing())
        Close(/*animate=*/false);
}

void FrNoticeDlg::ClickPicture()
{
    const PageSpot* spot = m_book.FindPointedSpot();
    if (!spot)
        return void(Close(FrResult::None));
    // Stored before Close, so that GetChosenItem is ready when the result is handled.
    m_chosenItem = spot->itemId;
    Close(kShopItemChosen);
}

FrEventPrizeDlg::FrEventPrizeDlg()
{
    auto on = AddEvents(this);
    on.Bind("cancel", m_cancel);
    on.Bind("view", m_viewer, [](FrViewer& viewer) { viewer.SetHandPointer(true); });
    on.Click("view", [this] { Close(/*animate=*/true); });
}

void FrEventPrizeDlg::OnOpen()
{
    if (m_viewer) {
        m_viewer->SetImage(FormatText("event%02d.jpg", m_eventNumber));
        MoveCancelRight(m_cancel, GrowViewerToPicture(*m_viewer, *this).x);
        // An event has a single picture, so there is nothing to turn to.
        for (const char* turn : {"prev", "next"})
            if (FrWnd* button = FindChild(turn))
                button->Show(false);
    }
    FrForm::OnOpen();
}
