// The commands that are typed into the chat line: "/w", "/join", "/time" and so on.
#pragma once

#include <string_view>

class CGameInfo;

/// Runs the line if it begins with a slash, and tells whether it does. An unknown command is dropped without a word.
/// `inRound` says which chat shows the answer.
bool ChatCommand(CGameInfo& game, std::string_view line, bool inRound);
