// A scrolling grid of equal cells. It keeps the items, the hover and the selection, but draws nothing itself: it raises
// OwnerDraw once without a row, for the background, and then once for each item in view. The mouse events come without
// a row; the receiver asks for the hovered or the current item.
#pragma once

#include "ui/controls/list_items.h"
#include "ui/wnd.h"

#include <functional>
#include <span>

class FrScrollBar;
class VDib;
struct FrImagePack;

class FrListBox : public FrWnd {
    DECLARE_CLASS(FrListBox, FrWnd);

public:
    /// The list owns its items, and an item keeps its address until it is removed. A long sorted list is merged into
    /// and closed up by moving the pointers of a few blocks.
    using Items = FrListItems;
    using Predicate = std::function<bool(const FrListItem&)>;
    using Comparison = FrListItems::Comparison;

    FrListBox();
    ~FrListBox() override;
    FrListBox(const FrListBox&) = delete;
    FrListBox& operator=(const FrListBox&) = delete;

    void CreateFromDesc(const FrControlDesc& desc, FrManager& manager, FrWnd* parent);

    // Items

    FrListItem* AddItem(MessageArg data);
    const Items& GetItems() const { return m_items; }
    /// Without `all`, only those that have data.
    int GetItemCount(bool all = true) const;
    /// Null past the end.
    FrListItem* GetItem(size_t index) const { return index < m_items.size() ? m_items[index] : nullptr; }
    /// -1 when the item is not in the list.
    int IndexOf(const FrListItem* item) const;
    bool Contains(const FrListItem* item) const { return IndexOf(item) >= 0; }

    // Each finds the first such item, or null.
    FrListItem* FindIf(const Predicate& matches) const;
    FrListItem* FindByData(const MessageArg& data) const;
    FrListItem* FindByText(std::string_view prefix) const;

    // Each answers the item that took the removed one's place, or null, and does nothing when there is no such item.
    // Without multi-select, a neighbour of the current item takes over its selection.
    FrListItem* RemoveItem(size_t index);
    FrListItem* RemoveItemByData(const FrListItem* item) { return RemoveItem(static_cast<size_t>(IndexOf(item))); }
    FrListItem* RemoveItemByPtr(const MessageArg& data) { return RemoveItemByData(FindByData(data)); }
    FrListItem* RemoveFirstIf(const Predicate& matches) { return RemoveItemByData(FindIf(matches)); }
    /// Despite its name, removes the item that FindByText finds.
    FrListItem* FindItem(std::string_view prefix) { return RemoveItemByData(FindByText(prefix)); }
    /// As RemoveItemByData for each in turn, the selection passing on as it would, in time by their number and not the
    /// list's. Each is an item of this list, or null, or one that this call has already removed; those are passed over.
    void RemoveItems(std::span<const FrListItem* const> items);
    void Clear();

    /// Sorts the items by their order keys and, between equal keys, by `goesBefore`, keeping the order of equal ones.
    void InsertItems(const Comparison& goesBefore);
    /// The same for a list that this order sorted last, and whose items have only been added or removed since: only the
    /// added ones are compared, so that it takes time by their number, not the list's.
    void MergeAddedItems(const Comparison& goesBefore);

    // Selection and hover

    /// The current item is also scrolled into view. Null leaves no item current.
    void Select(FrListItem* item, bool makeCurrent = true);
    void Unselect(FrListItem* item);
    void ToggleSelect(FrListItem* item);
    FrListItem* GetCurrentItem() const { return m_current; }
    /// The item under the pointer, or under the arrow keys' cursor.
    FrListItem* GetHoveredItem() const { return m_hovered; }
    void HoverFirst();
    void HoverLast();

    void SetMultiSelect(bool on) { m_multiSelect = on; }
    /// Lets the right button select too, with RightPressed and RightClicked.
    void SetRightButton(bool on) { m_rightButton = on; }
    /// Whether the pointer changes over an item; on at first.
    void SetHandPointer(bool on) { m_handPointer = on; }
    /// Keeps the pointer from picking items without data.
    void SetDataItemsOnly(bool on) { m_dataItemsOnly = on; }

    // The grid

    int GetItemWidth() const { return m_itemWidth; }
    int GetItemHeight() const { return m_itemHeight; }
    int GetColumns() const { return m_columns; }
    /// The item's cell on the screen, at the last draw.
    Rect GetItemRect(const FrListItem& item) const;
    /// Takes as many columns as then fit.
    void SetItemSize(int width, int height);
    /// Relative to the parent.
    virtual void SetListRect(const Rect& rect) { SetRectRelative(rect); }
    /// Drops the columns that no longer fit.
    void ShowScrollBar(bool show);
    FrScrollBar& GetScrollBar() const { return *m_scrollBar; }
    /// Shifts the view one item forward (positive) or back, past the scroll bar. False once it has reached that end.
    bool Scroll(int direction);
    std::span<FrListItem* const> GetVisibleItems() const;

    /// An image of the list's own pack, or null.
    const VDib* FindItemLayout(std::string_view name) const;

    void Draw() override;
    void Update(float dt) override;
    void Refresh() override;
    void OnMouseMove(Vec2 pointer) override;
    FrMouseResult OnLButtonDown(Vec2 pointer) override { return Press(pointer, FrEvent::LeftPressed); }
    FrMouseResult OnLButtonUp(Vec2 pointer) override { return Release(pointer, FrEvent::Clicked); }
    FrMouseResult OnRButtonDown(Vec2 pointer) override;
    FrMouseResult OnRButtonUp(Vec2 pointer) override;
    void OnLButtonDblClk(Vec2 pointer) override;
    void OnHover(bool inside, Vec2 pointer) override;
    void OnKey(FrEditBuffer& textInput) override;
    void OnSetFocus(const FrInputState& input) override;

private:
    int GetPageSize() const;
    int GetColumnsThatFit() const;
    void UpdateVisibleRange();
    class LeavingItems;
    void PassOnCurrent(std::span<const FrListItem* const> items, LeavingItems& leaving);
    void ScrollIntoView(int index);

    // In list_box_input.cpp
    FrMouseResult Press(Vec2 pointer, FrEvent event);
    FrMouseResult Release(Vec2 pointer, FrEvent event);
    void Hover(FrListItem* item);
    void MoveHover(int items);

    Items m_items;
    std::vector<FrListItem*> m_spareItems; ///< blank, taken off by the last clears for the items added next
    FrListItem* m_hovered = nullptr;
    FrListItem* m_current = nullptr;

    const FrImagePack* m_pack = nullptr;
    FrScrollBar* m_scrollBar = nullptr;
    int m_itemWidth = 0;
    int m_itemHeight = 0;
    int m_columns = 1;
    int m_topRow = 0; ///< the scroll bar's, when the view last followed it
    size_t m_firstVisible = 0;

    bool m_multiSelect = false;
    bool m_rightButton = false;
    bool m_handPointer = true;
    bool m_dataItemsOnly = false;
};
