// What leaving a round and quitting the program ask first, and what a yes then does. They depend on the link, the kind
// of round and who the player is in it; the quit form only shows the answer.
#pragma once

#include "gamedata/basics/game_mode.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct QuitFacts {
    bool linkUp = false; ///< The game server's link.
    PlayType playType = PlayType::Online;
    GameMode mode = GameMode::Stroke;
    bool spectator = false;    ///< The own user watches the round from the gallery.
    uint8_t activePlayers = 0; ///< Players who have not left the round.
    uint32_t phase = 6;        ///< Below 6 in the tutorial's stages.
    bool optionsDialogOpen = false;

    /// The server runs the round: the link is up, the room is online and the round is no lesson.
    bool IsOnlineRound() const { return linkUp && playType == PlayType::Online && !IsLessonMode(mode); }
};

/// A question before the player goes: which form asks it, and what it says.
struct QuitQuestion {
    std::string_view layout; ///< "notify_yesno", or "tolobby" for the penalty warning.
    std::string text;        ///< Translated.
};

/// Where a confirmed leave takes the player.
enum class LeaveAction {
    None,           ///< Offline outside family play and the lessons: the quit form only closes.
    ToFamily,       ///< Back to the family task's page.
    ToLobbyTop,     ///< Practice and the lessons: online play again, on the lobby's top page.
    StopStrokeGame, ///< Alone in a stroke game: the server ends the round and answers.
    GiveUpToRooms,  ///< Give the round up and go to the room list.
};

/// None while the link is down: then "tolobby" does nothing at all.
std::optional<QuitQuestion> LeaveQuestion(const QuitFacts& facts);
LeaveAction LeaveOnYes(const QuitFacts& facts);

/// None while the link is down: then the program ends at once, without asking.
std::optional<QuitQuestion> ExitQuestion(const QuitFacts& facts);

/// The quit form's buttons that the round shows.
bool ShowsOptionButton(const QuitFacts& facts);
bool ShowsNextButton(const QuitFacts& facts);

/// The darkening behind the quit form: it reaches half opacity in two seconds and stays there.
inline uint8_t QuitShadeAlpha(float seconds)
{
    return static_cast<uint8_t>(std::min(seconds, 2.0f) * 64.0f);
}
