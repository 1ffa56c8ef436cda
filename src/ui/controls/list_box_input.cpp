// How the mouse and the arrow keys work a list box.
#include "ui/controls/list_box.h"

#include "app/pointer/mouse_cursor.h"
#include "ui/text_input/edit_buffer.h"

void FrListBox::HoverFirst()
{
    if (!m_items.empty())
        Hover(m_items.front());
}

void FrListBox::HoverLast()
{
    if (!m_items.empty())
        Hover(m_items.back());
}

void FrListBox::OnMouseMove(Vec2 pointer)
{
    // The old hover is dropped first, since its item may have left the view and the loop below
    // resets only the visible ones.
    Hover(nullptr);
    for (const auto& item : GetVisibleItems()) {
        const Rect cell = GetItemRect(*item);
        item->hovered =
            pointer.x >= cell.x && pointer.x < cell.Right() && pointer.y >= cell.y && pointer.y < cell.Bottom();
        // With m_dataItemsOnly, a row without data still gets its hovered flag but is not picked.
        if (item->hovered)
            m_hovered = m_dataItemsOnly && item->data.IsEmpty() ? nullptr : item;
    }
}

FrMouseResult FrListBox::OnRButtonDown(Vec2 pointer)
{
    return m_rightButton ? Press(pointer, FrEvent::RightPressed) : FrMouseResult::Consumed;
}

FrMouseResult FrListBox::OnRButtonUp(Vec2 pointer)
{
    return m_rightButton ? Release(pointer, FrEvent::RightClicked) : FrMouseResult::Consumed;
}

void FrListBox::OnLButtonDblClk(Vec2 pointer)
{
    OnMouseMove(pointer);
    // Raised even with no item under the pointer, so a receiver must allow for a null hovered
    // item.
    RaiseEvent(FrEvent::DoubleClicked);
}

void FrListBox::OnHover(bool inside, Vec2)
{
    if (inside && m_hovered && m_handPointer)
        SetCursorKind(m_rightButton ? kPointerHoverWithTip : kPointerHover);
    // A list that takes keys keeps its hover as their cursor.
    if (!inside && !HasStyle(FrStyle::kFocusable))
        Hover(nullptr);
}

void FrListBox::OnKey(FrEditBuffer& textInput)
{
    if (!textInput.IsActive())
        return;
    textInput.Update();
    switch (textInput.GetArrowKey()) {
    case FrArrowKey::Left: MoveHover(-1); break;
    case FrArrowKey::Right: MoveHover(1); break;
    case FrArrowKey::Up: MoveHover(-m_columns); break;
    case FrArrowKey::Down: MoveHover(m_columns); break;
    case FrArrowKey::None: break;
    }
}

void FrListBox::OnSetFocus(const FrInputState& input)
{
    FrWnd::OnSetFocus(input);
    // Gives the arrow keys a place to start from, unless the list is empty.
    if (!m_hovered)
        HoverFirst();
}

// The selection changes before the event, so the receiver sees the new state. Unlike in Release,
// the event is also raised when no item was hit.
FrMouseResult FrListBox::Press(Vec2 pointer, FrEvent event)
{
    OnMouseMove(pointer);
    if (m_hovered) {
        ToggleSelect(m_hovered);
        PlayClickSound();
    }
    RaiseEvent(event);
    return FrMouseResult::Consumed;
}

FrMouseResult FrListBox::Release(Vec2 pointer, FrEvent event)
{
    OnMouseMove(pointer);
    if (m_hovered)
        RaiseEvent(event);
    return FrMouseResult::Consumed;
}

void FrListBox::Hover(FrListItem* item)
{
    if (m_hovered)
        m_hovered->hovered = false;
    m_hovered = item;
    if (item)
        item->hovered = true;
}

void FrListBox::MoveHover(int items)
{
    if (!m_hovered) {
        HoverFirst();
        return;
    }
    // A move past either end leaves the cursor where it is. Among 10 items in 4 columns, Down from
    // 7 would give 11 and does nothing, while Left from 4 goes to 3, the end of the row above.
    const int index = IndexOf(m_hovered) + items;
    if (index >= 0 && index < GetItemCount())
        Hover(m_items[index]);
}
