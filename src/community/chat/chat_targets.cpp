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

ChatTargetNames& Targets()
{
    return GetGameInfo().chat.targets;
}

bool IsNewest(const std::vector<std::string>& targets, std::string_view name)
{
    return !targets.empty() && EqualsNoCase(targets.back(), name);
}

std::vector<std::string> AllChatTargets()
{
    std::vector<std::string> targets = Targets().recent;
    targets.insert(targets.end(), Targets().fixed.begin(), Targets().fixed.end());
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

void FillChatTargets(IChatTargetField* field, uint32_t flags)
{
    if (!field)
        return;
    Targets().fixed.clear();
    if (flags & kChatTargetTeam)
        Targets().fixed.emplace_back(ChatTargetTeam());
    else if (EqualsNoCase(Targets().current, ChatTargetTeam()))
        Targets().current = ChatTargetEverybody();
    if (flags & kChatTargetEverybody)
        Targets().fixed.emplace_back(ChatTargetEverybody());

    if (!Targets().current.empty())
        field->ShowTarget(Targets().current);
    else if (field->GetTarget().empty())
        field->ShowTarget(ChatTargetEverybody());
    RefreshChatTargetList(field);
}

bool AddRecentChatTarget(IChatTargetField* field)
{
    const std::string name = field ? field->GetTarget() : "";
    if (name.empty() || EqualsNoCase(name, GetOwnNickname()))
        return false;
    if (IsNewest(Targets().recent, name))
        return true;
    if (!AddRecentChatTarget(field, name))
        return false;
    Targets().current = name;
    return true;
}

bool AddRecentChatTarget(IChatTargetField* field, std::string_view name)
{
    if (!field)
        return false;
    if (FindTarget(Targets().fixed, name) != Targets().fixed.end() || IsNewest(Targets().recent, name))
        return true;
    if (EqualsNoCase(name, ChatTargetTeam()))
        return false;

    std::string newest(name);
    if (const auto known = FindTarget(Targets().recent, name); known != Targets().recent.end())
        Targets().recent.erase(known);
    else if (Targets().recent.size() == kMaxRecentTargets)
        Targets().recent.erase(Targets().recent.begin());
    Targets().recent.push_back(std::move(newest));
    RefreshChatTargetList(field);
    return true;
}

void ClearRecentChatTargets(IChatTargetField* field)
{
    Targets().recent.clear();
    RefreshChatTargetList(field);
}

bool HasRecentChatTargets()
{
    return !Targets().recent.empty();
}

void RefreshChatTargetList(IChatTargetField* field)
{
    if (field)
        field->SetChoices(AllChatTargets());
}

bool SendChatLine(IChatTargetField* field, std::string_view text, bool direct)
{
    if (field && field->GetTarget().empty())
        field->ShowTarget(ChatTargetEverybody());
    if (!AddRecentChatTarget(field))
        return false;

    std::string whisperTarget = field->GetTarget();
    const bool team = EqualsNoCase(whisperTarget, ChatTargetTeam());
    if (team || EqualsNoCase(whisperTarget, ChatTargetEverybody()))
        whisperTarget.clear();
    if (GetGameInfo().GetChatFilter() && direct)
        GetGameInfo().GetChatFilter()->SendChatLobby(text, whisperTarget, team);
    else if (GetGameInfo().GetChatFilter())
        GetGameInfo().GetChatFilter()->FilterText(text, whisperTarget, team);
    return true;
}

std::string GetPrevChatTarget(std::string_view name)
{
    const std::vector<std::string> targets = AllChatTargets();
    const auto at = FindTarget(targets, name);
    if (at != targets.end() && at != targets.begin())
        return *(at - 1);
    if (at != targets.end() && !Targets().recent.empty())
        return *at;
    return Targets().fixed.empty() ? "" : Targets().fixed.back();
}

std::string GetNextChatTarget(std::string_view name)
{
    const std::vector<std::string> targets = AllChatTargets();
    const auto at = FindTarget(targets, name);
    return targets.end() - at > 1 ? *(at + 1) : "";
}

std::optional<std::string> EarlierSentLine(std::string_view typed)
{
    const std::vector<std::string>& sent = GetGameInfo().chat.sentLines;
    const auto line = std::ranges::find(sent, typed);
    if (line == sent.begin())
        return std::nullopt;
    return *(line - 1);
}

std::optional<std::string> LaterSentLine(std::string_view typed)
{
    const std::vector<std::string>& sent = GetGameInfo().chat.sentLines;
    auto line = std::ranges::find(sent, typed);
    if (line == sent.end())
        return std::nullopt;
    return ++line != sent.end() ? *line : std::string();
}
