// The colours of chat lines.
#pragma once

#include <cstdint>

/// Whatever the game itself has to say.
constexpr uint32_t kChatNoticeColour = 0xFFFF7878;
constexpr uint32_t kChatOwnColour = 0xFFFFCC00;
constexpr uint32_t kChatOthersColour = 0xFFFFFFFF;
constexpr uint32_t kChatTeamColour = 0xFF00C6FF;
constexpr uint32_t kLobbyWhisperColour = 0xFFA050C8;
constexpr uint32_t kRoundWhisperColour = 0xFFD2A2FF;
