// A file on its way into an archive.
#pragma once

#include "base/bytes.h"

#include <string>
#include <string_view>
#include <utility>

struct NamedBytes {
    NamedBytes(std::string_view fileName, Bytes content) : name(fileName), bytes(std::move(content)) {}
    NamedBytes(std::string_view fileName, std::string_view text) : name(fileName), bytes(text.begin(), text.end()) {}

    std::string name;
    Bytes bytes;
};
