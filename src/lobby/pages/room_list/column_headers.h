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

    /// The lobby's channel tells how some columns order.
    void Sort(FrListBox& list, const LobbyState& lobby) const
    {
        MarkColumn();
        if constexpr (kHasKeys)
            for (const auto& row : list.GetItems())
                SetKey(*row, lobby);
        list.InsertItems(Comparison(lobby));
    }

    /// For a list that this order sorted last, whose entries have changed nothing but their number since.
    void SortAdded(FrListBox& list, const LobbyState& lobby) const
    {
        MarkColumn();
        list.MergeAddedItems(Comparison(lobby));
    }

    /// Gives a row the key by which the list orders it first, where the entries have one: turned round with the order.
    /// The order's rows take it when they are sorted whole; a row added since needs it before SortAdded.
    void SetKey(FrListItem& row, const LobbyState& lobby) const
    {
        if constexpr (kHasKeys)
            if (const Entry* entry = EntryOf<Entry>(&row)) {
                const uint64_t key = OrderKey(lobby, *entry, order.column);
                row.orderKey = order.reversed ? ~key : key;
            }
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
    static constexpr bool kHasKeys = requires(const LobbyState& lobby, const Entry& entry)
    {
        OrderKey(lobby, entry, Column{});
    };

    /// The list compares the rows' keys itself, and asks this between equal ones.
    FrListBox::Comparison Comparison(const LobbyState& lobby) const
    {
        return [this, &lobby](const FrListItem& a, const FrListItem& b) {
            return GoesBefore(lobby, EntryOf<Entry>(&a), EntryOf<Entry>(&b), order);
        };
    }
};
