/*
 * Keeps a long list of item pointers in blocks, so that inserting or erasing moves only the
 * pointers near the change. All blocks but the last are sorted and hold a copy of each item's
 * order key beside its pointer; the last takes new items unsorted until Sort or MergeAdded puts
 * them in place. Each item points back to its block, which lets it be found or erased without a
 * search of the whole list. A block's first place is counted only when a lookup needs it, and
 * changes to the sorted blocks reset that count.
 */
#include "ui/controls/list_items.h"

#include <algorithm>
#include <cassert>

namespace {

/// Asks for the lines of the run from `first` to its end at once, so that whoever reads them waits for the memory once.
template <class Value>
void Fetch(const std::vector<Value>& run, size_t first)
{
    // Assumes cache lines of 64 bytes, which hold 8 values of 8 bytes. A Value larger than a line
    // would make the step 0 and the loop endless.
    constexpr size_t kInLine = 64 / sizeof(Value);
    for (size_t at = first; at < run.size(); at += kInLine)
        __builtin_prefetch(run.data() + at);
    // The run may start in the middle of a line, and then the steps above can miss the last one.
    if (first < run.size())
        __builtin_prefetch(&run.back());
}

} // namespace

FrListItems::Iterator& FrListItems::Iterator::operator++()
{
    ++m_offset;
    // One step to the next block is enough, because only the last block may be empty: Erase has
    // Tidy drop sorted ones that become so. In the last block the offset runs up to its size,
    // which is the end.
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
    // The item must be in this list, as its block pointer is followed unchecked. In a block that
    // starts at 100, an item found at offset 7 has place 107.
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
    // A range within one block is answered from the block itself, and a longer one is copied to
    // m_view. Either way the span holds only until the list changes, and a copied one only until
    // the next such copy. The range must lie within the list, or the loop below would run past the
    // last block.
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
    // The pointer stays good when m_blocks grows, as the blocks are held through unique_ptr. No
    // count is reset, since the last block's size does not shift any block's first place.
    item->m_block = &Added();
    ++m_size;
}

void FrListItems::Erase(size_t index)
{
    FrListItem* const item = (*this)[index];
    Erase(std::span(&item, 1));
}

// The items must be in this list, each given once, and still alive, because their block pointers
// are read here. The caller deletes them afterwards.
void FrListItems::Erase(std::span<FrListItem* const> items)
{
    // Each leaves its own block, which lies anywhere in a long list: the blocks of those a few further on start to be
    // fetched while this one's are searched.
    constexpr size_t kFetchAhead = 4;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i + kFetchAhead < items.size()) {
            const FrListItemBlock& ahead = *items[i + kFetchAhead]->m_block;
            __builtin_prefetch(ahead.items.data());
            __builtin_prefetch(ahead.keys.data());
        }
        FrListItem* const item = items[i];
        FrListItemBlock& own = *item->m_block;
        const auto at = std::ranges::find(own.items, item) - own.items.begin();
        own.items.erase(own.items.begin() + at);
        // Keys run parallel to items, so both lose the same offset. The block of added items has
        // no keys to keep in step.
        if (&own != &Added()) {
            own.keys.erase(own.keys.begin() + at);
            if (!own.keys.empty())
                own.lastKey = own.keys.back();
            if (own.items.size() < kBlockSize / 4)
                m_untidy = true;
        }
    }
    m_size -= items.size();
    m_counted = 0;
    // Done once after the loop, however many blocks have become small.
    if (m_untidy)
        Tidy();
}

void FrListItems::clear()
{
    // One block stays, with its room, for the rows that a cleared list is mostly filled with again.
    m_blocks.resize(1);
    m_blocks.front()->items.clear();
    m_blocks.front()->keys.clear();
    m_blocks.front()->first = 0;
    m_size = 0;
    m_counted = 1;
    m_untidy = false;
}

std::vector<FrListItem*> FrListItems::Flat() const
{
    std::vector<FrListItem*> all;
    all.reserve(m_size);
    for (const auto& block : m_blocks)
        all.insert(all.end(), block->items.begin(), block->items.end());
    // The added items come last, so after a sort the list reads as one ordered run followed by the
    // new ones, which is what Sort looks for.
    return all;
}

void FrListItems::Assign(std::span<FrListItem* const> items, size_t sorted)
{
    clear();
    // The block that clear leaves is dropped too, so the sorted blocks can be put first and a new
    // block for added items last. The count that clear set no longer fits then, and is reset at
    // the end.
    m_blocks.pop_back();
    for (size_t first = 0; first < sorted; first += kBlockSize) {
        auto& block = *m_blocks.emplace_back(std::make_unique<FrListItemBlock>());
        block.items.assign(items.begin() + static_cast<ptrdiff_t>(first),
                           items.begin() + static_cast<ptrdiff_t>(std::min(first + kBlockSize, sorted)));
        Adopt(block);
        block.keys.reserve(block.items.size());
        // Keys are copied here, so a later change to an item's orderKey goes unnoticed until the
        // next Sort.
        for (const FrListItem* item : block.items)
            block.keys.push_back(item->orderKey);
        block.lastKey = block.keys.back();
    }
    auto& added = *m_blocks.emplace_back(std::make_unique<FrListItemBlock>());
    added.items.assign(items.begin() + static_cast<ptrdiff_t>(sorted), items.end());
    Adopt(added);
    m_size = items.size();
    m_counted = 0;
}

namespace {

bool InOrder(const FrListItem& a, const FrListItem& b, const FrListItems::Comparison& goesBefore)
{
    return a.orderKey != b.orderKey ? a.orderKey < b.orderKey : goesBefore(a, b);
}

/// The first place from `from` on whose item the item goes before, as std::upper_bound finds it. A long list's block
/// is not in the cache: its keys are fetched whole, and the pointers that its insertion moves with them, so that the
/// search waits for the memory once and not at every halving; the items themselves are read only where keys are equal.
size_t PlaceAfterEqual(const FrListItemBlock& block, size_t from, const FrListItem& item,
                       const FrListItems::Comparison& goesBefore)
{
    Fetch(block.keys, from);
    Fetch(block.items, from);
    const uint64_t* const keys = block.keys.data();
    const size_t count = block.keys.size();

    // For key 5 among 3, 5, 5, 5, 9, low is at 1 and high at 4, and goesBefore is asked only about
    // the three between. Without an equal key both are the same and it is not asked at all.
    const uint64_t* const low = std::lower_bound(keys + from, keys + count, item.orderKey);
    const uint64_t* high = low;
    if (high != keys + count && *high == item.orderKey)
        high = std::upper_bound(low, keys + count, item.orderKey);
    const auto items = block.items.begin();
    return static_cast<size_t>(
        std::partition_point(items + (low - keys), items + (high - keys),
                             [&](const FrListItem* other) { return !goesBefore(item, *other); }) -
        items);
}

} // namespace

void FrListItems::Sort(const Comparison& goesBefore)
{
    // Mostly a few items have been added to a long list that is in order.
    const auto inOrder = [&](const FrListItem* a, const FrListItem* b) { return InOrder(*a, *b, goesBefore); };
    std::vector<FrListItem*> items = Flat();
    // For 1 4 7 2 9 5 the ordered run is 1 4 7, the rest is sorted to 2 5 9, and the merge joins
    // them. Both steps are stable, so equal items keep their order.
    const auto added = std::is_sorted_until(items.begin(), items.end(), inOrder);
    std::stable_sort(added, items.end(), inOrder);
    std::inplace_merge(items.begin(), added, items.end(), inOrder);
    Assign(items, items.size());
}

void FrListItems::MergeAdded(const Comparison& goesBefore)
{
    std::vector<FrListItem*> added = std::move(Added().items);
    // A moved-from vector has no promised content, so it is emptied explicitly.
    Added().items.clear();
    std::ranges::stable_sort(added,
                             [&](const FrListItem* a, const FrListItem* b) { return InOrder(*a, *b, goesBefore); });

    // Each goes after every item that it does not go before, those added before it too: into the first block whose
    // last item it goes before, or the last sorted one. That block is at or after the one before it took, and is looked
    // for from there in growing steps, as its place in the block is after the one before it.
    size_t at = 0;
    size_t from = 0;
    for (FrListItem* item : added) {
        const uint64_t key = item->orderKey;
        const size_t sorted = m_blocks.size() - 1;
        const auto after = [&](size_t block) {
            const FrListItemBlock& own = *m_blocks[block];
            return key != own.lastKey ? key > own.lastKey : !goesBefore(*item, *own.items.back());
        };
        size_t block = at;
        // If the item belongs in block 6 and at is 0, blocks 1, 2 and 4 are passed and 8 is not.
        // The halving then looks only at 5 to 7, and 8 is the answer if all three are passed.
        if (block < sorted && after(block)) {
            size_t step = 1;
            while (block + step < sorted && after(block + step))
                step *= 2;
            const size_t first = block + step / 2 + 1;
            const size_t last = std::min(block + step, sorted);
            block = first;
            for (size_t count = last - first; count > 0;) {
                const size_t half = count / 2;
                if (after(block + half)) {
                    block += half + 1;
                    count -= half + 1;
                } else {
                    count = half;
                }
            }
        }
        // The item goes after everything sorted. It joins the last sorted block, or a new one put
        // in front of the added block when there is none.
        if (block == sorted) {
            if (sorted == 0)
                m_blocks.insert(m_blocks.begin(), std::make_unique<FrListItemBlock>());
            else
                --block;
        }
        // The offset from holds only for the block that the previous item went into.
        if (block != at)
            from = 0;
        FrListItemBlock& own = *m_blocks[block];
        const size_t place = PlaceAfterEqual(own, from, *item, goesBefore);
        own.items.insert(own.items.begin() + static_cast<ptrdiff_t>(place), item);
        own.keys.insert(own.keys.begin() + static_cast<ptrdiff_t>(place), key);
        own.lastKey = own.keys.back();
        from = place + 1;
        item->m_block = &own;
        at = block;
        if (own.items.size() > 2 * kBlockSize) {
            const size_t half = own.items.size() / 2;
            Split(block);
            // The last insertion was at from - 1. With half at 10 and from at 13 it now lies at 2
            // in the second block, so the search goes on there from 3.
            if (from > half) {
                ++at;
                from -= half;
            }
        }
    }
    m_counted = 0;
}

size_t FrListItems::BlockOf(size_t index) const
{
    // This counts at least one block, so the search range below is never reversed. With first
    // places 0, 100 and 180, index 150 stops at the third block and the answer is the second.
    Count(index);
    const auto after = std::partition_point(m_blocks.begin() + 1, m_blocks.begin() + static_cast<ptrdiff_t>(m_counted),
                                            [&](const auto& block) { return block->first <= index; });
    return static_cast<size_t>(after - m_blocks.begin()) - 1;
}

void FrListItems::Count(size_t index) const
{
    size_t end = 0;
    if (m_counted > 0) {
        const FrListItemBlock& last = *m_blocks[m_counted - 1];
        end = last.first + last.items.size();
    }
    // Goes on from where the last count stopped. For sizes 100, 80 and 90 and index 150, the first
    // two blocks get places 0 and 100, and the third is left for later. Even const lookups write
    // here, so they must not run on two threads at once.
    for (; m_counted < m_blocks.size() && end <= index; ++m_counted) {
        m_blocks[m_counted]->first = end;
        end += m_blocks[m_counted]->items.size();
    }
}

void FrListItems::Adopt(FrListItemBlock& block, size_t from)
{
    for (size_t i = from; i < block.items.size(); ++i)
        block.items[i]->m_block = &block;
}

// Leaves m_counted alone, so the caller must reset it. Both halves must be non-empty, as their
// last keys are read.
void FrListItems::Split(size_t block)
{
    auto& second =
        **m_blocks.insert(m_blocks.begin() + static_cast<ptrdiff_t>(block) + 1, std::make_unique<FrListItemBlock>());
    auto& first = *m_blocks[block];
    const auto half = static_cast<ptrdiff_t>(first.items.size() / 2);
    second.items.assign(first.items.begin() + half, first.items.end());
    first.items.erase(first.items.begin() + half, first.items.end());
    second.keys.assign(first.keys.begin() + half, first.keys.end());
    first.keys.erase(first.keys.begin() + half, first.keys.end());
    first.lastKey = first.keys.back();
    second.lastKey = second.keys.back();
    Adopt(second);
}

void FrListItems::Tidy()
{
    m_untidy = false;
    std::vector<std::unique_ptr<FrListItemBlock>> kept;
    kept.reserve(m_blocks.size());
    // The last block is left out and put back at the end: its items are unsorted and have no keys,
    // so it must not be joined to a sorted one.
    for (size_t i = 0; i + 1 < m_blocks.size(); ++i) {
        auto& block = m_blocks[i];
        if (block->items.empty())
            continue;
        FrListItemBlock* before = kept.empty() ? nullptr : kept.back().get();
        const bool small = block->items.size() < kBlockSize / 4 || (before && before->items.size() < kBlockSize / 4);
        // If kBlockSize were 100, blocks of 80 and 20 would be joined, while 80 and 24 would stay
        // apart because together they are too large.
        if (before && small && before->items.size() + block->items.size() <= kBlockSize) {
            const size_t from = before->items.size();
            before->items.insert(before->items.end(), block->items.begin(), block->items.end());
            before->keys.insert(before->keys.end(), block->keys.begin(), block->keys.end());
            before->lastKey = before->keys.back();
            Adopt(*before, from);
        } else {
            kept.push_back(std::move(block));
        }
    }
    kept.push_back(std::move(m_blocks.back()));
    m_blocks = std::move(kept);
    m_counted = 0;
}
