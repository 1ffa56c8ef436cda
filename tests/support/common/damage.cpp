/*
 * Spoils copies of a sound input in three ways, taken in turn, and hands each copy to the reader
 * under test. The damage functions share one random generator, seeded with the input's size, so
 * the order of their draws decides every later copy. They need at least one byte, which the
 * driver's loop ensures.
 */
#include "support/common/damage.h"

#include "platform/log.h"

#include <random>

namespace {

constexpr uint32_t kWildCounts[] = {0xFFFFFFFF, 0x7FFFFFFF, 0x80000000, 0x10000000, 0x0000FFFF, 0x00000100, 0};

/// Headers and directories lie at the ends of a file, so half of all damage falls there.
constexpr size_t kEndSize = 64;

// Returns an index below size, which must not be zero. With 1000 bytes and a nearEnd of 5, the
// result is 5, 994 or a place anywhere.
size_t PickPlace(size_t size, std::mt19937& chance)
{
    const size_t nearEnd = chance() % std::min(size, kEndSize);
    switch (chance() % 4) {
    case 0: return nearEnd;
    case 1: return size - 1 - nearEnd;
    default: return chance() % size;
    }
}

void CutShort(Bytes& bytes, std::mt19937& chance)
{
    // A new buffer, so that the sanitizer guards its end.
    bytes = Bytes(bytes.begin(), bytes.begin() + PickPlace(bytes.size(), chance));
}

void FlipBytes(Bytes& bytes, std::mt19937& chance)
{
    for (size_t flips = 1 + chance() % 4; flips > 0; --flips) {
        const size_t place = PickPlace(bytes.size(), chance);
        // The mask is 1 to 255 and never zero, so each flip changes its byte, though a second flip
        // at the same place can undo it.
        bytes[place] ^= static_cast<uint8_t>(1 + chance() % 255);
    }
}

void InflateCount(Bytes& bytes, std::mt19937& chance)
{
    const size_t place = PickPlace(bytes.size(), chance);
    const uint32_t count = kWildCounts[chance() % std::size(kWildCounts)];
    // One, two or four bytes are overwritten, low byte first. A word that would pass the end is
    // cut off there.
    const size_t width = size_t{1} << chance() % 3;
    for (size_t i = 0; i < width && place + i < bytes.size(); ++i)
        bytes[place + i] = static_cast<uint8_t>(count >> 8 * i);
}

} // namespace

void DriveDamage(ByteSpan sound, const std::function<void(const Bytes&)>& read, int rounds)
{
    constexpr void (*kDamages[])(Bytes&, std::mt19937&) = {CutShort, FlipBytes, InflateCount};
    const LogRecorder quiet;
    std::mt19937 chance(sound.size());
    for (int round = 0; round < rounds && !sound.empty(); ++round) {
        Bytes copy(sound.begin(), sound.end());
        kDamages[round % std::size(kDamages)](copy, chance);
        read(copy);
    }
}
