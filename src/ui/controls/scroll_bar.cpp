/*
 * Keeps a scroll position in rows and draws a thumb that stands for it. The item count, the items
 * per row and the page give the last page, which bounds the position; the thumb's length and
 * offset are worked out from these when they are next needed, with a stale flag to mark them out
 * of date. Clicks, the wheel and the scroll calls go through MoveTo, which snaps to a row and lays
 * the thumb out at once. A drag runs the other way, from thumb offset to position, and is snapped
 * when the button is released.
 */
#include "ui/controls/scroll_bar.h"

#include "base/object_factory.h"
#include "engine/core/draw2d/screen_shapes.h"
#include "ui/controls/control_metrics.h"
#include "ui/manager.h"
#include "ui/render/renderer.h"

#include <algorithm>
#include <cmath>

REGISTER_CLASS(FrScrollBar);

namespace {

constexpr uint32_t kTrackColour = 0xA0246AEC;
constexpr float kTrackWidth = 3.0f;
constexpr float kTrackLeftOfCentre = 1.0f;
constexpr int kWheelPerRow = 119; // just under one notch

} // namespace

void FrScrollBar::Create(FrManager& manager, FrWnd& owner, std::string_view imagePack, int page, int itemsPerRow,
                         Side side)
{
    m_topCap = manager.GetImage(imagePack, "vb1");
    m_body = manager.GetImage(imagePack, "vb2");
    m_bottomCap = manager.GetImage(imagePack, "vb3");
    // The caps must be fetched and the parent given before SetRange, which takes the bar's width
    // from the top cap and its place from the parent.
    FrWnd::Create("scrollbar", "scrollbar", manager, FrStyle::kVisible, {}, &owner);
    SetRange(page, itemsPerRow, side);
}

void FrScrollBar::SetRange(int page, int itemsPerRow, Side side)
{
    m_page = std::max(page, 0);
    m_itemsPerRow = itemsPerRow;
    m_side = side;

    const Rect& owner = GetParent()->GetScreenRect();
    const float width = ImageSize(m_topCap).x;
    m_rect = {side == Side::Left ? owner.x : owner.x + owner.width - width, owner.y, width, owner.height};
    // Laying out leaves the offset alone when every row fits, so an old one has to be cleared
    // here.
    m_thumbOffset = 0.0f;
    // A page that has grown may hold every row, and then no bar is left to bring the first ones back.
    MoveTo(std::min(m_position, GetLastPage()), m_followEnd);
}

// A list of many rows adds them one by one before it is drawn: the thumb is laid out once, when it is next needed.
void FrScrollBar::AddCount()
{
    ++m_itemCount;
    // The count is raised first, so that the last page already takes in the new item.
    if (m_followEnd)
        m_position = GetLastPage();
    SnapToRow();
    m_thumbStale = true;
}

void FrScrollBar::RemoveCount()
{
    if (m_itemCount > 0) {
        --m_itemCount;
        // With 4 to a row, going from 9 items to 8 empties the third row, and the position moves
        // up by one; from 8 to 7 no row goes.
        const bool rowVanished = m_itemsPerRow > 0 && m_itemCount % m_itemsPerRow == 0;
        if (rowVanished)
            m_position = std::max(m_position - 1.0f, 0.0f);
    }
    SnapToRow();
    m_thumbStale = true;
}

void FrScrollBar::Clear()
{
    m_itemCount = 0;
    MoveTo(0.0f, m_followEnd);
}

int FrScrollBar::GetRowCount() const
{
    // Rounds up, so a part-filled row counts: 9 items at 4 to a row make 3 rows.
    return m_itemsPerRow > 0 ? (m_itemCount + m_itemsPerRow - 1) / m_itemsPerRow : 0;
}

void FrScrollBar::SetPos(int row)
{
    // The position changes without marking the thumb stale, so any pending layout must run first
    // or it would later move the thumb to the new row.
    LayOutThumb(); // where the last count put it
    m_position = std::clamp(static_cast<float>(row), 0.0f, GetLastPage());
}

void FrScrollBar::Reset()
{
    MoveTo(0.0f, false);
}

void FrScrollBar::ScrollToEnd()
{
    MoveTo(GetLastPage(), true);
}

void FrScrollBar::ScrollUp(int rows)
{
    MoveTo(std::max(m_position - ResolveStep(rows), 0.0f), false);
}

void FrScrollBar::ScrollDown(int rows)
{
    const float position = m_position + ResolveStep(rows);
    // Short of the end the follow setting is kept; reaching the end goes through ScrollToEnd,
    // which turns it on.
    if (position < GetLastPage())
        MoveTo(position, m_followEnd);
    else
        ScrollToEnd();
}

void FrScrollBar::UpdateThumb()
{
    SnapToRow();
    // A changed position does not set the flag by itself, so it is set here to force the layout.
    m_thumbStale = true;
    LayOutThumb();
}

void FrScrollBar::SnapToRow()
{
    if (GetLastPage() == 0.0f)
        return;
    const float row = std::floor(m_position);
    // Exactly half goes down: 2.5 becomes 2, and 2.6 becomes 3.
    m_position = m_position - row > 0.5f ? row + 1.0f : row;
}

void FrScrollBar::LayOutThumb()
{
    if (!m_thumbStale)
        return;
    m_thumbStale = false;
    if (const int rows = GetRowCount(); rows > 0) {
        const float room = m_rect.height - GetCapsHeight();
        // The body's share of the room is the page's share of the rows: 5 of 20 rows in a room of
        // 100 give 25.
        m_bodyLength = std::trunc(room * static_cast<float>(m_page) / static_cast<float>(rows));
    }
    const float lastPage = GetLastPage();
    if (lastPage == 0.0f)
        return;
    const float travel = m_rect.height - GetThumbLength();
    // With a height of 120 and caps of 20 in all, that thumb is 45 long and travels 75; position 5
    // of a last page of 15 puts it at 25.
    m_thumbOffset = std::trunc(travel * std::min(m_position, lastPage) / lastPage + 0.5f);
}

void FrScrollBar::Draw()
{
    LayOutThumb();
    if (CanScroll()) {
        const float trackX = m_rect.x + std::trunc(m_rect.width / 2.0f - kTrackLeftOfCentre);
        VDrawRect(GetRenderer().GetView(), {trackX, m_rect.y, kTrackWidth, m_rect.height}, 0, kTrackColour);
        DrawThumb(m_rect.y + m_thumbOffset, m_bodyLength);
    } else if (m_alwaysShow && m_page != 0) {
        DrawThumb(m_rect.y, m_rect.height - GetCapsHeight());
    }
}

void FrScrollBar::OnMouseMove(Vec2 pointer)
{
    if (!HasCapture())
        return;
    LayOutThumb();

    // Past either end the anchor stays behind, so the thumb waits until the pointer has come back to it.
    const float travel = std::max(m_rect.height - GetThumbLength(), 0.0f);
    const float wanted = m_thumbOffset + pointer.y - m_dragAnchor;
    m_thumbOffset = std::clamp(wanted, 0.0f, travel);
    if (m_thumbOffset == wanted)
        m_dragAnchor = pointer.y;

    // The layout's sum turned round: offset 25 of 75, with a last page of 15, gives 5. The
    // fraction is kept during the drag, and a travel under one pixel gives the top instead of a
    // division by zero.
    m_position = travel >= 1.0f ? GetLastPage() * m_thumbOffset / std::trunc(travel) : 0.0f;
    m_followEnd = m_position >= GetLastPage();
}

FrMouseResult FrScrollBar::OnLButtonDown(Vec2 pointer)
{
    if (GetRowCount() <= m_page)
        return FrMouseResult::PassedOn;

    LayOutThumb();
    const float thumbTop = m_rect.y + m_thumbOffset;
    if (pointer.y < thumbTop)
        ScrollUp(kHalfPage);
    else if (pointer.y > thumbTop + GetThumbLength())
        ScrollDown(kHalfPage);
    else if (SetCapture())
        m_dragAnchor = pointer.y;
    else
        return FrMouseResult::PassedOn;
    return FrMouseResult::Consumed;
}

FrMouseResult FrScrollBar::OnLButtonUp(Vec2)
{
    // Settles the fractional position a drag may have left on a whole row.
    UpdateThumb();
    return ReleaseCapture() ? FrMouseResult::Consumed : FrMouseResult::PassedOn;
}

void FrScrollBar::OnMouseWheel(const FrInputState& input)
{
    if (input.wheelTarget != this)
        return;
    const int delta = static_cast<int>(input.wheel);
    if (delta > 0)
        ScrollUp(delta / kWheelPerRow);
    else
        ScrollDown(-delta / kWheelPerRow);
}

float FrScrollBar::GetLastPage() const
{
    // The top row when scrolled right down: 20 rows with a page of 5 give 15, and 0 means that
    // everything fits.
    return static_cast<float>(std::max(GetRowCount() - m_page, 0));
}

float FrScrollBar::GetCapsHeight() const
{
    return ImageSize(m_topCap).y + ImageSize(m_bottomCap).y;
}

void FrScrollBar::MoveTo(float position, bool followEnd)
{
    m_position = position;
    m_followEnd = followEnd;
    UpdateThumb();
}

void FrScrollBar::DrawThumb(float top, float bodyLength) const
{
    const auto drawPiece = [&](const VDib* image, float height) {
        GetRenderer().DrawImage(image, {m_rect.x, top, m_rect.width, height});
        top += height;
    };
    drawPiece(m_topCap, ImageSize(m_topCap).y);
    drawPiece(m_body, bodyLength);
    drawPiece(m_bottomCap, ImageSize(m_bottomCap).y);
}
