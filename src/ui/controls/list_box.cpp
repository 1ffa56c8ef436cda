#include "ui/controls/list_box.h"

#include "base/object_factory.h"
#include "ui/controls/control_metrics.h"
#include "ui/controls/scroll_bar.h"
#include "ui/layout/control_desc.h"
#include "ui/manager.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <memory>
#include <utility>

REGISTER_CLASS(FrListBox);

namespace {

constexpr int kDefaultItemHeight = 16;
/// A list that is cleared is mostly filled again with about as many rows: it keeps this many of its items for them.
constexpr size_t kMostSpareItems = 64;

} // namespace

/// The items that leave a list at once, each with its place in the list, or none, and whether it has gone yet.
class FrListBox::LeavingItems {
public:
    static constexpr size_t kNowhere = SIZE_MAX;

    struct Item {
        const FrListItem* item = nullptr;
        size_t place = kNowhere;
        bool gone = false;
        bool taken = false; ///< out of the list's blocks
    };

    explicit LeavingItems(std::span<const FrListItem* const> items) : m_slots(std::bit_ceil(items.size() * 2 + 2))
    {
        for (const FrListItem* item : items)
            if (item)
                *Slot(item) = {item};
    }

    /// Null for an item that does not leave.
    Item* Find(const FrListItem* item)
    {
        Item* slot = Slot(item);
        return slot->item ? slot : nullptr;
    }

    /// Of the list's item count, how much has been taken off already.
    void Count() { ++m_counted; }
    size_t Counted() const { return m_counted; }

private:
    static uint64_t HashOf(const FrListItem* item)
    {
        return (static_cast<uint64_t>(reinterpret_cast<uintptr_t>(item)) >> 4) * 0x9E3779B97F4A7C15u;
    }

    Item* Slot(const FrListItem* item)
    {
        const size_t mask = m_slots.size() - 1;
        size_t at = static_cast<size_t>(HashOf(item) >> 32) & mask;
        while (m_slots[at].item && m_slots[at].item != item)
            at = (at + 1) & mask;
        return &m_slots[at];
    }

    std::vector<Item> m_slots;
    size_t m_counted = 0;
};

FrListBox::FrListBox()
{
    SetClickSound(kDefaultClickSound);
}

FrListBox::~FrListBox()
{
    for (FrListItem* item : m_items)
        delete item;
    for (FrListItem* item : m_spareItems)
        delete item;
}

void FrListBox::CreateFromDesc(const FrControlDesc& desc, FrManager& manager, FrWnd* parent)
{
    Create(desc, manager, FrStyle::kVisible | (desc.GetBool("use_key") ? FrStyle::kFocusable : 0), parent);
    m_pack = manager.FindImagePack(desc.id);
    m_itemWidth = static_cast<int>(m_rect.width);
    m_itemHeight = kDefaultItemHeight;
    std::sscanf(std::string(desc.GetParam("itemsize")).c_str(), "%6d %6d", &m_itemWidth, &m_itemHeight);
    m_columns = desc.GetInt("column", 1);

    m_scrollBar = &AddChild<FrScrollBar>();
    m_scrollBar->Create(manager, *this, desc.id, GetPageSize(), 1);
    m_scrollBar->SetFollowEnd(false);
    LinkScrollBar(m_scrollBar);
    ShowScrollBar(desc.GetInt("show_scrollbar", 1) != 0);
}

FrListItem* FrListBox::AddItem(MessageArg data)
{
    FrListItem* item = nullptr;
    if (m_spareItems.empty()) {
        item = new FrListItem;
    } else {
        item = m_spareItems.back();
        m_spareItems.pop_back();
    }
    item->data = std::move(data);
    m_items.push_back(item);
    m_scrollBar->AddCount();
    UpdateVisibleRange();
    return item;
}

int FrListBox::GetItemCount(bool all) const
{
    if (all)
        return static_cast<int>(m_items.size());
    return static_cast<int>(
        std::count_if(m_items.begin(), m_items.end(), [](const auto& item) { return !item->data.IsEmpty(); }));
}

int FrListBox::IndexOf(const FrListItem* item) const
{
    // Any pointer may be asked about, so the items are compared and not the pointer followed.
    int index = 0;
    for (const FrListItem* own : m_items) {
        if (own == item)
            return index;
        ++index;
    }
    return -1;
}

FrListItem* FrListBox::FindIf(const Predicate& matches) const
{
    const auto found = std::find_if(m_items.begin(), m_items.end(), [&](const auto& item) { return matches(*item); });
    return found != m_items.end() ? *found : nullptr;
}

FrListItem* FrListBox::FindByData(const MessageArg& data) const
{
    return FindIf([&](const FrListItem& item) { return item.data == data; });
}

FrListItem* FrListBox::FindByText(std::string_view prefix) const
{
    return FindIf([&](const FrListItem& item) { return item.data.IsText() && item.data.AsText().starts_with(prefix); });
}

FrListItem* FrListBox::RemoveItem(size_t index)
{
    FrListItem* const item = GetItem(index);
    if (!item)
        return nullptr;

    if (item == m_hovered)
        m_hovered = nullptr;
    if (item == m_current) {
        m_current = nullptr;
        if (!m_multiSelect && m_items.size() > 1)
            Select(GetItem(index + 1 < m_items.size() ? index + 1 : index - 1));
    }
    m_items.Erase(index);
    delete item;
    m_scrollBar->RemoveCount();
    UpdateVisibleRange();
    return GetItem(index);
}

void FrListBox::RemoveItems(std::span<const FrListItem* const> items)
{
    LeavingItems leaving(items);
    if (m_hovered && leaving.Find(m_hovered))
        m_hovered = nullptr;
    if (m_current && leaving.Find(m_current))
        PassOnCurrent(items, leaving);

    // Each leaves its own block: the rest of the list is not looked at. The list owns its items, so it may let go of
    // them through the pointers it was given.
    std::vector<FrListItem*> gone;
    gone.reserve(items.size());
    for (const FrListItem* item : items) {
        if (LeavingItems::Item* own = item ? leaving.Find(item) : nullptr; own && !std::exchange(own->taken, true))
            gone.push_back(const_cast<FrListItem*>(item));
    }
    m_items.Erase(gone);
    for (FrListItem* item : gone)
        delete item;
    // The current item's heir has scrolled the bar already, between the counts of those before it and after.
    for (size_t count = leaving.Counted(); count < gone.size(); ++count)
        m_scrollBar->RemoveCount();
    UpdateVisibleRange();
}

void FrListBox::PassOnCurrent(std::span<const FrListItem* const> items, LeavingItems& leaving)
{
    for (const FrListItem* item : items)
        if (LeavingItems::Item* own = item ? leaving.Find(item) : nullptr; own && own->place == LeavingItems::kNowhere)
            own->place = m_items.PlaceOf(*item);

    // As RemoveItem takes each in turn: those that have gone before an item have moved it up.
    std::vector<size_t> gonePlaces;
    const auto placeNow = [&](size_t place) {
        return place -
               static_cast<size_t>(std::ranges::count_if(gonePlaces, [&](size_t gone) { return gone < place; }));
    };
    const auto isGone = [&](size_t place) {
        const LeavingItems::Item* item = leaving.Find(m_items[place]);
        return item && item->gone;
    };
    size_t present = m_items.size();
    for (const FrListItem* removed : items) {
        LeavingItems::Item* item = removed ? leaving.Find(removed) : nullptr;
        if (!item || item->place == LeavingItems::kNowhere || item->gone)
            continue;
        if (removed == m_current) {
            m_current = nullptr;
            if (!m_multiSelect && present > 1) {
                // The next one takes over, or else the one before.
                size_t heir = item->place + 1;
                while (heir < m_items.size() && isGone(heir))
                    ++heir;
                if (heir == m_items.size()) {
                    heir = item->place - 1;
                    while (isGone(heir))
                        --heir;
                }
                Select(m_items[heir], /*makeCurrent=*/false);
                m_current = m_items[heir];
                ScrollIntoView(static_cast<int>(placeNow(heir)));
            }
        }
        item->gone = true;
        gonePlaces.push_back(item->place);
        --present;
        m_scrollBar->RemoveCount();
        leaving.Count();
    }
}

void FrListBox::Clear()
{
    m_hovered = m_current = nullptr;
    for (FrListItem* item : m_items) {
        if (m_spareItems.size() < kMostSpareItems) {
            // Made anew from its members' own first values, without clearing the whole of it first.
            std::destroy_at(item);
            ::new (item) FrListItem;
            m_spareItems.push_back(item);
        } else {
            delete item;
        }
    }
    m_items.clear();
    m_scrollBar->Clear();
    UpdateVisibleRange();
}

void FrListBox::InsertItems(const Comparison& goesBefore)
{
    if (!goesBefore)
        return;
    m_items.Sort(goesBefore);
    UpdateVisibleRange();
}

void FrListBox::MergeAddedItems(const Comparison& goesBefore)
{
    if (!goesBefore)
        return;
    m_items.MergeAdded(goesBefore);
    UpdateVisibleRange();
}

void FrListBox::Select(FrListItem* item, bool makeCurrent)
{
    if (m_current && !m_multiSelect)
        m_current->selected = false;
    if (item)
        item->selected = true;
    if (!makeCurrent)
        return;
    m_current = item;
    if (item)
        ScrollIntoView(IndexOf(item));
}

void FrListBox::Unselect(FrListItem* item)
{
    if (item)
        item->selected = false;
    if (item == m_current)
        m_current = nullptr;
}

void FrListBox::ToggleSelect(FrListItem* item)
{
    if (item && item->selected)
        Unselect(item);
    else
        Select(item);
}

Rect FrListBox::GetItemRect(const FrListItem& item) const
{
    return {item.x, item.y, static_cast<float>(m_itemWidth), static_cast<float>(m_itemHeight)};
}

void FrListBox::SetItemSize(int width, int height)
{
    m_itemWidth = width;
    m_itemHeight = height;
    m_columns = GetColumnsThatFit();
    Refresh();
}

void FrListBox::ShowScrollBar(bool show)
{
    m_scrollBar->Show(show);
    m_scrollBar->Enable(show);
    m_columns = std::clamp(m_columns, 1, GetColumnsThatFit());
    Refresh();
}

bool FrListBox::Scroll(int direction)
{
    if (direction <= 0)
        return m_firstVisible > 0 && --m_firstVisible > 0;

    if (m_firstVisible + 1 >= m_items.size())
        return false;
    ++m_firstVisible;
    return m_firstVisible + GetVisibleItems().size() < m_items.size();
}

std::span<FrListItem* const> FrListBox::GetVisibleItems() const
{
    const size_t first = std::min(m_firstVisible, m_items.size());
    const size_t rest = m_items.size() - first;
    if (m_itemHeight <= 0)
        return m_items.View(first, rest);
    // The first row is shown even if it is too high for the list.
    const auto cells = static_cast<size_t>(std::max(GetPageSize(), 1)) * static_cast<size_t>(m_columns);
    return m_items.View(first, std::min(rest, cells));
}

const VDib* FrListBox::FindItemLayout(std::string_view name) const
{
    return ImageOf(m_pack, name);
}

void FrListBox::Draw()
{
    RaiseEvent(FrEvent::OwnerDraw);

    // The view is taken anew for each item, because a handler may change the list.
    for (int i = 0; i < std::ssize(GetVisibleItems()); ++i) {
        FrListItem* item = GetVisibleItems()[i];
        const int row = i / m_columns;
        item->viewIndex = i;
        item->x = m_rect.x + static_cast<float>(i % m_columns) * static_cast<float>(m_itemWidth);
        item->y = m_rect.y + static_cast<float>(row) * static_cast<float>(m_itemHeight);
        RaiseEvent(FrEvent::OwnerDraw, item);
    }
}

void FrListBox::Update(float)
{
    if (m_scrollBar->GetTopRow() != m_topRow)
        UpdateVisibleRange();
}

void FrListBox::Refresh()
{
    m_scrollBar->SetRange(GetPageSize(), m_columns);
    UpdateVisibleRange();
}

int FrListBox::GetPageSize() const
{
    return m_itemHeight > 0 ? static_cast<int>(m_rect.height) / m_itemHeight : 0;
}

int FrListBox::GetColumnsThatFit() const
{
    const int barWidth = m_scrollBar->IsVisible() ? static_cast<int>(m_scrollBar->GetScreenRect().width) : 0;
    return m_itemWidth > 0 ? std::max((static_cast<int>(m_rect.width) - barWidth) / m_itemWidth, 1) : 1;
}

void FrListBox::UpdateVisibleRange()
{
    m_topRow = m_scrollBar->GetTopRow();
    m_firstVisible = std::min(static_cast<size_t>(m_topRow) * static_cast<size_t>(m_columns), m_items.size());
}

// The list moves in half pages, which leaves the item near the middle of the view.
void FrListBox::ScrollIntoView(int index)
{
    const int page = m_scrollBar->GetPage();
    if (index < 0 || page == 0)
        return;

    const int cells = page * m_columns;
    const int halfCells = std::max(cells / 2, 1);
    const int fromTop = index - m_scrollBar->GetTopRow() * m_columns;
    if (fromTop < 0)
        m_scrollBar->ScrollUp((halfCells - 1 - fromTop) / halfCells * (page / 2));
    else if (fromTop >= cells)
        m_scrollBar->ScrollDown((fromTop - halfCells) / halfCells * (page / 2));

    // Half of an odd page is rounded down, so those steps can fall short.
    const int rowsFromTop = index / m_columns - m_scrollBar->GetTopRow();
    if (rowsFromTop < 0)
        m_scrollBar->ScrollUp(-rowsFromTop);
    else if (rowsFromTop >= page)
        m_scrollBar->ScrollDown(rowsFromTop - page + 1);
}
