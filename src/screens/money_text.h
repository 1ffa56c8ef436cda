// Zel and cookies as the money fields of the shop and my room show them.
#pragma once

#include <cstdint>
#include <string>

/// Zel with its thousands marked.
std::string ZelText(int64_t amount);
std::string CookieText(int64_t amount);
