// The announcement pages beside the channels and in the notice pop-up: a picture at a time from the page list, the
// pages' numbers, "prev" and "next", and the shop icons on a picture. A dialog keeps one and binds its controls.
#pragma once

#include "lobby/dialogs/picture_pages.h"
#include "ui/controls/button.h"
#include "ui/controls/list_box.h"
#include "ui/controls/viewer.h"
#include "ui/window_ref.h"

#include <span>

class FrForm;
class VDib;

/// Grows a viewer, and the form around it, to its picture of at most 600 x 400. Answers the growth.
Vec2 GrowViewerToPicture(FrViewer& viewer, FrForm& form);

class PictureBook {
public:
    /// Binds "view", "num", "prev" and "next"; a click on the picture is the dialog's to bind.
    template <class Table>
    void Bind(Table& on)
    {
        on.Bind("view", m_viewer, [](FrViewer& viewer) { SetUpViewer(viewer); });
        on.Draw("view", [this] { DrawSpots(); });
        on.Bind("num", m_numberList, [](FrListBox& list) { SetUpNumbers(list); });
        on.Click("num", [this](const FrListBox& list) { ShowClickedNumber(list); });
        on.Draw("num", [this](const FrListItem& cell) { DrawPageNumber(cell); });
        on.Bind("prev", m_prevButton, [](FrButton& button) { SetUpTurn(button); });
        on.Click("prev", [this] { Prev(); });
        on.Bind("next", m_nextButton, [](FrButton& button) { SetUpTurn(button); });
        on.Click("next", [this] { Next(); });
    }

    /// A file that holds no page hides "prev" and "next"; one that cannot be read changes nothing. The first page
    /// shown is left to chance.
    void Load(std::string_view fileName);
    void Prev();
    void Next();
    /// Whether the page's picture shows; without it the viewer hides.
    bool ShowPage(size_t page);
    bool ShowCurrentPage() { return ShowPage(m_currentPage); }
    size_t GetPageCount() const { return m_pages.size(); }
    size_t GetCurrentPage() const { return m_currentPage; }

    FrViewer* GetViewer() const { return m_viewer; }
    Vec2 GrowToPicture(FrForm& form) { return m_viewer ? GrowViewerToPicture(*m_viewer, form) : Vec2{}; }
    void LookUpShopIcon();
    bool HasShopIcon() const { return m_shopIcon != nullptr; }
    /// The shop icon under the pointer, or null.
    const PageSpot* FindPointedSpot() const;

private:
    static void SetUpViewer(FrViewer& viewer);
    static void SetUpNumbers(FrListBox& list);
    static void SetUpTurn(FrButton& button);
    void LayOutPageNumbers();
    void ShowClickedNumber(const FrListBox& list);
    void DrawPageNumber(const FrListItem& cell) const;
    std::span<const PageSpot> GetSpots() const;
    Rect GetIconRect(const PageSpot& spot) const;
    void DrawSpots() const;

    std::vector<ChannelPage> m_pages;
    size_t m_currentPage = 0;
    WindowRef<FrViewer> m_viewer;
    WindowRef<FrButton> m_prevButton, m_nextButton;
    WindowRef<FrListBox> m_numberList;
    const VDib* m_shopIcon = nullptr;
};
