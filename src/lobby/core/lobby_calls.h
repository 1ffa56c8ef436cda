// How pages, dialogs and packet handlers address the lobby's main actor. Each call acts at once, and does nothing while
// another task runs.
#pragma once

#include "task/messages/lobby_messages.h"

#include <functional>

class CGameInfo;
class CInputMap;
class COptions;
struct LobbyState;

/// Sends the lobby's main actor a message of `Code` with these arguments.
template <LobbyMessage Code, class... Values>
requires MessageOf<Code, Values...>
void TellLobby(Values&&... values)
{
    Send<Code>(kLobbyActor, std::forward<Values>(values)...);
}

/// Shows a notice that closes itself. The text is translated if it has not been.
void Notify(std::string_view text);

/// Adds a line in the colour of the game's own announcements to the chat. The text is translated if it has not been.
void Announce(std::string_view text);
/// The same for a finished line, which may hold names.
void ShowNoticeLine(std::string_view line);

/// A request has gone out. The wait box opens if the answer is late.
inline void BeginWait()
{
    TellLobby<LM_WAIT_BEGIN>();
}

inline void EndWait()
{
    TellLobby<LM_WAIT_END>();
}

/// Asks the server to let the player into the shop, whose answer opens the page. Only once the owned lists have all
/// come, and never for an empty page: false then.
bool AskForShop(LobbyState& lobby, std::string_view page);

/// Guards joining, creating and starting a room. False, after a notice, when this client is too old to play: when the
/// options' installed version is not this client's (or there are no options), or the server asks for a newer one.
bool CheckVersion(const CGameInfo& game, const COptions* options);

/// The arrow keys page an open dialog: left turns back, right on. Nothing without keys.
void TurnPagesByKeys(const CInputMap* input, const std::function<void()>& turnBack,
                     const std::function<void()>& turnOn);

/// The program ends after this frame.
void QuitGame();
