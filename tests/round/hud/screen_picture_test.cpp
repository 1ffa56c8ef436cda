// The round's screen over hole 1 of the sample course while the own player aims, drawn from the sample content on the
// real device: where its parts land, and what a person sees (kept as a picture with SCENE_PICTURES set).
#include "engine/core/common/aim_matrix.h"
#include "round/data/item_window_messages.h"
#include "round/data/round_document.h"
#include "round/data/scene_camera.h"
#include "round/data/screen_messages.h"
#include "round/hud/condition_line.h"
#include "round/hud/item_window.h"
#include "round/hud/screen.h"
#include "round/shot/club_control.h"
#include "round/shot/club_models.h"
#include "round/sim/ball_state.h"
#include "round/sim/club_set.h"
#include "round/sim/course_collision.h"
#include "round/sim/round_world.h"
#include "round/widgets/help_popup.h"
#include "round/widgets/round_overlays.h"
#include "support/common/allocation_counter.h"
#include "support/gamedata/game_data_rig.h"
#include "support/round_scene/hole_scene.h"
#include "task/task.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

constexpr Vec3 kTee = MeadowHoleScene::kTee;
constexpr Vec3 kPin = MeadowHoleScene::kPin;

// Sets up a one-player practice round on the meadow hole with the driver-side club chosen and its
// models loaded. Tests make this object before their screen, so its round, task and device outlive
// the screen that uses them.
class ScreenOverHole : public MeadowHoleScene {
public:
    explicit ScreenOverHole(VVertexProcessing processing = VVertexProcessing::Hardware) : MeadowHoleScene(processing)
    {
        data.game.round.playType = PlayType::Practice;
        data.game.SetTimeLimit(30000);
        round.AllocPlayers(1);
        round.AllocHoles();
        round.playerCount = 1;
        round.holeNumber = 1;
        round.phase = RoundDocument::kOrdinaryPhase;
        round.stateBits = RS_AIM;
        round.GetHole(1)->par = 4;
        round.GetHole(1)->pinPosition = kPin;
        round.roundTimeMs = 18000;
        round.gauge.gaugeCursor = 105;
        // With the ideal impact at the rest position the line stands still, where the first test
        // looks for it.
        round.gauge.idealImpact = CScreen::kImpactLineRest;
        WorldOf(round).ball.lie = 1;
        WorldOf(round).clubs.currentIndex = 0;
        data.game.room.Slot(0)->clubSet.clubSetId = kDefaultClubSetId;
        // The model holder already hangs in the round here, because member initializers run before
        // the constructor's body.
        clubModel = clubModels.LoadClubModel(kDefaultClubSetId, &data.game, Resources());
    }
    // Runs before the base scene is taken down, so the models are given back while the device they
    // were loaded on still exists.
    ~ScreenOverHole() { clubModels.ReleaseClubModels(); }

    CClubModels& clubModels = *(round.clubModels = MakeSlot<CClubModels>()); ///< In a round, the golfer makes it.
    const ClubModelEntry* clubModel = nullptr;

    /// The screen made and started as a round starts it, with the own player aiming.
    void Start(CScreen& screen)
    {
        // Game, services and round go in before OnInit, and the aim message comes after OnStart,
        // when the screen is ready to hear messages.
        screen.TakeGame(data.game);
        screen.TakeServices(TaskServices());
        screen.TakeRound(round);
        screen.OnInit();
        screen.OnLoad();
        screen.OnStart(task);
        screen.OnMessage(MakeMessage<SM_OWN_AIM>());
    }
    CTask task;

    /// The hole from behind the tee, and the screen over it; kept as `picture` with SCENE_PICTURES set.
    VDib Draw(CScreen& screen, std::string_view picture = "screen_aim.png")
    {
        const Vec3 tee = Ground(kTee.x, kTee.z);
        const Matrix43 camera = VAimMatrix(tee + Vec3{-30, 24, 0}, Ground(kPin.x, kPin.z));
        // The scene's camera and the view get the same matrix: 30 units behind the tee, 24 above
        // its ground, looking towards the pin.
        SceneCamera() = camera;
        View().SetViewMatrix(camera);
        View().SetNearFar(2, 3000, true);
        NextFrame(0xFF000000);
        scene->Update(0.02f);
        scene->Render(View());
        View().SetDeviceState(0);
        // Clearing the depth and keeping the colours leaves the course visible, while its depth
        // can't hide the club model that the screen draws in its corner.
        View().BeginFrame(0, FrameStart::kClearDepth); // as the task does between its world and its HUD
        screen.Render();
        View().SetDeviceState(0);
        if (const char* folder = std::getenv("SCENE_PICTURES"))
            SavePng(std::string(folder) + "/" + std::string(picture));
        return Capture();
    }
};

TEST(ScreenPicture, WhileTheOwnPlayerAimsTheGaugeClusterHangsFromTheBaseLine)
{
    ScreenOverHole hole;
    ASSERT_TRUE(hole.installed && hole.loaded);
    CScreen screen;
    hole.Start(screen);
    EXPECT_GT(screen.Sprites().Size(), 30u) << "the sample content has the HUD's pictures";
    // An empty power gauge and a clock at 150 degrees, given in radians, fix the picture. The
    // updates that follow run 0.4 seconds.
    screen.OnMessage(MakeMessage<SM_POWER_PROGRESS>(0.0f));
    const float clockAngle = 150 * 3.14159265f / 180;
    screen.OnMessage(MakeMessage<SM_CLOCK_TICK>(0xFF147EFFu, &clockAngle));
    for (int i = 0; i < 20; ++i)
        screen.Update(0.02f);

    const VDib picture = hole.Draw(screen);
    const int b = static_cast<int>(CScreen::BaseLine());
    // Compares red, green and blue one by one and allows a difference of 24 in each, since
    // filtering and blending shift the colours a little.
    const auto near = [](uint32_t rgb, uint32_t expected) {
        for (const int shift : {16, 8, 0})
            if (std::abs(static_cast<int>(rgb >> shift & 0xFF) - static_cast<int>(expected >> shift & 0xFF)) > 24)
                return false;
        return true;
    };
    EXPECT_TRUE(near(RgbAt(picture, 300, b + 4), 0x006995)) << "the gauge's bar in its colour";
    EXPECT_TRUE(near(RgbAt(picture, 120, b + 4), 0x2B8FE8)) << "the part left of the gauge's start";
    EXPECT_TRUE(near(RgbAt(picture, 141, b + 4), 0xFFFFFF)) << "the impact line at 140";
    EXPECT_TRUE(near(RgbAt(picture, 16, b), 0x147EFF)) << "the shot clock's pie, in the clock's colour";
    EXPECT_TRUE(near(RgbAt(picture, 4, 260), 0x3FAE3A)) << "the practice options' icon";

    // A steady frame of the screen allocates nothing.
    screen.Update(0.02f);
    screen.Render();
    hole.View().SetDeviceState(0);
    const AllocationCounter allocations;
    for (int frame = 0; frame < 3; ++frame) {
        screen.Update(0.02f);
        screen.Render();
        hole.View().SetDeviceState(0);
    }
    EXPECT_EQ(allocations.Count(), 0u);
    screen.OnRelease();
}

TEST(ScreenPicture, AfterAClubChangeTheClubBarShowsTheNewClubAndItsMarker)
{
    ScreenOverHole hole;
    ASSERT_TRUE(hole.installed && hole.loaded);
    CScreen screen;
    hole.Start(screen);
    for (int i = 0; i < 5; ++i)
        screen.Update(0.02f);
    const int b = static_cast<int>(CScreen::BaseLine());
    const VDib before = hole.Draw(screen, "screen_club_rest.png");

    // The player turns to the next club: the bar fades in with the club's name and a marker over its slot.
    hole.round.clubControl = MakeSlot<CClubControl>(hole.round); // in a round, the rules make it
    CClubControl& control = *hole.round.clubControl;
    CClubSet& clubs = WorldOf(hole.round).clubs;
    ClubInputFrame frame;
    frame.ownsClub = true;
    // Pressed for a single frame. Held through the loop below it could turn more than one club,
    // and the test needs exactly index 1.
    frame.nextPressed = true;
    control.HandleInput(0.02f, frame, clubs);
    frame.nextPressed = false;
    // 0.4 seconds lets the bar fade in and stays inside the countdown, which the state check below
    // confirms.
    for (int i = 0; i < 20; ++i)
        control.HandleInput(0.02f, frame, clubs);
    ASSERT_EQ(clubs.currentIndex, 1);
    ASSERT_EQ(control.reportState, ClubReportState::Settling);
    screen.Update(0.02f);
    const VDib after = hole.Draw(screen, "screen_club_bar.png");

    // Sampled at x 468, where the marker stands. The same pixel is read from the picture before
    // the change, so a gold part of the HUD that is there anyway can't pass for it.
    const uint32_t marker = RgbAt(after, 494 - 26, b + 8);
    EXPECT_NE(marker, RgbAt(before, 494 - 26, b + 8)) << "the marker over the second slot";
    EXPECT_GT(marker >> 16 & 0xFF, 0xA0u) << "in gold";
    int changed = 0;
    for (int x = 70; x < 130; ++x)
        for (int y = b - 4; y < b + 24; ++y)
            changed += RgbAt(after, x, y) != RgbAt(before, x, y);
    EXPECT_GT(changed, 200) << "the bar and the club's name over the gauge's left end";

    // Once the countdown has run, the bar has slid away and the picture is as before.
    for (int i = 0; i < 60; ++i)
        control.HandleInput(0.02f, frame, clubs);
    ASSERT_EQ(control.reportState, ClubReportState::Reported);
    const VDib settled = hole.Draw(screen);
    EXPECT_EQ(RgbAt(settled, 494 - 26, b + 8), RgbAt(before, 494 - 26, b + 8));
    control.fade = 0;
    screen.OnRelease();
}

TEST(ScreenPicture, APutterOnTheGreenShowsTheScaleOfTheGridsCellsAndNoneForACountWithoutOne)
{
    ScreenOverHole hole;
    ASSERT_TRUE(hole.installed && hole.loaded);
    CScreen screen;
    hole.Start(screen);
    // A putter and lie 2 together bring up the putting view; both are put back before the release.
    WorldOf(hole.round).clubs.currentIndex = CClubSet::kFirstPutter;
    WorldOf(hole.round).ball.lie = 2;
    // Sends a slope profile without heights, just the number of cells, and draws the screen with
    // it. The three pictures then differ in the scale alone.
    const auto drawWithCells = [&](int cells) {
        screen.OnMessage(MakeMessage<SM_SLOPE_PROFILE>(0, cells, static_cast<const float*>(nullptr)));
        screen.Update(0.02f);
        return hole.Draw(screen);
    };
    const VDib ten = drawWithCells(10), fifteen = drawWithCells(15), twelve = drawWithCells(12);
    const int b = static_cast<int>(CScreen::BaseLine());
    // Right of the cup's cell the scale's ticks are all that differ.
    const auto differing = [&](const VDib& one, const VDib& other) {
        int count = 0;
        for (int x = 200; x < 560; ++x)
            for (int y = b - 8; y < b + 14; ++y)
                count += RgbAt(one, x, y) != RgbAt(other, x, y);
        return count;
    };
    EXPECT_GT(differing(ten, fifteen), 100) << "each count has its own scale";
    // If twelve cells borrowed the scale for ten, this difference would vanish.
    EXPECT_GT(differing(ten, twelve), 100) << "twelve cells have no scale of their own, and none is drawn";
    WorldOf(hole.round).clubs.currentIndex = 0;
    WorldOf(hole.round).ball.lie = 1;
    screen.OnRelease();
}

// Run with hardware and with software vertex processing, as the club has to look right and stay in
// its corner with both.
TEST(ScreenPicture, TheClubInHandStandsInACornerOfItsOwnAndLeavesTheCourseAroundIt)
{
    for (const VVertexProcessing processing : {VVertexProcessing::Hardware, VVertexProcessing::Software}) {
        const bool buffered = processing == VVertexProcessing::Hardware;
        ScreenOverHole hole(processing);
        ASSERT_TRUE(hole.installed && hole.loaded);
        ASSERT_NE(hole.clubModel, nullptr);
        CScreen screen;
        hole.Start(screen);
        for (int i = 0; i < 5; ++i)
            screen.Update(0.02f);
        const VDib club = hole.Draw(screen, buffered ? "screen_club_view.png" : "screen_club_view_software.png");
        // The second picture shows the same hole and HUD without a club, so a pixel that differs
        // between the two belongs to the club's view.
        hole.data.game.room.Slot(0)->clubSet.clubSetId = 0; // a set without models: no view
        const VDib bare = hole.Draw(screen, "screen_club_view_bare.png");

        // The view's corner is (0, base - 180) to (150, base - 38); the club's head stands in its lower part.
        const int b = static_cast<int>(CScreen::BaseLine());
        const int top = b - 180, bottom = b - 38;
        int inside = 0, wooden = 0, outside = 0, topRow = 0;
        // The scan goes 40 rows above the corner, 10 below and 50 columns to its right, so that
        // anything drawn past the edges is seen and counted as outside.
        for (int y = top - 40; y < bottom + 10; ++y) {
            for (int x = 0; x < 200; ++x) {
                const uint32_t seen = RgbAt(club, x, y);
                if (seen == RgbAt(bare, x, y))
                    continue;
                if (x >= 150 || y < top || y >= bottom) {
                    ++outside;
                    continue;
                }
                ++inside;
                topRow += y == top;
                const int red = seen >> 16 & 0xFF, green = seen >> 8 & 0xFF, blue = seen & 0xFF;
                // Brown is taken as red clearly above green and green above blue, which leaves out
                // the grey of the shaft.
                wooden += red > green + 30 && green > blue;
            }
        }
        EXPECT_GT(inside, 1500) << "the club in its corner, buffered " << buffered;
        EXPECT_GT(wooden, 500) << "the driver's wooden head, buffered " << buffered;
        EXPECT_GT(topRow, 2) << "the shaft reaches the corner's top, and is cut there, buffered " << buffered;
        EXPECT_EQ(outside, 0) << "the course around the corner is as it was, buffered " << buffered;
        screen.OnRelease();
    }
}

TEST(ScreenPicture, InTheRoughTheConditionRingTakesItsLiePercentage)
{
    ScreenOverHole hole;
    ASSERT_TRUE(hole.installed && hole.loaded);
    CCourseCollision& world = WorldOf(hole.round).collision;
    world.SetHoleFacts({.beforeFirstShot = false});
    CBallState& ball = WorldOf(hole.round).ball;
    Vec3 rough;
    // Searches sideways from a point 60 units beyond the tee, 4 units further each time and on
    // both sides. A zero vector means nothing found yet, and the inner check keeps the second side
    // from replacing a find.
    for (float dz = 0; dz < 200 && rough == Vec3{}; dz += 4)
        for (const float side : {1.0f, -1.0f}) {
            const Vec3 at = hole.Ground(kTee.x + 60, kTee.z + side * dz);
            if (rough == Vec3{} && world.GetLie(at) == 4)
                rough = at;
        }
    ASSERT_NE(rough, Vec3{}) << "rough beside the first hole's fairway";
    // Lifted by its radius so that the ball rests on the ground instead of sinking in to its
    // centre. The triangle is looked up afterwards because it depends on the new position.
    ball.position = rough + Vec3{0, ball.radius, 0};
    ball.groundTriangle = world.FindGround(ball.position);
    CScreen screen;
    hole.Start(screen);
    // Sent after the ball was placed, so the condition line takes the lie from the rough and not
    // from the tee.
    screen.OnMessage(MakeMessage<SM_NEW_SHOT>());
    for (int i = 0; i < 5; ++i)
        screen.Update(0.02f);
    ASSERT_NE(screen.ConditionLine(), nullptr);
    EXPECT_EQ(screen.ConditionLine()->LiePercentage(), 15) << "the meadow's rough keeps 85 of a hundred";
    EXPECT_EQ(screen.ConditionLine()->SegmentCount(), 16);

    // The ring's band, in its green, across the view position (58, base + 4) over the HUD's circle.
    const VDib picture = hole.Draw(screen, "screen_condition_rough.png");
    const int b = static_cast<int>(CScreen::BaseLine());
    int ring = 0;
    for (int y = b - 4; y <= b + 12; ++y)
        for (int x = 30; x <= 86; ++x) {
            const uint32_t rgb = RgbAt(picture, x, y);
            // Counts strong green with little red. The area is 57 by 17 pixels, 969 in all, and
            // the band crosses just part of it.
            ring += (rgb >> 8 & 0xFF) > 200 && (rgb >> 16 & 0xFF) < 60;
        }
    EXPECT_GT(ring, 150);
    screen.OnRelease();
}

TEST(ScreenPicture, TheOpenItemWindowShowsTheSlotsWhereThePointersStripLies)
{
    ScreenOverHole hole;
    ASSERT_TRUE(hole.installed && hole.loaded);
    DataArchiveWriter tables = SampleTables();
    tables.Add<ItemData>(0x18000001, "Tea").icon = "item_tea";
    tables.Add<ItemData>(0x18000002, "Juice").icon = "item_juice";
    // The tables with the two extra items are loaded before the player is given them and before
    // screen and window start, so that their icon names can be found.
    ASSERT_TRUE(hole.data.game.GetDataTables().Load(tables.Seal()));
    hole.data.game.room.Slot(0)->selection.items = {0x18000001, 0x18000002};
    hole.round.GetPlayer(0)->hasItems = 2;
    CScreen screen;
    hole.Start(screen);
    CItemWindow window;
    window.TakeRound(hole.round);
    window.TakeGame(hole.data.game);
    window.OnLoad();
    window.OnStart(hole.task);
    window.OnMessage(MakeMessage<ITEM_HOLD_FOR_QUESTION>());
    // The state is read from the round, where the window keeps it for others. The loop ends after
    // 100 steps, 2 seconds, and the check below then reports a window that didn't open.
    for (int step = 0; step < 100 && GetItemWindowState(&hole.round) != ItemWindowState::Open; ++step) {
        window.Update(0.02f);
        screen.Update(0.02f);
    }
    ASSERT_EQ(GetItemWindowState(&hole.round), ItemWindowState::Open);
    hole.Draw(screen);
    // Drawn after the screen, so the window lies over the HUD.
    window.Draw(hole.View());
    hole.View().SetDeviceState(0);
    if (const char* folder = std::getenv("SCENE_PICTURES"))
        hole.SavePng(std::string(folder) + "/screen_item_window.png");
    const VDib picture = hole.Capture();
    // The strip that the pointer reports runs from 65 + 49 for 49 pixels a slot; each slot's icon lies inside its part.
    const int b = static_cast<int>(CScreen::BaseLine());
    // 30 pixels into a slot is well inside its icon: x is 144 for the first slot and 193 for the
    // second. The empty third would be at 242.
    const uint32_t tea = RgbAt(picture, 65 + 49 + 30, b + 10), juice = RgbAt(picture, 65 + 2 * 49 + 30, b + 10);
    EXPECT_NE(tea, juice) << "two icons side by side";
    EXPECT_NE(RgbAt(picture, 65 + 2 * 49 + 30, b + 10), RgbAt(picture, 65 + 3 * 49 + 30, b + 10))
        << "no icon beyond the last slot";

    // With the window open and its first item's help shown, a steady frame allocates nothing.
    hole.Pointer().Reset(true);
    ASSERT_NE(CHelpPopup::Of(&hole.round), nullptr);
    CHelpPopup::Of(&hole.round)
        ->SetHoveredItem(0x18000001); // the window is open for display only: the item is not chosen
    const auto frame = [&] {
        window.Update(0.02f);
        screen.Update(0.02f);
        screen.Render();
        window.Draw(hole.View());
        hole.View().SetDeviceState(0);
    };
    // Two frames pass before counting, so that the help's text is laid out and its pictures are
    // fetched by then.
    frame();
    frame();
    const AllocationCounter allocations;
    for (int steady = 0; steady < 3; ++steady)
        frame();
    EXPECT_EQ(allocations.Count(), 0u);
    // Makes sure the help was really on show during the counted frames; without it, no allocations
    // would prove little.
    EXPECT_EQ(CHelpPopup::Of(&hole.round)->ShownEntry(), CHelpPopup::kItemEntry);
    window.OnRelease();
    screen.OnRelease();
}

} // namespace
