/*
 * Shows one player's result of a finished round and counts the earned experience into the level
 * bar. The constructor gathers the winner and the team sums, then binds callbacks that fill each
 * control when it is made, so they can rely on those results. OnOpen sets up the bar and sends the
 * round's totals, while Update moves the figure and advances the bar once the server's result is
 * there. Nearly everything drawn goes through ShownPlayer, which can be null, so each user of it
 * needs an answer for that case.
 */
#include "round/score/result_dialog.h"

#include "avatar/avatar_view.h"
#include "base/encoding.h"
#include "base/format.h"
#include "base/name_map.h"
#include "base/object_factory.h"
#include "community/emblem_cache.h"
#include "engine/core/fonts/grid_font.h"
#include "engine/core/resources/resource_manager.h"
#include "engine/core/text/local_format.h"
#include "gamedata/game_info.h"
#include "gamedata/levels.h"
#include "gamedata/lobby/lobby_state.h"
#include "gamedata/tables/game_data_tables.h"
#include "net/network_manager.h"
#include "net/packet_writer.h"
#include "round/scoring/round_seats.h"
#include "round/widgets/hud_fonts.h"
#include "round/widgets/running_round.h"
#include "ui/controls/area.h"
#include "ui/controls/gauge_bar.h"
#include "ui/controls/static.h"
#include "ui/manager.h"
#include "ui/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

REGISTER_CLASS_WITH(FrResultDlg, CGameInfo);

namespace {

constexpr float kStageScale = 0.33f;
constexpr float kStageZoom = 20.0f;
constexpr float kMotionSpread = 3.0f;
constexpr uint32_t kNameColour = 0xFF000000;
constexpr float kEmblemWidth = 27;
constexpr uint32_t kPartKind = 2, kBallKind = 5, kItemKind = 6;

const RoundStatsRecord& OwnResult(const CGameInfo& game)
{
    return game.room.results.stats[0];
}

/// The level and experience to count from: the own ones, or for a spectator those of the room's first seat.
std::pair<int, int> StartingLevel(const CGameInfo& game)
{
    const RoundStatsRecord& stats = game.IsObserver() ? game.room.slots[0].stats : game.user.stats;
    // The table of levels ends: a level beyond it counts as its last.
    const int level = std::min<int>(stats.level, static_cast<int>(kPlayerLevels) - 1);
    return {level, static_cast<int>(stats.experience)};
}

std::string SignedScore(int32_t score)
{
    return score > 0 ? FormatText("+%d", score) : FormatText("%d", score);
}

std::string_view ItemGroupOf(ItemTypeId id)
{
    // The kind is what stands above the low 26 bits of the id. Kinds 5 and 6 share one image
    // group; any other kind than these and 2 gives an empty name, which makes DrawItems pass over
    // the award.
    switch (id >> 26) {
    case kPartKind: return "FASHION";
    case kBallKind:
    case kItemKind: return "ITEMS";
    default: return {};
    }
}

} // namespace

FrResultDlg::FrResultDlg(CGameInfo& game) : m_game(game)
{
    CollectResults();
    if (HasResources()) {
        // Made before any control exists, because PlaceTrophy measures the rank with this font and
        // DrawStage writes with it. Both check for null, so the window also works without
        // resources.
        m_numberFont = Resources().CreateFont();
        if (m_numberFont)
            m_numberFont->Create(BigDigitsFont().Description());
    }
    auto on = AddEvents(this);
    on.Bind("stage", m_stage, [this](FrArea& stage) {
        if (const CourseData* course = m_game.round.courseData)
            stage.SetImage(FormatText("30in_back_%s", course->fileStem.View()));
        // The figure is built before the hook runs, so a derived window finds the stage view ready
        // in OnStageCreated.
        BuildStageView();
        OnStageCreated();
    });
    on.Draw("stage", [this](FrArea& stage) { DrawStage(stage); });
    on.Created("trophy", &FrResultDlg::PlaceTrophy);
    on.Created("match", [this](FrStatic& label) {
        if (const auto text = MatchText())
            label.SetText(*text);
    });
    on.Bind("id", m_id);
    on.Draw("id", &FrResultDlg::DrawName);
    // A player without a record of the room shows nothing in these.
    on.Created("score", [this](FrStatic& label) {
        if (const RoomPlayerRecord* player = ShownPlayer())
            label.SetText(SignedScore(player->scoreTotal));
    });
    on.Created("zel", [this](FrStatic& label) {
        if (const RoomPlayerRecord* player = ShownPlayer())
            label.SetText(FormatText("%d", player->zelTotal));
    });
    on.Created("bonus", [this](FrStatic& label) {
        // In a guild battle the derived window's text comes from the room's results, not from a
        // player, so it is filled in even without a record.
        if (ShownPlayer() || m_game.round.mode == GameMode::GuildBattle)
            label.SetText(BonusText());
    });
    on.Bind("getitem", m_items);
    on.Draw("getitem", &FrResultDlg::DrawItems);
    on.Bind("level", m_level);
    on.Bind("exp", m_experience);
    on.Bind("exp_gb", m_gauge);
    on.Bind("levelup", m_levelUp, [](FrArea& area) { area.Show(false); });
}

FrResultDlg::~FrResultDlg()
{
    // The font's pages belong to the resource manager; once it has gone there is nothing left to give back.
    if (!HasResources())
        (void)m_numberFont.release();
}

std::optional<std::string> FrResultDlg::MatchText() const
{
    const MatchData* match = m_game.GetDataTables().FindMatch(m_game.round.matchId);
    return match ? std::optional<std::string>(match->name.View()) : std::nullopt;
}

int64_t FrResultDlg::ZelBonus() const
{
    const RoomPlayerRecord* player = ShownPlayer();
    if (!player)
        return 0;
    const float rate = m_game.aftermath.rewardRates.zel;
    const int64_t earned = static_cast<int64_t>(player->zelTotal) + player->extraTotal;
    // With 1000 Zel, 200 extra and a rate of 1.5, 1200 becomes 1800 and the bonus is 800. The sum
    // is made in 64 bits so two large totals cannot overflow, and the fraction is cut off.
    return static_cast<int64_t>(static_cast<double>(earned) * rate) - player->zelTotal;
}

std::string FrResultDlg::BonusText() const
{
    return FormatText("%d", ZelBonus());
}

const RoomPlayerRecord* FrResultDlg::GetWinner() const
{
    return m_winner.get();
}

const RoomPlayerRecord* FrResultDlg::ShownPlayer() const
{
    CGameInfo& game = m_game;
    // Outside the tournament modes a spectator follows whoever has the turn, so the shown player
    // can change between calls. In the tournament modes the lookup goes by user number instead.
    if (game.IsObserver() && !IsTournamentMode(game.round.mode))
        return game.room.Player(TurnSlot(RunningRound())); // the round's current player
    // The own or the watched user is one of the room's players, online or not.
    return game.room.PlayerOf(m_game.OwnUserId(game.IsObserver()));
}

void FrResultDlg::CollectResults()
{
    CGameInfo& game = m_game;
    auto& sums = game.room.results.teamTotals;
    // The sums live in the room's results, which outlast this window, so they are cleared before
    // adding; otherwise a second window would count every player twice.
    sums = {};
    const bool tournament = m_game.lobby.currentRoom.mode == GameMode::Tournament;
    for (const RoomPlayerRecord& player : game.room.players) {
        if (player.rank == 1) {
            // A copy, so the caption's winner stays valid whatever happens to the room's list. If
            // several players share rank 1, the last one stays here, except in the tournament,
            // where the search stops at the first.
            m_winner = std::make_unique<RoomPlayerRecord>(player);
            if (tournament)
                break;
        }
        if (player.team < sums.size()) {
            // A team's points are the sum of its players' ranks, so the lower total is the better
            // one. Players whose team number lies outside the array count for neither side.
            sums[player.team].points += player.rank;
            sums[player.team].zel += static_cast<uint32_t>(player.zelTotal);
        }
    }
}

int FrResultDlg::RankMotion() const
{
    const CGameInfo& game = m_game;
    const RoomPlayerRecord* player = ShownPlayer();
    if (!player)
        return 3;
    const auto& sums = game.room.results.teamTotals;
    switch (game.round.mode) {
    case GameMode::TeamTournament: {
        const TeamTotal& red = sums[kRedTeam];
        const TeamTotal& blue = sums[kBlueTeam];
        // The lower sum of ranks wins and Zel breaks a tie: red with ranks 1 and 4 and blue with 2
        // and 3 both have 5, so the team with more Zel wins. If Zel is equal too, both sides get
        // motion 2.
        const bool redWins = red.points < blue.points || (red.points == blue.points && red.zel > blue.zel);
        const bool blueWins = blue.points < red.points || (red.points == blue.points && blue.zel > red.zel);
        if (!redWins && !blueWins)
            return 2;
        return player->team == (redWins ? kRedTeam : kBlueTeam) ? 1 : 3;
    }
    case GameMode::GuildBattle: {
        const uint8_t winner = game.room.results.winningTeam;
        // A winner value that names no team gives motion 3 to both sides.
        return winner < kTeams && player->team == winner ? 1 : 3;
    }
    default: {
        if (player->rank == 1)
            return 1;
        // The upper part is six tenths of the room, rounded down: of 30 players, ranks 2 to 18 get
        // motion 2 and ranks from 19 get motion 3.
        const size_t upper = game.room.players.size() * 6 / 10;
        return player->rank > upper ? 3 : 2;
    }
    }
}

void FrResultDlg::BuildStageView()
{
    m_stageView.reset();
    // Forgetting the last rectangle makes the next Update place the new view, even if the stage
    // has not moved.
    m_stageRect.reset();
    m_spectatorEquip.reset();
    FrArea* stage = m_stage;
    CGameInfo& game = m_game;
    if (!stage)
        return;
    const Rect rect = stage->GetScreenRect();
    m_stageView = std::make_unique<CAvatarView>(rect.Centre().x, rect.Centre().y, kStageScale, false);
    m_stageView->SetZoom(kStageZoom, true);
    m_stageView->SetViewSize(rect.width, rect.height);
    const std::string motion = FormatText("%d등모션"_ko, RankMotion());
    if (game.IsObserver()) {
        // The first seat is also the one StartingLevel reads for a spectator, so the figure and
        // the level belong to the same player.
        const EquipmentRecord& seated = game.room.slots[0].character;
        m_spectatorEquip = std::make_unique<CharacterEquip>(CharacterEquip::FromRecord(seated));
        m_stageView->SetCharacter(*m_spectatorEquip, &seated.accessories, motion, kMotionSpread, 0);
    } else {
        m_stageView->SetCharacter(game.GetCurrentEquip(), &game.GetCurrentAuxParts(), motion, kMotionSpread, 0);
    }
}

void FrResultDlg::OnOpen()
{
    FrForm::OnOpen();
    const auto [level, experience] = StartingLevel(m_game);
    // Kept apart from the bar, whose level rises while counting; Update compares the two to decide
    // on the level-up picture.
    m_startLevel = level;
    m_awaiting = !m_game.room.results.HasArrived();
    // Until the server's result comes its marker stands in the gain; it counts nothing.
    m_bar = ExperienceBar::Start(level, experience, 0);
    if (!m_awaiting)
        StartCounting();
    if (FrGaugeBar* gauge = m_gauge)
        gauge->SetBorderThickness(1);
    ShowExperience();

    const RoomPlayerRecord* winner = GetWinner();
    SetCaptionText(
        FormatLocal("%49s1등은 %s님이 차지하셨습니다."_ko, "", winner ? winner->nickname.View() : std::string_view()));

    CGameInfo& game = m_game;
    if (game.room.results.statsSent)
        return;
    // The mark is kept in the room's results, not in the window, so opening another window for the
    // same round sends nothing. A spectator sets it too, but sends no totals.
    game.room.results.statsSent = true;
    if (game.IsObserver())
        return;
    CPacketWriter packet(ToGame::RoundStats);
    OwnResult(m_game).Write(packet);
    SendPacket(packet);
}

void FrResultDlg::StartCounting()
{
    m_awaiting = false;
    const auto gain = static_cast<int32_t>(OwnResult(m_game).experience);
    // The bar holds experience in tenths, while Start takes whole points, hence the division: 2500
    // in the bar goes back in as 250. Without it the restart would multiply the starting value by
    // ten.
    m_bar = ExperienceBar::Start(m_bar.level, m_bar.experience / 10, gain);
}

void FrResultDlg::ShowExperience()
{
    // Levels count from 0 in the bar but from 1 in the image names, so level 0 shows "level_001".
    if (FrArea* level = m_level)
        level->SetImage(FormatText("level_%03d", m_bar.level + 1));
    if (FrStatic* text = m_experience)
        text->SetText(FormatText("%d / %d", m_bar.experience / 10, m_bar.Full() / 10));
    if (FrGaugeBar* gauge = m_gauge) {
        // The gauge works with the bar's tenths while the text shows whole points, so the gauge
        // can move when the text does not. The range is set again each time because a new level
        // can bring another full value.
        gauge->SetRange(0, m_bar.Full());
        gauge->SetValueNow(static_cast<float>(m_bar.experience));
    }
}

void FrResultDlg::Update(float dt)
{
    // No automatic close: the lobby closes the window.
    m_clock += dt;
    if (FrArea* stage = m_stage; stage && m_stageView) {
        const Rect rect = stage->GetScreenRect();
        // The view is moved only when the stage's corner has changed, or when no position has been
        // recorded yet.
        if (!m_stageRect || m_stageRect->x != rect.x || m_stageRect->y != rect.y) {
            m_stageView->SetPosition(rect.Centre().x, rect.Centre().y);
            m_stageRect = rect;
        }
        m_stageView->Update(dt, true);
    }
    if (m_awaiting && m_game.room.results.HasArrived())
        StartCounting();
    if (m_gauge && !m_bar.done && !m_awaiting && m_clock >= kCountDelay) {
        const float due = m_clock - kCountDelay;
        if (due >= kStepSeconds) {
            const auto step = static_cast<int>(due * 100);
            // Only the whole steps are taken off, and the rest carries over to the next frame. At
            // 1.035 seconds, 0.035 is due: 3 steps are counted and the clock goes back to about
            // 1.005. It stays near the delay, so the first second is not waited for again.
            m_clock -= static_cast<float>(step) * kStepSeconds;
            StepExperience(m_bar, step);
            ShowExperience();
        }
    }
    // The picture waits until the whole gain has been counted, even if the level rose earlier.
    if (m_bar.done && m_bar.level > m_startLevel)
        m_levelUp.Show(true);
}

void FrResultDlg::DrawStage(FrArea& stage)
{
    FrManager* manager = GetUIManager();
    if (!manager)
        return;
    // The figure comes first so that the rank's digits lie over it.
    RenderStageView();
    const std::string rank = RankText();
    if (rank.empty() || !m_numberFont)
        return;
    const Rect rect = stage.GetScreenRect();
    m_numberFont->DrawText(manager->GetRenderer().GetView(), rect.x + 333, rect.y + 34, rank);
}

std::string FrResultDlg::RankText() const
{
    const RoomPlayerRecord* player = ShownPlayer();
    return player ? FormatText("%d", player->rank) : std::string();
}

void FrResultDlg::RenderStageView() const
{
    if (m_stageView)
        m_stageView->Render();
}

void FrResultDlg::PlaceTrophy(FrArea& trophy)
{
    const CGameInfo& game = m_game;
    const uint8_t place = game.room.results.trophyPlace;
    const MatchData* match = game.GetDataTables().FindMatch(game.round.matchId);
    if (place == 0) {
        trophy.Show(false);
        return;
    }
    // Places 1 to 3 pick names 0 to 2. A higher place, or a match that is not in the tables, hides
    // the trophy as place 0 does.
    if (match && place <= 3)
        trophy.SetImage(match->trophyNames[place - 1].View());
    else
        trophy.Show(false);
    // The trophy stands to the right of the rank that DrawStage writes, so a wider number such as
    // 12 pushes it further along than a 3.
    const float rankWidth = m_numberFont ? m_numberFont->MeasureText(nullptr, RankText()) : 0;
    const Rect form = GetScreenRect();
    const float top = game.round.mode == GameMode::TeamTournament ? 100 : 40;
    trophy.SetPosition({form.x + 340 + rankWidth, form.y + top});
}

void FrResultDlg::DrawName(FrArea& id)
{
    FrManager* manager = GetUIManager();
    const RoomPlayerRecord* player = ShownPlayer();
    if (!manager || !player)
        return;
    const VDib* emblem = GetEmblem(player->guild);
    // The nickname moves 27 to the right only when there is an emblem to make room for.
    const float offset = emblem ? kEmblemWidth : 0;
    FrRenderer& renderer = manager->GetRenderer();
    renderer.DrawImageAt(emblem, {id.GetScreenRect().x, id.GetScreenRect().y - 6});
    renderer.SetStyle(FrTextStyle::Plain);
    renderer.SetColors(kNameColour, kWhite);
    const Rect rect = id.GetScreenRect();
    manager->DrawText({rect.x + offset, rect.y}, FrAlign::Left, player->nickname.View());
}

void FrResultDlg::DrawItems(FrArea& items)
{
    FrManager* manager = GetUIManager();
    if (!manager)
        return;
    const CGameInfo& game = m_game;
    const CGameDataTables& tables = game.GetDataTables();
    const UserNumber shown = m_game.OwnUserId(game.IsObserver());
    const Rect rect = items.GetScreenRect();
    FrRenderer& renderer = manager->GetRenderer();
    float x = 0;
    const auto draw = [&](const VDib* image, Vec2 at) {
        if (!image)
            return;
        renderer.DrawImageAt(image, at);
        // The position advances only for a picture that was really drawn, so a missing image
        // leaves no gap. After two icons the third stands at 100. Awards and quest drops share
        // this position and so form a single row.
        x += kItemPitch;
    };
    for (const auto* list : {&game.room.results.awards.special, &game.room.results.awards.winners})
        for (const AwardTable::Award& award : *list) {
            // The award lists hold entries of several users, so they are filtered by the shown
            // one; the quest drops below carry no user number and are all drawn.
            if (award.userNumber != shown || award.itemId == 0)
                continue;
            const ItemBaseData* item = tables.FindAny(award.itemId);
            const std::string_view group = ItemGroupOf(award.itemId);
            if (item && !group.empty())
                draw(manager->GetImage(group, item->icon.View()), {rect.x + x, rect.y});
        }
    for (const ItemTypeId id : game.room.results.questDrops)
        if (const QuestDropData* drop = tables.FindQuestDrop(id))
            draw(manager->GetImage("QUESTDROP", drop->icon.View()), {rect.x + x - 11, rect.y - 16});
}
