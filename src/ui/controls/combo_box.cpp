/*
 * Pairs a one-line edit with a floating list that it creates, places, paints and answers for. The
 * constructor binds the events of the button and the list to handlers by child name, so both must
 * be created under those names. CreateFromDesc comes before calls that touch either child, since
 * it makes both. Mouse picks and arrow keys meet in ShowItem, which remembers the item and writes
 * its text into the edit's line.
 */
#include "ui/controls/combo_box.h"

#include "base/color.h"
#include "base/object_factory.h"
#include "engine/core/draw2d/screen_shapes.h"
#include "ui/controls/button.h"
#include "ui/controls/list_box.h"
#include "ui/controls/scroll_bar.h"
#include "ui/desktop.h"
#include "ui/layout/control_desc.h"
#include "ui/manager.h"
#include "ui/render/renderer.h"

#include <algorithm>

REGISTER_CLASS(FrComboBox);

namespace {

constexpr std::string_view kButtonName = "unfold";
constexpr std::string_view kListName = "list";
constexpr float kListGap = 2.0f;
constexpr Vec2 kHoveredTextShift{-2.0f, -2.0f};

} // namespace

FrComboBox::FrComboBox()
{
    auto on = AddEvents(this);
    on.Click(kButtonName, &FrComboBox::ToggleList);
    on.Draw(kListName, &FrComboBox::DrawList);
    on.Press(kListName, &FrComboBox::Pick);
    on.FocusLost(kListName, &FrComboBox::OnListFocusLost);
}

void FrComboBox::CreateFromDesc(const FrControlDesc& desc, FrManager& manager, FrWnd* parent)
{
    // First, because the lines below use its rectangle, and because it reads a multi-line setting
    // that is then overruled.
    FrEdit::CreateFromDesc(desc, manager, parent);
    SetMultiLine(false);
    m_maxRows = desc.GetInt("maxlistnum", m_maxRows);
    // The top edge decides, once: on a screen 768 high, a box at 384 opens down and one at 385
    // opens up.
    m_opensDownward = m_rect.y <= manager.GetDesktop()->GetScreenRect().height * 0.5f;

    m_button = &FrButton::CreateInside(*this, desc, kButtonName);
    m_button->PlaceInParent(m_rect.width - m_button->GetScreenRect().width);
    CreateList(desc);
}

void FrComboBox::AddString(std::string_view text)
{
    m_list->AddItem(CutToLimit(text));
    LayOutList();
}

void FrComboBox::ClearItems()
{
    // The pointer refers to an item that the list holds, so it goes before the items do.
    m_current = nullptr;
    m_list->Clear();
    LayOutList();
}

void FrComboBox::RemoveAt(size_t index)
{
    if (m_list->GetItem(index) == m_current)
        m_current = nullptr;
    m_list->RemoveItem(index);
    LayOutList();
}

int FrComboBox::FindString(std::string_view text) const
{
    return m_list->IndexOf(m_list->FindByData(text)) + 1;
}

int FrComboBox::GetCurrentIndex() const
{
    return m_list->IndexOf(m_current);
}

void FrComboBox::SetMaxListNum(int rows)
{
    m_maxRows = std::max(m_maxRows, rows);
    LayOutList();
}

void FrComboBox::Enable(bool on)
{
    FrEdit::Enable(on);
    m_button->Enable(on);
}

void FrComboBox::OnKey(FrEditBuffer& textInput)
{
    // An idle buffer still remembers its last key.
    if (!textInput.IsActive())
        return;
    FrEdit::OnKey(textInput);

    const FrArrowKey key = textInput.GetArrowKey();
    const int count = m_list->GetItemCount();
    if (count == 0 || (key != FrArrowKey::Up && key != FrArrowKey::Down))
        return;
    const int current = GetCurrentIndex();
    // Both ways wrap round. Of 5 items, Down from 4 gives 5 % 5 = 0 and Up from 0 gives 4. With
    // nothing current (-1), Down starts at 0 and Up at 4.
    const int next = key == FrArrowKey::Down ? current + 1 : std::max(current, 0) + count - 1;
    ShowItem(*m_list->GetItem(next % count));
    // Keeps the edit buffer in step, or the next letter typed would bring back the text from
    // before.
    textInput.SetText(m_current->data.AsText());
}

// The list reads the combo box's own parameters, so they can also set its cell, columns and scroll bar.
void FrComboBox::CreateList(FrControlDesc desc)
{
    desc.name = desc.caption = kListName;
    desc.params.try_emplace("itemsize", FormatText("%d %d", desc.right - desc.left, GetLook().lineHeight));

    m_list = &AddChild<FrListBox>();
    m_list->SetEventTarget(this);
    m_list->CreateFromDesc(desc, GetManager(), this);
    m_list->SetFloating(true);
    m_list->SetStyle(FrStyle::kFocusable, true);
    m_list->Show(false);
    LayOutList();
}

void FrComboBox::LayOutList()
{
    const FrEditLook& look = GetLook();
    // At least one row, so that an empty list still has a height. Three items with a line height
    // of 16 and a top margin of 4 make 3 * 16 + 2 * 4 = 56.
    const auto rows = static_cast<float>(std::max(std::min(m_list->GetItemCount(), m_maxRows), 1));
    const float height = rows * static_cast<float>(look.lineHeight) + 2.0f * static_cast<float>(look.topMargin);
    const float y = m_opensDownward ? m_rect.Bottom() + kListGap : m_rect.y - kListGap - height;
    m_list->SetRect({m_rect.x, y, m_list->GetScreenRect().width, height});
}

void FrComboBox::ToggleList()
{
    m_list->Show(!m_list->IsVisible());
    // The open list takes the focus, because losing it is what closes the list on a press
    // elsewhere.
    if (m_list->IsVisible())
        m_list->SetFocus(false);
}

void FrComboBox::Pick()
{
    // With no row under the pointer the press only closes the list. The item is shown before the
    // event, so a handler already finds the new text and index.
    if (FrListItem* item = m_list->GetHoveredItem()) {
        ShowItem(*item);
        RaiseEvent(FrEvent::LeftPressed, item);
    }
    m_list->Show(false);
}

void FrComboBox::ShowItem(const FrListItem& item)
{
    m_current = &item;
    SetLineText(1, item.data.AsText());
}

// A press on the button must leave the list open, or the click that follows would open it again.
void FrComboBox::OnListFocusLost(const FrInputState& input)
{
    if (!m_list->IsPointInside(input.pointer) && !m_button->IsPointInside(input.pointer))
        m_list->Show(false);
}

void FrComboBox::DrawList(const FrListItem* row)
{
    // A null row asks for the list's own background and border.
    if (row) {
        DrawRow(*row);
        return;
    }
    VDrawRect(GetRenderer().GetView(), m_list->GetScreenRect(), 0, GetLook().backColour);
    VDrawRectOutline(GetRenderer().GetView(), m_list->GetScreenRect(), 0, GetLook().borderColour);
}

void FrComboBox::DrawRow(const FrListItem& row)
{
    const FrEditLook& look = GetLook();
    FrRenderer& renderer = GetRenderer();
    Vec2 position = row.Position() + Vec2{static_cast<float>(look.leftMargin), static_cast<float>(look.topMargin)};

    if (row.hovered) {
        const int barOffset = look.topMargin / 2;
        const float barWidth = m_list->GetScreenRect().width - GetScrollBar().GetScreenRect().width;
        const Rect bar{row.x, row.y + static_cast<float>(barOffset), barWidth, static_cast<float>(look.lineHeight)};
        // The complement of an opaque colour has no alpha left, so the mask restores it. The text
        // then takes the background colour to stand out.
        VDrawRect(renderer.GetView(), bar, 0, ~look.backColour | kAlphaMask);
        position += kHoveredTextShift;
    }
    renderer.SetColors(row.hovered ? look.backColour : look.textColour, look.shadowColour);
    renderer.SetStyle(row.hovered ? FrTextStyle::Outlined : look.textStyle);
    renderer.DrawText(position, FrAlign::Left, row.data.AsText());
}
