// The aiming aids on the meadow's first green, drawn by the world scene on the real device: the slope grid, the
// landing spot, the putting guide, the ball's shadow and the spin marker in the aim view, and the spot's line and
// marker in the overhead view. With SCENE_PICTURES set the pictures are kept there for a person to see.
#include "app/app_state.h"
#include "engine/core/common/aim_matrix.h"
#include "engine/core/files/file_layer.h"
#include "engine/core/render/scene_light.h"
#include "engine/core/resources/resource_manager.h"
#include "engine/model/model.h"
#include "engine/model/shared_models.h"
#include "platform/files.h"
#include "round/course/course_data.h"
#include "round/data/grid_messages.h"
#include "round/data/round_document.h"
#include "round/data/scene_camera.h"
#include "round/data/spin_messages.h"
#include "round/data/spot_messages.h"
#include "round/scene/world_scene.h"
#include "round/shot/aim_geometry.h"
#include "round/shot/ball.h"
#include "round/shot/grid.h"
#include "round/shot/guide_line.h"
#include "round/shot/spin.h"
#include "round/shot/spot.h"
#include "round/sim/club_set.h"
#include "round/sim/course_collision.h"
#include "round/sim/round_world.h"
#include "support/app/app_rig.h"
#include "support/gamedata/game_data_rig.h"
#include "support/sample/sample_folder.h"
#include "task/task.h"
#include "tests/support/round_sim/test_round.h"
#include "ui/render/ui_font.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Only x and z matter; the constructor takes the height from the ground.
const Vec3 kPin{1132, 0, 232};

/// The first hole of the built meadow, with the aids set up for a putt from 40 units short of the pin.
class AidScene : public AppRig {
public:
    AidScene() : AppRig({}, RigVideo::Real)
    {
        // Both flags start false and the constructor returns at the first thing that is not there,
        // so a test must assert installed and loaded before it touches the scene or the aids.
        installed = sample.Installed() && data.game.GetDataTables().Load();
        data.game.round.courseData = data.game.GetDataTables().FindCourse(MakeItemId(ItemType::Course, 0));
        if (!installed || !data.game.round.courseData)
            return;
        // The round owns the scene; the plain pointer is for convenience and goes stale when the
        // destructor resets the slot.
        scene = (round.worldScene = MakeSlot<CWorldScene>(&round, TaskServices())).get();
        course.SetOwner(&Resources());
        loaded = course.Load("meadow_01.gbin", &Options());
        if (!loaded)
            return;
        CCourseCollision& world = WorldOf(round).collision;
        // The collision and the scene take what they need from the course before it is released.
        // Ground heights work from here on, which the pin and the ball below depend on.
        course.AttachCollision(world);
        scene->BuildFromCourse();
        course.Release(true);

        round.AllocPlayers(1);
        round.AllocHoles();
        round.holeNumber = 1;
        pin = Ground(kPin.x, kPin.z);
        round.CurrentHole()->pinPosition = pin;
        world.SetHoleFacts({.cup = pin});
        world.StartHole();
        CBallState& ball = world.Ball();
        // Raised by its radius so that the ball rests on the ground instead of sitting with its
        // centre in it.
        ball.position = Ground(kPin.x - 40, kPin.z) + Vec3{0, ball.radius, 0};
        ball.lie = world.GetLie(ball.position);
        round.players[0].ballPosition = ball.position;
        round.ballPosition = ball.position;
        // As the set-up of every shot of a round does, so that the grid shows the green's slope.
        world.UpdateGreenPlane(round.ballPosition);
        round.stateBits = RS_AIM;
        WorldOf(round).clubs.SelectClub(CClubSet::kFirstPutter + 1);
        WorldOf(round).clubs.longPutt = 0;

        // The aids get the round and then the game before OnInit runs. Spin is left out of the
        // OnLoad list, and the destructor's OnRelease list matches that one.
        for (HeldRound* aid : std::initializer_list<HeldRound*>{&grid, &spot, &guide, &ball3d, &spin})
            aid->TakeRound(round);
        for (IActor* actor : std::initializer_list<IActor*>{&grid, &spot, &guide, &ball3d, &spin}) {
            actor->TakeGame(data.game);
            actor->OnInit();
        }
        for (IActor* actor : std::initializer_list<IActor*>{&grid, &spot, &guide, &ball3d})
            actor->OnLoad();
        spot.OnStart(task);
        guide.OnStart(task);
        float aim = kPi / -2; // towards +x, the pin
        round.aimYaw = aim;
        // The frame's rows are right, up and forward. An aim of -90 degrees points along +x, which
        // makes -z the right-hand side.
        round.aimFrame = {{0, 0, -1}, {0, 1, 0}, AimDirection(aim), ball.position};
        // The message carries a pointer, so it gets a copy and pin itself stays out of reach.
        Vec3 centre = pin;
        grid.OnMessage({PM_SET_AIM, &aim});
        grid.OnMessage(MakeMessage<PM_GRID_SETUP>(&centre));
        spot.OnMessage({PM_SET_AIM, &aim});
        guide.Show(true);
        spin.centre = {58, 540};
        spin.Reset();
        spin.OnMessage(MakeMessage<PM_SPIN_ACTIVATE>());
        // The pointer is dragged 8 pixels right and 8 up from the centre at 58, 540. The marker
        // ends at 66, 532, where the first test reads its pixel.
        spin.Step(0.02f, {.curveStat = 20, .spinStat = 20, .pointer = {66, 532}, .dragging = true});
    }

    ~AidScene()
    {
        // The aids let go of their resources while the course and the scene still exist.
        for (IActor* actor : std::initializer_list<IActor*>{&grid, &spot, &guide, &ball3d})
            actor->OnRelease();
        course.Clear();
        round.worldScene.reset();
    }

    // Looks down from a height of 500 and returns the whole point on the ground, so the result can
    // be used directly as a position.
    Vec3 Ground(float x, float z) { return WorldOf(round).collision.GetGroundHeight(x, 500, z, false); }

    void Keep(const std::string& name)
    {
        if (const char* where = std::getenv("SCENE_PICTURES"))
            SavePng(std::string(where) + "/" + name);
    }

    /// One frame from the camera after a second of the aids' updates, with the spin marker where the HUD would draw it.
    VDib Draw(const Matrix43& camera)
    {
        SceneCamera() = camera;
        // 60 steps of 0.02 seconds. Each Draw therefore moves the aids on in time, so two pictures
        // from the same camera need not be equal in moving parts.
        for (int i = 0; i < 60; ++i) {
            grid.Update(0.02f);
            spot.Update(0.02f);
            guide.Update(0.02f);
        }
        View().SetViewMatrix(camera);
        View().SetNearFar(1, 3000, true);
        NextFrame(0xFF000000);
        scene->Update(0.02f);
        scene->Render(View());
        // Resets the device state left by the 3D pass before the flat marker is drawn.
        View().SetDeviceState(0);
        float x = 0, y = 0;
        uint32_t colour = 0;
        spin.OnMessage(MakeMessage<PM_SPIN_GET_MARKER>(&x, &y, &colour));
        // A square of 6 pixels centred on the marker, so the pixel at the marker's own position is
        // covered.
        View().DrawImage2D({0, 0, 1, 1}, {x - 3, y - 3, 6, 6}, Resources().GetWhiteTexture(), colour);
        View().SetDeviceState(0);
        return Capture();
    }

    /// Where a world point lands on the screen.
    Vec2 Screen(const Vec3& point)
    {
        // Projects with the view set by the latest Draw, so call it after drawing the picture to
        // be measured and before the camera changes.
        VVertex v;
        View().ProjectWorldPoint(v, point);
        return {v.x, v.y};
    }

    // The order of these members matters: the round is built from the data's game and the course
    // from the round. Destruction runs backwards, so the aids go before the round they hold.
    SampleFolder sample;
    GameDataRig data;
    TestRound round{data.game};
    CWorldScene* scene = nullptr; ///< The round's.
    CCourseData course{&round, nullptr};
    CTask task;
    CGrid grid;
    CSpot spot;
    CGuideLine guide;
    CBall ball3d;
    CSpin spin;
    Vec3 pin;
    bool installed = false;
    bool loaded = false;
};

uint32_t Green(uint32_t rgb)
{
    // The middle byte of a colour in the form 0xRRGGBB.
    return (rgb >> 8) & 0xFF;
}

TEST(AidPictures, TheGridSpotGuideAndSpinShowInTheAimAndOverheadViews)
{
    AidScene aids;
    ASSERT_TRUE(aids.installed);
    ASSERT_TRUE(aids.loaded);
    const CBallState& ball = WorldOf(aids.round).collision.Ball();
    ASSERT_EQ(ball.lie, 2) << "the ball should lie on the green";
    // The ribbon check below reads points[3], so the guide must have that many points.
    ASSERT_GE(aids.guide.count, 5);

    const Vec3 behind = ball.position + Vec3{-12, 6, 0};
    const VDib aim = aids.Draw(VAimMatrix(behind, ball.position + Vec3{30, 0, 0}));
    aids.Keep("aids_aim.png");
    // The green leans down toward the ball, as a round leans it before the shot: every slope marker stands back from
    // the middle of its cell, toward the ball.
    int leaning = 0, cells = 0;
    for (int c = 0; c + 1 < aids.grid.Columns(); ++c) {
        for (int r = 0; r + 1 < aids.grid.Rows(); ++r, ++cells) {
            const GridPoint& point = aids.grid.Point(c, r);
            // The middle of a cell would be half a spacing from its corner. Less than a quarter
            // means the marker has moved toward -x, where the ball lies.
            leaning += point.marker.x - point.position.x < 0.25f * aids.grid.Spacing() ? 1 : 0;
        }
    }
    EXPECT_EQ(leaning, cells);
    // The spin marker, white, where the HUD's ball face would be.
    EXPECT_EQ(RgbAt(aim, 66, 532), 0xFFFFFFu);
    // The guide's ribbon brightens the green a few units ahead of the ball.
    const Vec2 onRibbon = aids.Screen(aids.guide.points[3].centre);
    // The same view without ribbon, grid and spot. The spin marker stays in both pictures, so it
    // adds nothing to the difference.
    const VDib plain = [&] {
        aids.guide.Show(false);
        aids.grid.OnMessage(MakeMessage<PM_GRID_HIDE>());
        aids.spot.OnMessage(MakeMessage<PM_SPOT_HIDE>());
        return aids.Draw(VAimMatrix(behind, ball.position + Vec3{30, 0, 0}));
    }();
    EXPECT_GT(Green(RgbAt(aim, int(onRibbon.x), int(onRibbon.y))),
              Green(RgbAt(plain, int(onRibbon.x), int(onRibbon.y))) + 20)
        << "the ribbon adds light to the green";
    int changed = 0;
    // Every second pixel in both directions is compared, so 2000 changed samples stand for about
    // 8000 pixels.
    for (int y = 0; y < aim.Height(); y += 2)
        for (int x = 0; x < aim.Width(); x += 2)
            changed += RgbAt(aim, x, y) != RgbAt(plain, x, y) ? 1 : 0;
    EXPECT_GT(changed, 2000) << "the grid's lines and markers cover the green";

    aids.spot.OnMessage(MakeMessage<PM_SPOT_SHOW>());
    aids.grid.OnMessage(MakeMessage<PM_GRID_SHOW>());
    aids.guide.Show(true);
    aids.round.stateBits = RS_TOP_VIEW;
    // Looks straight down from 160 above a point 20 ahead of the ball, with +x, the way to the
    // pin, at the top of the picture.
    const Matrix43 overhead{{0, 0, -1}, {1, 0, 0}, {0, -1, 0}, ball.position + Vec3{20, 160, 0}};
    const VDib top = aids.Draw(overhead);
    aids.Keep("aids_overhead.png");
    const Vec2 marker = aids.Screen(aids.spot.spot);
    const uint32_t seen = RgbAt(top, int(marker.x), int(marker.y));
    EXPECT_NE(seen, RgbAt(plain, 0, 0));
    // Masks out the red byte alone, which must be above 0x80.
    EXPECT_GT(seen & 0xFF0000, 0x800000u) << std::hex << seen << ": the marker is drawn in the spot's warm colour";
}

TEST(AidPictures, AThirtyPlayerMarkCarriesItsUsersNameInTheChatLinesFont)
{
    AidScene aids;
    ASSERT_TRUE(aids.installed);
    ASSERT_TRUE(aids.loaded);
    struct Host : IAppHost {
        VFontBase* font = nullptr;
        VFontBase* GetConsoleFont() const override { return font; }
    } host;
    host.font = CreateUiFont(); // the chat line's, as the client makes it
    ASSERT_NE(host.font, nullptr);
    IAppHost* const usual = std::exchange(GetAppState().host, &host);
    aids.round.gameMode = GameMode::Tournament;
    aids.data.game.round.holeOrder[0] = 1;
    aids.data.game.user.info.userNumber = 10;
    const Vec3 ball = WorldOf(aids.round).collision.Ball().position;
    // Number 10 is the user's own and 11 is another's. Both stand on the same spot, and each gets
    // one of the two markers assigned below.
    for (const UserNumber number : {10, 11}) {
        RoomPlayerRecord& player = aids.data.game.room.players.emplace_back();
        player.userNumber = number;
        player.nickname = number == 10 ? "Own" : "Robin";
        player.position = ball + Vec3{12, 0, 6};
    }
    aids.spot.markers.assign(2, PlayerMarker{.progress = 1, .hole = 1});
    aids.round.stateBits = RS_LOOK_AROUND;
    aids.guide.Show(false);

    const Matrix43 camera = VAimMatrix(ball + Vec3{-12, 6, 0}, ball + Vec3{30, 0, 0});
    const VDib named = aids.Draw(camera);
    aids.Keep("aids_thirty_names.png");
    const Vec2 mark = aids.Screen(aids.Ground(ball.x + 12, ball.z + 6));
    // Without a font the second picture has the marks but no names, so the difference between the
    // two is the lettering.
    host.font = nullptr;
    const VDib bare = aids.Draw(camera);
    int white = 0, elsewhere = 0;
    // The window reaches 80 pixels above the mark, 40 below and 100 to each side, clipped to the
    // picture.
    for (int y = std::max(int(mark.y) - 80, 0); y < std::min(int(mark.y) + 40, named.Height()); ++y)
        for (int x = std::max(int(mark.x) - 100, 0); x < std::min(int(mark.x) + 100, named.Width()); ++x) {
            const uint32_t seen = RgbAt(named, x, y);
            if (seen == RgbAt(bare, x, y))
                continue;
            // The box where the name belongs: 34 to 16 pixels above the mark and less than 30 to
            // either side.
            const bool above = std::abs(x - mark.x) < 30 && y >= mark.y - 34 && y < mark.y - 16;
            (above ? white : elsewhere) += seen == 0xFFFFFFu ? 1 : 0;
            // Together with the line above, a changed pixel outside the box counts once, whatever
            // its colour. Inside the box only pure white counts, and blended letter edges are
            // ignored.
            elsewhere += above ? 0 : seen != 0xFFFFFFu;
        }
    EXPECT_GT(white, 40) << "Robin's name, white, centred 32 pixels over the mark";
    EXPECT_EQ(elsewhere, 0) << "and nothing else around the mark";
    GetAppState().host = usual;
}

TEST(AidPictures, ALessonMarksItsTargetWithTheTutorialsModelTurningAtHalfItsSize)
{
    AidScene aids;
    ASSERT_TRUE(aids.installed);
    ASSERT_TRUE(aids.loaded);
    VModel* model = LoadModel(Resources(), "camera_target.pet");
    ASSERT_NE(model, nullptr);
    const CBallState& ball = WorldOf(aids.round).collision.Ball();
    const Vec3 target = aids.Ground(ball.position.x + 10, ball.position.z + 2);
    aids.round.phase = 1;
    aids.round.tutorialTarget = target;
    aids.round.cameraTargetModel = model;
    // The other aids are hidden so that they do not cover the target or add to the pixels
    // compared.
    aids.guide.Show(false);
    aids.grid.OnMessage(MakeMessage<PM_GRID_HIDE>());
    aids.spot.OnMessage(MakeMessage<PM_SPOT_HIDE>());
    const Matrix43 camera = VAimMatrix(ball.position + Vec3{-12, 6, 0}, ball.position + Vec3{30, 0, 0});

    aids.round.tutorialTargetActive = 1;
    const VDib marked = aids.Draw(camera);
    aids.Keep("aids_lesson_target.png");
    // A copy, because the next Draw turns the model and overwrites its matrix.
    const Matrix43 placed = model->WorldMatrix();
    EXPECT_EQ(placed.translation, target);
    // An axis of length 0.5 means half size. If the upright axis also has 0.5 as its y part, all
    // of its length is vertical and the model does not tilt.
    EXPECT_NEAR(placed.xAxis.Length(), 0.5f, 1e-4f);
    EXPECT_NEAR(placed.yAxis.y, 0.5f, 1e-4f) << "upright, turned about the vertical";
    aids.Draw(camera);
    EXPECT_GT((model->WorldMatrix().xAxis - placed.xAxis).Length(), 0.1f) << "it turns as time goes by";

    // Switching the target off while the model stays set shows that the flag alone decides whether
    // it is drawn.
    aids.round.tutorialTargetActive = 0;
    const VDib plain = aids.Draw(camera);
    const Vec2 foot = aids.Screen(target);
    int changed = 0;
    // A window of 61 by 71 pixels, mostly above the foot because the model stands upward from the
    // target.
    for (int y = int(foot.y) - 60; y <= int(foot.y) + 10; ++y)
        for (int x = int(foot.x) - 30; x <= int(foot.x) + 30; ++x)
            changed += RgbAt(marked, x, y) != RgbAt(plain, x, y) ? 1 : 0;
    EXPECT_GT(changed, 40) << "the flag stands on the target";
    // The round must drop its pointer before the model is released, as it does not own the model.
    aids.round.cameraTargetModel = nullptr;
    ReleaseModel(Resources(), model);
}

} // namespace
