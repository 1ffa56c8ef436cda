/*
 * Shows a tournament room's final standing in two lists. The constructor ranks the room once; each
 * list, when created, takes the slots whose rank falls on its side and sorts them. Rows carry just
 * the slot, so DrawRow reads the player from the room again at every drawing.
 */
#include "round/score/final_rank_dialog.h"

#include "base/color.h"
#include "base/object_factory.h"
#include "community/emblem_cache.h"
#include "gamedata/game_info.h"
#include "gamedata/tournament_ranks.h"
#include "round/score/rank_boards.h"
#include "ui/controls/list_box.h"
#include "ui/controls/list_item.h"
#include "ui/manager.h"
#include "ui/render/renderer.h"

REGISTER_CLASS_WITH(FrFinalRankDlg, CGameInfo);

namespace {

constexpr uint32_t kOwnColour = 0xFFFF0000, kLeftColour = 0xFF808080;
constexpr float kNameWidth = 120;

} // namespace

FrFinalRankDlg::FrFinalRankDlg(CGameInfo& game) : m_game(game)
{
    // Has to come before the lists are filled, because FillList divides the players by the rank
    // written here.
    RankRoom();
    auto on = AddEvents(this);
    on.Created("list_left", [this](FrListBox& list) { FillList(list, true); });
    on.Created("list_right", [this](FrListBox& list) { FillList(list, false); });
    on.Draw("list_left", &FrFinalRankDlg::DrawRow);
    on.Draw("list_right", &FrFinalRankDlg::DrawRow);
}

void FrFinalRankDlg::RankRoom() const
{
    // The ranking rules', but a leaver goes to the end whatever its place key says.
    auto& players = m_game.room.players;
    // The ranking also yields team sums. They go into a local, so the totals kept in the room's
    // results are not replaced.
    TeamSums unused{};
    RecomputeRanks(players, TeamSumRule::WithoutLeavers, unused);
    for (RoomPlayerRecord& player : players)
        if (player.HasLeft())
            player.rank = kLeftRank;
}

void FrFinalRankDlg::FillList(FrListBox& list, bool left) const
{
    list.Clear();
    const auto& players = m_game.room.players;
    // Comparing the test with `left` lets one loop serve both lists: rank 15 goes left, while 16
    // and a leaver's 255 go right.
    for (size_t slot = 0; slot < players.size(); ++slot)
        if ((players[slot].rank <= kLeftPlaces) == left)
            list.AddItem(static_cast<int>(slot));
    SortRankRows(m_game, list);
}

void FrFinalRankDlg::DrawRow(FrListBox&, const FrListItem& row) const
{
    FrManager* manager = GetUIManager();
    const int slot = row.data.AsInt();
    const RoomPlayerRecord* player = slot < 0 ? nullptr : m_game.room.Player(static_cast<size_t>(slot));
    if (!manager || !player)
        return;
    FrRenderer& renderer = manager->GetRenderer();
    const float x = row.x, y = row.y + 3;
    const FrTextStyle style = renderer.GetStyle();
    renderer.SetStyle(FrTextStyle::Plain);
    // The own player is tested first and so stays red even after leaving.
    const uint32_t colour = player->userNumber == m_game.OwnUserId() ? kOwnColour
                            : player->HasLeft()                      ? kLeftColour
                                                                     : kBlack;
    renderer.SetColors(colour, kWhite);
    if (player->HasLeft())
        renderer.DrawText({x + 21, y}, FrAlign::Centre, "-");
    else
        renderer.Printf({x + 21, y}, FrAlign::Centre, "%d", player->rank);
    const VDib* emblem = GetEmblem(player->guild);
    renderer.DrawImageAt(emblem, {x + 95, y - 6});
    manager->DrawText({x + (emblem ? 122 : 95), y}, FrAlign::Left, player->nickname.View(), kNameWidth);
    renderer.Printf({x + 186, y}, FrAlign::Right, "%d", player->scoreTotal);
    renderer.Printf({x + 230, y}, FrAlign::Right, "%d", player->zelTotal);
    // The empty last text makes ProgressText show a leaver's hole instead of a word for having
    // left.
    renderer.DrawText({x + 268, y}, FrAlign::Right, ProgressText(m_game, *player, "Fim", ""));
    renderer.SetStyle(style);
}
