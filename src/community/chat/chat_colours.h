// The colours of chat lines.
#pragma once

#include <cstdint>

/// Whatever the game itself has to say.
constexpr uint32_t kChatNoticeColour = 0xFFFF7878;
constexpr uint32_t kChatOwnColour = 0xFFFFCC00;
constexpr uint32_t kChatOthersColour = 0xFFFFFFFF;
