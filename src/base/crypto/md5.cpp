/*
 * Hashes a message with MD5 byte by byte, so it may arrive in pieces. The context carries the
 * state words, the block being filled and the byte count, whose remainder by 64 is the next free
 * place in the block. A full block is folded into the state at once, and finishing pads the
 * message through the same path.
 */
#include "base/crypto/md5.h"

#include "base/byte_reader.h"
#include "base/format.h"

#include <bit>
#include <cmath>

namespace {

constexpr int kSteps = 64;
constexpr int kShifts[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

/// Where the message's length stands in the last block.
constexpr size_t kLengthOffset = 56;

uint32_t SineOfStep(int step)
{
    return static_cast<uint32_t>(std::abs(std::sin(step + 1.0)) * 4294967296.0);
}

void Absorb(Md5Context& context)
{
    auto [a, b, c, d] = context.state;
    for (int step = 0; step < kSteps; ++step) {
        const int round = step / 16;
        const uint32_t mixes[] = {(b & c) | (~b & d), (d & b) | (~d & c), b ^ c ^ d, c ^ (b | ~d)};
        // The remainder by 16 picks the word: step 16 gives 5 * 16 + 1 = 81, so word 1, read at
        // byte 4.
        const int words[] = {step, 5 * step + 1, 3 * step + 5, 7 * step};
        const uint32_t word = ByteReader(ByteSpan(context.block).subspan(words[round] % 16 * 4)).ReadU32();
        const uint32_t sum = a + mixes[round] + SineOfStep(step) + word;
        a = d;
        d = c;
        c = b;
        b += std::rotl(sum, kShifts[round][step % 4]);
    }
    context.state[0] += a;
    context.state[1] += b;
    context.state[2] += c;
    context.state[3] += d;
}

void Append(Md5Context& context, uint8_t byte)
{
    context.block[context.length++ % context.block.size()] = byte;
    if (context.length % context.block.size() == 0)
        Absorb(context);
}

} // namespace

void Md5Update(Md5Context& context, ByteSpan bytes)
{
    for (const uint8_t byte : bytes)
        Append(context, byte);
}

Md5Digest Md5Final(Md5Context& context)
{
    // Taken before the padding, because Append counts padding bytes too.
    const uint64_t bits = context.length * 8;
    Append(context, 0x80);
    // Past byte 56 this runs on into another block: a 60-byte message takes 0x80 and three zeros,
    // then 56 zeros more.
    while (context.length % context.block.size() != kLengthOffset)
        Append(context, 0);
    // These eight bytes fill the block, so the last of them triggers the final Absorb.
    Md5Update(context, std::bit_cast<std::array<uint8_t, 8>>(bits));

    const auto digest = std::bit_cast<Md5Digest>(context.state);
    // Volatile writes must be carried out, whereas plain ones could be dropped as overwritten by
    // the reset below.
    for (uint8_t& byte : context.block)
        *static_cast<volatile uint8_t*>(&byte) = 0;
    context = {};
    return digest;
}

std::string Md5HexString(std::string_view text)
{
    Md5Context context;
    Md5Update(context, AsBytes(text));
    std::string digits;
    for (const uint8_t byte : Md5Final(context))
        digits += FormatText("%02X", byte);
    return digits;
}
