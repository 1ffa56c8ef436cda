/*
 * Greedy LZSS: at each position the longest match found is taken at once, without trying whether a
 * later start would do better. MatchFinder indexes the whole input up front, and EncodeLzss
 * collects its items into groups, each of which WriteGroup writes behind one byte of flags. The
 * keys are mixed in during writing and have no influence on the matches.
 */
#include "devkit/formats/lzss_encoder.h"

#include "base/byte_writer.h"
#include "engine/core/files/pak_format.h"

#include <algorithm>

namespace {

/// One literal byte, unless the length reaches lzss::kMinLength.
struct Item {
    int position = 0;
    int length = 1;
    int distance = 0;

    bool IsReference() const { return length >= lzss::kMinLength; }
};

/// Chains together the earlier positions that begin with the same two bytes.
class MatchFinder {
public:
    explicit MatchFinder(ByteSpan data) : m_data(data), m_previous(data.size(), kNone)
    {
        std::vector<int> latest(1 << 16, kNone);
        // Each position stores the one before it with the same byte pair, and becomes the latest
        // itself. In "abab" position 2 points to 0. The last byte starts no pair and keeps kNone.
        for (int i = 0; i + 1 < std::ssize(data); ++i)
            m_previous[i] = std::exchange(latest[data[i] << 8 | data[i + 1]], i);
    }

    Item BestAt(int position) const
    {
        const int longest = std::min(lzss::kMaxLength, static_cast<int>(m_data.size()) - position);
        const uint8_t* const here = &m_data[position];
        Item best{position};
        int from = m_previous[position];
        // Candidates come nearest first, so the search can stop at the first one that is too far
        // away. The limit on tries bounds the time on repetitive data, at the cost of some longer
        // matches.
        for (int tries = 0; tries < kMaxTries && from != kNone && best.length < longest; ++tries) {
            const int distance = position - from;
            if (distance > lzss::kMaxDistance)
                break;
            // The decoder copies whole units, so a match nearer than one unit must not overlap itself.
            const int limit = distance < lzss::kCopyUnit ? std::min(longest, distance) : longest;
            const int length = static_cast<int>(std::mismatch(here, here + limit, here - distance).first - here);
            // Only a strictly longer match replaces the best, so the nearest of equal ones is
            // kept.
            if (length > best.length)
                best = {position, length, distance};
            from = m_previous[from];
        }
        return best;
    }

private:
    static constexpr int kNone = -1;
    static constexpr int kMaxTries = 32;

    ByteSpan m_data;
    std::vector<int> m_previous;
};

void WriteGroup(ByteWriter& out, std::span<const Item> items, ByteSpan data, const PakKeys& keys)
{
    // Bit i is flipped when item i is a reference. The byte must be complete before any item is
    // written, since the key for references depends on its stored form. Literals are written
    // without a key.
    uint8_t storedFlags = keys.flag;
    for (size_t i = 0; i < items.size(); ++i)
        storedFlags ^= items[i].IsReference() << i;
    out.WriteU8(storedFlags);

    for (const Item& item : items) {
        if (item.IsReference()) {
            // The length is stored less its minimum, above the distance bits.
            const int reference = (item.length - lzss::kMinLength) << lzss::kDistanceBits | item.distance;
            out.WriteU16(static_cast<uint16_t>(reference ^ keys.ReferenceKey(storedFlags)));
        } else {
            out.WriteU8(data[item.position]);
        }
    }
}

} // namespace

Bytes EncodeLzss(ByteSpan data, const PakKeys& keys)
{
    const MatchFinder finder(data);
    ByteWriter out;
    std::vector<Item> group;
    for (int position = 0; position < std::ssize(data); group.clear()) {
        while (std::ssize(group) < lzss::kItemsPerGroup && position < std::ssize(data))
            position += group.emplace_back(finder.BestAt(position)).length;
        WriteGroup(out, group, data, keys);
    }
    return out.Take();
}
