// What the owner-drawn rows of every screen's lists do alike.
#pragma once

#include "ui/controls/list_box.h"

/// The record that a row stands for. Null without a row, and for a filler.
template <class Entry>
const Entry* EntryOf(const FrListItem* row)
{
    return row ? row->data.AsPointer<const Entry>() : nullptr;
}

/// For FrManager::DrawText: the text is not shortened.
constexpr float kAnyWidth = -1;

/// The ground of the chosen row.
void DrawSelectionBar(const FrListBox& list, const Rect& rect);
/// On whole pixels. Nothing for null.
void DrawCentredImage(const FrListBox& list, const VDib* image, Vec2 centre);
/// Readies the renderer for a row's text, which stands out in outlined white when `highlighted`.
void SetRowPen(const FrWnd& list, bool highlighted, uint32_t colour);
