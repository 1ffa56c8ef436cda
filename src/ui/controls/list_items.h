// The items of a list box, in order. A list that is kept sorted holds them in blocks of about thirty, so that an
// item goes in or out of a long list by moving the pointers of its own block, and each item knows its block. Items
// added since the last sort wait, in the order they came, in a last block of their own until they are merged in.
// A sorted list orders its items by their order keys first, and by the owner's comparison only where keys are equal.
#pragma once

#include "ui/controls/list_item.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <span>
#include <vector>

struct FrListItemBlock {
    std::vector<FrListItem*> items;
    /// The items' order keys, side by side, as they were sorted in: a search through a long list's block reads this
    /// one run of memory and not the items, which lie all over it. The block of the items added since is without.
    std::vector<uint64_t> keys;
    /// The last of them, at hand for the searches that only pass the block by.
    uint64_t lastKey = 0;
    size_t first = 0; ///< the place of its first item, as last counted
};

class FrListItems {
public:
    using Comparison = std::function<bool(const FrListItem&, const FrListItem&)>;

    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = FrListItem*;
        using difference_type = ptrdiff_t;
        using pointer = FrListItem* const*;
        using reference = FrListItem* const&;

        Iterator() = default;
        reference operator*() const { return m_list->m_blocks[m_block]->items[m_offset]; }
        Iterator& operator++();
        Iterator operator++(int)
        {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator& other) const = default;
        /// How many places apart, as for a vector's.
        difference_type operator-(const Iterator& other) const
        {
            return static_cast<difference_type>(Place()) - static_cast<difference_type>(other.Place());
        }

    private:
        friend class FrListItems;
        Iterator(const FrListItems& list, size_t block, size_t offset) : m_list(&list), m_block(block), m_offset(offset)
        {
        }
        size_t Place() const;

        const FrListItems* m_list = nullptr;
        size_t m_block = 0;
        size_t m_offset = 0;
    };

    FrListItems();
    FrListItems(const FrListItems&) = delete;
    FrListItems& operator=(const FrListItems&) = delete;

    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    FrListItem* operator[](size_t index) const;
    FrListItem* front() const { return (*this)[0]; }
    FrListItem* back() const { return (*this)[m_size - 1]; }
    /// Only the last block can be empty, and then its start is the end.
    Iterator begin() const { return {*this, 0, 0}; }
    Iterator end() const { return {*this, m_blocks.size() - 1, Added().items.size()}; }

    /// The items before those added since the last sort.
    size_t SortedCount() const { return m_size - Added().items.size(); }
    /// The place of an item of this list, found from its block.
    size_t PlaceOf(const FrListItem& item) const;
    /// `count` items from `first`, which must be within the list. Valid until the list or the view changes.
    std::span<FrListItem* const> View(size_t first, size_t count) const;

    /// After the others, among those added since the last sort.
    void push_back(FrListItem* item);
    void Erase(size_t index);
    /// Items of this list, once each.
    void Erase(std::span<FrListItem* const> items);
    void clear();

    /// A copy of all the items in order.
    std::vector<FrListItem*> Flat() const;
    /// Sorts the items, keeping the order of equal ones; `goesBefore` decides between equal keys.
    void Sort(const Comparison& goesBefore);
    /// Puts each added item after the sorted ones that it does not go before, as a stable merge would.
    void MergeAdded(const Comparison& goesBefore);

private:
    /// As many as a long list is cut into; a block is split at twice as many, and joins a neighbour at a quarter. An
    /// item that leaves reads its block's pointers and moves its block's keys, which a long list's blocks do not have
    /// in the cache: smaller blocks read and move less for each (by the clock the two sizes come within the noise).
    static constexpr size_t kBlockSize = 32;

    FrListItemBlock& Added() const { return *m_blocks.back(); }
    /// Takes these, of which the first `sorted` are in order and the rest added since.
    void Assign(std::span<FrListItem* const> items, size_t sorted);
    /// The block that holds the place, by the places as last counted.
    size_t BlockOf(size_t index) const;
    /// Counts the places of the blocks anew where they have changed, as far as the block that holds `index`: the view
    /// at the top of a long list that has just changed counts a block, not the whole list.
    void Count(size_t index = SIZE_MAX) const;
    void Adopt(FrListItemBlock& block, size_t from = 0);
    void Split(size_t block);
    /// Lets go of empty blocks and joins small ones to their neighbours.
    void Tidy();

    /// The sorted blocks, then the block of those added since: it is never empty of blocks.
    std::vector<std::unique_ptr<FrListItemBlock>> m_blocks;
    size_t m_size = 0;
    mutable size_t m_counted = 1; ///< of the blocks from the first, how many have their places counted
    bool m_untidy = false;
    mutable std::vector<FrListItem*> m_view; ///< a view across blocks
};
