// Network addresses as text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

constexpr uint32_t kNoAddress = 0xFFFFFFFF;

/// "a.b.c.d", with a in the top byte. What is missing or no number counts as 0; an overlong text is `kNoAddress`.
uint32_t ParseDottedAddress(std::string_view text);

/// The hardware address of each network adapter but the loopback: six lower-case hex pairs, with separators.
std::vector<std::string> ListAdapterAddresses(char separator);
