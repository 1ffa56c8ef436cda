// Two clients in a ladder round and a Zel battle: the real one and one that is nothing but its packets. The other's
// shot reaches the real client, which sees it out and gets its turn; when the other leaves, the one left is asked
// whether to play on, and once it says yes its turn is named again. Both modes are also played to their end, on the
// shortest round that a room allows (one hole), the ladder's decided before both have holed out. Stroke play, a
// match, the ladder and a Zel battle are each played to the award form, which counts the experience in, a level up
// once. One that never holes out gives each hole up, and both count it alike, on the last hole too. A third client
// watches a round from its middle.
#include "base/byte_reader.h"

#include "base/format.h"
#include "community/oneline_board.h"
#include "devkit/player/sample_game.h"
#include "devkit/player/walk.h"
#include "devkit/server/world/world.h"
#include "gamedata/game_info.h"
#include "gamedata/lobby/lobby_state.h"
#include "lobby/core/room_admission.h"
#include "lobby/core/shown_page.h"
#include "net/packet_kinds.h"
#include "round/data/round_document.h"
#include "round/data/shot_records.h"
#include "round/rules/golf_rule.h"
#include "round/rules/golf_task.h"
#include "round/score/award_form.h"
#include "round/widgets/running_round.h"
#include "tests/devkit/server/visitor.h"
#include "ui/manager.h"
#include "ui/ui.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>

namespace {

using u8 = uint8_t;
using u32 = uint32_t;
using Cards = std::map<UserNumber, std::vector<uint8_t>>;

/// A round of this long takes the scripted player's shots, its flights and poses, and the other's turns.
constexpr uint32_t kRoundPatienceMs = 1'800'000;

CGolfRule* Rule()
{
    CGolfTask* task = CurrentGolfTask();
    return task ? dynamic_cast<CGolfRule*>(task->GetMain()) : nullptr;
}

/// Drops the other packets that came meanwhile.
bool Heard(Visitor& link, FromGame id)
{
    return !link.Collect(id).empty();
}

/// The other client loads the hole that the real client has loaded: it tells the server the hole's par, tee and pin as
/// the course's files have them, as every client does, and that it has loaded. The server plays the hole by these: the
/// stroke limit and the order of the turns.
void LoadTheHole(Player& link)
{
    RoundDocument* round = RunningRound();
    const HoleEntry* hole = round ? round->GetHole(round->holeNumber) : nullptr;
    if (!hole)
        throw std::runtime_error("the other loads a hole that the real client has not");
    link.Send(ToGame::HoleInfo, round->holeNumber, u32{0}, hole->holeValue, hole->par, hole->teePosition.x,
              hole->teePosition.z, hole->pinPosition.x, hole->pinPosition.z);
    link.Send(ToGame::HoleLoaded);
}

/// How the other client plays a hole. It sees every other shot out, and after a hole it loads the one that the real
/// client goes on to.
enum class OtherPlays {
    /// It tees off next to the pin, waits there until the real client has holed out, and holes its next stroke.
    HolesLast,
    /// Its drive stays by the tee, and it holes its second stroke whenever it comes.
    HolesSecond,
    /// Every stroke of it stops next to the pin, until the stroke limit gives the hole up.
    NeverHoles,
};

/// What a second client knows of the hole in play: it learns it from the server, as the real client does, and not
/// from the real client's document, which at a new hole's first turn may still hold the hole before.
class HoleTally {
public:
    /// The server has started a hole of this par.
    void Start(int par)
    {
        m_par = par;
        m_strokes.clear();
        m_finished.clear();
    }

    /// The server's word that the shot of `shooter` came to rest (result 0: the shot clock ran out).
    void Count(UserNumber shooter, uint8_t result)
    {
        constexpr uint8_t kPenaltyArea = 3, kHoled = 4, kUnplayable = 5;
        int& strokes = m_strokes[shooter];
        strokes += result == kPenaltyArea || result == kUnplayable ? 2 : 1;
        if (result == kHoled || strokes >= m_par + HoleEntry::kStrokeLimitOverPar)
            m_finished.insert(shooter);
    }

    int StrokesOf(UserNumber player) const
    {
        const auto found = m_strokes.find(player);
        return found == m_strokes.end() ? 0 : found->second;
    }

    bool Finished(UserNumber player) const { return m_finished.contains(player); }

private:
    int m_par = 0;
    std::map<UserNumber, int> m_strokes;
    std::set<UserNumber> m_finished;
};

class OtherPlayer {
public:
    /// It plays against the `others`, the players of the room besides it, from the hole that the round started on.
    OtherPlayer(Player& link, OtherPlays plays, std::vector<UserNumber> others)
        : m_link(link), m_plays(plays), m_others(std::move(others))
    {
        if (const RoundDocument* round = RunningRound())
            m_hole = round->holeNumber;
    }

    /// What came for it since, answered.
    void Step()
    {
        for (const auto& [id, payload] : m_link.CollectAll()) {
            ByteReader in(payload);
            const UserNumber named = in.Read<uint32_t>();
            if (id == FromGame::GameSyncStart)
                m_tally.Start(LoadedHole().par);
            if (id == FromGame::GameSyncStart || id == FromGame::NextTurn)
                m_shooter = named;
            if (id == FromGame::TimeOver)
                m_tally.Count(m_shooter, 0);
            if ((id == FromGame::GameSyncStart || id == FromGame::NextTurn) && named == Number()) {
                Shoot();
            } else if (id == FromGame::ShotResult) {
                if (const std::optional<ShotEndReport> report = ShotEndReport::Read(payload))
                    m_tally.Count(report->connectionId, report->result);
                if (named != Number())
                    m_link.Send(ToGame::StepDone);
            } else if (id == FromGame::NextHole) {
                m_holeOver = true;
            } else if (id == FromGame::GameEnd || id == FromGame::MatchEnd) {
                ended = true;
            }
        }
        const RoundDocument* round = RunningRound();
        if (m_holeOver && round && round->holeNumber != m_hole) {
            m_holeOver = false;
            m_hole = round->holeNumber;
            LoadTheHole(m_link);
        }
    }

    UserNumber Number() const { return m_link.record.info.userNumber; }

    bool ended = false;

private:
    /// The course's record of the hole that it loaded last.
    const HoleEntry& LoadedHole() const
    {
        RoundDocument* round = RunningRound();
        const HoleEntry* hole = round ? round->GetHole(m_hole) : nullptr;
        if (!hole)
            throw std::runtime_error("the other's hole is not in the course");
        return *hole;
    }

    void Shoot()
    {
        const HoleEntry& hole = LoadedHole();
        const bool othersDone =
            std::ranges::all_of(m_others, [&](UserNumber other) { return m_tally.Finished(other); });
        const int strokes = m_tally.StrokesOf(Number());
        const bool second = m_plays == OtherPlays::HolesSecond;
        const bool holes = second ? strokes > 0 : m_plays == OtherPlays::HolesLast && othersDone;
        const Vec3 rest = holes    ? hole.pinPosition
                          : second ? hole.teePosition + (hole.pinPosition - hole.teePosition) * 0.05f
                                   : hole.pinPosition + Vec3{4.0f, 0, 0};
        m_link.Send(ToGame::Shot, Payload(300.0f, 140.0f, 0.0f, 0.0f, u8{1}, u32{0}, u32{0}, 0.0f, u32{1'500}, 140.0f,
                                          u8{0}, 0.0f, 0.0f));
        m_link.Send(ToGame::ShotEnd, Payload(Number(), rest.x, rest.y, rest.z, holes ? u8{4} : u8{2}, u8{0}, u8{0},
                                             int32_t{0}, int32_t{0}, u32{0}, uint16_t{0}));
        m_link.Send(ToGame::StepDone);
    }

    Player& m_link;
    OtherPlays m_plays;
    std::vector<UserNumber> m_others;
    HoleTally m_tally;
    UserNumber m_shooter = 0;
    bool m_holeOver = false;
    uint8_t m_hole = 1; ///< The hole that it loaded last.
};

class TwoClients : public testing::Test {
protected:
    /// The own player's slot holds the turn, aiming.
    bool OwnTurnAims() const
    {
        const RoundDocument* round = RunningRound();
        return round && round->stateBits == RS_AIM && round->currentSlot == 1;
    }

    /// Robin opens a room of two of the mode, the real client joins it, and the round starts on its first hole.
    void StartRound(Player& robin, GameMode mode, u8 holes, const SampleAccount& account = StandInServer::Accounts()[0])
    {
        walk.LogIn(account);
        walk.ChooseServer();
        walk.EnterChannel();
        const u8 room = robin.OpenRoom(2, "", mode, 0, holes);
        RequestJoin(room); // as the room list's join does, before the guest comes for the empty seat
        player.WaitForPage(Page::kGameRoom);
        player.Click("start"); // ready
        player.Wait(500);
        robin.Send(ToGame::StartRound, robin.record.info.userNumber);
        player.WaitUntil("the round to be prepared", [&] { return Heard(robin, FromGame::RoundPreparing); });
        robin.Send(ToGame::ChangeRoomEquipment, RoomEquipment::All, robin.record.character.serial, u32{0}, u32{0},
                   u32{0});
        player.WaitUntil("the round to start", [&] { return Heard(robin, FromGame::RoundStart); });
        player.WaitUntil("the round to be loaded here", [] {
            const CGolfTask* round = CurrentGolfTask();
            return round && round->IsStarted();
        });
        LoadTheHole(robin);
    }

    /// The round to its end, the real client's shots played as a person plays them, back in the lobby. Gives each
    /// player's strokes on the holes of the order as the real client counted them.
    Cards PlayOut(Player& robin, OtherPlays otherPlays, const std::function<void()>& look = {})
    {
        OtherPlayer other(robin, otherPlays, {player.Game().user.info.userNumber});
        Cards cards;
        player.WaitUntil(
            "the end of the round",
            [&] {
                other.Step();
                const CGolfTask* task = CurrentGolfTask();
                const auto* rule = task ? dynamic_cast<const CGolfRule*>(task->GetMain()) : nullptr;
                const RoundDocument* round = RunningRound();
                if (!rule || !round)
                    return other.ended;
                if (look)
                    look();
                if (round->stateBits == RS_GAME_OVER && cards.empty())
                    for (const PlayerRoundRecord& record : round->players) {
                        // A match counts the strokes of each side's ball.
                        const bool sides = rule->context.mode == GameMode::Match && round->sides.size() >= 2;
                        const auto& strokes = sides ? round->sides[record.team & 1].holeStrokes : record.holeStrokes;
                        for (uint8_t position = 0; position < rule->context.holeCount; ++position)
                            cards[record.connectionId].push_back(
                                static_cast<uint8_t>(strokes[rule->context.holeOrder[position] - 1].GetInt()));
                    }
                if (round->stateBits == RS_AIM && round->currentSlot == rule->context.ownSlot && !rule->wait.Waiting())
                    walk.Shoot();
                return false;
            },
            kRoundPatienceMs);
        player.WaitUntil("the lobby", [] { return CurrentGolfTask() == nullptr; });
        return cards;
    }

    /// Robin opens a room of two of the mode, the real client joins it, and Robin's drive of the first hole is seen out
    /// until the real client's own turn.
    void PlayToOwnTurn(Player& robin, GameMode mode)
    {
        StartRound(robin, mode, 2);
        player.WaitUntil("the hole to start", [&] { return Heard(robin, FromGame::GameSyncStart); });

        // Robin's drive, as the server relays it.
        const Bytes shot =
            Payload(300.0f, 140.0f, 0.0f, 0.0f, u8{1}, u32{0}, u32{0}, 0.0f, u32{1'500}, 140.0f, u8{0}, 0.0f, 0.0f);
        robin.Send(ToGame::Shot, shot);
        player.WaitUntil("the shot to be struck here", [] {
            const RoundDocument* round = RunningRound();
            return round && (round->stateBits == RS_IMPACT || round->stateBits == RS_BALL_FLIGHT);
        });
        robin.Send(ToGame::ShotEnd, Payload(robin.record.info.userNumber, 0.0f, 0.0f, 200.0f, u8{2}, u8{0}, u8{0},
                                            int32_t{0}, int32_t{0}, u32{0}, uint16_t{0}));
        robin.Send(ToGame::StepDone);
        player.WaitUntil("the own turn", [&] { return OwnTurnAims(); });
    }

    SampleGame game;
    ScriptedPlayer& player = game.Player();
    StandInServer& server = game.Server();
    Walk walk{player, ""};
};

TEST_F(TwoClients, TheOthersShotIsSeenOutAndTheOneLeftPlaysOnAlone)
{
    Player robin(server, "robin");
    PlayToOwnTurn(robin, GameMode::Ladder);

    robin.Send(ToGame::LeaveRoom, u8{1});
    player.WaitFor("notify_yesno.yes");
    player.Click("notify_yesno.yes");
    player.WaitUntil("the own turn again", [&] { return OwnTurnAims(); });
    player.Wait(25'000);
    EXPECT_TRUE(OwnTurnAims()) << "no wait ran out";
    EXPECT_NE(CurrentGolfTask(), nullptr);
}

TEST_F(TwoClients, AZelBattlesTurnComesWithItsKind)
{
    Player robin(server, "robin");
    PlayToOwnTurn(robin, GameMode::ZelBattle);
    EXPECT_EQ(RunningRound()->zelBattleTurnKind, 2) << "holing the first stroke wins the pot alone";
}

struct PlayedOut {
    const char* name;
    GameMode mode;
    std::string_view page; ///< Where the round ends: a ladder leaves its room.
};

void PrintTo(const PlayedOut& round, std::ostream* out)
{
    *out << round.name;
}

/// In the Zel battle Robin holes out second, in fewer strokes: he wins the hole. In the ladder Robin's drive stays
/// behind and he holes his second stroke first: once the real client has played two without holing, the hole is
/// decided, and the real client is given his third stroke on both sides.
class TwoClientsPlayOut : public TwoClients, public testing::WithParamInterface<PlayedOut> {};

TEST_P(TwoClientsPlayOut, BothCountTheServersStrokesAndTheRealClientComesBackToTheLobby)
{
    Player robin(server, "robin");
    StartRound(robin, GetParam().mode, 1);
    const bool early = GetParam().mode == GameMode::Ladder;
    const Cards cards = PlayOut(robin, early ? OtherPlays::HolesSecond : OtherPlays::HolesLast);
    EXPECT_EQ(cards, server.LastRoundCards());
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards.at(robin.record.info.userNumber), std::vector<uint8_t>{2});
    for (const auto& [id, card] : cards) {
        if (early && id != robin.record.info.userNumber) {
            EXPECT_EQ(card, std::vector<uint8_t>{3}) << "decided after the real client's second stroke";
        }
    }
    player.WaitForPage(GetParam().page);
}

INSTANTIATE_TEST_SUITE_P(Modes, TwoClientsPlayOut,
                         testing::Values(PlayedOut{"Ladder", GameMode::Ladder, Page::kRoomList},
                                         PlayedOut{"ZelBattle", GameMode::ZelBattle, Page::kGameRoom}),
                         [](const auto& info) { return std::string(info.param.name); });

/// The other never holes out: the stroke limit gives each hole up, the last one too, where the game's end follows the
/// hole given up. Both count par + 5 on both holes, a par 4 and a par 3.
TEST_F(TwoClients, AHoleGivenUpIsCountedAlikeHereAndOnTheServerUpToTheLast)
{
    Player robin(server, "robin");
    StartRound(robin, GameMode::Stroke, 2);
    const Cards cards = PlayOut(robin, OtherPlays::NeverHoles);
    EXPECT_EQ(cards, server.LastRoundCards());
    EXPECT_EQ(cards.at(robin.record.info.userNumber), (std::vector<uint8_t>{9, 8}));
}

struct Awarded {
    const char* name;
    GameMode mode;
    std::string_view account; ///< Of the real client.
    bool levelsUp;
};

void PrintTo(const Awarded& round, std::ostream* out)
{
    *out << round.name;
}

/// The server's record of the account now.
const RoundStatsRecord& ServerRecordOf(const StandInServer& server, std::string_view account)
{
    for (const stand_in::User& user : server.GetWorld().users)
        if (user.info.loginName.View() == account)
            return user.stats;
    throw std::runtime_error("no such account");
}

/// What the award form showed of the own row once it had counted the gain in.
struct AwardShown {
    ExperienceBar bar;
    int gain = 0; ///< Of the server's game end.
    bool levelUp = false;
    /// The ladder's rows: the points gained and the points now.
    std::vector<std::pair<std::string, std::string>> ladderRows;
};

/// The shortest round that earns experience: the first hole is worth none.
constexpr u8 kEarningHoles = 2;

/// Rounds of two holes, the real client's shots played as a person plays them, until the award form has counted the
/// gain of the server's game end in; then the lobby holds the record that the server keeps, which is where the form's
/// count ended. Jordan is a point short of his next level.
class TwoClientsToTheAwardForm : public TwoClients, public testing::WithParamInterface<Awarded> {};

TEST_P(TwoClientsToTheAwardForm, TheFormCountsTheServersGainInAndTheLobbyHoldsWhereItEnded)
{
    const Awarded& row = GetParam();
    const bool ladder = row.mode == GameMode::Ladder;
    const char* folder = std::getenv("SCENE_PICTURES");
    const auto account = std::ranges::find(StandInServer::Accounts(), row.account, &SampleAccount::loginName);
    ASSERT_NE(account, StandInServer::Accounts().end());
    const RoundStatsRecord before = ServerRecordOf(server, row.account);
    Player robin(server, "robin");
    StartRound(robin, row.mode, kEarningHoles, *account);

    std::optional<AwardShown> shown;
    const Cards cards = PlayOut(robin, OtherPlays::HolesLast, [&] {
        const auto* form = dynamic_cast<const FrAwardForm*>(GetUIManager()->FindVisibleControl("award"));
        const CGolfRule* rule = Rule();
        if (shown || !form || !rule)
            return;
        const uint8_t own = rule->context.ownSlot;
        if (!ladder && !form->GetBar(own).done)
            return;
        // Once it has come into sight; the ladder's points stand at once.
        player.Wait(Walk::kSettleMs);
        shown.emplace();
        shown->bar = form->GetBar(own);
        const auto& results = RunningRound()->finalResults;
        shown->gain = own < results.size() ? results[own].experienceGain : 0;
        for (int position = 0; position < FrAwardForm::kPositions; ++position)
            shown->levelUp =
                shown->levelUp || GetUIManager()->FindVisibleControl(FormatText("award.levelup%d", position));
        for (int position = 0; position < 2; ++position) {
            const FrWnd* gained = GetUIManager()->FindVisibleControl(FormatText("award.GainedLadderPoint%d", position));
            const FrWnd* points = GetUIManager()->FindVisibleControl(FormatText("award.LadderPoint%d", position));
            if (gained && points)
                shown->ladderRows.emplace_back(gained->GetText(), points->GetText());
        }
        if (folder)
            player.SavePng(FormatText("%s/award-%s.png", folder, row.name));
        walk.CheckTheLayout(FormatText("award-%s", row.name));
    });
    EXPECT_EQ(cards, server.LastRoundCards());
    EXPECT_EQ(cards.at(robin.record.info.userNumber), (std::vector<uint8_t>{2, 2}))
        << "Robin waits by the pin and holes last on each hole";
    ASSERT_TRUE(shown) << "the award form";
    EXPECT_EQ(walk.LayoutFaultCount(), 0u)
        << "texts cut or drawn over each other, or buttons out of place, on the award form, logged above";

    const RoundStatsRecord& served = ServerRecordOf(server, row.account);
    const RoundStatsRecord& lobby = player.Game().user.stats;
    EXPECT_GT(shown->gain, 0) << "the second hole earns something for each place";
    EXPECT_EQ(lobby.level, served.level);
    EXPECT_EQ(lobby.experience, served.experience);
    EXPECT_EQ(lobby.ladderPoints, served.ladderPoints);
    if (ladder) {
        // The ladder counts points, and the experience stays.
        EXPECT_EQ(served.ladderPoints, before.ladderPoints + static_cast<uint32_t>(shown->gain));
        EXPECT_EQ(served.experience, before.experience);
        EXPECT_EQ(shown->ladderRows.size(), 2u);
        EXPECT_THAT(shown->ladderRows,
                    testing::Contains(std::pair(std::to_string(shown->gain), std::to_string(served.ladderPoints))));
    } else {
        EXPECT_EQ(shown->bar.level, served.level) << "the form counted to where the server's record stands";
        EXPECT_EQ(shown->bar.experience, static_cast<int>(served.experience) * 10) << "in tenths";
        EXPECT_EQ(served.ladderPoints, before.ladderPoints);
        EXPECT_EQ(served.level, before.level + (row.levelsUp ? 1 : 0));
        EXPECT_EQ(shown->levelUp, row.levelsUp) << "the level-up picture";
    }
    player.WaitForPage(ladder ? Page::kRoomList : Page::kGameRoom);
    if (!ladder) {
        const auto entry = std::ranges::find(player.Game().lobby.roomPlayers, player.Game().user.info.userNumber,
                                             &UserListEntry::userNumber);
        ASSERT_NE(entry, player.Game().lobby.roomPlayers.end());
        EXPECT_EQ(entry->Level(), served.level) << "the room's list";
    }
    // The lobby's windows of the round's results, as the mode has them.
    player.Wait(Walk::kSettleMs);
    if (folder)
        player.SavePng(FormatText("%s/results-%s.png", folder, row.name));
    walk.CheckTheLayout(FormatText("results-%s", row.name));
    EXPECT_EQ(walk.LayoutFaultCount(), 0u)
        << "texts cut or drawn over each other, or buttons out of place, on the results, logged above";
}

INSTANTIATE_TEST_SUITE_P(Modes, TwoClientsToTheAwardForm,
                         testing::Values(Awarded{"Stroke", GameMode::Stroke, "alex", false},
                                         Awarded{"Match", GameMode::Match, "alex", false},
                                         Awarded{"Ladder", GameMode::Ladder, "alex", false},
                                         Awarded{"ZelBattle", GameMode::ZelBattle, "alex", false},
                                         Awarded{"StrokeLevelUp", GameMode::Stroke, "jordan", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TwoClients, AZelBattleShowsItsBannerAndItsSkinsBoard)
{
    const char* folder = std::getenv("SCENE_PICTURES");
    Walk photographer{player, folder ? folder : ""};
    Player robin(server, "robin");
    StartRound(robin, GameMode::ZelBattle, 1);
    PlayOut(robin, OtherPlays::HolesLast, [&] { photographer.LookAtTheZelBattle(); });
    EXPECT_TRUE(photographer.Photographed("zel-battle-banner"));
    EXPECT_TRUE(photographer.Photographed("skins-result"));
}

TEST_F(TwoClients, ALineThatTheOtherBuysScrollsOnTheRoomListsBoardHere)
{
    walk.LogIn(StandInServer::Accounts().front());
    walk.ChooseServer();
    walk.EnterChannel();
    Player robin(server, "robin");
    robin.Send(ToGame::PostOneLine, "Robin sells a putter");
    player.WaitUntil("the line on the board", [] {
        const COneLineBoard* board = COneLineBoard::Find();
        if (!board || board->GetMessages().empty())
            return false;
        const COneLineBoard::Message& line = board->GetMessages().front();
        return board->GetX(line) + line.width < board->GetRect().Right();
    });
    const COneLineBoard::Message& line = COneLineBoard::Find()->GetMessages().front();
    EXPECT_NE(line.line.find("Robin sells a putter"), std::string::npos) << line.line;
    EXPECT_NE(line.line.find("<Robin>"), std::string::npos) << "signed with the buyer's nickname: " << line.line;
    if (const char* folder = std::getenv("SCENE_PICTURES"))
        player.SavePng(std::string(folder) + "/board_line_from_another.png");
}

TEST_F(TwoClients, AThirdWatchesFromTheMiddleAndIsAwaitedForNothing)
{
    walk.LogIn(StandInServer::Accounts().front());
    walk.ChooseServer();
    walk.EnterChannel();
    Player robin(server, "robin");
    const u8 room = robin.OpenRoom(4, "", GameMode::Stroke, 0, 3);
    player.Wait(5'000); // the guest comes and gets ready
    robin.Send(ToGame::StartRound, robin.record.info.userNumber);
    player.WaitUntil("the round to be prepared", [&] { return Heard(robin, FromGame::RoundPreparing); });
    robin.Send(ToGame::ChangeRoomEquipment, RoomEquipment::All, robin.record.character.serial, u32{0}, u32{0}, u32{0});
    player.WaitUntil("the round to start", [&] { return Heard(robin, FromGame::RoundStart); });
    robin.Send(ToGame::HoleInfo, u8{1}, u32{0}, u32{0}, u8{4}, 0.0f, 0.0f, 0.0f, 300.0f);
    robin.Send(ToGame::HoleLoaded);
    player.WaitUntil("the hole to start", [&] { return Heard(robin, FromGame::GameSyncStart); });
    const Bytes shot =
        Payload(300.0f, 140.0f, 0.0f, 0.0f, u8{1}, u32{0}, u32{0}, 0.0f, u32{1'500}, 140.0f, u8{0}, 0.0f, 0.0f);
    robin.Send(ToGame::Shot, shot);
    robin.Send(ToGame::ShotEnd, Payload(robin.record.info.userNumber, 0.0f, 0.0f, 200.0f, u8{2}, u8{0}, u8{0},
                                        int32_t{0}, int32_t{0}, u32{0}, uint16_t{0}));
    robin.Send(ToGame::StepDone);
    player.WaitUntil("the guest's turn", [&] { return Heard(robin, FromGame::NextTurn); });

    RequestWatch(room); // as the room list does for one who may watch
    player.WaitUntil("the watched round", [] {
        const CGolfTask* round = CurrentGolfTask();
        return round && round->IsStarted();
    });
    EXPECT_EQ(RunningRound()->playerCount, 2) << "robin and the guest";
    // The guest plays; only robin is awaited.
    player.WaitUntil("the guest's shot", [] {
        const RoundDocument* round = RunningRound();
        return round && round->shotEndRecords.size() > 1 && round->shotEndRecords[1].restingPosition.z > 0;
    });
    robin.Send(ToGame::StepDone);
    player.WaitUntil("robin's turn again", [&] { return Heard(robin, FromGame::NextTurn); });
    player.Wait(25'000);
    EXPECT_NE(CurrentGolfTask(), nullptr) << "no wait of the observer ran out";
}

} // namespace
