/*
 * Checks how changed options and host events reach the rest of the program: the game server, the
 * training room's data, the round's scene, the capture key and the pointer. The option tests stage
 * values with SetPending, take them over with ApplyPending and hand its result to
 * FollowOptionChanges, which passes on the effects. The tests on the fixture catch outgoing
 * packets in a trap; the others run on an application rig.
 */
#include "client/apply_options.h"

#include "app/options/options.h"
#include "app/pointer/mouse_cursor.h"
#include "client/app_host.h"
#include "client/capture/screen_capture.h"
#include "engine/core/render/scene_light.h"
#include "engine/core/resources/resource_manager.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "round/data/round_document.h"
#include "round/scene/shadow_manager.h"
#include "round/scene/world_scene.h"
#include "support/app/app_rig.h"
#include "support/gamedata/game_data_rig.h"
#include "support/packets/packet_trap.h"
#include "support/round_task/round_task.h"
#include "tests/support/round_sim/test_round.h"

#include <gtest/gtest.h>

namespace {

struct ApplyOptions : testing::Test {
    TempGameFolder folder;
    GameDataRig data;
    PacketTrap trap{folder};
};

TEST_F(ApplyOptions, TheServerHearsOfTheWhisperSwitchOnlyWhenItChanges)
{
    trap.Connect(Link::Game);
    COptions options;
    OptionValues next = options.GetValues();
    next.allowWhispers = false;
    // Both passes apply the same values. The first turns whispers off and sends a packet, the
    // second finds nothing changed, so one packet in all is expected.
    for (int times = 0; times < 2; ++times) {
        options.SetPending(next, false);
        FollowOptionChanges(options.ApplyPending());
    }

    std::vector<CPacketReader> sent = trap.TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Id(), 127);
    EXPECT_EQ(sent[0].Remaining(), 1u);
    EXPECT_EQ(sent[0].ReadU8(), 0);
}

TEST_F(ApplyOptions, TheTrainingRoomIsSetUpOnlyOffline)
{
    // The rows share one game, so the last one starts from course 131 that the row before it left,
    // and 99 ends with 131 too. Time code 0 gives 0 ms, 1 gives 40,000 and 25 gives 25,000.
    const struct {
        int course, shotTimeCode;
        int roomCourse;
        uint32_t shotTimeMs;
    } cases[] = {{2, 0, 2, 0}, {128 + 3, 1, 128 + 3, 40'000}, {99, 25, 128 + 3, 25'000}};
    for (const auto& c : cases) {
        ApplyTrainingRoom(data.game, {.trainingCourse = c.course, .shotTimeCode = c.shotTimeCode});
        EXPECT_EQ(data.game.round.course, c.roomCourse);
        EXPECT_EQ(data.game.round.shotTimeMs, c.shotTimeMs);
    }

    // Once the game link is up the call must leave the room alone: the time is still that of the
    // last row.
    trap.Connect(Link::Game);
    ApplyTrainingRoom(data.game, {});
    EXPECT_EQ(data.game.round.shotTimeMs, 25'000u);
}

TEST(SceneOptions, TheRoundsSceneFollowsTheVideoSwitchesThatChangedAndTheSafeModeDropsTheShadows)
{
    AppRig rig({}, RigVideo::DrawsNothing);
    COptions& options = rig.Options();
    OptionValues values = options.GetValues();
    // lod starts off, so that setting it to true further down counts as a change.
    values.lod = false;
    options.SetPending(values, false);
    options.ApplyPending();
    const RoundTaskRig task;
    TestRound& round = task.Round();
    CWorldScene& scene = *(round.worldScene = MakeSlot<CWorldScene>(&round, rig.TaskServices()));
    CShadowManager& shadows = *(round.shadows = MakeSlot<CShadowManager>(Resources(), true));
    shadows.AddGroup("char", ShadowGroup::kNeverMerged, "sun", SceneLight());
    ASSERT_FALSE(scene.ImpostorsEnabled());

    // Two switches change in one go, and each must reach its own object: the shadows' drawing and
    // the scene's impostors.
    values.characterShadows = !values.characterShadows;
    values.lod = true;
    options.SetPending(values, false);
    FollowOptionChanges(options.ApplyPending());
    EXPECT_EQ(shadows.IsDrawing(), values.characterShadows);
    ASSERT_TRUE(options.IsLod());
    EXPECT_TRUE(scene.ImpostorsEnabled());

    // Flipping back shows that the drawing follows in both directions, whichever value the options
    // began with.
    values.characterShadows = !values.characterShadows;
    options.SetPending(values, false);
    FollowOptionChanges(options.ApplyPending());
    EXPECT_EQ(shadows.IsDrawing(), values.characterShadows);

    // The safe mode empties the groups themselves, "char" among them, and does not merely stop the
    // drawing.
    AppHost().OnSafeVideoMode();
    EXPECT_TRUE(shadows.Groups().empty());
}

TEST(CaptureKey, TakesNoPictureWhileTheSwingsGaugeRuns)
{
    AppRig rig({}, RigVideo::DrawsNothing);
    ScreenCapture capture(rig.Video());
    const RoundTaskRig task;
    TestRound& round = task.Round();
    // The swing has to come first: the folder made by the capture while aiming would stay and
    // spoil the check that there is none.
    for (const uint32_t state : {uint32_t{RS_SWING}, uint32_t{RS_AIM}}) {
        round.stateBits = state;
        rig.PressKey(Key::Function(11));
        rig.Step();
        capture.CheckCaptureKey();
        rig.ReleaseKey(Key::Function(11));
        rig.Step();
        EXPECT_EQ(FolderExists("capture"), state == RS_AIM) << "the capture goes to its folder, state " << state;
    }
}

TEST(InputReset, LeavesAWorkingPointerWithoutTheRoundsHotSpots)
{
    AppRig rig;
    rig.Pointer().Reset(true);
    // The round's mode is set first, so that Plain afterwards can only come from the reset.
    rig.Pointer().SetScreenMode(PointerMode::Round);

    AppHost().ResetInputState();
    EXPECT_EQ(rig.Pointer().GetScreenMode(), PointerMode::Plain);
    EXPECT_TRUE(rig.Pointer().IsActive());
}

} // namespace
