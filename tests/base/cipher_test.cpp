/*
 * Checks both ciphers against known outputs and then against themselves, since whatever is
 * enciphered has to come back. The Blowfish tests go from single blocks of two 32-bit words to
 * byte buffers, where byte order and padding come in. The RC4 test uses one object for several
 * texts, which works because the key stays while the position in the stream does not. In each test
 * a key is set before the first block or buffer is handled.
 */
#include "base/crypto/blowfish.h"
#include "base/crypto/rc4.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

Bytes FromText(std::string_view text)
{
    return {text.begin(), text.end()};
}

TEST(Blowfish, BlocksMatchThePublishedVectors)
{
    const struct {
        uint8_t keyByte;
        uint32_t left, right, codedLeft, codedRight;
    } cases[] = {
        {0x00, 0x00000000, 0x00000000, 0x4EF99745, 0x6198DD78},
        {0xFF, 0xFFFFFFFF, 0xFFFFFFFF, 0x51866FD5, 0xB85ECB8A},
    };
    for (const auto& c : cases) {
        CBlowfish cipher;
        const Bytes key(8, c.keyByte);
        cipher.SetKey(key);
        uint32_t left = c.left;
        uint32_t right = c.right;
        cipher.EncryptBlock(left, right);
        EXPECT_EQ(left, c.codedLeft);
        EXPECT_EQ(right, c.codedRight);
        cipher.DecryptBlock(left, right);
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(right, c.right);
    }
}

TEST(Blowfish, BuffersReadWordsLowByteFirstAndPadWithZeros)
{
    CBlowfish cipher;
    cipher.SetKey(Bytes(8, 0));
    Bytes coded(8, 0xAA);
    EXPECT_EQ(cipher.EncryptBuffer(Bytes(8, 0).data(), coded.data(), 8), 8u);
    // The zero key and zero block give the words 4EF99745 and 6198DD78, as in the vectors above;
    // stored low byte first, the first becomes 45 97 F9 4E.
    EXPECT_EQ(coded, (Bytes{0x45, 0x97, 0xF9, 0x4E, 0x78, 0xDD, 0x98, 0x61}));

    cipher.SetKey(FromText("a longer key"));
    const Bytes plain = FromText("thirteen byte");
    Bytes inPlace = plain;
    inPlace.resize(16, 0xEE);
    // The result is rounded up to whole blocks, 13 to 16, so the output needs room beyond the
    // length passed in. In place, the 0xEE bytes behind the text must be overwritten with zeros
    // before the second block is enciphered.
    EXPECT_EQ(cipher.EncryptBuffer(inPlace.data(), inPlace.data(), plain.size()), 16u);
    Bytes copied(16, 0xEE);
    cipher.EncryptBuffer(plain.data(), copied.data(), plain.size());
    EXPECT_EQ(copied, inPlace) << "the tail is zeros either way";

    Bytes restored(16, 0xEE);
    cipher.DecryptBuffer(copied.data(), restored.data(), 16);
    Bytes expected = plain;
    expected.resize(16, 0);
    EXPECT_EQ(restored, expected);
    cipher.DecryptBuffer(inPlace.data(), inPlace.data(), 13);
    EXPECT_EQ(inPlace, expected) << "13 bytes decipher the whole started block";
}

TEST(Rc4, EveryCryptRestartsTheKeyStream)
{
    CRc4 cipher;
    cipher.SetKey(uint32_t{'W'} | uint32_t{'i'} << 8 | uint32_t{'k'} << 16 | uint32_t{'i'} << 24);
    Bytes text = FromText("pedia");
    EXPECT_EQ(cipher.Crypt(text.data(), text.size()), 0);
    EXPECT_EQ(text, (Bytes{0x10, 0x21, 0xBF, 0x04, 0x20}));

    Bytes again = FromText("pedia");
    cipher.Crypt(again.data(), again.size());
    EXPECT_EQ(again, text) << "the same key gives the same stream";
    // RC4 has no separate way back: the same stream applied to the coded bytes restores the text.
    cipher.Crypt(text.data(), text.size());
    EXPECT_EQ(text, FromText("pedia"));
}

} // namespace
