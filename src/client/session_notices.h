// The notices that end a visit to the servers. Texts are already translated.
#pragma once

#include <string_view>

/// Once the user has confirmed it, the game returns to the log-in page.
void ShowNotice(std::string_view text);

/// Once the user has confirmed it, the program ends.
void ShowQuitNotice(std::string_view text);

/// Leaves the current task for the lobby's room list, without a word.
void ReturnToRoomList();
