#include "ui/controls/list_items.h"

#include <algorithm>
#include <cassert>

FrListItems::Iterator& FrListItems::Iterator::operator++()
{
    ++m_offset;
    if (m_offset == m_list->m_blocks[m_block]->items.size() && m_block + 1 < m_list->m_blocks.size()) {
        ++m_block;
        m_offset = 0;
    }
    return *this;
}

size_t FrListItems::Iterator::Place() const
{
    m_list->Count();
    return m_list->m_blocks[m_block]->first + m_offset;
}

FrListItems::FrListItems()
{
    m_blocks.push_back(std::make_unique<FrListItemBlock>());
}

FrListItem* FrListItems::operator[](size_t index) const
{
    assert(index < m_size);
    const FrListItemBlock& block = *m_blocks[BlockOf(index)];
    return block.items[index - block.first];
}

size_t FrListItems::PlaceOf(const FrListItem& item) const
{
    Count();
    const FrListItemBlock& block = *item.m_block;
    return block.first + static_cast<size_t>(std::ranges::find(block.items, &item) - block.items.begin());
}

std::span<FrListItem* const> FrListItems::View(size_t first, size_t count) const
{
    if (count == 0)
        return {};
    const size_t at = BlockOf(first);
    const FrListItemBlock& block = *m_blocks[at];
    if (first - block.first + count <= block.items.size())
        return std::span(block.items).subspan(first - block.first, count);

    m_view.clear();
    for (size_t from = first - block.first, next = at; m_view.size() < count; from = 0, ++next) {
        const auto& items = m_blocks[next]->items;
        const size_t taken = std::min(items.size() - from, count - m_view.size());
        m_view.insert(m_view.end(), items.begin() + static_cast<ptrdiff_t>(from),
                      items.begin() + static_cast<ptrdiff_t>(from + taken));
    }
    return m_view;
}

void FrListItems::push_back(FrListItem* item)
{
    Added().items.push_back(item);
    item->m_block = &Added();
    ++m_size;
}

void FrListItems::Erase(size_t index)
{
    FrListItem* const item = (*this)[index];
    Erase(std::span(&item, 1));
}

void FrListItems::Erase(std::span<FrListItem* const> items)
{
    for (FrListItem* item : items) {
        std::vector<FrListItem*>& own = item->m_block->items;
        own.erase(std::ranges::find(own, item));
        if (item->m_block != &Added() && own.size() < kBlockSize / 4)
            m_untidy = true;
    }
    m_size -= items.size();
    m_counted = false;
    if (m_untidy)
        Tidy();
}

void FrListItems::clear()
{
    // One block stays, with its room, for the rows that a cleared list is mostly filled with again.
    m_blocks.resize(1);
    m_blocks.front()->items.clear();
    m_blocks.front()->first = 0;
    m_size = 0;
    m_counted = true;
    m_untidy = false;
}

std::vector<FrListItem*> FrListItems::Flat() const
{
    std::vector<FrListItem*> all;
    all.reserve(m_size);
    for (const auto& block : m_blocks)
        all.insert(all.end(), block->items.begin(), block->items.end());
    return all;
}

void FrListItems::Assign(std::span<FrListItem* const> items, size_t sorted)
{
    clear();
    m_blocks.pop_back();
    for (size_t first = 0; first < sorted; first += kBlockSize) {
        auto& block = *m_blocks.emplace_back(std::make_unique<FrListItemBlock>());
        block.items.assign(items.begin() + static_cast<ptrdiff_t>(first),
                           items.begin() + static_cast<ptrdiff_t>(std::min(first + kBlockSize, sorted)));
        Adopt(block);
    }
    auto& added = *m_blocks.emplace_back(std::make_unique<FrListItemBlock>());
    added.items.assign(items.begin() + static_cast<ptrdiff_t>(sorted), items.end());
    Adopt(added);
    m_size = items.size();
    m_counted = false;
}

namespace {

/// The first place from `from` on whose item the item goes before, as std::upper_bound finds it. The items of a long
/// list lie all over the memory: while one is compared, the keys of both that may be compared next are fetched.
template <class GoesBefore>
size_t PlaceAfterEqual(const std::vector<FrListItem*>& items, size_t from, const FrListItem* item,
                       const GoesBefore& goesBefore)
{
    size_t place = from;
    for (size_t count = items.size() - from; count > 0;) {
        const size_t half = count / 2;
        __builtin_prefetch(&items[place + half / 2]->orderKey);
        if (const size_t after = count - half - 1; after > 0)
            __builtin_prefetch(&items[place + half + 1 + after / 2]->orderKey);
        if (goesBefore(item, items[place + half])) {
            count = half;
        } else {
            place += half + 1;
            count -= half + 1;
        }
    }
    return place;
}

} // namespace

void FrListItems::MergeAdded(const Comparison& goesBefore)
{
    std::vector<FrListItem*> added = std::move(Added().items);
    Added().items.clear();
    const auto inOrder = [&](const FrListItem* a, const FrListItem* b) { return goesBefore(*a, *b); };
    std::ranges::stable_sort(added, inOrder);

    // Each goes after every item that it does not go before, those added before it too: into the first block whose
    // last item it goes before, or the last sorted one. That block is at or after the one before it took, and is looked
    // for from there in growing steps, as its place in the block is after the one before it.
    size_t at = 0;
    size_t from = 0;
    for (FrListItem* item : added) {
        const size_t sorted = m_blocks.size() - 1;
        const auto before = [&](size_t block) { return !inOrder(item, m_blocks[block]->items.back()); };
        size_t block = at;
        if (block < sorted && before(block)) {
            size_t step = 1;
            while (block + step < sorted && before(block + step))
                step *= 2;
            const auto last = m_blocks.begin() + static_cast<ptrdiff_t>(std::min(block + step, sorted));
            block = static_cast<size_t>(
                std::partition_point(m_blocks.begin() + static_cast<ptrdiff_t>(block + step / 2 + 1), last,
                                     [&](const auto& own) { return !inOrder(item, own->items.back()); }) -
                m_blocks.begin());
        }
        if (block == sorted) {
            if (sorted == 0)
                m_blocks.insert(m_blocks.begin(), std::make_unique<FrListItemBlock>());
            else
                --block;
        }
        if (block != at)
            from = 0;
        auto& items = m_blocks[block]->items;
        const size_t place = PlaceAfterEqual(items, from, item, inOrder);
        items.insert(items.begin() + static_cast<ptrdiff_t>(place), item);
        from = place + 1;
        item->m_block = m_blocks[block].get();
        at = block;
        if (items.size() > 2 * kBlockSize) {
            const size_t half = items.size() / 2;
            Split(block);
            if (from > half) {
                ++at;
                from -= half;
            }
        }
    }
    m_counted = false;
}

size_t FrListItems::BlockOf(size_t index) const
{
    Count();
    const auto after = std::partition_point(m_blocks.begin() + 1, m_blocks.end(),
                                            [&](const auto& block) { return block->first <= index; });
    return static_cast<size_t>(after - m_blocks.begin()) - 1;
}

void FrListItems::Count() const
{
    if (m_counted)
        return;
    size_t first = 0;
    for (const auto& block : m_blocks) {
        block->first = first;
        first += block->items.size();
    }
    m_counted = true;
}

void FrListItems::Adopt(FrListItemBlock& block, size_t from)
{
    for (size_t i = from; i < block.items.size(); ++i)
        block.items[i]->m_block = &block;
}

void FrListItems::Split(size_t block)
{
    auto& second =
        **m_blocks.insert(m_blocks.begin() + static_cast<ptrdiff_t>(block) + 1, std::make_unique<FrListItemBlock>());
    auto& items = m_blocks[block]->items;
    const auto half = items.begin() + static_cast<ptrdiff_t>(items.size() / 2);
    second.items.assign(half, items.end());
    items.erase(half, items.end());
    Adopt(second);
}

void FrListItems::Tidy()
{
    m_untidy = false;
    std::vector<std::unique_ptr<FrListItemBlock>> kept;
    kept.reserve(m_blocks.size());
    for (size_t i = 0; i + 1 < m_blocks.size(); ++i) {
        auto& block = m_blocks[i];
        if (block->items.empty())
            continue;
        FrListItemBlock* before = kept.empty() ? nullptr : kept.back().get();
        const bool small = block->items.size() < kBlockSize / 4 || (before && before->items.size() < kBlockSize / 4);
        if (before && small && before->items.size() + block->items.size() <= kBlockSize) {
            const size_t from = before->items.size();
            before->items.insert(before->items.end(), block->items.begin(), block->items.end());
            Adopt(*before, from);
        } else {
            kept.push_back(std::move(block));
        }
    }
    kept.push_back(std::move(m_blocks.back()));
    m_blocks = std::move(kept);
    m_counted = false;
}
