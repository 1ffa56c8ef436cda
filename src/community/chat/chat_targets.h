// Whom a typed chat line is for. A screen's target field lists the recent whisper names, oldest first, and then its
// fixed targets; the names live in the game state's chat record, so that every screen offers the same ones.
#pragma once

#include "gamedata/state/chat_routing.h"

#include <optional>
#include <string>
#include <string_view>

class CGameInfo;

/// The translated names of the fixed targets.
std::string_view ChatTargetEverybody();
std::string_view ChatTargetTeam();

/// Sets a screen's field up; `flags` are ChatTargetFlag bits.
void FillChatTargets(CGameInfo& game, IChatTargetField* field, uint32_t flags);
/// Takes what the field shows as the current target. False if that is nobody whom the user can address.
bool AddRecentChatTarget(CGameInfo& game, IChatTargetField* field);
/// Only offers the name in the list.
bool AddRecentChatTarget(CGameInfo& game, IChatTargetField* field, std::string_view name);
void ClearRecentChatTargets(CGameInfo& game, IChatTargetField* field);
void RefreshChatTargetList(const CGameInfo& game, IChatTargetField* field);
bool HasRecentChatTargets(const CGameInfo& game);
/// Sends the text to whom the field names: `direct` outside a round. False as for AddRecentChatTarget.
bool SendChatLine(CGameInfo& game, IChatTargetField* field, std::string_view text, bool direct);
/// The neighbours of a name in the list. After the last comes the empty text; before the first, itself.
std::string GetPrevChatTarget(const CGameInfo& game, std::string_view name);
std::string GetNextChatTarget(const CGameInfo& game, std::string_view name);

/// The line of the user's sent lines before the one typed, the last one for a text that was never sent; none before
/// the first.
std::optional<std::string> EarlierSentLine(const CGameInfo& game, std::string_view typed);
/// The line after the one typed, the empty text after the last; none for a text that was never sent.
std::optional<std::string> LaterSentLine(const CGameInfo& game, std::string_view typed);
