// MD5 (RFC 1321), which the log-in server expects of a password.
#pragma once

#include "base/bytes.h"

#include <array>
#include <string>

using Md5Digest = std::array<uint8_t, 16>;

struct Md5Context {
    std::array<uint32_t, 4> state{0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476};
    uint64_t length = 0; ///< In bytes.
    std::array<uint8_t, 64> block{};
};

void Md5Update(Md5Context& context, ByteSpan bytes);
/// Leaves the context as new, with nothing of the message in it.
Md5Digest Md5Final(Md5Context& context);

/// 32 upper-case hexadecimal digits.
std::string Md5HexString(std::string_view text);
