/*
 * Calls CCourseCues' handlers directly and reads back what they send through ICourseCueOutput,
 * which a recorder implements here with plain containers. The fixture gives each of its tests a
 * wind, a recorder and cues made from both, with no round. The two tests outside the fixture make
 * their own objects, one to end the cues early and one to put them in a round. In that last test
 * control starts at the wind: the cues listen to the round's collision, and a wind that is set
 * reaches the rain.
 */
#include "round/course/course_cues.h"

#include "base/encoding.h"
#include "round/data/scene_camera.h"
#include "round/scene/scenery.h"
#include "round/scene/weather.h"
#include "round/scene/world_scene.h"
#include "round/sim/course_collision.h"
#include "round/sim/round_world.h"
#include "round/sim/wind.h"
#include "support/app/app_rig.h"
#include "support/gamedata/game_data_rig.h"
#include "tests/support/round_sim/test_round.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// `log` takes plays, stops and started effects in order; volumes, winds and the charge are kept
// apart, so exact comparisons of the log don't depend on them. Tests also write `playing`
// themselves, to let a sound end without a StopCue.
struct RecordingCues : ICourseCueOutput {
    std::vector<std::string> log;
    std::map<std::string, bool> playing;
    std::map<std::string, float> volumes;
    std::vector<Vec3> winds;
    bool chargeMade = true;
    bool charging = false;

    void PlayCue(std::string_view file, std::string_view tag, bool loop) override
    {
        log.push_back("play " + std::string(file) + " as " + std::string(tag) + (loop ? " looping" : ""));
        playing[std::string(tag)] = true;
    }
    void StopCue(std::string_view tag) override
    {
        log.push_back("stop " + std::string(tag));
        playing[std::string(tag)] = false;
    }
    bool IsCuePlaying(std::string_view tag) const override
    {
        auto it = playing.find(std::string(tag));
        return it != playing.end() && it->second;
    }
    void SetCueVolume(std::string_view tag, float volume) override { volumes[std::string(tag)] = volume; }
    void SetEffectWind(const Vec3& wind) override { winds.push_back(wind); }
    void StartEffect(std::string_view file, const FxAnchor&) override { log.push_back("effect " + std::string(file)); }
    bool StartChargeEffect(const Matrix43&) override
    {
        charging = chargeMade;
        return chargeMade;
    }
    void StopChargeEffect() override { charging = false; }
};

struct CourseCuesTest : testing::Test {
    CWind wind;
    RecordingCues output;
    // Declared last because it is made from the two members above, and so destroyed first, while
    // the output can still take its stops.
    CCourseCues cues{wind, nullptr, output};

    // The scene camera is shared by the whole program, so a position left here would change
    // distances in later tests.
    void TearDown() override { SceneCamera() = Matrix43::Identity(); }
};

TEST_F(CourseCuesTest, AMoversSoundReplacesItsOldOneAndFadesWithTheCamerasDistance)
{
    cues.OnMoverSound(3, 0, "mill.wav", true);
    // The mover's number makes the tag, so a second sound on mover 3 has to stop "sound3" before
    // it plays under the same tag.
    cues.OnMoverSound(3, 0, "gate.wav", false);
    EXPECT_EQ(output.log,
              (std::vector<std::string>{"play mill.wav as sound3 looping", "stop sound3", "play gate.wav as sound3"}));

    SceneCamera().translation = {0, 0, 0};
    const struct {
        Vec3 at;
        float volume;
    } cases[] = {{{0, 0, 0}, 1.0f}, {{160, 0, 0}, 0.5f}, {{0, 400, 0}, 0.0f}};
    // The volumes fit 1 - distance / 320: 160 gives 0.5, and 400 would give -0.25 but is held at
    // 0. The last case lies straight up, so height counts too.
    for (const auto& c : cases) {
        EXPECT_TRUE(cues.UpdateMoverSound(3, c.at, 100.0f)); // a range of 100 reaches 320 units
        EXPECT_FLOAT_EQ(output.volumes["sound3"], c.volume);
    }

    output.playing["sound3"] = false;
    EXPECT_FALSE(cues.UpdateMoverSound(3, {}, 100.0f)); // stopped: the mover forgets its sound
    EXPECT_FALSE(cues.UpdateMoverSound(4, {}, 100.0f));
}

TEST(CourseCuesEnd, TheMoversSoundsThatStillPlayStopWithTheRoundsCues)
{
    CWind wind;
    RecordingCues output;
    {
        CCourseCues cues{wind, nullptr, output};
        cues.OnMoverSound(1, 0, "fountain", true);
        cues.OnMoverSound(2, 0, "bell", false);
        output.playing["sound2"] = false; // the bell has rung out
        // With the log emptied here, what is compared below comes from the cues' destructor at the
        // end of this block.
        output.log.clear();
    }
    EXPECT_EQ(output.log, (std::vector<std::string>{"stop sound1"}))
        << "the looping fountain does not follow the player";
}

TEST_F(CourseCuesTest, TheCannonsFiringLendsTheEffectsItsWindAndPlaysItsCue)
{
    wind.SetWind(5, 64, true);
    ASSERT_GT(wind.GetVector().Length(), 0.0f);

    cues.OnCannonLaser(true);
    wind.enabled = false; // the effects get the wind's own vector back, whatever the shot is told
    cues.OnCannonLaser(false);
    ASSERT_EQ(output.winds.size(), 2u);
    EXPECT_EQ(output.winds[0], wind.CannonVector());
    EXPECT_EQ(output.winds[1], wind.WindVector());
    EXPECT_EQ(output.log, std::vector<std::string>{"play " + std::string("레이져발사"_ko) + " as " + "레이져발사"_ko});
}

TEST_F(CourseCuesTest, TheChargeShowsItsEffectWithItsCueOnlyWhenTheEffectIsMade)
{
    cues.OnCannonCharge(true);
    EXPECT_TRUE(output.charging);
    EXPECT_EQ(output.log.size(), 1u);
    cues.OnCannonCharge(false);
    EXPECT_FALSE(output.charging);

    output.chargeMade = false;
    // A refused effect adds no cue. The count of one also shows that ending the first charge
    // logged nothing.
    cues.OnCannonCharge(true);
    EXPECT_EQ(output.log.size(), 1u);
}

TEST_F(CourseCuesTest, WithoutACourseAMoverStartsNoEffect)
{
    const std::string_view frames[] = {"spout"};
    cues.OnMoverEffect(0, 0, "splash.seq", frames);
    EXPECT_TRUE(output.log.empty());
}

TEST(CourseCuesWeather, TheRainFallsWithEveryWindThatIsSet)
{
    AppRig app{{}, RigVideo::DrawsNothing};
    GameDataRig data;
    TestRound round;
    CWorldScene& scene = *(round.worldScene = MakeSlot<CWorldScene>(&round, app.TaskServices()));
    scene.SetupWeather(2, true);
    const auto* rain = dynamic_cast<const CRain*>(scene.GetScenery().weather.get());
    ASSERT_NE(rain, nullptr);
    RecordingCues output;
    CWind& wind = WorldOf(round).wind;
    CCourseCues cues{wind, &round, output};
    WorldOf(round).collision.SetListener(&cues);

    wind.SetFromVector({5, 0, 0});
    EXPECT_GT(rain->FallDirection().x, 0.1f) << "the options' and a save's wind";
    // The new wind replaces the old one in the rain: the x drift of the first wind has to vanish,
    // not mix with z.
    wind.SetWind(4, 0, true); // along +z
    EXPECT_NEAR(rain->FallDirection().x, 0.0f, 0.01f) << "a wind packet's";
    EXPECT_GT(rain->FallDirection().z, 0.1f);

    // The cues are destroyed before the round, so the collision must let go of them first.
    WorldOf(round).collision.SetListener(nullptr);
    wind.SetFromVector({});
}

} // namespace
