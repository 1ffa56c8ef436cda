// The game state's rules about whom a chat line goes to.
#include "gamedata/game_info.h"

#include "base/encoding.h"
#include "base/text.h"
#include "engine/core/text/local_text.h"

namespace {

// Keeps the list of chat targets and decides whom a line goes to. FillChatTargets sets the fixed
// targets, team and everybody, from the flags; AddRecentChatTarget keeps up to eight names, the
// newest last. AllChatTargets joins the two for the field's choices and for stepping back and
// forth. FillChatTargets has to run before a line is sent, since a target missing from the fixed
// list, even everybody, would be stored as a recent name.
constexpr size_t kMaxRecentTargets = 8;

auto FindTarget(const std::vector<std::string>& targets, std::string_view name)
{
    return std::ranges::find_if(targets, [&](const std::string& target) { return EqualsNoCase(target, name); });
}

bool IsNewest(const std::vector<std::string>& targets, std::string_view name)
{
    return !targets.empty() && EqualsNoCase(targets.back(), name);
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

void CGameInfo::LoadChatWordLists()
{
    if (m_chatFilter)
        m_chatFilter->LoadWordLists();
}

void CGameInfo::FillChatTargets(IChatTargetField* field, uint32_t flags)
{
    if (!field)
        return;
    m_fixedTargets.clear();
    if (flags & kChatTargetTeam)
        m_fixedTargets.emplace_back(ChatTargetTeam());
    else if (EqualsNoCase(m_currentTarget, ChatTargetTeam()))
        m_currentTarget = ChatTargetEverybody();
    // Added after the team, so that everybody is the last fixed target, which GetPrevChatTarget
    // falls back on.
    if (flags & kChatTargetEverybody)
        m_fixedTargets.emplace_back(ChatTargetEverybody());

    // A remembered target replaces what the field shows; without one, a target already in the
    // field is kept.
    if (!m_currentTarget.empty())
        field->ShowTarget(m_currentTarget);
    else if (field->GetTarget().empty())
        field->ShowTarget(ChatTargetEverybody());
    RefreshChatTargetList(field);
}

bool CGameInfo::AddRecentChatTarget(IChatTargetField* field)
{
    const std::string name = field ? field->GetTarget() : "";
    if (name.empty() || EqualsNoCase(name, user.info.nickname))
        return false;
    if (IsNewest(m_recentTargets, name))
        return true;
    if (!AddRecentChatTarget(field, name))
        return false;
    m_currentTarget = name;
    return true;
}

bool CGameInfo::AddRecentChatTarget(IChatTargetField* field, std::string_view name)
{
    if (!field)
        return false;
    if (FindTarget(m_fixedTargets, name) != m_fixedTargets.end() || IsNewest(m_recentTargets, name))
        return true;
    // Reached only when the team is not among the fixed targets; it is refused here so that it
    // does not become a player's name in the recent list.
    if (EqualsNoCase(name, ChatTargetTeam()))
        return false;

    // Copied before the erasures, because the view may point into the very string that is erased.
    std::string newest(name);
    // A known name moves to the end: A, B, C becomes B, C, A when A is used again. Only a new name
    // pushes out the oldest.
    if (const auto known = FindTarget(m_recentTargets, name); known != m_recentTargets.end())
        m_recentTargets.erase(known);
    else if (m_recentTargets.size() == kMaxRecentTargets)
        m_recentTargets.erase(m_recentTargets.begin());
    m_recentTargets.push_back(std::move(newest));
    RefreshChatTargetList(field);
    return true;
}

void CGameInfo::ClearRecentChatTargets(IChatTargetField* field)
{
    m_recentTargets.clear();
    RefreshChatTargetList(field);
}

void CGameInfo::RefreshChatTargetList(IChatTargetField* field) const
{
    if (field)
        field->SetChoices(AllChatTargets());
}

bool CGameInfo::SendChatLine(IChatTargetField* field, std::string_view text, bool direct)
{
    if (field && field->GetTarget().empty())
        field->ShowTarget(ChatTargetEverybody());
    // A null field yields an empty name and is refused here, so the field can be used without a
    // check below.
    if (!AddRecentChatTarget(field))
        return false;

    std::string whisperTarget = field->GetTarget();
    const bool team = EqualsNoCase(whisperTarget, ChatTargetTeam());
    // An empty whisper target stands for both team and everybody; the team flag tells them apart.
    if (team || EqualsNoCase(whisperTarget, ChatTargetEverybody()))
        whisperTarget.clear();
    if (m_chatFilter && direct)
        m_chatFilter->SendChatLobby(text, whisperTarget, team);
    else if (m_chatFilter)
        m_chatFilter->FilterText(text, whisperTarget, team);
    return true;
}

std::string CGameInfo::GetPrevChatTarget(std::string_view name) const
{
    const std::vector<std::string> targets = AllChatTargets();
    const auto at = FindTarget(targets, name);
    // With recent names A, B, stepping back from B gives A, and from A stays at A. An unknown
    // name, or the first target when there are no recent names, leads to the last fixed target.
    if (at != targets.end() && at != targets.begin())
        return *(at - 1);
    if (at != targets.end() && !m_recentTargets.empty())
        return *at;
    return m_fixedTargets.empty() ? "" : m_fixedTargets.back();
}

std::string CGameInfo::GetNextChatTarget(std::string_view name) const
{
    const std::vector<std::string> targets = AllChatTargets();
    const auto at = FindTarget(targets, name);
    // One test covers both ends: the distance is 1 for the last target and 0 for an unknown name.
    return targets.end() - at > 1 ? *(at + 1) : "";
}

std::vector<std::string> CGameInfo::AllChatTargets() const
{
    std::vector<std::string> targets = m_recentTargets;
    targets.insert(targets.end(), m_fixedTargets.begin(), m_fixedTargets.end());
    return targets;
}
