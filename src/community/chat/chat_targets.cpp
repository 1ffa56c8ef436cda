/*
 * Keeps the list of people and groups that a chat line can go to, and turns a typed line into one
 * for everybody, for the team or for one user. FillChatTargets rebuilds the fixed names for a
 * screen; it belongs before names are added, because AddRecentChatTarget tells a fixed name from a
 * nickname by that list. SendChatLine lets AddRecentChatTarget judge the field's name first and
 * sends nothing if it is refused. The names stay in the game's chat record, and the field is
 * handed a fresh copy of the list after a change. The last two functions step through the sent
 * lines by their text, without a stored position.
 */
#include "community/chat/chat_targets.h"

#include "base/encoding.h"
#include "base/text.h"
#include "engine/core/text/local_text.h"
#include "gamedata/game_info.h"

#include <algorithm>

namespace {

constexpr size_t kMaxRecentTargets = 8;

auto FindTarget(const std::vector<std::string>& targets, std::string_view name)
{
    return std::ranges::find_if(targets, [&](const std::string& target) { return EqualsNoCase(target, name); });
}

bool IsNewest(const std::vector<std::string>& targets, std::string_view name)
{
    return !targets.empty() && EqualsNoCase(targets.back(), name);
}

std::vector<std::string> AllChatTargets(const ChatTargetNames& names)
{
    std::vector<std::string> targets = names.recent;
    targets.insert(targets.end(), names.fixed.begin(), names.fixed.end());
    return targets;
}

} // namespace

std::string_view ChatTargetEverybody()
{
    return GetLocalText("모두에게"_ko);
}

std::string_view ChatTargetTeam()
{
    return GetLocalText("팀에게"_ko);
}

void FillChatTargets(CGameInfo& game, IChatTargetField* field, uint32_t flags)
{
    ChatTargetNames& targets = game.chat.targets;
    if (!field)
        return;
    // The current target outlives the change of screen, whisper names included. Only the team
    // cannot stay current where it is not offered, and gives way to everybody.
    targets.fixed.clear();
    if (flags & kChatTargetTeam)
        targets.fixed.emplace_back(ChatTargetTeam());
    else if (EqualsNoCase(targets.current, ChatTargetTeam()))
        targets.current = ChatTargetEverybody();
    if (flags & kChatTargetEverybody)
        targets.fixed.emplace_back(ChatTargetEverybody());

    // Without a current target the field keeps what it already shows, and gets everybody only if
    // it is empty.
    if (!targets.current.empty())
        field->ShowTarget(targets.current);
    else if (field->GetTarget().empty())
        field->ShowTarget(ChatTargetEverybody());
    RefreshChatTargetList(game, field);
}

bool AddRecentChatTarget(CGameInfo& game, IChatTargetField* field)
{
    // A missing field counts as an empty name and is refused like one; so is the user's own
    // nickname, in any case.
    const std::string name = field ? field->GetTarget() : "";
    if (name.empty() || EqualsNoCase(name, game.user.info.nickname.View()))
        return false;
    if (IsNewest(game.chat.targets.recent, name))
        return true;
    if (!AddRecentChatTarget(game, field, name))
        return false;
    game.chat.targets.current = name;
    return true;
}

bool AddRecentChatTarget(CGameInfo& game, IChatTargetField* field, std::string_view name)
{
    std::vector<std::string>& recent = game.chat.targets.recent;
    if (!field)
        return false;
    // A fixed name never enters the recent ones, and the newest is already in its place; in both
    // cases the list need not be refreshed.
    if (FindTarget(game.chat.targets.fixed, name) != game.chat.targets.fixed.end() || IsNewest(recent, name))
        return true;
    // The team's name gets this far only if the screen does not offer it. Without this test it
    // would be listed as a nickname.
    if (EqualsNoCase(name, ChatTargetTeam()))
        return false;

    // Copied first, since `name` may point into the very entry that is erased below.
    std::string newest(name);
    // A known name moves to the end, and a new one pushes out the oldest when eight are there.
    // From a to h, adding c gives a b d e f g h c, while adding i gives b to i.
    if (const auto known = FindTarget(recent, name); known != recent.end())
        recent.erase(known);
    else if (recent.size() == kMaxRecentTargets)
        recent.erase(recent.begin());
    recent.push_back(std::move(newest));
    RefreshChatTargetList(game, field);
    return true;
}

void ClearRecentChatTargets(CGameInfo& game, IChatTargetField* field)
{
    game.chat.targets.recent.clear();
    RefreshChatTargetList(game, field);
}

bool HasRecentChatTargets(const CGameInfo& game)
{
    return !game.chat.targets.recent.empty();
}

void RefreshChatTargetList(const CGameInfo& game, IChatTargetField* field)
{
    if (field)
        field->SetChoices(AllChatTargets(game.chat.targets));
}

bool SendChatLine(CGameInfo& game, IChatTargetField* field, std::string_view text, bool direct)
{
    if (field && field->GetTarget().empty())
        field->ShowTarget(ChatTargetEverybody());
    // A null field ends here, which is why it is used unchecked below.
    if (!AddRecentChatTarget(game, field))
        return false;

    // The filter gets an empty name for everybody and for the team, which the flag tells apart;
    // any other name makes the line a whisper.
    std::string whisperTarget = field->GetTarget();
    const bool team = EqualsNoCase(whisperTarget, ChatTargetTeam());
    if (team || EqualsNoCase(whisperTarget, ChatTargetEverybody()))
        whisperTarget.clear();
    if (game.GetChatFilter() && direct)
        game.GetChatFilter()->SendChatLobby(text, whisperTarget, team);
    else if (game.GetChatFilter())
        game.GetChatFilter()->FilterText(text, whisperTarget, team);
    return true;
}

std::string GetPrevChatTarget(const CGameInfo& game, std::string_view name)
{
    const std::vector<std::string> targets = AllChatTargets(game.chat.targets);
    const auto at = FindTarget(targets, name);
    // With the recent name A and the fixed names T and E, T leads to A, A stays at A, and an
    // unknown name leads to E. Without recent names the first one, T, wraps round to E.
    if (at != targets.end() && at != targets.begin())
        return *(at - 1);
    if (at != targets.end() && !game.chat.targets.recent.empty())
        return *at;
    return game.chat.targets.fixed.empty() ? "" : game.chat.targets.fixed.back();
}

std::string GetNextChatTarget(const CGameInfo& game, std::string_view name)
{
    const std::vector<std::string> targets = AllChatTargets(game.chat.targets);
    const auto at = FindTarget(targets, name);
    // The distance to the end is 0 for an unknown name and 1 for the last; both give the empty
    // text.
    return targets.end() - at > 1 ? *(at + 1) : "";
}

std::optional<std::string> EarlierSentLine(const CGameInfo& game, std::string_view typed)
{
    const std::vector<std::string>& sent = game.chat.sentLines;
    const auto line = std::ranges::find(sent, typed);
    // This also catches an empty list, where the search ends at the beginning. For a text that was
    // never sent, `line` is the end, and one step back is the last line.
    if (line == sent.begin())
        return std::nullopt;
    return *(line - 1);
}

std::optional<std::string> LaterSentLine(const CGameInfo& game, std::string_view typed)
{
    const std::vector<std::string>& sent = game.chat.sentLines;
    auto line = std::ranges::find(sent, typed);
    if (line == sent.end())
        return std::nullopt;
    return ++line != sent.end() ? *line : std::string();
}
