/*
 * Turns a user's flags, level and standing into what a user list shows: a figure name, a rank
 * picture, whether the user is listed, and the name's tint. Both GetLookImageName overloads feed
 * ChooseLook, so the two record types follow the same rules. The functions keep no state; the
 * lobby's channel decides between variants.
 */
#include "community/user_badges.h"

#include "base/color.h"
#include "base/format.h"
#include "gamedata/game_info.h"
#include "gamedata/levels.h"
#include "gamedata/lobby/lobby_state.h"
#include "ui/manager.h"
#include "ui/ui.h"

namespace {

/// In pairs, the male first. The first three pairs tell how often a user quits a game.
constexpr std::string_view kLookImages[] = {
    "i_male",      "i_female",      "i_male_02",       "i_female_02",  "i_male_03",
    "i_female_03", "i_male_manner", "i_female_manner", "i_male_angel", "i_female_angel",
};
// Index of the pair's male figure; adding the sex bit gives the female one.
constexpr size_t kMannerPair = 6;
constexpr size_t kAngelPair = 8;

/// `index` is 0-7, with the sex in its low bit.
std::string_view ChooseLook(const LobbyState& lobby, size_t index, bool manner, bool angel)
{
    const size_t sex = index % 2;
    // Tested first, so a user with both marks gets the angel figure.
    if (angel)
        return kLookImages[kAngelPair + sex];
    if (manner)
        return kLookImages[kMannerPair + sex];
    // Index 5 gives "i_female_03" in a ladder or tournament channel, and plain "i_female"
    // elsewhere.
    return kLookImages[lobby.ChannelHas(LobbyChannelEntry::kLadder | LobbyChannelEntry::kTournament) ? index : sex];
}

} // namespace

std::string_view GetLookImageName(const LobbyState& lobby, UserLook look)
{
    return ChooseLook(lobby, look.Index(), look.bits & UserLook::kManner, look.bits & UserLook::kAngel);
}

std::string_view GetLookImageName(const LobbyState& lobby, const UserListEntry& player)
{
    return ChooseLook(lobby, player.IconIndex(), player.Has(UserListEntry::kManner), player.Has(UserListEntry::kAngel));
}

const VDib* FindRankImage(const LobbyState& lobby, uint8_t level, ItemTypeId titleId, uint32_t ladderGrade)
{
    const FrManager* manager = GetUIManager();
    if (!manager)
        return nullptr;
    // Tested before the title, so titles don't show in a ladder channel. Grade 7 asks for
    // "ladder_007".
    if (lobby.ChannelHas(LobbyChannelEntry::kLadder))
        return manager->GetImage("LEVELS", FormatText("ladder_%03d", ladderGrade));
    if (titleId == kNoTitleId)
        return manager->GetImage("LEVELS", GetLevelImageName(level));
    return manager->GetImage("TITLES", FormatText("title_%03d", ItemNumberOf(titleId)));
}

bool IsHiddenUser(const CGameInfo& game, UserNumber user, UserFlags flags)
{
    return flags.IsStaff() && user != game.OwnUserId() && !game.user.info.flags.IsPrivileged();
}

uint32_t GetNameTint(UserFlags flags)
{
    // The top byte is the alpha: 0x50 is 80 of 255, about 31 percent.
    constexpr uint32_t kFaint = 0x50FFFFFF;
    return flags.IsStaff() ? kFaint : kWhite;
}
