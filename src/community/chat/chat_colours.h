// The colours of chat lines.
#pragma once

#include <cstdint>

/// Whatever the game itself has to say.
constexpr uint32_t kChatNoticeColour = 0xFFFF7878;
