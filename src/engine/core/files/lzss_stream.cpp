/*
 * Unpacks an entry group by group into a ring-shaped window that serves both as output buffer and
 * as the history that references copy from. Reading takes bytes from the window and decodes
 * another group only when all decoded ones are taken. Seeking forward decodes and discards;
 * seeking back before the latest group starts again from the beginning.
 */
#include "engine/core/files/lzss_stream.h"

#include <algorithm>
#include <cstring>

namespace {

/// Archives depend on exactly this order: where the ranges overlap, it differs from a copy byte by byte.
void CopyInUnits(uint8_t* to, const uint8_t* from, int count)
{
    int i = 0;
    for (; i + lzss::kCopyUnit <= count; i += lzss::kCopyUnit) {
        // The whole unit is read before any of it is written. With `from` one byte behind `to`,
        // the second byte written is thus the old to[0] and not the new one.
        uint8_t unit[lzss::kCopyUnit];
        std::memcpy(unit, from + i, sizeof unit);
        std::memcpy(to + i, unit, sizeof unit);
    }
    for (; i < count; ++i)
        to[i] = from[i];
}

} // namespace

VLzssStream::VLzssStream(std::shared_ptr<SharedFile> file, const VArchiveEntry& entry, int bufferSize,
                         const PakKeys& keys)
    : VStream(static_cast<int>(entry.logicalSize)),
      m_input(std::move(file), static_cast<int>(entry.dataOffset), static_cast<int>(entry.storedSize), bufferSize),
      m_keys(keys.For(entry.kind))
{
}

int VLzssStream::Read(void* buffer, int count)
{
    count = Available(count);
    int done = 0;
    while (done < count && (m_position < m_decoded || DecodeGroup())) {
        const int index = m_position % kWindowSize;
        // A piece ends at the first of three limits: what is wanted, what is decoded, and the end
        // of the window's array.
        const int piece = std::min({count - done, static_cast<int>(m_decoded - m_position), kWindowSize - index});
        std::memcpy(static_cast<uint8_t*>(buffer) + done, &m_window[index], piece);
        m_position += piece;
        done += piece;
    }
    return done;
}

void VLzssStream::MoveTo(int position)
{
    // Bytes from the latest group on are still in the window, so a step back to there costs
    // nothing.
    if (position < m_lastGroupStart) {
        m_input.Seek(0);
        m_decoded = m_lastGroupStart = 0;
        // A reference near the start may reach back before the first byte, so the window must be
        // zero again to give the same output as the first time.
        m_window = {};
    }
    while (m_decoded < position && DecodeGroup()) {
    }
    // If the data ends early the position stays behind the one asked for, which callers can see
    // from Tell.
    m_position = static_cast<int>(std::min<int64_t>(position, m_decoded));
}

bool VLzssStream::DecodeGroup()
{
    const int storedFlags = m_input.ReadByte();
    if (storedFlags == kEnd)
        return false;
    const int flags = storedFlags ^ m_keys.flag;
    // The key comes from the flag byte as stored, before it is unscrambled.
    const uint16_t key = m_keys.ReferenceKey(static_cast<uint8_t>(storedFlags));

    m_lastGroupStart = m_decoded;
    for (int item = 0; item < lzss::kItemsPerGroup && m_decoded < Size(); ++item) {
        // The lowest bit belongs to the first item: flags of 0x05 make items 0 and 2 references
        // and the others literals.
        const bool isReference = flags >> item & 1;
        if (!(isReference ? DecodeReference(key) : DecodeLiteral()))
            break;
    }
    // A group that breaks off still counts if it gave any bytes; the next call then finds the end.
    return m_decoded > m_lastGroupStart;
}

bool VLzssStream::DecodeLiteral()
{
    const int byte = m_input.ReadByte();
    if (byte == kEnd)
        return false;
    m_window[m_decoded++ % kWindowSize] = static_cast<uint8_t>(byte);
    return true;
}

bool VLzssStream::DecodeReference(uint16_t key)
{
    const int low = m_input.ReadByte();
    const int high = m_input.ReadByte();
    // Testing the second byte is enough: if the first was already past the end, so is this one.
    if (high == kEnd)
        return false;
    const int reference = (high << 8 | low) ^ key;
    CopyReference(reference & lzss::kMaxDistance, (reference >> lzss::kDistanceBits) + lzss::kMinLength);
    return true;
}

// The last reference may run past Size(); it is not shortened here, and Read limits what it hands
// out instead.
void VLzssStream::CopyReference(int distance, int length)
{
    while (length > 0) {
        const int to = static_cast<int>(m_decoded % kWindowSize);
        const int from = (to + kWindowSize - distance) % kWindowSize;
        // Neither side may run over the end of the array. With `to` 10 bytes before it, `from`
        // further away and a length of 18, the pieces are 10 and 8. Copy units start afresh with
        // each piece, so where the pieces are split can affect the output of overlapping copies.
        const int piece = std::min({length, kWindowSize - to, kWindowSize - from});
        CopyInUnits(&m_window[to], &m_window[from], piece);
        m_decoded += piece;
        length -= piece;
    }
}
