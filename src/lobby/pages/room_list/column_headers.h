// The row of buttons above a list, by which the user chooses its order.
#pragma once

#include "lobby/pages/room_list/list_order.h"
#include "ui/controls/button.h"
#include "ui/controls/list_rows.h"
#include "ui/window_ref.h"

#include <array>

template <class Entry, class Column>
struct ColumnHeaders {
    static constexpr size_t kCount = static_cast<size_t>(Column::Count);

    /// Keeps the buttons, which are named in the order of the columns, and passes the column of a click to `onClick`.
    void Bind(auto& on, const std::array<std::string_view, kCount>& names, auto onClick)
    {
        for (size_t i = 0; i < kCount; ++i) {
            on.Bind(names[i], buttons[i], [this] { MarkColumn(); });
            on.Click(names[i], [onClick, i] { onClick(static_cast<Column>(i)); });
        }
    }

    /// The current column turns the order round; another keeps the direction.
    void Choose(Column column)
    {
        if (column == order.column)
            order.reversed = !order.reversed;
        order.column = column;
    }

    void Sort(FrListBox& list) const
    {
        MarkColumn();
        list.InsertItems(Comparison());
    }

    /// For a list that this order sorted last, whose entries have changed nothing but their number since.
    void SortAdded(FrListBox& list) const
    {
        MarkColumn();
        list.MergeAddedItems(Comparison());
    }

    void MarkColumn() const
    {
        for (size_t i = 0; i < kCount; ++i)
            if (buttons[i])
                buttons[i]->SetSelected(static_cast<Column>(i) == order.column);
    }

    ListOrder<Column> order;
    std::array<WindowRef<FrButton>, kCount> buttons;

private:
    FrListBox::Comparison Comparison() const
    {
        return [this](const FrListItem& a, const FrListItem& b) {
            return GoesBefore(EntryOf<Entry>(&a), EntryOf<Entry>(&b), order);
        };
    }
};
