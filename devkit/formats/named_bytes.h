// A file on its way into an archive.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct NamedBytes {
    NamedBytes(std::string_view fileName, std::vector<uint8_t> content) : name(fileName), bytes(std::move(content)) {}
    NamedBytes(std::string_view fileName, std::string_view text) : name(fileName), bytes(text.begin(), text.end()) {}

    std::string name;
    std::vector<uint8_t> bytes;
};
