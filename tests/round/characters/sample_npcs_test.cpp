// The sample course's NPCs load, move and draw: a flock, a herd, a reactor by the ball and a camera bird, each in a
// picture of the real device.
#include "app/mount_archives.h"
#include "devkit/sample_content/sample_content.h"
#include "engine/core/files/file_layer.h"
#include "engine/core/images/image_writers.h"
#include "engine/model/model.h"
#include "particles/fx_manager.h"
#include "round/characters/npc.h"
#include "round/characters/npc_kinds.h"
#include "round/course/course_data.h"
#include "round/data/npc_messages.h"
#include "round/data/round_document.h"
#include "round/scene/world_scene.h"
#include "support/app/app_rig.h"
#include "support/gamedata/game_data_rig.h"
#include "support/packets/packet_trap.h"
#include "support/round_sim/sim_course.h"

#include "base/random.h"
#include "tests/support/round_sim/test_round.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>

namespace {

// Creates NPCs on a flat field, runs them in fixed steps and counts the pixels they cover in a
// rendered frame. They come from an area text, from a named path with its points, or from Build,
// which works from the round's own data. The NPC manager and the fixture share one round and its
// world scene; Picture draws that scene's entries, so a count of 0 means that nothing in view was
// shown.
constexpr uint32_t kBackground = 0x406040;

class SampleNpcs : public testing::Test {
protected:
    void SetUp() override
    {
        VUnmountAllArchives();
        ASSERT_TRUE(InstallSampleContent(app.Folder().Path()));
        MountArchives();
        ASSERT_TRUE(data.game.GetDataTables().Load());
        // A fixed seed makes the NPCs' random choices repeat from run to run, and with them the
        // pixel counts.
        SeedRandom(3);
        round.AllocPlayers(2);
        round.AllocHoles();
        round.playerCount = 2;
        course.SetTerrain({GridMesh(
            -100, -100, 100, 100, 20, 20, [](float, float) { return 0.0f; }, kFairwayTexture)});
        course.ball->position = {0, course.ball->radius, 0};
        npc.SetWorld(course.world.get());
        npc.TakeRound(round);
        npc.TakeGame(data.game);
        npc.TakeServices(app.TaskServices());
    }
    // Releases the NPCs while the world, round and scene they were given are still alive.
    void TearDown() override { npc.OnRelease(); }

    void Run(float seconds)
    {
        for (long steps = std::lround(seconds * 1000 / AppRig::kStepMs); steps > 0; --steps)
            npc.Update(app.Step());
    }

    /// Looks along +z at the point from behind and above; answers the pixels that are not the background.
    int Picture(const Vec3& at, float back, const char* name)
    {
        // The tilt of 0.38 radians matches the camera's place, since atan(0.4) is 0.38. With back
        // at 40 the camera stands 16 up and 40 behind, and the point is in the middle of the
        // picture.
        Matrix43 camera = Matrix43::Rotation(Axis::X, -0.38f);
        camera.translation = at + Vec3{0, back * 0.4f, -back};
        app.View().SetViewMatrix(camera);
        app.View().UpdateProjection();
        app.NextFrame(kBackground);
        for (const SceneModelEntry& entry : scene.Entries())
            if (entry.drawable)
                entry.drawable->Draw();
        const VDib picture = app.Capture();
        const char* folder = std::getenv("SCENE_PICTURES");
        WritePngFile((std::filesystem::path(folder ? folder : ::testing::TempDir()) / name).string(), picture);
        int drawn = 0;
        for (int y = 0; y < picture.Height(); ++y) {
            for (int x = 0; x < picture.Width(); ++x) {
                const VBgra p = picture.GetPixelRGB(x, y);
                // Packs the channels as red, green, blue from the high byte down, the layout of
                // kBackground.
                drawn += (uint32_t(p.red) << 16 | uint32_t(p.green) << 8 | p.blue) != kBackground;
            }
        }
        return drawn;
    }

    AppRig app;
    GameDataRig data;
    TestRound round;
    // The round owns the scene and this is only a reference to it. The initializer uses app and
    // round, so both must stay declared above it.
    CWorldScene& scene = *(round.worldScene = MakeSlot<CWorldScene>(&round, app.TaskServices()));
    SimCourse course;
    CNPC npc;
};

TEST_F(SampleNpcs, AFlockAndAHerdRoamTheirBoxAndShow)
{
    npc.CreateFromArea("*type 2 *pet npc_bird.pet *num 4", {{-20, 0, 10}, {20, 0, 40}});
    npc.CreateFromArea("*type 14 *pet npc_sheep.pet *num 5", {{-20, 0, 10}, {20, 0, 40}});
    // An area text makes one behaviour whatever its *num says, so two texts give two entries.
    ASSERT_EQ(npc.Behaviors().size(), 2u);
    for (const auto& behaviour : npc.Behaviors())
        ASSERT_NE(behaviour->model, nullptr);
    Run(3);
    // The point is the middle of the box: x from -20 to 20 and z from 10 to 40 give 0 and 25.
    EXPECT_GT(Picture({0, 0, 25}, 40, "npc_flock_and_herd.png"), 1000);
}

TEST_F(SampleNpcs, WithTheNpcOptionOffOnlyAFlockWithFollowersShowsAndEveryoneMoves)
{
    app.Options().GetValues().npcs = false;
    npc.CreateFromArea("*type 0 *pet npc_deer.pet", {{-20, 0, 10}, {20, 0, 40}});
    npc.CreateFromArea("*type 2 *pet npc_bird.pet", {{-20, 0, 10}, {20, 0, 40}});
    const Vec3 start = npc.Behaviors().front()->Position();
    Run(3);
    EXPECT_GT((npc.Behaviors().front()->Position() - start).Length(), 1.0f) << "hidden NPCs still move";
    EXPECT_EQ(Picture({0, 0, 25}, 40, "npc_option_off.png"), 0);
    // The deer and the single bird are still there but hidden, so any pixel drawn now comes from
    // this new flock.
    npc.CreateFromArea("*type 2 *pet npc_bird.pet *num 2", {{-20, 0, 10}, {20, 0, 40}});
    Run(1);
    EXPECT_GT(Picture({0, 0, 25}, 40, "npc_option_off_flock.png"), 0) << "a flock with followers does not ask";
    app.Options().GetValues().npcs = true;
}

TEST_F(SampleNpcs, OnlineTheSleighFliesOnlyInStrokePlayOnHolesWhoseValueAllowsIt)
{
    const std::vector<Vec3> route{{0, 40, 0}, {0, 40, 300}};
    // Clearing first makes the answer the number made by this call alone.
    auto sleighs = [&] {
        npc.ClearBehaviors();
        npc.CreateFromPath("npc santa", route);
        return npc.Behaviors().size();
    };
    data.game.round.mode = GameMode::Match;
    EXPECT_EQ(sleighs(), 4u) << "offline it always flies";

    // Connecting the game link is what turns the round from offline to online for the cases below.
    PacketTrap servers{app.Folder()};
    servers.Connect(Link::Game);
    data.game.round.holeOrder = {};
    data.game.round.holeOrder[0] = 4;
    data.game.round.holeOrder[1] = 5;
    // Hole 5 is second in the hole order, so the value that counts is holeSeeds[1], the only one
    // the loop fills in.
    round.holeNumber = 5;
    const struct {
        GameMode mode;
        PlayType play;
        uint32_t value;
        size_t made;
    } cases[] = {
        {GameMode::Stroke, PlayType::Online, 202, 4},
        {GameMode::Stroke, PlayType::Online, 103, 0},
        {GameMode::Match, PlayType::Online, 1, 0},
        {GameMode::Stroke, PlayType::Practice, 1, 0},
    };
    for (const auto& c : cases) {
        data.game.round.mode = c.mode;
        data.game.round.playType = c.play;
        data.game.round.holeSeeds = {};
        data.game.round.holeSeeds[1] = c.value;
        EXPECT_EQ(sleighs(), c.made) << "value " << c.value;
    }
    npc.ClearBehaviors();
}

TEST_F(SampleNpcs, AFrogShowsInFrontOfABallInSandAndFades)
{
    round.GetPlayer(0)->lieVariant = 1;
    npc.CreateFromArea("*type 5 *pet npc_frog.pet", {{-10, -5, -10}, {10, 5, 10}});
    // Before the ball comes to rest the frog exists but must not show.
    EXPECT_EQ(Picture({0, 0, 0}, 10, "npc_no_reactor.png"), 0);
    npc.OnMessage(MakeMessage<NPC_BALL_AT_REST>());
    Run(0.7f);
    EXPECT_EQ(npc.Behaviors().front()->opacity, 255);
    EXPECT_GT(Picture({0, 0, 0}, 10, "npc_reactor_by_ball.png"), 500);
    Run(2);
    EXPECT_FALSE(npc.Behaviors().front()->active) << "gone after its motion";
}

TEST_F(SampleNpcs, ATitleHoldersCameraBirdCarriesItsBadge)
{
    // Only slot 1 gets the title, so Build makes exactly one bird, and slot 1 is its owner.
    data.game.room.Slot(1)->selection.titleId = CNpcCambird::kBanjangTitle;
    npc.Build();
    ASSERT_EQ(npc.Behaviors().size(), 1u);
    // A cast to a reference throws if the NPC is of another class, so the test cannot go on with a
    // wrong one.
    const auto& bird = dynamic_cast<const CNpcCambird&>(*npc.Behaviors().front());
    ASSERT_NE(bird.model, nullptr);
    EXPECT_NE(bird.badgeTexture, 0);
    round.currentSlot = 0;
    Run(0.5f);
    EXPECT_EQ(Picture(bird.Position(), 6, "npc_cambird_hidden.png"), 0) << "only on its owner's turn";
    round.currentSlot = 1;
    Run(0.5f);
    EXPECT_GT(Picture(bird.Position(), 6, "npc_cambird.png"), 500);
}

TEST_F(SampleNpcs, TheFightersExhaustBoxStartsItsEffectWhenTheModelLoads)
{
    CFxManager effects;
    AppServices services = app.TaskServices();
    // The effects manager must be handed over before the NPC is created, because the sprite starts
    // as the model loads.
    services.effects = &effects;
    npc.TakeServices(services);
    npc.CreateFromPath("npc flight", {{0, 50, 0}, {0, 50, 400}});
    ASSERT_EQ(npc.Behaviors().size(), 1u);
    ASSERT_NE(npc.Behaviors().front()->model, nullptr);
    EXPECT_NE(effects.GetSprite(0), nullptr) << "the \"*fx\" box's sprite runs";
    EXPECT_EQ(effects.GetSprite(1), nullptr) << "once";
}

TEST_F(SampleNpcs, TheMeadowsFirstHoleHasEveryKindOfNpc)
{
    data.game.round.courseData = data.game.GetDataTables().FindCourse(MakeItemId(ItemType::Course, 0));
    ASSERT_NE(data.game.round.courseData, nullptr);
    CCourseData hole{nullptr, nullptr};
    hole.SetOwner(&Resources());
    ASSERT_TRUE(hole.Load("meadow_01.gbin", &app.Options()));
    hole.AttachCollision(*course.world);
    // The hole is a local variable, so the slot gets a deleter that does nothing and the round
    // never frees it.
    round.courseData = OwnedSlot<CCourseData>(&hole, [](CCourseData*) {});
    npc.Build();
    std::map<int32_t, int> kinds;
    for (const auto& behaviour : npc.Behaviors()) {
        ++kinds[behaviour->kind];
        EXPECT_NE(behaviour->model, nullptr) << "kind " << behaviour->kind;
    }
    const std::map<int32_t, int> expected = {
        {NK_WANDER, 4},       {NK_DRIFT, 3},         {NK_FLOCK, 2},  {NK_WATCHER, 1}, {NK_WATER_REACTOR, 1},
        {NK_BALL_REACTOR, 1}, {NK_SCATTER_FLOCK, 1}, {NK_SANTA, 4},  {NK_FIGHTER, 2}, {NK_PATH_SHOW, 2},
        {NK_UFO_HOUSE, 1},    {NK_PENGUIN, 1},       {NK_GRAZER, 2}, {NK_HERD, 2},
    };
    // Comparing whole maps catches a missing kind, an unexpected one and a wrong count alike; the
    // table adds up to 27 NPCs.
    EXPECT_EQ(kinds, expected);
    Run(5);
    // The NPCs go first, then the round's pointer, and the hole last, so nothing still refers to
    // it when it is released. TearDown calls OnRelease again, so it must bear a second call.
    npc.OnRelease();
    round.courseData = EmptySlot<CCourseData>();
    hole.Release(true);
}

} // namespace
