// The music behind the lobby's pages.
#pragma once

#include <string_view>

/// The title theme until a game server has been entered, and after that one for the day and one for the late evening.
/// A track that is playing already plays on.
void PlayLobbyMusic(std::string_view page);
