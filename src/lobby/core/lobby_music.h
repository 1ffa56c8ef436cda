// The music behind the lobby's pages.
#pragma once

#include <string_view>

class CWaveSoundTable;

/// The title theme until a game server has been entered, and after that one for the day and one for the late evening.
/// A track that is playing already plays on. Nothing without `sounds`.
void PlayLobbyMusic(std::string_view page, CWaveSoundTable* sounds);
