// Writes the lists of forbidden words, "chat.bin" and "nick.bin". A word is cut to the 29 bytes that its field holds.
#pragma once

#include "base/bytes.h"

#include <string>
#include <vector>

struct NickWord {
    std::string text;
    bool wholeNameOnly = false; ///< Else no nickname may contain it.
};

Bytes MakeChatWordList(const std::vector<std::string>& words);
Bytes MakeNickWordList(const std::vector<NickWord>& words);
