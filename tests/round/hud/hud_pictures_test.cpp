// The gauge cluster's readouts and the hole start banner, drawn from the sample content on a real device: where they
// land, and what a person sees (kept as pictures with SCENE_PICTURES set).
#include "app/app_state.h"
#include "app/mount_archives.h"
#include "devkit/sample_content/sample_content.h"
#include "engine/core/files/file_layer.h"
#include "engine/core/fonts/glyph_font.h"
#include "engine/core/resources/resource_manager.h"
#include "engine/model/model.h"
#include "engine/model/shared_models.h"
#include "gamedata/game_info.h"
#include "round/course/wind_indicator.h"
#include "round/data/round_document.h"
#include "round/data/screen_messages.h"
#include "round/hud/condition_line.h"
#include "round/hud/hole_start.h"
#include "round/hud/hud_widgets.h"
#include "round/hud/screen.h"
#include "round/sim/ball_state.h"
#include "round/sim/club_set.h"
#include "round/sim/round_world.h"
#include "round/sim/wind.h"
#include "support/app/app_rig.h"
#include "support/common/allocation_counter.h"
#include "support/engine/test_fonts.h"
#include "support/gamedata/game_data_rig.h"
#include "tests/support/round_sim/test_round.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

namespace {

// The largest channel, so coloured pixels count as lit as well as white ones.
int Brightness(uint32_t rgb)
{
    return std::max({rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF});
}

// Gives the tests a rendering device, the sample content and a round with two players on hole 1, a
// par 4, in the aim state. Tests then change the mode or the round before they make the widget
// that reads it.
class HudPictures : public testing::Test {
protected:
    HudPictures()
    {
        VUnmountAllArchives();
        if (!InstallSampleContent(rig.Folder().Path()))
            throw std::runtime_error("the sample content has not been built");
        MountArchives();
        data.game.round.playType = PlayType::Practice;
        data.game.SetCourse(0);
        round.AllocPlayers(2);
        round.AllocHoles();
        round.holeNumber = 1;
        round.phase = RoundDocument::kOrdinaryPhase;
        round.stateBits = RS_AIM;
        HoleEntry& hole = *round.GetHole(1);
        hole.par = 4;
        // The pin is set straight ahead along z, with the ball and the first player at the origin,
        // so that the distances are simple.
        hole.pinPosition = {0, 0, 300};
        round.players[0].ballPosition = {0, 0, 0};
        WorldOf(round).ball.position = {0, 0, 0};
        WorldOf(round).clubs.currentIndex = 3;
    }
    ~HudPictures() override { VUnmountAllArchives(); }

    void Keep(std::string_view name)
    {
        // Without the variable no file is written, and the probes work the same.
        if (const char* folder = std::getenv("SCENE_PICTURES"))
            rig.SavePng(std::string(folder) + "/" + std::string(name) + ".png");
    }

    /// The number of lit pixels in the rectangle.
    int LitIn(int x0, int y0, int x1, int y1)
    {
        // The screen is captured once for the whole rectangle. The right and bottom bounds are
        // exclusive, so adjoining rectangles share no pixels.
        const VDib screen = rig.Capture();
        int lit = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                lit += Brightness(RgbAt(screen, x, y)) > 96 ? 1 : 0;
        return lit;
    }

    AppRig rig;
    GameDataRig data;
    TestRound round{data.game};
};

// Draws six readouts into one frame and probes a rectangle for each, placed relative to the HUD's
// base line. The minimum counts are low, so the probes test the place and not the exact glyphs.
TEST_F(HudPictures, TheGaugeClusterDrawsItsReadoutsWhereTheGaugeIs)
{
    const float base = rig.Options().GetHudBaseY();
    CHudClubIcon club(round, rig.TaskServices());
    CHudGaugeDistance distance(round, rig.TaskServices());
    // 640 units are 200 yards, or 3.2 units to a yard. The gauge's end shows 200 and its middle
    // 100.
    distance.point = {0, 0, 640}; // 200 yards
    CHudCalipers calipers(round, rig.TaskServices());
    // The mark's probe starts at x = 318, two pixels left of this position.
    round.calipersX = 320;
    CHudImpactGrade grade(round, rig.TaskServices());
    grade.ShowFull();
    CHudWindMeters wind(round, rig.TaskServices());
    CHudBarText clock(round, rig.TaskServices());
    data.game.SetTimeLimit(30000);
    // 12.4 s are left, set directly, because no clock runs in this test.
    round.roundTimeMs = 12400;

    club.Draw(rig.View());
    distance.Draw(rig.View());
    calipers.Draw(rig.View());
    grade.Draw(rig.View());
    wind.Draw(rig.View());
    clock.Draw(rig.View());
    // Comes between the last draw and the capture; the other tests keep the same order.
    rig.View().SetDeviceState();
    Keep("gauge_cluster");

    const int b = static_cast<int>(base);
    EXPECT_GT(LitIn(6, b - 51, 38, b - 19), 20) << "the club's figure";
    EXPECT_GT(LitIn(470, b + 8, 530, b + 24), 20) << "the spot's yards at the gauge's end";
    EXPECT_GT(LitIn(300, b + 8, 346, b + 24), 20) << "and half of them at its middle";
    EXPECT_GT(LitIn(318, b - 23, 328, b + 9), 10) << "the calipers' mark";
    EXPECT_GT(LitIn(436, b - 22, 564, b - 4), 40) << "the grade's picture";
    EXPECT_GT(LitIn(760, b + 26, 800, b + 42), 10) << "the wind's metres";
    EXPECT_GT(LitIn(60, b + 34, 100, b + 50), 10) << "the clock's seconds";
    EXPECT_EQ(LitIn(600, 100, 700, 300), 0) << "and nothing else";
}

TEST_F(HudPictures, TheBannerShowsInTheMiddleThenSettlesDimInTheCorner)
{
    CHudHoleStart banner(round, rig.TaskServices(), &data.game);
    // Drawn before any Refresh, so the banner has nothing to show yet.
    banner.Draw(rig.View());
    rig.View().SetDeviceState();
    EXPECT_EQ(LitIn(0, 0, 800, 300), 0) << "nothing before the first turn";

    banner.Refresh();
    banner.Update(1.5f);
    banner.Draw(rig.View());
    rig.View().SetDeviceState();
    Keep("banner_full");
    EXPECT_GT(LitIn(284, 97, 540, 133), 200) << "the course's name";
    EXPECT_GT(LitIn(325, 127, 520, 159), 150) << "the hole and its par";
    EXPECT_EQ(LitIn(0, 0, 200, 40), 0) << "the corner is empty";

    // 4.5 s after the refresh the banner has left its showing state and is on its way.
    banner.Update(3.0f);
    EXPECT_EQ(banner.GetState(), CHudHoleStart::kMoving);
    // Bounded at 100 steps of 0.05 s, so a banner that gets stuck fails the check after the loop.
    for (int i = 0; i < 100 && banner.GetState() != CHudHoleStart::kInCorner; ++i)
        banner.Update(0.05f);
    EXPECT_EQ(banner.GetState(), CHudHoleStart::kInCorner);
    EXPECT_EQ(banner.AlphaA(), CHudHoleStart::kCornerAlpha);
    // A fresh frame is needed: the banner drawn earlier would otherwise still light the middle.
    rig.NextFrame();
    banner.Draw(rig.View());
    rig.View().SetDeviceState();
    Keep("banner_corner");
    EXPECT_EQ(LitIn(284, 97, 540, 160), 0) << "gone from the middle";
    EXPECT_GT(LitIn(0, 6, 220, 30), 60) << "the course and the hole in the corner";
}

TEST_F(HudPictures, AZelBattlesFirstHoleBannerShowsThePotTheStampsAndTheCompletion)
{
    data.game.round.playType = PlayType::Online;
    data.game.round.mode = GameMode::ZelBattle;
    // The hole being played is the first in the order. The next test puts hole 2 first, so its
    // hole 1 is not the opening one.
    data.game.round.holeOrder[0] = 1;
    data.game.user.stats.stampCount = 2;
    round.zelPot.currentPot = 300;
    round.zelPot.potMultiplier = 2;
    CHudHoleStart banner(round, rig.TaskServices(), &data.game);
    banner.Refresh();
    banner.Update(1.0f);
    // The stamp's time counts from 1 s, so this is 0.6 s into it: 0.6 x 8 = 4.8, which is frame 4.
    banner.Update(0.6f);
    EXPECT_EQ(banner.StampFrame(), 4) << "the stamp's emoticon plays from the first second, eight frames a second";
    banner.Draw(rig.View());
    rig.View().SetDeviceState();
    Keep("banner_zel_battle");
    EXPECT_GT(LitIn(231, 143, 487, 207), 200) << "the Zel battle's line";
    EXPECT_GT(LitIn(275, 250, 525, 314), 400) << "the five stamps";
    EXPECT_GT(LitIn(294, 202, 550, 234), 200) << "the completion panel";
}

TEST_F(HudPictures, AnExtraStagesBannerShowsThePotWhileItIsInTheMiddle)
{
    data.game.round.mode = GameMode::ZelBattle;
    data.game.round.holeOrder[0] = 2;
    // Marks the extra stage, in which the pot's line is shown alone while the banner is in the
    // middle.
    round.playOff = 1;
    round.zelPot.currentPot = 300;
    CHudHoleStart banner(round, rig.TaskServices(), &data.game);
    banner.Refresh();
    banner.Update(1.0f);
    // The probes below hold for the showing state, so the test ends here if the banner has moved
    // on.
    ASSERT_EQ(banner.GetState(), CHudHoleStart::kShowing);
    banner.Draw(rig.View());
    rig.View().SetDeviceState();
    EXPECT_GT(LitIn(370, 159, 440, 195), 20) << "the pot at its line";
    EXPECT_EQ(LitIn(284, 97, 540, 159), 0) << "no name and no hole line before the corner";
}

TEST_F(HudPictures, ABoxsStrokesTakeTheBoxsColour)
{
    round.players[1].holeStrokes[0].Set(3);
    round.players[1].totalStrokesByte = 7;
    CHudSkinsCoins strokes(round, rig.TaskServices(), &data.game);
    // The second colour is white with an alpha of 0x40, a quarter. On the dark frame it comes out
    // near 64, below the threshold of 96 in LitIn, and so counts as unlit.
    for (const uint32_t colour : {0xFFFFFFFFu, 0x40FFFFFFu}) {
        rig.NextFrame();
        strokes.colour = colour;
        strokes.DrawPlayer(rig.View(), 100, 100, 1);
        rig.View().SetDeviceState();
        const int lit = LitIn(80, 96, 120, 136);
        if (colour == 0xFFFFFFFFu)
            EXPECT_GT(lit, 10) << "the hole's and the round's strokes";
        else
            EXPECT_EQ(lit, 0) << "a dimmed box dims its strokes";
        // Drawing with the box's colour must leave the stored colour as the caller set it.
        EXPECT_EQ(strokes.colour, colour);
    }
}

TEST_F(HudPictures, TheExtraStagesPanelShowsOnlyInTheExtraStage)
{
    data.game.round.mode = GameMode::ZelBattle;
    // Both players are white, so their rows pass the brightness threshold.
    round.players[0].playerColour = round.players[1].playerColour = 0xFFFFFF;
    CHudPlayerPanel panel(round, rig.TaskServices());
    const int w = static_cast<int>(rig.View().Width());
    // The same panel is drawn first in an ordinary hole and then in the extra stage, which shows
    // that it reads the flag when it draws and not when it is made.
    for (const uint8_t extraStage : {0, 1}) {
        rig.NextFrame();
        round.playOff = extraStage;
        panel.Draw(rig.View());
        rig.View().SetDeviceState();
        const int lit = LitIn(w - 165, 209, w, 260);
        if (extraStage)
            EXPECT_GT(lit, 20) << "the two players' rows";
        else
            EXPECT_EQ(lit, 0) << "an ordinary Zel battle hole";
    }
}

TEST_F(HudPictures, TheWindArrowStandsInItsWindowAndPointsTheWayTheWindBlows)
{
    // The test owns this model and gives it back to the same resource manager at its end.
    VModel* arrow = LoadModel(Resources(), "wind.pet");
    ASSERT_TRUE(arrow);
    CWindIndicator indicator(WorldOf(round).wind, WorldOf(round).ball, rig.TaskServices());
    // The wind blows along z with a strength of 3.
    indicator.referenceWind = {0, 0, 3};
    const float x = rig.View().Width() - 50, y = rig.Options().GetHudBaseY() + 5;
    indicator.Render(arrow, x, y, rig.View(), false);
    rig.View().SetDeviceState();
    Keep("wind_arrow");
    const int cx = static_cast<int>(x), cy = static_cast<int>(y);
    // A square of 60 pixels about the point handed to Render; the large area checked next must
    // stay empty.
    EXPECT_GT(LitIn(cx - 30, cy - 30, cx + 30, cy + 30), 150) << "the arrow in the small wind window";
    EXPECT_EQ(LitIn(0, 0, 600, 400), 0);
    ReleaseModel(Resources(), arrow);
}

TEST_F(HudPictures, ASteadyFrameOfTheReadoutsAllocatesNothing)
{
    data.game.round.mode = GameMode::ZelBattle;
    data.game.SetCourse(0);
    CHudWidgetGroup group(round, rig.TaskServices(), &data.game);
    // Turns on two further readouts of the group, so that the frame measured below includes them.
    group.showTopHole = group.showLie = true;
    CHudClubIcon club(round, rig.TaskServices());
    CHudGaugeDistance distance(round, rig.TaskServices());
    distance.point = {0, 0, 640};
    CHudCalipers calipers(round, rig.TaskServices());
    round.calipersX = 320;
    CHudWindMeters wind(round, rig.TaskServices());
    CHudBarText clock(round, rig.TaskServices());
    data.game.SetTimeLimit(30000);
    round.roundTimeMs = 12400;
    CHudSkinsCoins coins(round, rig.TaskServices(), &data.game);
    // Both are refreshed beforehand, so the work of setting up their contents stays outside the
    // measured frame.
    group.HoleStart().Refresh();
    group.TimeoutsLeft().Refresh();
    // One whole frame, updates and draws alike. The warm-up and the measured frame run the same
    // code, so a difference in allocations can come just from what the first frames have kept.
    const auto frame = [&] {
        rig.NextFrame();
        group.Update(0.02f);
        group.Draw(rig.View());
        club.Draw(rig.View());
        distance.Draw(rig.View());
        calipers.Draw(rig.View());
        wind.Draw(rig.View());
        clock.Draw(rig.View());
        coins.DrawPlayer(rig.View(), 600, 40, 1);
    };
    // The first frame makes the readouts' textures, and so ends its draws in more pieces than later frames do.
    frame();
    frame();
    frame();
    // Counts from here on. Made after the three warm-up frames, it sees the fourth alone.
    const AllocationCounter counter;
    frame();
    EXPECT_EQ(counter.Count(), 0u);
}

// Here the screen makes and draws the readouts itself, so this checks the wiring between them,
// while the tests above draw single widgets.
TEST_F(HudPictures, TheScreenMakesItsReadoutsAndDrawsThemInItsOrder)
{
    CScreen screen;
    // The game and the round are handed over before OnInit and OnLoad, and OnRelease closes the
    // sequence at the end of the test.
    screen.TakeGame(data.game);
    screen.TakeRound(round);
    screen.OnInit();
    screen.OnLoad();
    // Brings up the grade of a full swing, which the second probe looks for.
    screen.OnMessage(MakeMessage<SM_FULL_POWER>());
    screen.Render();
    rig.View().SetDeviceState();
    Keep("screen_readouts");
    const int b = static_cast<int>(rig.Options().GetHudBaseY());
    EXPECT_GT(LitIn(6, b - 51, 38, b - 19), 20) << "the club's figure";
    EXPECT_GT(LitIn(436, b - 22, 564, b - 4), 40) << "the full swing's grade";
    EXPECT_GT(LitIn(20, b - 4, 96, b + 12), 40) << "the condition line's ring about its view position";
    EXPECT_EQ(LitIn(300, 250, 500, 350), 0) << "and not in the middle of the screen";

    Vec3 ring;
    // The screen answers through the pointer. Level ground gives the straight up normal.
    screen.OnMessage(MakeMessage<SM_SHOT_AIM_OFFSET>(&ring));
    EXPECT_EQ(ring, (Vec3{0, 1, 0})) << "the ring's turned normal on level ground";
    screen.OnRelease();
}

TEST_F(HudPictures, TheTournamentsClockTurnsRedUnderThreeMinutesAndAtTheEnd)
{
    data.game.round.mode = GameMode::Tournament;
    round.gameMode = GameMode::Tournament;
    // The game ends at 1000 + 600000 = 601000 on the frame clock, which the lambda below counts
    // back from.
    data.game.round.startTime = 1000;
    data.game.SetGameTimeLimit(600000);
    struct Host : IAppHost {
        VFontBase* font = nullptr;
        VFontBase* GetConsoleFont() const override { return font; }
    } host;
    host.font = Resources().CreateGlyphFont(kTestGlyphFont);
    // Installs the local host and keeps the usual one. It must be put back before the local one
    // goes out of scope.
    IAppHost* const usual = std::exchange(GetAppState().host, &host);
    CScreen screen;
    screen.TakeGame(data.game);
    screen.TakeRound(round);
    screen.OnInit();
    screen.OnLoad();
    const int x0 = static_cast<int>(GetAppState().GetScreenWidth() / 2 + 39);
    const int y1 = static_cast<int>(GetAppState().GetScreenHeight());
    // The clock's glyphs that are red and those that are white, for a time left in milliseconds.
    const auto drawn = [&](int64_t left) {
        // The time left is set by moving the frame stamp: 180000 ms left give 421000, and -5000
        // give 606000, 5 s past the end.
        GetAppState().frameStamp = static_cast<uint32_t>(1000 + 600000 - left);
        rig.NextFrame();
        screen.Render();
        rig.View().SetDeviceState();
        const VDib picture = rig.Capture();
        std::pair<int, int> lit{};
        for (int y = y1 - 18; y < y1; ++y)
            for (int x = x0; x < x0 + 60; ++x) {
                const uint32_t rgb = RgbAt(picture, x, y);
                const int r = rgb >> 16 & 0xFF, g = rgb >> 8 & 0xFF, b = rgb & 0xFF;
                // A red pixel needs low green and blue, a white one needs both high, so no pixel
                // counts twice, and blended edges may count as neither.
                lit.first += r > 200 && g < 90 && b < 90 ? 1 : 0;
                lit.second += r > 200 && g > 200 && b > 200 ? 1 : 0;
            }
        return lit;
    };
    // Exactly three minutes must still be white; one second less turns the text red.
    const auto [redAtThree, whiteAtThree] = drawn(180000);
    const auto [redBelow, whiteBelow] = drawn(179000);
    const auto [redAtEnd, whiteAtEnd] = drawn(-5000);
    EXPECT_GT(whiteAtThree, 10) << "3:00 is white";
    EXPECT_GT(redBelow, 10) << "2:59 is red";
    // Compared with half of the other count and not with 0, so a few stray pixels of the other
    // colour do not fail the test.
    EXPECT_LT(whiteBelow, whiteAtThree / 2);
    EXPECT_GT(redAtEnd, 10) << "00:00 in red after the end";
    EXPECT_LT(redAtThree, redBelow / 2);
    screen.OnRelease();
    GetAppState().host = usual;
    // The font goes last, after the screen that drew with it has been released and the host that
    // supplied it replaced.
    Resources().ReleaseFont(host.font);
}

// Stands outside the fixture because it needs its own data tables, with a ball record added before
// the game data is made from them.
TEST(HudPicture, TheConditionLineShowsThePlayersBallInsideItsRing)
{
    AppRig rig;
    VUnmountAllArchives();
    ASSERT_TRUE(InstallSampleContent(rig.Folder().Path()));
    MountArchives();
    DataArchiveWriter tables = SampleTables();
    constexpr ItemTypeId kClassicBall = MakeItemId(ItemType::Ball, 7);
    tables.Add<BallData>(kClassicBall, "Classic Ball").modelName = "ball_classic";
    GameDataRig data(tables);
    // The ball is chosen in the room's first slot; the condition line looks up its model from
    // there through the tables.
    data.game.room.slots[0].selection.ballId = kClassicBall;
    TestRound round{data.game};
    round.AllocPlayers(1);
    round.phase = RoundDocument::kOrdinaryPhase;
    {
        // The line lives in its own block, so it and the models it caches are gone before the
        // archives are unmounted.
        CConditionLine line(round, rig.TaskServices(), &data.game);
        line.SelectCurrentBall();
        ASSERT_TRUE(line.Current());
        EXPECT_TRUE(line.Current()->model) << "the sample's classic ball";
        // Selecting one ball must cache one entry.
        EXPECT_EQ(line.CachedBalls(), 1u);
        line.Update(0.5f);
        line.Render(rig.View());
        rig.View().SetDeviceState();
        if (const char* folder = std::getenv("SCENE_PICTURES"))
            rig.SavePng(std::string(folder) + "/condition_line.png");
        const VDib screen = rig.Capture();
        const int b = static_cast<int>(rig.Options().GetHudBaseY());
        int ball = 0;
        // A square of 28 pixels at the ring's centre, so the lit pixels counted belong to the ball
        // and not to the ring about it.
        for (int y = b - 10; y < b + 18; ++y)
            for (int x = 44; x < 72; ++x)
                ball += Brightness(RgbAt(screen, x, y)) > 96 ? 1 : 0;
        EXPECT_GT(ball, 100) << "the ball in the middle of the circle";

        // No record was added under this number, so the selection has to end up empty although a
        // ball was shown just before.
        line.SelectBall(MakeItemId(ItemType::Ball, 99));
        EXPECT_FALSE(line.Current()) << "a ball without a record shows none, not the ball of the player before";
    }
    VUnmountAllArchives();
}

} // namespace
