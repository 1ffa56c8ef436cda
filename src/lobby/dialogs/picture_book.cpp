/*
 * Keeps a list of parsed pages and one current page, and makes the viewer and the turn buttons
 * follow it. Load fills the list and picks a page without showing it; after that each turn or
 * clicked number goes through ShowPage. The shop icon has to be looked up before spots can be
 * drawn or hit, and drawing and hit test share the same rectangle.
 */
#include "lobby/dialogs/picture_book.h"

#include "base/random.h"
#include "engine/core/resources/resource_manager.h"
#include "lobby/dialogs/choice_cells.h"
#include "ui/controls/button.h"
#include "ui/controls/control_metrics.h"
#include "ui/controls/list_box.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/viewer.h"
#include "ui/form.h"
#include "ui/manager.h"
#include "ui/render/renderer.h"
#include "ui/ui.h"

#include <cmath>

namespace {

constexpr Vec2 kLargestPicture{600, 400};
constexpr float kPageNumberWidth = 15;
constexpr float kPrevButtonGap = 20;

/// The whole pixels that a viewer of that extent lacks for a picture.
float Shortfall(float picture, float largest, float viewer)
{
    // A smaller picture gives a negative result and shrinks the viewer. With a limit of 600 and a
    // viewer of 500, a picture of 800 gives 100 and one of 450 gives -50. No picture gives 0 and
    // leaves the size alone.
    return picture > 0 ? std::trunc(std::min(picture, largest) - viewer) : 0;
}

} // namespace

void PictureBook::SetUpViewer(FrViewer& viewer)
{
    viewer.SetHandPointer(true);
}

void PictureBook::SetUpNumbers(FrListBox& list)
{
    list.SetDataItemsOnly(true);
}

void PictureBook::SetUpTurn(FrButton& button)
{
    AcceptEveryClick(button);
}

void PictureBook::Load(std::string_view fileName)
{
    const std::optional<Bytes> file = Resources().ReadFile(fileName);
    if (!file)
        return;
    m_pages = ParsePicturePages(AsText(*file));
    if (m_pages.empty()) {
        m_prevButton.Show(false);
        m_nextButton.Show(false);
        return;
    }
    m_currentPage = static_cast<size_t>(Random()) % m_pages.size();
    LayOutPageNumbers();
}

// The numbers stand at the right end of their list, and "prev" moves out of their way.
void PictureBook::LayOutPageNumbers()
{
    if (m_prevButton) {
        // Four pages move the button 4 * 15 + 20 = 80 to the left. The shift counts from the
        // button's present place, so a further call would move it again.
        const float shift = static_cast<float>(m_pages.size()) * kPageNumberWidth + kPrevButtonGap;
        m_prevButton->SetPosition(m_prevButton->GetPosition() - Vec2{shift, 0});
    }
    if (!m_numberList)
        return;
    m_numberList->Clear();
    // Blank cells come first, so that the list holds kMaxPicturePages cells: four pages follow six
    // blanks. Clicks and drawing skip cells without data.
    for (size_t blank = m_pages.size(); blank < kMaxPicturePages; ++blank)
        m_numberList->AddItem({});
    for (size_t page = 0; page < m_pages.size(); ++page)
        m_numberList->AddItem(page);
}

void PictureBook::Prev()
{
    if (m_currentPage > 0)
        ShowPage(m_currentPage - 1);
}

void PictureBook::Next()
{
    // Adding on the left keeps an empty list from wrapping below zero.
    if (m_currentPage + 1 < m_pages.size())
        ShowPage(m_currentPage + 1);
}

bool PictureBook::ShowPage(size_t page)
{
    // Set even when the picture then fails, so the buttons still lead on from a page without one.
    m_currentPage = page;
    m_prevButton.Enable(page > 0);
    m_nextButton.Enable(page + 1 < m_pages.size());
    if (!m_viewer)
        return false;

    const bool named = page < m_pages.size() && !m_pages[page].imageName.empty();
    m_viewer->Show(named && m_viewer->SetImage(m_pages[page].imageName));
    if (!m_viewer->IsVisible())
        return false;
    m_viewer->SetFocus();
    m_viewer->SetWheelTarget();
    return true;
}

void PictureBook::ShowClickedNumber(const FrListBox& list)
{
    if (const FrListItem* cell = list.GetHoveredItem(); cell && !cell->data.IsEmpty())
        ShowPage(cell->data.AsUint());
}

Vec2 GrowViewerToPicture(FrViewer& viewer, FrForm& form)
{
    const Rect view = viewer.GetScreenRect();
    const FrScrollBar* bar = viewer.GetScrollBar();
    const Vec2 picture = viewer.GetImageSize();
    // The scroll bar takes its width from the picture's room: a viewer of 420 with a bar of 20
    // offers 400.
    const Vec2 growth{Shortfall(picture.x, kLargestPicture.x, view.width - (bar ? bar->GetScreenRect().width : 0)),
                      Shortfall(picture.y, kLargestPicture.y, view.height)};

    viewer.SetRect({view.x, view.y, view.width + growth.x, view.height + growth.y});
    const Rect around = form.GetScreenRect();
    // Half the growth goes to each side, so the form stays centred; of 101 pixels, 50 go left and
    // 51 right.
    form.SetFormRect({around.x - std::floor(growth.x / 2), around.y - std::floor(growth.y / 2), around.width + growth.x,
                      around.height + growth.y});
    return growth;
}

void PictureBook::LookUpShopIcon()
{
    if (const FrManager* manager = GetUIManager())
        m_shopIcon = manager->GetImage("NEW_ICON", "goto_shop");
}

void PictureBook::DrawPageNumber(const FrListItem& cell) const
{
    if (cell.data.IsEmpty() || !m_numberList)
        return;
    const size_t page = cell.data.AsUint();
    const bool current = page == m_currentPage;
    FrRenderer& renderer = m_numberList->GetRenderer();
    renderer.SetColors(current ? kRemarkColour : kBlack, kWhite);
    renderer.SetStyle(current ? FrTextStyle::Embossed : FrTextStyle::Plain);
    renderer.DrawText(cell.Position(), FrAlign::Left, std::to_string(page + 1));
}

std::span<const PageSpot> PictureBook::GetSpots() const
{
    // Without the icon its size is unknown too, so nothing is drawn and nothing can be hit.
    if (!m_shopIcon || !m_viewer || m_currentPage >= m_pages.size())
        return {};
    return m_pages[m_currentPage].spots;
}

Rect PictureBook::GetIconRect(const PageSpot& spot) const
{
    const Vec2 size = ImageSize(m_shopIcon);
    return Rect{spot.position.x, spot.position.y, size.x, size.y}.Moved(m_viewer->GetPosition());
}

void PictureBook::DrawSpots() const
{
    for (const PageSpot& spot : GetSpots())
        m_viewer->GetRenderer().DrawImage(m_shopIcon, GetIconRect(spot));
}

// The answer points into m_pages and holds until the next Load that replaces them.
const PageSpot* PictureBook::FindPointedSpot() const
{
    if (!m_viewer)
        return nullptr;
    const Vec2 pointer = m_viewer->GetManager().GetPointer();
    for (const PageSpot& spot : GetSpots()) {
        const Rect icon = GetIconRect(spot);
        if (pointer.x > icon.x && pointer.x < icon.Right() && pointer.y > icon.y && pointer.y < icon.Bottom())
            return &spot;
    }
    return nullptr;
}
