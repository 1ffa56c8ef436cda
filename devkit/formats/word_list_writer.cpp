/*
 * Lays out a word count and fixed-size records, inverts all the bits and zips the result as a
 * single member.
 */
#include "devkit/formats/word_list_writer.h"

#include "base/byte_writer.h"
#include "community/chat/word_list.h"
#include "devkit/formats/zip_writer.h"

namespace {

void WriteWord(ByteWriter& out, std::string word)
{
    // Resizing both cuts and pads: a word of 5 bytes gets 24 zeros here, then the closing zero.
    word.resize(kWordFieldSize - 1);
    out.WriteBytes(AsBytes(word));
    out.WriteU8(0);
}

Bytes Pack(const ByteWriter& list)
{
    // The bits are inverted before compression, so a reader has to inflate first and invert
    // afterwards.
    Bytes complemented(list.Data().begin(), list.Data().end());
    for (uint8_t& byte : complemented)
        byte = static_cast<uint8_t>(~byte);
    return MakeZip({{"words", std::move(complemented)}});
}

} // namespace

Bytes MakeChatWordList(const std::vector<std::string>& words)
{
    ByteWriter out;
    out.WriteU32(static_cast<uint32_t>(words.size()));
    for (const std::string& word : words)
        WriteWord(out, word);
    return Pack(out);
}

Bytes MakeNickWordList(const std::vector<NickWord>& words)
{
    ByteWriter out;
    out.WriteU32(static_cast<uint32_t>(words.size()));
    for (const NickWord& word : words) {
        // The kind byte comes before the word, which makes these records one byte longer than
        // those of the chat list.
        out.WriteU8(word.wholeNameOnly ? kWholeNameKind : 0);
        WriteWord(out, word.text);
    }
    return Pack(out);
}
