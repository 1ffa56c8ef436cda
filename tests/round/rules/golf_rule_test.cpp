/*
 * Exercises the golf rule on two kinds of round: a bare TestRound handed over with TakeRound, and
 * a RoundRig whose task has already loaded its actors. The rig tests fetch the rule with RuleOf,
 * change the game data or the document, then call StartRound, OnReset, SetState or a frame so that
 * the rule picks the change up. Outcomes are read from the round's document, the application
 * state, the sent packets, the written files or the screen. The clip planes, the broadcast list
 * and the course check are also tested as free functions with hand-made input.
 */
#include "round/rules/golf_rule.h"

#include "app/app_state.h"
#include "base/crypto/crc32.h"
#include "base/encoding.h"
#include "engine/core/render/render_view.h"
#include "engine/core/resources/resource_manager.h"
#include "engine/core/text/local_text.h"
#include "platform/files.h"
#include "round/data/round_document.h"
#include "round/hud/screen.h"
#include "round/rules/round_reports.h"
#include "round/rules/round_rig.h"
#include "support/gamedata/game_data_rig.h"
#include "tests/support/round_sim/test_round.h"
#include "ui/desktop.h"
#include "ui/ui.h"

#include <gmock/gmock.h>

namespace {

TEST(GolfRule, EnteringAStateStoresItInItsRoundsDocument)
{
    CGolfRule rule;
    TestRound round;
    rule.SetState(RS_AIM); // without a round: nothing to store, and no harm
    EXPECT_EQ(rule.State(), 0u);
    EXPECT_EQ(round.stateBits, 0u) << "the round that runs is not the rule's until it is given";

    rule.TakeRound(round);
    rule.SetState(RS_SCORE_BOARD);
    // The literal pins the bit itself; comparing with the constant alone would still pass if the
    // constant changed.
    EXPECT_EQ(round.stateBits, 0x2000u);
    EXPECT_EQ(rule.State(), uint32_t{RS_SCORE_BOARD});
    rule.SetState(0x400); // no such state: the word alone
    // The state word is replaced, not or-ed: after 0x2000 the result is 0x400 and not 0x2400.
    EXPECT_EQ(round.stateBits, 0x400u);
}

TEST(GolfRule, TheNearPlaneComesCloseNearTheGroundOrTheBallAndTheFarPlaneReachesPastTheHole)
{
    // An empty ball means that it is out of view. The expected far planes fit the larger of 1600
    // and depth plus 160: 2000 gives 2160 and 1500 gives 1660, while 1000 stays at 1600.
    const struct {
        float height;
        std::optional<float> ball;
        float depth;
        ClipPlanes planes;
    } cases[] = {
        {10, 25.0f, 1000, {0.1f, 1600}},      // a camera 10 above the ground
        {100, 18.0f, 2000, {2.0f, 2160}},     // close behind the ball
        {100, std::nullopt, 0, {3.2f, 1600}}, // the ball out of view
        {17, 300.0f, 1500, {1.0f, 1660}},
    };
    for (const auto& c : cases) {
        const ClipPlanes planes = RoundClipPlanes(c.height, c.ball, c.depth);
        EXPECT_FLOAT_EQ(planes.nearDistance, c.planes.nearDistance) << "height " << c.height;
        EXPECT_FLOAT_EQ(planes.farDistance, c.planes.farDistance) << "depth " << c.depth;
    }
}

CGolfRule& RuleOf(RoundRig& rig)
{
    return *ObjectCast<CGolfRule>(rig.Task().FindActor("GolfRule"));
}

TEST(GolfRule, TheSpecialShotsPracticeStartsWithTheGaugeFull)
{
    RoundRig rig;
    rig.Game().round.playType = PlayType::SpecialShotPractice;
    // The rig has already started its round, so StartRound is called again to apply the play type
    // set above.
    RuleOf(rig).StartRound();
    EXPECT_EQ(rig.Document().players[0].powerGauge.GetFloat(), 99.0f);
    EXPECT_EQ(rig.Document().stateBits, uint32_t{RS_HOLE_SETUP});
}

TEST(GolfRule, TheRoundsDocumentKeepsTheRoomsModeForTheActorsThatDrawByIt)
{
    // The golfers' poses, the ceremony's podium and its camera set are chosen by the document's mode.
    for (const GameMode mode : {GameMode::Match, GameMode::Ladder, GameMode::ZelBattle}) {
        RoundRig rig(mode == GameMode::Match ? 4 : 2, mode);
        EXPECT_EQ(rig.Document().gameMode, mode) << int(mode);
    }
}

TEST(GolfRule, EachFrameSetsTheClipPlanesButTheTopViewKeepsItsOwn)
{
    RoundRig rig;
    VRenderView& view = *GetAppState().mainView;
    rig.Document().stateBits = RS_AIM;
    // Both values lie outside the bounds checked below (50 is above 3.2, 100 below 1600), so the
    // checks hold only if the frame sets both planes.
    view.SetNearFar(50, 100);
    rig.Frame();
    EXPECT_GE(view.FarDistance(), 1600.0f);
    EXPECT_LE(view.NearDistance(), 3.2f);

    RuleOf(rig).SetState(RS_TOP_VIEW);
    rig.Frame();
    EXPECT_FLOAT_EQ(view.NearDistance(), 3.2f);
    // The far plane tells the two views apart; 3.2 is also the near plane of an ordinary view with
    // nothing close.
    EXPECT_FLOAT_EQ(view.FarDistance(), 3200.0f);
}

TEST(GolfRule, TheBroadcastAccountKeepsTheListOfThePlayersItWatches)
{
    GameDataRig data;
    CGameInfo& game = data.game;
    TestRound round;
    // Two seats limit the slot list: the third slot is filled in below, but carmen must not be
    // listed.
    round.playerCount = 2;
    game.room.slots[0].info.loginName = std::string("alice");
    game.room.slots[0].info.nickname = std::string("Alice");
    game.room.slots[1].info.loginName = std::string("bruno");
    game.room.slots[1].info.nickname = std::string("Bruno");
    game.room.slots[2].info.loginName = std::string("carmen");
    // This player is in the room's list and in no slot, so the output shows which of the two
    // sources was read.
    game.room.players.emplace_back().loginName = std::string("dmitri");
    game.room.players.back().nickname = std::string("Dmitri");

    const std::string head = GetLocalText("아이디 : 대화명\n"_ko) + std::string(60, '-') + "\n";
    EXPECT_EQ(BroadcastPlayerList(game, round), head + "alice : Alice\nbruno : Bruno\n") << "the round's slots";
    game.SetGameMode(GameMode::TeamTournament);
    EXPECT_EQ(BroadcastPlayerList(game, round), head + "dmitri : Dmitri\n") << "the room's list";
}

TEST(GolfRule, TheBroadcastAccountsListIsWrittenWhenTheRoundIsSetUp)
{
    RoundRig rig;
    rig.Game().user.info.flags.bits |= UserFlags::kObserver | UserFlags::kPrivileged | UserFlags::kBroadcast;
    RuleOf(rig).OnReset();
    const std::vector<std::string> files = ListFiles("history/devizevor");
    ASSERT_EQ(files.size(), 1u);
    // The name carries the hour and minute of writing, so only a pattern can match it.
    // MatchesRegex has to match the whole name, hence the escaped brackets and dot.
    EXPECT_THAT(files[0], testing::MatchesRegex(Cp949ToUtf8(R"(player\([0-9][0-9]시[0-9][0-9]분\)\.txt)"_ko)));
}

TEST(GolfRule, TheSetUpTellsTheServerTheFirstHoleWheneverTheGameLinkIsUp)
{
    for (const PlayType type : {PlayType::Online, PlayType::Family, PlayType::Practice}) {
        RoundRig rig;
        rig.Game().round.playType = type;
        // Drops what the rig's own set-up sent, so that the count below covers this one reset.
        rig.TakeSent();
        RuleOf(rig).OnReset();
        int holes = 0;
        for (const SentPacket& packet : rig.TakeSent()) {
            if (packet.id != static_cast<uint8_t>(ToGame::HoleInfo))
                continue;
            ++holes;
            ASSERT_FALSE(packet.payload.empty());
            EXPECT_EQ(packet.payload[0], rig.Document().holeNumber) << int(type);
        }
        EXPECT_EQ(holes, 1) << "play type " << int(type);
    }
}

TEST(GolfRule, AHoleThatCannotBeReadEndsTheRoundAndNotTheProgram)
{
    RoundRig rig;
    ASSERT_TRUE(rig.Game().round.courseData);
    // The course is copied before its file stem changes, which leaves the record that the rig
    // pointed at as it was.
    CourseData missing = *rig.Game().round.courseData;
    missing.fileStem = "nosuch";
    rig.Game().round.courseData = &missing;
    RuleOf(rig).OnReset();
    EXPECT_FALSE(GetAppState().quitRequested);
    EXPECT_TRUE(RuleOf(rig).turns.IsCourseDamaged()) << "the next frame's wait step opens the notice";
}

TEST(GolfRule, TheRoundsResetStartsTheScreenAsTheHudsSwitchStands)
{
    RoundRig rig;
    auto* screen = ObjectCast<CScreen>(rig.Task().FindActor("Screen"));
    ASSERT_TRUE(screen);
    // The switch is set before the reset because the reset carries it to the screen. Both
    // positions are tried, since a screen that starts shown would pass the second half by itself.
    RuleOf(rig).shotView.ShowHud(false);
    RuleOf(rig).OnReset();
    EXPECT_FALSE(screen->hudShown);
    ASSERT_TRUE(GetUI() && GetUI()->GetDesktop());
    EXPECT_FALSE(GetUI()->GetDesktop()->IsVisible()) << "the forms go with the HUD";
    RuleOf(rig).shotView.ShowHud(true);
    RuleOf(rig).OnReset();
    EXPECT_TRUE(screen->hudShown);
    EXPECT_TRUE(GetUI()->GetDesktop()->IsVisible());
}

TEST(GolfRule, TheTutorialCoursesHoleFilesAreTheOnesTheGameWasBuiltWith)
{
    RoundRig rig(1, GameMode::FirstStart, 253);
    const VResourceManager& resources = *VResourceManager::Find();
    // The file's bytes are needed just for the failure message, which prints the sum that the
    // table should hold.
    const std::optional<Bytes> built = resources.ReadFile("tuto_01.gbin");
    ASSERT_TRUE(built);
    EXPECT_FALSE(IsCourseDamaged(resources, "tuto", TutorialCourseSums()))
        << "the builder now makes the tutorial's holes with the sum " << std::hex << CCrc32::Crc32Buffer(*built)
        << ": TutorialCourseSums must follow it";
    EXPECT_FALSE(RuleOf(rig).CheckTutorialCourse());

    // Flipping the lowest bit makes a sum that is certain to differ from the listed one. Index 6
    // is the entry of hole 07.
    const CourseFileSum changed[] = {{"TUTO_07.GBIN", TutorialCourseSums()[6].crc ^ 1}};
    EXPECT_TRUE(IsCourseDamaged(resources, "tuto", changed)) << "a listed file with another sum, in any case";
    const CourseFileSum others[] = {{"meadow_01.gbin", 1}, {"nowhere_01.gbin", 1}};
    EXPECT_FALSE(IsCourseDamaged(resources, "tuto", others)) << "unlisted files pass";
    EXPECT_FALSE(IsCourseDamaged(resources, "nowhere", others)) << "and missing ones";

    // The round's reset notes the check's answer for the next frame, which shows the notice.
    RuleOf(rig).turns.MarkCourseDamaged();
    // The mark made above is the opposite of the check's answer, so a cleared flag proves that the
    // reset wrote it anew.
    RuleOf(rig).OnReset();
    EXPECT_EQ(RuleOf(rig).turns.IsCourseDamaged(), 0);
}

} // namespace
