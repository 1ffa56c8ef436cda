// The podium of the thirty-player rounds, made by the score boards actor from the sample content's golf.xml.
#include "base/random.h"
#include "gamedata/equip/character_equip.h"
#include "gamedata/tables/game_data_tables.h"
#include "gamedata/tournament_ranks.h"
#include "round/data/score_messages.h"
#include "round/score/rank_podium.h"
#include "support/packets/packet_trap.h"
#include "support/round_score/rank_rig.h"
#include "ui/controls/list_box.h"
#include "ui/controls/list_item.h"
#include "ui/manager.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Throws when there is no podium, because the ASSERT macros can only be used in functions that
// return nothing. The podium belongs to the rig, so the reference must not be used after it.
FrRankFormEx& LoadPodium(RankRig& rig)
{
    rig.Load();
    rig.score->OnMessage(MakeMessage<SCORE_STATUS_CHANGED>());
    FrRankFormEx* podium = rig.score->GetPodium();
    if (!podium)
        throw std::runtime_error("no podium");
    return *podium;
}

bool PodiumDone(RankRig& rig)
{
    // Starts at 7, so a message that nobody answers does not count as done.
    uint8_t done = 7;
    rig.score->OnMessage(MakeMessage<SCORE_PODIUM_DONE>(&done));
    return done == 1;
}

/// The screen of the podium at the hole's end, its leader Finn of the sample content in the user records; the
/// leader's level (`level` + 1) names its icon, and a level without an icon leaves the name out.
struct LeaderShot {
    VDib screen;
    int listTop; ///< The list's row of the leader shows the icon too.
};
// Both shots are built the same way apart from the level, so a difference above the list can only
// come from the icon and the name.
LeaderShot ShootLeader(uint16_t level)
{
    RankRig rig;
    if (!rig.Game().GetDataTables().Load())
        throw std::runtime_error("no sample tables");
    CourseData course;
    course.fileStem = "meadow";
    rig.Game().round.courseData = &course;
    RoomPlayerRecord& leader = rig.Player(7);
    // Far below the other scores, so this player alone has rank 1 and no random pick among equals
    // takes part.
    leader.scoreTotal = -30;
    leader.level = level;
    leader.nickname = "Leader";

    CharacterEquip finn;
    if (!finn.SetDefault(CharacterId(0)))
        throw std::runtime_error("no sample golfer");
    UserInfoCacheEntry entry;
    entry.record.info.userNumber = leader.userNumber;
    entry.record.character.characterId = finn.characterId;
    entry.record.character.parts = finn.parts;
    // The character is stored before the podium is loaded, so it can be shown at once without
    // being asked for. The check for kNoUser in GetRequestedUser below makes sure of that.
    rig.Game().social.userCache.Store(entry);

    FrRankFormEx& podium = LoadPodium(rig);
    // The same seed for both shots keeps whatever is drawn at random equal in them.
    SeedRandom(5);
    rig.score->OnMessage(MakeMessage<SCORE_HOLE_CARD>(1));
    rig.Run(1.0f);
    if (podium.GetShownUser() != leader.userNumber || podium.GetRequestedUser() != kNoUser)
        throw std::runtime_error("the leader is not on the stage");
    rig.KeepPicture(level < 50 ? "podium_leader" : "podium_leader_without_icon");
    return {rig.Capture(), static_cast<int>(podium.GetList()->GetScreenRect().y)};
}

} // namespace

TEST(Podium, TheLeaderCarriesItsIconAndNameOverItsHead)
{
    const LeaderShot named = ShootLeader(3);
    const LeaderShot unnamed = ShootLeader(900); // no such icon: nothing over the head
    ASSERT_EQ(named.screen.Width(), unnamed.screen.Width());
    size_t differences = 0;
    // Stops at the list's top, since the leader's row in the list changes with the level too and
    // would be counted as a difference.
    for (int y = 0; y < named.listTop; ++y)
        for (int x = 0; x < named.screen.Width(); ++x)
            differences += RgbAt(named.screen, x, y) != RgbAt(unnamed.screen, x, y);
    EXPECT_GT(differences, 150u) << "the icon and the outlined name";
}

TEST(Podium, ShownAtTheHoleEndItNamesARankOneLeaderListsTheRoomInRankOrderAndEndsAfterItsTime)
{
    RankRig rig;
    CourseData course;
    course.fileStem = "meadow"; // the stage's picture is the course's
    rig.Game().round.courseData = &course;
    FrRankFormEx& podium = LoadPodium(rig);
    EXPECT_FALSE(podium.IsVisible()) << "hidden until the hole ends";

    // 1 announces the end of the hole and shows the podium, 0 hides it again. The display time
    // counts from the 1.
    rig.score->OnMessage(MakeMessage<SCORE_HOLE_CARD>(1));
    ASSERT_TRUE(podium.IsVisible());
    const RoomPlayerRecord* leader = nullptr;
    for (const RoomPlayerRecord& player : rig.Game().room.players)
        if (player.userNumber == podium.GetShownUser())
            leader = &player;
    ASSERT_NE(leader, nullptr);
    EXPECT_EQ(leader->rank, 1);
    EXPECT_NE(podium.GetBillboardText().find(std::string(leader->nickname.View())), std::string::npos);
    EXPECT_NE(podium.GetBillboardText().find(std::to_string(leader->scoreTotal)), std::string::npos);

    ASSERT_NE(podium.GetList(), nullptr);
    const auto& rows = podium.GetList()->GetItems();
    ASSERT_EQ(rows.size(), 30u);
    for (size_t i = 1; i < rows.size(); ++i) {
        // A row's data is an index into the podium's own copy of the players, not into the room,
        // whose records may have changed since.
        const RoomPlayerRecord& before = podium.GetSnapshot()[static_cast<size_t>(rows[i - 1]->data.AsInt())];
        const RoomPlayerRecord& after = podium.GetSnapshot()[static_cast<size_t>(rows[i]->data.AsInt())];
        EXPECT_FALSE(CompareRankRows(after, before)) << "row " << i;
    }

    // Without the leader's character its show lasts the first display time and one second more.
    rig.Run(3.9f);
    EXPECT_FALSE(PodiumDone(rig));
    rig.Run(0.2f);
    EXPECT_TRUE(PodiumDone(rig));
    rig.KeepPicture("podium");

    rig.score->OnMessage(MakeMessage<SCORE_HOLE_CARD>(0));
    EXPECT_FALSE(podium.IsVisible());
    rig.score->OnMessage(MakeMessage<SCORE_HOLE_CARD>(1));
    EXPECT_FALSE(PodiumDone(rig)) << "each showing starts the time afresh";
}

TEST(Podium, ASpectatorsPodiumWaitsUntilTheWatchedPlayerHasPlayedTheHoleOnShow)
{
    RankRig rig;
    PacketTrap server{rig.Folder()};
    server.Connect(Link::Game); // with the game link down the podium never waits
    CGameInfo& game = rig.Game();
    game.user.info.userNumber = 9999; // watching: not among the room's players
    game.user.info.flags.bits = UserFlags::kObserver;
    game.user.info.observedUserNumber = RankRig::kFirstUser + 2; // on hole 9, the order's third
    // The watched player is on this very hole, so its result is still open and the podium names
    // nobody.
    rig.round.holeNumber = 9;
    FrRankFormEx& podium = LoadPodium(rig);
    rig.score->OnMessage(MakeMessage<SCORE_HOLE_CARD>(1));
    rig.Run(0.2f);
    EXPECT_EQ(podium.GetShownUser(), kNoUser) << "the ranks of the hole may still change";

    // Hole 4 has the smaller number but comes after 9 in the order of play. The podium has to
    // compare places in the order, or it would go on waiting. No message is sent; the next updates
    // notice the change by themselves.
    rig.Player(2).currentHole = 4; // on to the order's fourth
    rig.Run(0.1f);
    EXPECT_NE(podium.GetShownUser(), kNoUser);
}

TEST(Podium, SharedFirstPlacesArePickedAtRandomAndTheListShowsItsOwnCopy)
{
    RankRig rig;
    for (size_t slot = 0; slot < 30; ++slot) {
        // Slots 3 and 17 share the best score, and with the same Zel for everyone nothing
        // separates them, so both get rank 1.
        rig.Player(slot).scoreTotal = slot == 3 || slot == 17 ? -20 : 5;
        rig.Player(slot).zelTotal = 100;
    }
    FrRankFormEx& podium = LoadPodium(rig);
    SeedRandom(11);
    std::set<UserNumber> picked;
    // A fixed seed makes the 40 picks the same on each run. An even draw would miss one of the two
    // players throughout with a chance of only 2 in 2^40. Hiding the podium after each showing
    // makes the next message a new one.
    for (int showing = 0; showing < 40; ++showing) {
        rig.score->OnMessage(MakeMessage<SCORE_HOLE_CARD>(1));
        picked.insert(podium.GetShownUser());
        rig.score->OnMessage(MakeMessage<SCORE_HOLE_CARD>(0));
    }
    EXPECT_EQ(picked, (std::set<UserNumber>{RankRig::kFirstUser + 3, RankRig::kFirstUser + 17}));

    // The live records change; the list keeps the copy's values until the next pick.
    rig.Player(3).scoreTotal = 40;
    rig.score->OnMessage(MakeMessage<SCORE_STATUS_CHANGED>());
    // The copy is indexed by the player's slot, as the room is.
    EXPECT_EQ(podium.GetSnapshot()[3].scoreTotal, -20);
    rig.score->OnMessage(MakeMessage<SCORE_HOLE_CARD>(1));
    EXPECT_EQ(podium.GetSnapshot()[3].scoreTotal, 40);
    // The new showing takes a new copy, in which player 3 has dropped behind with 40. Player 17 is
    // left as the only one of rank 1, so the pick is certain here.
    EXPECT_EQ(podium.GetShownUser(), RankRig::kFirstUser + 17);
}

TEST(Podium, OnlyTheThirtyPlayerModesHaveIt)
{
    {
        RankRig stroke(GameMode::Stroke, 4);
        stroke.Load();
        EXPECT_EQ(stroke.score->GetPodium(), nullptr);
    }
    for (GameMode mode : {GameMode::Tournament, GameMode::TeamTournament, GameMode::GuildBattle}) {
        RankRig rig(mode);
        rig.Load();
        EXPECT_NE(rig.score->GetPodium(), nullptr);
    }
}

TEST(Podium, ClosedWithTheRoundItLetsItsStandingsGoAndTheBoardsForgetIt)
{
    RankRig rig(GameMode::Tournament);
    FrRankFormEx& podium = LoadPodium(rig);
    ASSERT_FALSE(podium.GetSnapshot().empty());
    // The podium is still read after this call, so closing the round has to empty its copy of the
    // players without destroying the form, while the actor gives up its pointer to it.
    rig.score->OnRelease();
    EXPECT_TRUE(podium.GetSnapshot().empty());
    EXPECT_EQ(rig.score->GetPodium(), nullptr);
}

TEST(Podium, WildRoomValuesDrawWithoutFaultAndTheShowEndsByTenSeconds)
{
    for (size_t count : {size_t{0}, size_t{1}, size_t{30}}) {
        RankRig rig(GameMode::Tournament, count);
        for (size_t slot = 0; slot < count; ++slot) {
            RoomPlayerRecord& player = rig.Player(slot);
            player.currentHole = std::array<uint8_t, 4>{0, 19, 255, 7}[slot % 4];
            player.giveUpRank = static_cast<uint8_t>(slot % 2 ? 0 : 255);
            // 65535 is a level far beyond those with an icon, and 50 is the top of the level
            // table.
            player.level = static_cast<uint16_t>(slot % 3 ? 65535 : 50);
            player.titleId = slot % 5 ? kNoTitleId : 0xFFFFFFFF;
            player.status = static_cast<RoomPlayerStatus>(slot % 5);
        }
        // Has to come before the ranks are overwritten: the status message it sends works them out
        // anew and would replace the values set below.
        FrRankFormEx& podium = LoadPodium(rig);
        // Ranks that the ranking never gives: none of rank 1, or only 0 and 255.
        for (RoomPlayerRecord& player : rig.Game().room.players)
            player.rank = player.userNumber % 2 ? 0 : 255;
        rig.score->OnMessage(MakeMessage<SCORE_HOLE_CARD>(1));
        // With nobody at rank 1 there is no leader to pick, which holds for the empty room as
        // well.
        EXPECT_EQ(podium.GetShownUser(), kNoUser) << count;
        rig.Run(0.5f);
        EXPECT_EQ(podium.GetShownUser(), kNoUser) << "the pick is tried again on every update";
        // The room shrinks under the podium's copy of it.
        rig.Fill(count / 2);
        rig.score->OnMessage(MakeMessage<SCORE_STATUS_CHANGED>());
        rig.Run(4.0f);
        EXPECT_TRUE(PodiumDone(rig)) << count;
        // 10.5 seconds after the showing began. The show was over before that, and it has to stay
        // so.
        rig.Run(6.0f);
        EXPECT_TRUE(PodiumDone(rig));
        if (count == 30)
            rig.KeepPicture("podium_wild");
    }
}
