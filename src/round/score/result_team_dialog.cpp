/*
 * Adapts the result window to the two team modes by adding callbacks for the team controls and
 * overriding the base window's texts and stage drawing. Nearly every method splits on
 * IsGuildBattle: a team tournament uses the rank sums gathered by the base class, a guild battle
 * the scores, guilds and rewards kept in the room. OnStageCreated settles the trophy and OnOpen
 * the guild names and emblems, which the draw methods then read on each frame.
 */
#include "base/encoding.h"

#include "base/format.h"
#include "base/name_map.h"
#include "base/object_factory.h"
#include "community/emblem_cache.h"
#include "engine/core/text/local_format.h"
#include "gamedata/game_info.h"
#include "gamedata/lobby/lobby_state.h"
#include "gamedata/tables/game_data_tables.h"
#include "round/score/result_dialog.h"
#include "round/scoring/round_seats.h"
#include "round/widgets/running_round.h"
#include "ui/controls/area.h"
#include "ui/controls/static.h"
#include "ui/manager.h"
#include "ui/render/renderer.h"

REGISTER_CLASS_WITH(FrResultTeamDlg, CGameInfo);

namespace {

constexpr uint8_t kDraw = RoundResults::kDraw;
constexpr int kWinnersBonus = 100, kLosersPenalty = 50;

bool IsGuildBattle(const CGameInfo& game)
{
    return game.round.mode == GameMode::GuildBattle;
}

uint8_t WinningTeam(const CGameInfo& game)
{
    return game.room.results.winningTeam;
}

/// The shown player's team, kTeams without a record.
uint8_t ShownTeam(const FrResultDlg& dialog)
{
    const RoomPlayerRecord* player = dialog.ShownPlayer();
    // kTeams equals neither red nor blue, so a player without a record is on no side in the
    // comparisons below.
    return player ? player->team : static_cast<uint8_t>(kTeams);
}

void SetLabel(FrStatic& label, std::string_view text)
{
    label.SetText(text);
}

} // namespace

// The base constructor runs first, so the team totals are already summed and the common controls
// bound when these callbacks are added.
FrResultTeamDlg::FrResultTeamDlg(CGameInfo& game) : FrResultDlg(game)
{
    auto on = AddEvents(this);
    on.Created("matchtype", [this](FrStatic& label) {
        SetLabel(label, GetLocalText(IsGuildBattle(m_game) ? "길드 기여도 :"_ko : "대   회 :"_ko));
    });
    on.Created("bonus_static", [this](FrStatic& label) {
        SetLabel(label, GetLocalText(IsGuildBattle(m_game) ? "길드 젤 :"_ko : "보너스 :"_ko));
    });
    // Otherwise these labels stay as the layout made them.
    on.Created("rank_static", [this](FrWnd& label) {
        if (IsGuildBattle(m_game))
            label.Show(false);
    });
    on.Created("result_static", [this](FrWnd& label) {
        if (!IsGuildBattle(m_game))
            label.Show(false);
    });
    for (const uint8_t team : {kRedTeam, kBlueTeam}) {
        const std::string side = team == kRedTeam ? "red" : "blue";
        // The team is captured by value because the callback runs after the loop has ended.
        on.Created(side, [this, team](FrArea& panel) {
            if (!IsGuildBattle(m_game))
                panel.SetImage(team == kRedTeam ? "30in_team_redteam_dark" : "30in_team_blueteam_dark");
        });
        on.Draw(side, [this, team](FrArea& panel) { DrawTeam(panel, team); });
        on.Created(side + "_score", [this, team](FrStatic& label) {
            const CGameInfo& game = m_game;
            // In a team tournament this is the sum of ranks, where the smaller number wins: ranks
            // 1, 4 and 5 show as 10. The guild battle keeps its own scores.
            const int32_t score = m_game.round.mode == GameMode::TeamTournament
                                      ? static_cast<int32_t>(game.room.results.teamTotals[team].points)
                                      : game.room.guildBattle.scores[team];
            SetLabel(label, FormatText("%d", score));
        });
        on.Created(side + "_zel", [this, team](FrStatic& label) {
            SetLabel(label, FormatText("%dz", m_game.room.results.teamTotals[team].zel));
        });
    }
    on.Created("result", [this](FrArea& area) {
        if (IsGuildBattle(m_game))
            return;
        // The picture is chosen by the shown player's side and by the outcome together: when blue
        // wins, a red player sees red's losing picture. Anyone not on red, including a player
        // without a record, gets the blue set.
        const bool red = ShownTeam(*this) == kRedTeam;
        switch (WinningTeam(m_game)) {
        case kRedTeam: area.SetImage(red ? "30in_team_redteam_win" : "30in_team_blueteam_lose"); return;
        case kBlueTeam: area.SetImage(red ? "30in_team_redteam_lose" : "30in_team_blueteam_win"); return;
        case kDraw: area.SetImage(red ? "30in_team_redteam_draw" : "30in_team_blueteam_draw"); return;
        default: return;
        }
    });
    on.Created("win_lose", [this](FrArea& area) {
        const FrManager* manager = GetUIManager();
        const uint8_t winner = WinningTeam(m_game);
        // A winner value above kDraw stands for no outcome, so the area then keeps what the layout
        // gave it.
        if (!IsGuildBattle(m_game) || !manager || winner > kDraw)
            return;
        const std::string_view name = winner == kDraw ? "draw2" : ShownTeam(*this) == winner ? "win2" : "lose2";
        area.SetImageRef(manager->GetImage("SCORECARD", name));
    });
}

const RoomPlayerRecord* FrResultTeamDlg::PairPlayer(bool opponent) const
{
    CGameInfo& game = m_game;
    const MatchPair& pair = game.room.guildBattle.ownPair;
    return game.FindRoomPlayer(opponent ? pair.second : pair.first, TurnSlot(RunningRound()));
}

uint8_t FrResultTeamDlg::PairTeam(bool opponent) const
{
    const RoomPlayerRecord* player = PairPlayer(opponent);
    return player ? player->team : static_cast<uint8_t>(kTeams);
}

void FrResultTeamDlg::OnOpen()
{
    // The base class goes first because it sets a caption of its own, naming the first-placed
    // player; the guild battle's caption must come after it to replace it.
    FrResultDlg::OnOpen();
    m_guildNames = {};
    if (!IsGuildBattle(m_game))
        return;
    const uint8_t winner = WinningTeam(m_game);
    if (winner == kDraw) {
        SetCaptionText(FormatLocal("%49s 다시 한번 자웅을 가리세요^^"_ko, ""));
    } else {
        for (const bool opponent : {false, true}) {
            const RoomPlayerRecord* player = PairPlayer(opponent);
            // The winning guild's name is taken from whichever player of the own pair is on the
            // winning team. If neither is, or their records are gone, the base caption stays.
            if (!player || player->team != winner)
                continue;
            SetCaptionText(FormatLocal("%49s %s길드가 승리하였습니다."_ko, "", player->guildName.View()));
            break;
        }
    }
    m_guildNames = m_game.lobby.currentRoom.guildNames;
    const LobbyRoomEntry& room = m_game.lobby.currentRoom;
    for (const uint8_t team : {kRedTeam, kBlueTeam})
        m_guildEmblems[team] = {room.guildIds[team], static_cast<uint32_t>(room.emblemVersions[team])};
}

void FrResultTeamDlg::OnStageCreated()
{
    const uint8_t winner = WinningTeam(m_game);
    const FrManager* manager = GetUIManager();
    m_guildTrophy = nullptr;
    // Worked out once when the stage is made and only read while drawing. It goes by the own
    // player of the pair, not by the shown player.
    m_ownTeamWon = IsGuildBattle(m_game) && winner != kDraw && winner == PairTeam(false);
    if (m_ownTeamWon && manager)
        m_guildTrophy = manager->GetImage("TROPHY", "guild");
}

void FrResultTeamDlg::DrawStage(FrArea& stage)
{
    if (!IsGuildBattle(m_game))
        return FrResultDlg::DrawStage(stage);
    // The guild battle draws the figure itself instead of calling the base method, which would
    // also write the rank.
    RenderStageView();
    FrManager* manager = GetUIManager();
    if (!manager)
        return;
    const Rect rect = stage.GetScreenRect();
    manager->GetRenderer().DrawImageAt(m_guildTrophy, {rect.x + 343, rect.y + 10});
    // Drawn after the trophy, so the emblem lies on top of it, 21 to the right and 12 down. The
    // index is checked because the winner need not be one of the two teams.
    if (const uint8_t winner = WinningTeam(m_game); m_ownTeamWon && winner < m_guildEmblems.size())
        manager->GetRenderer().DrawImageAt(GetEmblem(m_guildEmblems[winner]), {rect.x + 364, rect.y + 22});
}

std::optional<std::string> FrResultTeamDlg::MatchText() const
{
    // In a guild battle this label holds the guild contribution, matching the heading chosen in
    // the constructor, and needs no match from the tables.
    if (IsGuildBattle(m_game))
        return FormatLocal("%d 점"_ko, m_game.room.results.guildContribution);
    const auto name = FrResultDlg::MatchText();
    // No value is passed on as it is, so the base callback leaves the label untouched instead of
    // showing the suffix alone.
    if (!name)
        return std::nullopt;
    return FormatText("%s %s", *name, GetLocalText("팀전"_ko));
}

std::string FrResultTeamDlg::BonusText() const
{
    if (IsGuildBattle(m_game))
        return FormatLocal("%d 젤"_ko, m_game.room.results.guildZel);
    const int64_t bonus = ZelBonus();
    const uint8_t winner = WinningTeam(m_game);
    if (winner == kDraw)
        return FormatText("%d", bonus);
    // The two parts are written side by side, not added up: a bonus of 300 reads "300+100" for the
    // winners and "300-50" for the others. A draw shows the bare 300.
    return ShownTeam(*this) == winner ? FormatText("%d+%d", bonus, kWinnersBonus)
                                      : FormatText("%d-%d", bonus, kLosersPenalty);
}

void FrResultTeamDlg::DrawTeam(FrArea& panel, uint8_t team) const
{
    FrManager* manager = GetUIManager();
    // A team tournament's panels consist of their image and labels alone; names and emblems are
    // drawn only for guilds.
    if (!IsGuildBattle(m_game) || !manager || team >= m_guildNames.size())
        return;
    const Rect rect = panel.GetScreenRect();
    manager->GetRenderer().DrawImageAt(GetEmblem(m_guildEmblems[team]), {rect.x + 10, rect.y + 1});
    manager->GetRenderer().SetColors(kBlack, kWhite);
    manager->DrawText({rect.x, rect.y + 30}, FrAlign::Left, m_guildNames[team].View());
}
