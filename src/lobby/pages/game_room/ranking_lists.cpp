/*
 * Shows the results page of a large room: the players' standings or, in a guild battle, the pairs
 * of opponents. Both lists are bound, and the setup of the one that does not suit the round's mode
 * hides it. Rows hold just a user or pair number, and drawing, sorting and clicking look up the
 * record behind it. Both lists share m_selected, which the score card opens on, falling back to
 * the own user or pair. The close button leaves the room, for players only after a warning.
 */
#include "lobby/pages/game_room/ranking_lists.h"

#include "base/encoding.h"
#include "community/emblem_cache.h"
#include "community/user_info/user_info_manager.h"
#include "engine/core/text/local_format.h"
#include "gamedata/find.h"
#include "gamedata/game_info.h"
#include "gamedata/tournament_ranks.h"
#include "lobby/core/room_requests.h"
#include "round/score/score_card_dialog.h"
#include "task/session_query.h"
#include "ui/controls/button.h"
#include "ui/controls/control_metrics.h"
#include "ui/controls/gauge_bar.h"
#include "ui/controls/list_rows.h"
#include "ui/manager.h"
#include "ui/render/renderer.h"
#include "ui/ui.h"

#include <algorithm>

namespace {

constexpr uint32_t kRed = 0xFFFF0000, kBlue = 0xFF0060FF, kGrey = 0xFF808080;
constexpr float kNameWidth = 80;
// Index in m_rankFrames, behind the frames of the two teams.
constexpr size_t kPlainRankFrame = 2;

// Warns that giving up before the game is completely over forfeits experience and records, and
// that a high rate of forced quits dulls the gender icon and restricts features, then asks whether
// to leave for the lobby. The embedded colour codes are alpha, red, green, blue: 0xffff0000 starts
// red text and 0xff000000 goes back to black.
const char* const kGiveUpWarning =
    "게임이 \\c0xffff0000\\c완전히 종료\\c0xff000000\\c되기 전에 게임을 포기하면, \\c0xffff0000\\c경험치 획득과 각종 "
    "기록이 무효처리\\c0xff000000\\c됩니다.\n\n 또한 많은 강제종료로 인해 강제종료율이 다음과 같은 수치가 되면 "
    "\\c0xffff0000\\c성별 표시 아이콘\\c0xff000000\\c이 탁해짐과 동시에 \\c0xffff0000\\c사용 기능에 대한 "
    "제약\\c0xff000000\\c이 생깁니다.\n\n\n\n\n\n\n\n게임을 포기하고 로비로 나가시겠습니까?"_ko;

bool IsGuildBattle(const CGameInfo& game)
{
    return game.round.mode == GameMode::GuildBattle;
}

// Null for a user without a record in the room, which drawing, sorting and clicking all have to
// allow for.
const RoomPlayerRecord* RecordOf(const CGameInfo& game, UserNumber user)
{
    return FindBy(game.room.players, &RoomPlayerRecord::userNumber, user);
}

// Searches by the pair's own number, which is what the rows hold, and not by its place in the
// array.
const MatchPair* PairOf(const CGameInfo& game, uint32_t number)
{
    for (const MatchPair& pair : game.room.guildBattle.pairs)
        if (pair.number == number)
            return &pair;
    return nullptr;
}

const VDib* FindImage(std::string_view name)
{
    const FrManager* manager = GetUIManager();
    return manager ? manager->GetImage("FRAMES4", name) : nullptr;
}

/// The position of the hole in the order of play, from 0; the order's size when it is not there.
size_t PositionOf(std::span<const uint8_t> holeOrder, uint8_t hole)
{
    return static_cast<size_t>(std::ranges::find(holeOrder, hole) - holeOrder.begin());
}

} // namespace

// Tells how far the player has come, not the number of the hole itself: with the order {4, 7, 2}
// and current hole 7 the position is 1 and the text says 2. The order of the tests matters:
// somebody who finished and then left still shows as finished, and so does a player whose current
// hole is not in the order.
std::string RankingHoleStatus(const RoomPlayerRecord& player, std::span<const uint8_t> holeOrder)
{
    if (player.status == RoomPlayerStatus::Finished)
        return "Fim";
    const size_t position = PositionOf(holeOrder, player.currentHole);
    if (position == holeOrder.size())
        return "Fim";
    if (player.HasLeft())
        return "Fora";
    return FormatLocal("%d홀"_ko, position + 1);
}

RankingLists::RankingLists(CLobbyMain& lobby) : LobbyPiece(lobby)
{
    auto on = lobby.AddEvents(this, Page::kLargeRoomResults);
    on.Bind("ranking", m_ranking, &RankingLists::SetUpRanking);
    on.Draw("ranking", &RankingLists::DrawRanking);
    on.Click("ranking", [this](const FrListBox& list) { ClickRanking(list, false); });
    on.RightClick("ranking", [this](const FrListBox& list) { ClickRanking(list, true); });
    on.Bind("guildranking", m_pairs, &RankingLists::SetUpPairs);
    on.Draw("guildranking", &RankingLists::DrawPair);
    on.Click("guildranking", &RankingLists::ClickPair);
    on.RightClick("guildranking", [this](const FrListBox& list) {
        ClickPair(list);
        OpenScoreCard();
    });
    // Stays disabled until a click on a row has chosen something to show.
    on.Bind("score", m_scoreButton, [](FrButton& button) { button.Enable(false); });
    on.Click("score", &RankingLists::OpenScoreCard);
    on.Bind("score_gb", m_scoreGauge, [this](FrGaugeBar& gauge) {
        gauge.Show(Game().lobby.currentRoom.mode == GameMode::GuildBattle);
        // Takes the scores stored in the room, so the gauge is right before the first
        // LM_GUILD_SCORE comes in.
        const auto& scores = Game().room.guildBattle.scores;
        SetScoreGauge(scores[kRedTeam], scores[kBlueTeam]);
    });
    on.Bind("close", m_closeButton);
    on.Click("close", &RankingLists::GiveUp);
}

void RankingLists::OnMessage(const ActorMessage& message)
{
    switch (message.code) {
    case LM_GUILD_SCORE: {
        const auto [first, second] = Unpack<LM_GUILD_SCORE>(message);
        return SetScoreGauge(first, second);
    }
    case LM_TEAM_SCORE: return SortRanking();
    default: return;
    }
}

// The players' standings

void RankingLists::SetUpRanking(FrListBox& list)
{
    m_selected = kNoUser; // the page starts with no row chosen
    // Returns before the frames are loaded, because in a guild battle SetUpPairs puts other
    // pictures into the same array.
    if (IsGuildBattle(Game()))
        return list.Show(false);
    list.SetRightButton(true);
    list.Clear();
    for (const RoomPlayerRecord& player : Game().room.players)
        list.AddItem(player.userNumber);
    // The rows went in as the room stores its players, so they still have to be put in order.
    SortRanking();
    // The order is fixed by the use in DrawRanking: red and blue by team value, then the plain
    // frame at kPlainRankFrame.
    constexpr std::string_view kFrames[] = {"30in_team_redteam_rank", "30in_team_blueteam_rank", "30in_rank"};
    // In the order of the award grades, since DrawRanking uses the grade as the index.
    constexpr std::string_view kMedals[] = {"rank_gold", "rank_silver", "rank_bronze", "rank_noaward"};
    std::ranges::transform(kFrames, m_rankFrames.begin(), FindImage);
    std::ranges::transform(kMedals, m_medals.begin(), FindImage);
}

void RankingLists::SortRanking()
{
    if (!m_ranking)
        return;
    m_ranking->InsertItems([this](const FrListItem& a, const FrListItem& b) {
        const RoomPlayerRecord* first = RecordOf(Game(), a.data.AsUint());
        const RoomPlayerRecord* second = RecordOf(Game(), b.data.AsUint());
        // Rows without a record go behind all others. Two of them compare as equal, which keeps
        // the comparison a valid ordering.
        if (!first || !second)
            return first != nullptr;
        return CompareRankRows(*first, *second);
    });
}

void RankingLists::DrawRanking(const FrListBox& list, const FrListItem& row) const
{
    const RoomPlayerRecord* player = RecordOf(Game(), row.data.AsUint());
    if (!player)
        return;
    const CGameInfo& game = Game();
    FrRenderer& renderer = list.GetRenderer();
    const Vec2 corner = row.Position();
    const bool teams = Game().lobby.currentRoom.mode == GameMode::TeamTournament;

    // Drawn before the rest, so that the bar lies under the row's text and pictures.
    if (player->userNumber == m_selected)
        DrawSelectionBar(list, {corner.x, corner.y + 2, static_cast<float>(list.GetItemWidth() + 2),
                                static_cast<float>(list.GetItemHeight() - 2)});

    // Only the two teams have frames of their own: any other team byte gets the plain one.
    const bool teamFrame = teams && player->team <= kBlueTeam;
    renderer.DrawImageAt(m_rankFrames[teamFrame ? player->team : kPlainRankFrame], corner + Vec2{5, 6});
    renderer.SetStyle(FrTextStyle::Plain);
    renderer.SetColors(kWhite, kBlack);
    const bool out = player->HasLeft();
    // Somebody who has left shows a dash for his rank, except in a team tournament, where the
    // number stays.
    renderer.DrawText(corner + Vec2{12, 7}, FrAlign::Centre,
                      out && !teams ? std::string("-") : std::to_string(player->rank));

    const auto& order = game.round.holeOrder;
    // No medal while the player is still on the first hole of the order.
    if (player->currentHole != order[0]) {
        const auto award = static_cast<size_t>(GetAwardGrade(game, player->userNumber, IsOnlineSession(game)));
        // Grades 0 to 2 are gold, silver and bronze; any other grade draws nothing.
        if (award < 3)
            renderer.DrawImageAt(m_medals[award], corner + Vec2{-5, 5});
    }

    uint32_t colour = kBlack;
    // The own row is tested before leaving, so it keeps its colour even after giving up: blue for
    // a member of the blue team in a team tournament, otherwise red.
    if (player->userNumber == Game().OwnUserId(/*orObserved=*/true))
        colour = teams && player->team == kBlueTeam ? kBlue : kRed;
    else if (out)
        colour = kGrey;
    renderer.DrawImageAt(GetEmblem(player->guild), corner + Vec2{24, 3});
    renderer.SetColors(colour, kWhite);
    list.GetManager().DrawText(corner + Vec2{67, 7}, FrAlign::Centre, player->nickname.View(), kNameWidth);
    renderer.Printf(corner + Vec2{127, 7}, FrAlign::Right, "%d", player->scoreTotal);
    renderer.Printf(corner + Vec2{168, 7}, FrAlign::Right, "%d", player->zelTotal);
    renderer.DrawText(corner + Vec2{207, 7}, FrAlign::Right, RankingHoleStatus(*player, order));
}

void RankingLists::ClickRanking(const FrListBox& list, bool rightClick)
{
    const FrListItem* row = list.GetHoveredItem();
    const RoomPlayerRecord* player = row ? RecordOf(Game(), row->data.AsUint()) : nullptr;
    if (!player)
        return;
    m_selected = player->userNumber;
    // An open score card follows the selection at once. Without one, the button is enabled, so
    // that the card can be opened for this player.
    if (m_scoreCard)
        m_scoreCard->ShowPlayer(m_selected);
    else
        m_scoreButton.Enable(true);
    // A record can outlast its player's stay, so the information is shown only for somebody who is
    // still in the room.
    if (rightClick && Game().IsPlayerInRoom(m_selected))
        ShowUserInfo(m_selected, /*checkAge=*/false);
}

// The pairs of a guild battle

void RankingLists::SetUpPairs(FrListBox& list)
{
    // In this list m_selected means a pair's number, not a user's.
    m_selected = kNoUser;
    if (!IsGuildBattle(Game()))
        return list.Show(false);
    list.SetRightButton(true);
    list.Clear();
    for (const MatchPair& pair : Game().room.guildBattle.pairs)
        list.AddItem(uint32_t{pair.number});
    const LobbyRoomEntry& room = Game().lobby.currentRoom;
    // In a guild battle the first two frames hold the guilds' emblems, which DrawPairMember picks
    // by seat.
    for (const size_t guild : {kRedTeam, kBlueTeam})
        m_rankFrames[guild] = GetIconImage(static_cast<int>(room.guildIds[guild]), room.emblemVersions[guild]);
    m_rankFrames[kPlainRankFrame] = FindImage("30in_rank_02");
}

void RankingLists::DrawPair(const FrListBox& list, const FrListItem& row) const
{
    const MatchPair* pair = PairOf(Game(), row.data.AsUint());
    if (!pair)
        return;
    FrRenderer& renderer = list.GetRenderer();
    const Vec2 corner = row.Position();
    if (pair->number == m_selected)
        DrawSelectionBar(list, {corner.x + 2, corner.y + 2, static_cast<float>(list.GetItemWidth() + 10),
                                static_cast<float>(list.GetItemHeight() - 2)});
    renderer.DrawImageAt(m_rankFrames[kPlainRankFrame], corner + Vec2{2, 6});
    renderer.SetStyle(FrTextStyle::Plain);
    renderer.SetColors(kWhite, kBlack);
    renderer.DrawText(corner + Vec2{14, 10}, FrAlign::Centre, FormatLocal("%d 조"_ko, pair->number));
    // The pair's first member always takes the red guild's emblem and the second the blue one's.
    // Their lines start at 3 and 20, that is 17 apart within one row.
    DrawPairMember(list, corner + Vec2{0, 3}, kRedTeam, pair->first, /*inRoundWords=*/false);
    DrawPairMember(list, corner + Vec2{0, 20}, kBlueTeam, pair->second, /*inRoundWords=*/true);
}

// `line` is the row's corner at the line's height.
void RankingLists::DrawPairMember(const FrListBox& list, Vec2 line, size_t seat, UserNumber user,
                                  bool inRoundWords) const
{
    FrRenderer& renderer = list.GetRenderer();
    if (const VDib* emblem = m_rankFrames[seat]) {
        // Emblems are drawn at half size, 32 by 32 as 16 by 16. This happens before the record is
        // looked up, so a member without one still shows his guild.
        const Vec2 half = ImageSize(emblem) * 0.5f;
        renderer.DrawImage(emblem, {line.x + 35, line.y - 1, half.x, half.y});
    }
    // A member without a slot in the room has no record to show.
    const RoomPlayerRecord* player = Game().room.PlayerOf(user);
    if (!player)
        return;
    uint32_t colour = kBlack;
    // The own name stays red even after leaving, because this test comes first.
    if (user == Game().OwnUserId(/*orObserved=*/true))
        colour = kRed;
    else if (player->HasLeft())
        colour = kGrey;
    renderer.SetColors(colour, kWhite);
    list.GetManager().DrawText(line + Vec2{45, 0}, FrAlign::Left, player->nickname.View(), kNameWidth);
    renderer.Printf(line + Vec2{120, 0}, FrAlign::Left, "%d", player->guildValue);
    renderer.Printf(line + Vec2{150, 0}, FrAlign::Left, "%d", player->zelTotal);

    const auto& order = Game().round.holeOrder;
    const size_t position = PositionOf(order, player->currentHole);
    std::string status;
    // The same order of tests as in RankingHoleStatus: finished first, then left, then the
    // position counted from 1.
    if (player->status == RoomPlayerStatus::Finished || position == order.size())
        status = inRoundWords ? "Fim" : "End";
    else if (player->HasLeft())
        status = inRoundWords ? "Fora" : "Out";
    else
        status = FormatLocal("%d홀"_ko, position + 1);
    renderer.DrawText(line + Vec2{210, 0}, FrAlign::Right, status);
}

void RankingLists::ClickPair(const FrListBox& list)
{
    const FrListItem* row = list.GetHoveredItem();
    const MatchPair* pair = row ? PairOf(Game(), row->data.AsUint()) : nullptr;
    if (!pair)
        return;
    m_selected = pair->number;
    // As in ClickRanking, an open card switches to the chosen pair, and otherwise the button
    // becomes usable.
    if (m_scoreCard)
        m_scoreCard->ShowVersus(m_selected);
    else
        m_scoreButton.Enable(true);
}

// The gauge, the score card and giving up

void RankingLists::SetScoreGauge(int first, int second)
{
    if (!m_scoreGauge)
        return;
    // Each side gets one point extra, so the range is never empty and a side without points still
    // keeps a share. Scores of 0 and 0 give the value 1 of 2, the middle; 3 and 1 give 4 of 6.
    m_scoreGauge->SetRange(0, first + second + 2);
    m_scoreGauge->SetValue(static_cast<float>(first + 1));
}

void RankingLists::OpenScoreCard()
{
    FrScoreDlg* card = CreateOnce(m_scoreCard, "score", Game());
    if (!card)
        return;
    card->Open({}, FrOpen::kEscapeCancels);
    // With no row chosen the card shows the own pair, or the own user.
    const bool chosen = m_selected != kNoUser;
    // The round's mode decides how to read m_selected: as a pair's number in a guild battle,
    // otherwise as a user number.
    if (IsGuildBattle(Game()))
        card->ShowVersus(chosen ? m_selected : FrScoreDlg::kOwnPair);
    else
        card->ShowPlayer(chosen ? m_selected : Game().OwnUserId());
}

void RankingLists::GiveUp()
{
    // Disabled before anything else, so that a second click can neither open another question nor
    // send a second request to leave.
    m_closeButton.Enable(false);
    // Observers leave without being asked; the warning concerns a player's experience and records.
    if (Game().IsObserver()) {
        SendLeaveRoom();
        return BeginWait();
    }
    OpenMessage(
        "tolobby", GetLocalText(kGiveUpWarning),
        [this](FrResult result) {
            // Every answer but Ok makes the button usable again. After Ok it stays disabled while
            // the request to leave is under way.
            if (result != FrResult::Ok)
                return m_closeButton.Enable(true);
            SendLeaveRoom();
            BeginWait();
        },
        FrOpen::kEscapeCancels); // giving up takes a click on "yes", never the Enter key alone
}
