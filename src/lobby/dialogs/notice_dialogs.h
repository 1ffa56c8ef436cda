// Two picture dialogs of the lobby. The notice pop-up pages through the announcements, whose shop icons lead to an
// item in the shop; the event prize shows one event's picture until it is clicked.
#pragma once

#include "lobby/dialogs/picture_book.h"
#include "ui/form.h"

class FrButton;

/// The notice pop-up's answer when a shop icon was clicked: GetChosenItem tells which item.
inline constexpr FrResult kShopItemChosen = FrResult::Ok;

class FrNoticeDlg : public FrForm {
    DECLARE_CLASS(FrNoticeDlg, FrForm);

public:
    FrNoticeDlg();

    /// Call it before opening.
    void LoadPages(std::string_view fileName) { m_book.Load(fileName); }
    void ShowPrevPage() { m_book.Prev(); }
    void ShowNextPage() { m_book.Next(); }
    size_t GetCurrentPage() const { return m_book.GetCurrentPage(); }
    ItemTypeId GetChosenItem() const { return m_chosenItem; }

    /// A page turned to whose picture cannot be shown closes the dialog, as it would at the opening.
    void Update(float dt) override;

protected:
    /// With no page, or a picture that cannot be shown, the dialog closes itself.
    void OnOpen() override;

private:
    void ClickPicture();

    WindowRef<FrButton> m_cancel;
    PictureBook m_book;
    ItemTypeId m_chosenItem = 0;
};

class FrEventPrizeDlg : public FrForm {
    DECLARE_CLASS(FrEventPrizeDlg, FrForm);

public:
    FrEventPrizeDlg();

    /// Call it before opening: the picture is "event%02d.jpg" of it.
    void SetEventNumber(uint8_t number) { m_eventNumber = number; }

protected:
    /// Opens also without its picture.
    void OnOpen() override;

private:
    WindowRef<FrButton> m_cancel;
    WindowRef<FrViewer> m_viewer;
    uint8_t m_eventNumber = 0;
};

/// Moves the cancel button with the right edge of a grown picture dialog.
void MoveCancelRight(FrButton* cancel, float growth);
