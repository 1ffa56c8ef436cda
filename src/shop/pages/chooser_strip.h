// The strip of characters or caddies at the top of a page: six cells at a time between two scroll buttons, the chosen
// one under a bar, and those that the player does not own greyed.
#pragma once

#include "shop/shop_rules.h"
#include "ui/controls/button.h"
#include "ui/controls/list_box.h"
#include "ui/window_ref.h"

#include <span>
#include <string_view>

class ItemIconMap;

class ChooserStrip {
public:
    /// `selectBar` is where the bar lies from a chosen cell's corner.
    explicit ChooserStrip(Vec2 selectBar) : m_selectBarOffset(selectBar) {}

    /// When the screen is about to be built: "hide" of "ITEMS" and "select_bar" of "NEW_SHOP".
    void LoadPictures();
    void Fill(FrListBox& list, std::span<const ShopRow> rows);
    /// The forward button works only when the table has more records than the strip shows.
    void BindButton(FrButton& button, bool forward, size_t records);
    void Scroll(bool forward);
    /// A page's events of the strip's two buttons: each is bound when it is created, with `records()` in the table,
    /// and a click scrolls the strip its way.
    template <class Events, class Records>
    void BindButtons(Events& on, std::string_view back, std::string_view forward, Records records)
    {
        for (const bool ahead : {false, true}) {
            const std::string_view name = ahead ? forward : back;
            on.Created(name, [this, ahead, records](FrButton& button) { BindButton(button, ahead, records()); });
            on.Click(name, [this, ahead] { Scroll(ahead); });
        }
    }
    /// Brings the row to the third place, as far as the table's records allow, and chooses it. False when the strip
    /// has no such row.
    bool ShowChosen(ItemTypeId id, size_t records);

    /// `owned` in full colour, others greyed; `over` is drawn over the icon.
    void DrawCell(FrListBox& list, const FrListItem* row, const ItemIconMap& icons, bool owned,
                  const VDib* over = nullptr) const;
    /// The row becomes the one chosen; the others are not.
    void Choose(FrListItem& row);
    FrListBox* List() const { return m_list; }

private:
    Vec2 m_selectBarOffset;
    WindowRef<FrListBox> m_list;
    WindowRef<FrButton> m_prev, m_next;
    const VDib* m_hide = nullptr;
    const VDib* m_selectBar = nullptr;
};
