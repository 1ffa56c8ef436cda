/*
 * Draws one row of the room's player list, as a card or as a line, from a PlayerRow that the
 * caller fills. Pictures come from the list's own layouts, from named packs or from the rank and
 * emblem lookups, and are placed by the offsets in Card and Line from the row's corner. The order
 * of the calls is the order of the layers, with the base first. GetBanishRect serves both the
 * drawing of the banish button and the test whether a click hit it.
 */
#include "lobby/pages/game_room/player_rows.h"

#include "community/emblem_cache.h"
#include "community/user_badges.h"
#include "gamedata/game_info.h"
#include "lobby/core/lobby_lookup.h"
#include "ui/controls/control_metrics.h"
#include "ui/controls/list_box.h"
#include "ui/controls/list_rows.h"
#include "ui/manager.h"
#include "ui/render/renderer.h"

#include <cmath>

namespace {

constexpr uint32_t kOwnNameColour = 0xFFFF0000;

// From a row's corner.
namespace Card {
constexpr float kSignTop = 6;
constexpr float kBanishMargin = 8;
constexpr Vec2 kPortrait{8, 36};
constexpr Vec2 kRank{60, 68};
constexpr Vec2 kEmblem{60, 44};
constexpr Vec2 kLook{2, 98};
constexpr Vec2 kAway{6, 100};
constexpr Vec2 kName{20, 107};
constexpr float kNameWidth = 100;
} // namespace Card

namespace Line {
constexpr Vec2 kState{10, 5};
constexpr Vec2 kLook{25, 0};
constexpr Vec2 kAway{26, 2};
constexpr Vec2 kRankCentre{72, 13};
constexpr Vec2 kEmblem{100, 1};
constexpr Vec2 kName{127, 7};
constexpr Vec2 kBanish{227, 5};
// The name may take what lies before the banish button, less a gap of 6: 227 - 127 - 6 = 94.
constexpr float kNameWidth = kBanish.x - kName.x - 6;
// An alpha of 0x80 makes the button about half transparent until the pointer is over its row.
constexpr uint32_t kIdleBanishTint = 0x80FFFFFF;
} // namespace Line

/// By the two team bits.
constexpr std::array kCardImages = {"team_red", "team_blue", "team_base", "team_base02"};
// The last two pictures also serve by themselves: index 2 for players outside a Match room, index
// 3 for a free place.
constexpr std::string_view kNeutralCard = kCardImages[2];
constexpr std::string_view kFreeCard = kCardImages[3];

constexpr std::string_view kRoomPack = "NEW_READY";

void Draw(const PlayerRow& row, const VDib* image, Vec2 offset = {}, uint32_t tint = kWhite)
{
    row.list.GetRenderer().DrawImageAt(image, row.item.Position() + offset, tint);
}

void Draw(const PlayerRow& row, std::string_view listImage, Vec2 offset = {})
{
    Draw(row, row.list.FindItemLayout(listImage), offset);
}

const VDib* FindImage(const PlayerRow& row, std::string_view pack, std::string_view name)
{
    return row.list.GetManager().GetImage(pack, name);
}

// Needs a row with a player. Null when the tables do not know the skin.
const VDib* FindSkinImage(const PlayerRow& row, SkinSlot slot)
{
    const SkinData* skin = GetGameDataTables().FindSkin(row.player->skins[slot]);
    return skin ? FindImage(row, "SKINS", skin->imageName) : nullptr;
}

const VDib* FindPortrait(const PlayerRow& row)
{
    // A portrait skin replaces the character's icon. An unknown skin number gives null and does
    // not fall back to the icon.
    if (row.player->skins[kSkinPortrait] != 0)
        return FindSkinImage(row, kSkinPortrait);
    const CharacterData* character = GetGameDataTables().FindCharacter(row.player->characterId);
    return character ? FindImage(row, "ITEMS", character->icon) : nullptr;
}

const VDib* FindRank(const LobbyState& lobby, const UserListEntry& player)
{
    return FindRankImage(lobby, player.Level(), player.titleId, player.LadderGrade());
}

// Measures the card of the player's team even where the neutral one is drawn, so the card pictures
// need the same width for signs and button to sit right.
float GetCardWidth(const PlayerRow& row)
{
    return ImageSize(row.list.FindItemLayout(kCardImages[row.player->GetTeam()])).x;
}

uint32_t GetNameColour(const CGameInfo& game, const UserListEntry& player)
{
    // For an observer the user being watched counts as the own one.
    return player.userNumber == game.OwnUserId(/*orObserved=*/true) ? kOwnNameColour : kBlack;
}

void DrawBanishButton(const PlayerRow& row, bool onCard, uint32_t tint = kWhite)
{
    if (row.offersBanish)
        row.list.GetRenderer().DrawImage(FindImage(row, kRoomPack, "kick"), GetBanishRect(row, onCard), tint);
}

void DrawSign(const PlayerRow& row)
{
    const float signWidth = ImageSize(row.list.FindItemLayout("ready_sign")).x;
    // Truncated to stay on whole pixels: a card of 120 and a sign of 51 give 34, not 34.5.
    const Vec2 offset{std::trunc((GetCardWidth(row) - signWidth) / 2), Card::kSignTop};
    // The master's sign comes first, whether or not he is ready as well.
    if (row.player->IsMaster())
        Draw(row, "master_sign", offset);
    else if (row.player->IsReady())
        Draw(row, "ready_sign", offset);
}

void DrawCardName(const CGameInfo& game, const PlayerRow& row)
{
    SetRowPen(row.list, row.item.hovered, GetNameColour(game, *row.player));
    row.list.GetManager().DrawText(row.item.Position() + Card::kName, FrAlign::Left, row.player->nickname,
                                   Card::kNameWidth);
}

std::string_view GetStateImage(const CGameInfo& game, const UserListEntry& player)
{
    const bool master = player.IsMaster();
    // Not being ready outweighs everything else, the master's mark included. Only then do mode and
    // team choose the picture, and any team but red gets the blue ones.
    if (!player.IsReady())
        return "30in_situ03";
    if (game.lobby.currentRoom.mode == GameMode::Tournament)
        return master ? "30in_situ01" : "30in_situ02";
    if (player.GetTeam() == kRedTeam)
        return master ? "30in_situ_red_cp" : "30in_situ_red";
    return master ? "30in_situ_blue_cp" : "30in_situ_blue";
}

} // namespace

Rect GetBanishRect(const PlayerRow& row, bool onCard)
{
    const Vec2 size = ImageSize(FindImage(row, kRoomPack, "kick"));
    // On a card the button keeps its margin from the right edge: a card of 120 and a button of 20
    // give x = 120 - 8 - 20 = 92. The card's width depends on the player's team, so onCard needs a
    // row with a player.
    const Vec2 offset =
        onCard ? Vec2{GetCardWidth(row) - Card::kBanishMargin - size.x, Card::kBanishMargin} : Line::kBanish;
    return Rect{offset.x, offset.y, size.x, size.y}.Moved(row.item.Position());
}

void DrawPlayerCard(const CGameInfo& game, const PlayerRow& row)
{
    if (!row.player)
        return Draw(row, kFreeCard);

    const UserListEntry& player = *row.player;
    Draw(row, game.lobby.currentRoom.mode == GameMode::Match ? kCardImages[player.GetTeam()] : kNeutralCard);
    Draw(row, FindSkinImage(row, kSkinNameCard));
    DrawBanishButton(row, /*onCard=*/true);
    // Drawn after the card and before sign and portrait, so that the selection does not cover
    // them.
    if (row.selected)
        Draw(row, "team_select");
    DrawSign(row);
    Draw(row, FindPortrait(row), Card::kPortrait);
    // Comes before the look image, which starts only a few pixels away, {2, 98} against {6, 100},
    // and so lies on top. The line keeps the same order.
    if (player.Has(UserListEntry::kAway))
        Draw(row, "dive", Card::kAway);
    Draw(row, GetLookImageName(game.lobby, player), Card::kLook);
    Draw(row, FindRank(game.lobby, player), Card::kRank);
    Draw(row, GetEmblem(player.guild), Card::kEmblem);
    DrawCardName(game, row);
}

void DrawPlayerLine(const CGameInfo& game, const PlayerRow& row)
{
    Draw(row, FindImage(row, kRoomPack, row.player ? "30_player_base" : "30_noplayer_base"));
    if (!row.player)
        return;

    const UserListEntry& player = *row.player;
    if (player.Has(UserListEntry::kAway))
        Draw(row, "dive", Line::kAway);
    Draw(row, GetStateImage(game, player), Line::kState);
    Draw(row, GetLookImageName(game.lobby, player), Line::kLook);
    // Placed by its centre, unlike the other pictures, so that rank images of different sizes line
    // up from row to row.
    DrawCentredImage(row.list, FindRank(game.lobby, player), row.item.Position() + Line::kRankCentre);
    Draw(row, GetEmblem(player.guild), Line::kEmblem);

    FrRenderer& renderer = row.list.GetRenderer();
    renderer.SetColors(GetNameColour(game, player), kWhite);
    renderer.SetStyle(FrTextStyle::Embossed);
    row.list.GetManager().DrawText(row.item.Position() + Line::kName, FrAlign::Left, player.nickname, Line::kNameWidth);
    DrawBanishButton(row, /*onCard=*/false, row.item.hovered ? kWhite : Line::kIdleBanishTint);
}
