// The gallery and the ambient sounds are judged by what comes out of an output that renders into memory.
#include "round/characters/gallery.h"
#include "round/characters/npc.h"
#include "round/characters/npc_kinds.h"
#include "round/course/course_data.h"

#include "app/options/option_values.h"
#include "app/sound/sound_manager.h"
#include "app/sound/sound_setup.h"
#include "app/sound/wave_sound_table.h"
#include "base/encoding.h"
#include "base/format.h"
#include "devkit/formats/sound_writer.h"
#include "engine/core/render/render_view.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "round/data/gallery_messages.h"
#include "round/data/npc_messages.h"
#include "round/data/round_document.h"
#include "round/data/scene_camera.h"
#include "support/content/test_content.h"
#include "support/gamedata/game_data_rig.h"
#include "support/model/test_figure.h"
#include "support/round_sim/sim_course.h"
#include "tests/support/round_sim/test_round.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The tones and the output share this rate, so one sample of a tone is one rendered frame at
// normal speed.
constexpr int kRate = 22050;
// Compared with the result of Listen, where full scale is 1. A 0.4 tone at full volume comes to
// about 0.28.
constexpr float kSilent = 0.002f;

// A sine of 50 samples a period, 22050 / 50 = 441 Hz, at 0.4 of full scale. Taking i modulo 50
// keeps the angle small, so long tones lose no precision.
Bytes Tone(float seconds)
{
    std::vector<float> samples(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.4f * std::sin(static_cast<float>(i % 50) * 2 * 3.14159265f / 50);
    return EncodeSound(samples, 1, kRate, SoundEncoding::PcmWav);
}

// The figure needs a motion named "NPC_Default", here its first 30 frames.
NamedBytes SleighModel(const char* name)
{
    ModelSource figure = WholeFigure();
    figure.motions = {{"NPC_Default", 0, 30}};
    return ModelFileOf(name, figure);
}

// Joins a sound table to an output whose samples a test can read, so loudness is measured and not
// assumed. The camera is shared by the whole program, so it is reset before and after each test.
class CourseSounds : public testing::Test {
protected:
    CourseSounds()
    {
        std::unique_ptr<AudioOutput> opened = AudioOutput::OpenInMemory(kRate);
        // The plain pointer is taken before the output moves into the sound manager, which owns it
        // from then on.
        output = opened.get();
        manager = InitSound(std::move(opened), OptionValues{}, table);
        view.SetViewportSize(800, 600);
        view.UpdateProjection();
        SceneCamera() = {};
        // Phase 6 is a played round; in a tutorial phase the gallery would stay silent.
        round.phase = 6;
    }
    ~CourseSounds() override { SceneCamera() = {}; }

    /// Plays on for a while and measures the second half, when changes of volume have settled.
    float Listen(float seconds = 0.1f)
    {
        // The table passes its volumes on before rendering, so a change made just before Listen is
        // heard in it.
        table.Update(seconds, view);
        const auto frames = static_cast<size_t>(seconds * kRate);
        // Two values a frame, left then right.
        std::vector<int16_t> samples(frames * 2);
        output->Render(samples);
        double sum = 0;
        for (size_t frame = frames / 2; frame < frames; ++frame)
            sum += std::pow(samples[frame * 2] / 32768.0, 2) + std::pow(samples[frame * 2 + 1] / 32768.0, 2);
        // Half the frames with two channels each make about as many values as there are frames, so
        // dividing by frames gives the mean square. For 0.1 s that is 2206 values over 2205
        // frames.
        return static_cast<float>(std::sqrt(sum / frames));
    }

    ManualClock clock;
    TestContent content{{{FormatText("sound/%s.wav", "갤러리_아"_ko), Tone(3)},
                         {FormatText("sound/%s.wav", "갤러리_오"_ko), Tone(3)},
                         {"sound/t_Ex3-1.wav", Tone(3)},
                         {"sound/brook.wav", Tone(1)},
                         {"sound/bird.wav", Tone(0.3f)},
                         {"sound/santaboost.wav", Tone(2)},
                         SleighModel("NPC_Mozzi.pet"),
                         SleighModel("NPC_Santa.pet")}};
    GameDataRig data;
    TestRound round;
    VRenderView view;
    // Not owned: it is valid for as long as manager lives.
    AudioOutput* output = nullptr;
    std::unique_ptr<CSoundManager> manager;
    CWaveSoundTable table;
};

TEST_F(CourseSounds, TheGalleryHoldsItsLongAhAndLetsAnotherSoundCutIn)
{
    CGallery gallery;
    gallery.TakeRound(round);
    gallery.TakeGame(data.game);
    gallery.TakeServices({.sounds = &table});
    // An object hit and a gasp call for the same long ah, which is why the later gasp finds it
    // already held.
    gallery.OnMessage(MakeMessage<GM_OBJECT_HIT>());
    const float ah = Listen();
    EXPECT_GT(ah, 0.05f);
    EXPECT_EQ(gallery.CurrentSound(), "갤러리_아"_ko);

    gallery.Update(1.0f);
    gallery.OnMessage(MakeMessage<GM_GASP>());
    // The hold began at 3 s and one has passed. A restart would show 3 again.
    EXPECT_FLOAT_EQ(gallery.HoldTime(), 2.0f) << "the held ah is not restarted";

    gallery.OnMessage(MakeMessage<GM_OH>());
    EXPECT_EQ(gallery.CurrentSound(), "갤러리_오"_ko);
    EXPECT_FALSE(table.IsPlaying("갤러리_아"_ko)) << "another sound stops the held one";
    EXPECT_NEAR(Listen(), ah, ah * 0.15f) << "one voice, not two";

    // Quiet does not clear the current sound's name.
    gallery.OnMessage(MakeMessage<GM_QUIET>());
    EXPECT_EQ(gallery.CurrentSound(), "갤러리_오"_ko);

    // The ball in slot 0 decides the voice. Up to 20 cheers are sent because the pick may differ
    // from one to the next, and the check accepts any name with the prefix.
    data.game.room.slots[0].selection.ballId = CGallery::kVoiceBall;
    for (int i = 0; i < 20 && gallery.CurrentSound() != "t_Ex3-1"; ++i)
        gallery.OnMessage(MakeMessage<GM_CHEER>());
    EXPECT_EQ(gallery.CurrentSound().substr(0, 6), "t_Ex3-") << "the special ball cheers in its own voice";
}

// The gasp is sent as in a round, but phase 4 must leave neither a current sound nor anything in
// the output.
TEST_F(CourseSounds, TheGalleryIsSilentInTheTutorialPhases)
{
    round.phase = 4;
    CGallery gallery;
    gallery.TakeRound(round);
    gallery.TakeGame(data.game);
    gallery.TakeServices({.sounds = &table});
    gallery.OnMessage(MakeMessage<GM_GASP>());
    EXPECT_TRUE(gallery.CurrentSound().empty());
    EXPECT_LT(Listen(), kSilent);
}

// Full volume reaches to the end of the axis at 4, but the falloff is measured from half of it at
// 2, so the volume steps down at the edge. At 18 it is 1 - (18 - 2) / 32 = 0.5. Distances beyond
// two axes combine as hypot(16, 16) = 22.63.
TEST(AmbientVolume, IsFullInsideAndFallsOverTheRangeOutside)
{
    AmbientEmitter emitter;
    emitter.range = 10; // yards: 32 units
    emitter.axes = {Vec3{4, 0, 0}, Vec3{0, 4, 0}, Vec3{0, 0, 4}};
    const struct {
        Vec3 listener;
        float volume;
    } cases[] = {
        {{0, 0, 0}, 1},
        {{4, 0, 0}, 1},                             // on the inside boundary
        {{4.01f, 0, 0}, 1 - 2.01f / 32},            // just out: the falloff counts from half the axis
        {{18, 0, 0}, 0.5f},                         // 16 units past half the axis
        {{2 + 32, 0, 0}, 0},                        // the whole range
        {{2 + 16, 0, 2 + 16}, 1 - 22.627417f / 32}, // out along two axes
    };
    for (const auto& c : cases)
        EXPECT_NEAR(AmbientVolume(emitter, c.listener), c.volume, 1e-4f) << c.listener.x << " " << c.listener.z;
    emitter.range = -1;
    EXPECT_EQ(AmbientVolume(emitter, {500, 0, 0}), 1) << "a negative range is heard everywhere";
}

// The source's level of 0.5 arrives as the interval, while range, centre and axes pass through
// unchanged. A source without a name makes no emitter.
TEST(AmbientEmitters, AreTheCourseDatasSoundSourcesWithTheirLevelAsTheRepeatInterval)
{
    HoleSoundSource brook{"brook", 0.5f, 90, {Vec3{1, 0, 0}, Vec3{0, 2, 0}, Vec3{0, 0, 3}}, {5, 6, 7}};
    HoleSoundSource unnamed = brook;
    unnamed.name.clear();
    const std::vector<HoleSoundSource> sources{brook, unnamed};
    const std::vector<AmbientEmitter> emitters = AmbientEmittersOf(sources);
    ASSERT_EQ(emitters.size(), 1u);
    EXPECT_EQ(emitters[0].name, "brook");
    EXPECT_FLOAT_EQ(emitters[0].interval, 0.5f);
    EXPECT_FLOAT_EQ(emitters[0].range, 90);
    EXPECT_EQ(emitters[0].centre, brook.centre);
    EXPECT_EQ(emitters[0].axes, brook.halfAxes);
}

TEST_F(CourseSounds, AmbientEmittersPlayAtTheVolumeOfTheLoudestOfTheirName)
{
    CAmbientSound ambient;
    ambient.TakeServices({.sounds = &table});
    // An interval left at its default makes a loop, while a positive one makes a sound that
    // repeats after that many seconds.
    AmbientEmitter near, far, once;
    near.name = far.name = "brook";
    near.range = far.range = 10;
    near.axes = far.axes = {Vec3{2, 0, 0}, Vec3{0, 2, 0}, Vec3{0, 0, 2}};
    // Far beyond its range of 32 units, and placed first in the list, so the silent brook must not
    // set the volume for the near one.
    far.centre = {-300, 0, 0};
    // 17 less half the axis of 2 is 16 units, and 1 - 16 / 32 = 0.5.
    near.centre = {17, 0, 0}; // the camera 16 units past half of near's axis: volume 0.5
    once.name = "bird";
    once.interval = 0.5f;
    once.range = -1;
    ambient.emitters = {far, near, once};

    ambient.StartLoops();
    ambient.Update(0.02f);
    const float half = Listen();
    ASSERT_GT(half, 0.02f);
    EXPECT_FALSE(table.IsPlaying("bird")) << "a repeated sound waits for its interval";

    // The emitters were copied into the list, so changes go through it. The camera at the origin
    // is now inside the box, and the volume doubles from 0.5 to 1.
    ambient.emitters[1].centre = {};
    ambient.Update(0.02f);
    EXPECT_NEAR(Listen(), 2 * half, 0.3f * half) << "inside its box the brook is at full volume";

    // The next update of 0.02 s brings the timer to 0.51, past the interval of 0.5.
    ambient.emitters[2].timer = 0.49f;
    ambient.Update(0.02f);
    EXPECT_TRUE(table.IsPlaying("bird"));
    // Longer than the bird's 0.3 s. Listen moves the sound table on but not the emitters' timers,
    // so the bird is not due again.
    Listen(0.4f);
    ambient.Update(0.02f);
    EXPECT_FALSE(table.IsPlaying("bird")) << "a one-shot sound that has finished adds nothing";

    // The brook's loop would go on by itself, so the silence comes from the stop message.
    ambient.OnMessage(MakeMessage<AM_STOP>());
    EXPECT_LT(Listen(), kSilent);
}

// Volume falls in a straight line to nothing at 640 units: 320 gives 1 - 320 / 640 = 0.5. Past
// that the sound is stopped and not just muted, so it has to be started again on the way back.
TEST_F(CourseSounds, TheSleighsBellsFadeWithDistanceStopFarAwayAndEndWithTheGroup)
{
    SimCourse course;
    course.SetTerrain({GridMesh(
        -100, -100, 100, 100, 4, 4, [](float, float) { return 0.0f; }, kFairwayTexture)});
    CNPC npc;
    npc.SetWorld(course.world.get());
    npc.TakeRound(round);
    npc.TakeGame(data.game);
    npc.TakeServices({.sounds = &table});
    // The route is 5000 units long, so the group cannot reach its end while it is being listened
    // to.
    npc.CreateFromPath("npc santa *r0", {{0, 0, 0}, {0, 0, 5000}});
    ASSERT_EQ(npc.Behaviors().size(), 4u);
    // Every member is held at the distance from the camera for a step, then what is heard settles.
    auto heardAt = [&](float distance) {
        // All four are moved together, so it does not matter which of them sounds the bells. The
        // tiny step makes them update without leaving the spot.
        for (const auto& member : npc.Behaviors()) {
            member->frame.translation = {0, 0, distance};
            member->Move(0.0001f);
        }
        // The first Listen lets the new volume settle and its result is dropped.
        Listen();
        return Listen();
    };
    const float near = heardAt(1);
    EXPECT_TRUE(table.IsPlaying("Santa"));
    EXPECT_GT(near, 0.02f);
    EXPECT_NEAR(heardAt(320) / near, 0.5f, 0.08f) << "half as loud halfway to 640";
    heardAt(700);
    EXPECT_FALSE(table.IsPlaying("Santa")) << "stopped 640 or more away";
    EXPECT_GT(heardAt(100), 0.02f) << "and started again on coming back";
    npc.ClearBehaviors();
    EXPECT_FALSE(table.IsPlaying("Santa")) << "the bells end with the group";
}

TEST_F(CourseSounds, TheSleighsBellsEndAgainWhenAReplayFliesTheRouteOnceMore)
{
    SimCourse course;
    course.SetTerrain({GridMesh(
        -100, -100, 100, 100, 4, 4, [](float, float) { return 0.0f; }, kFairwayTexture)});
    CNPC npc;
    npc.SetWorld(course.world.get());
    npc.TakeRound(round);
    npc.TakeGame(data.game);
    npc.TakeServices({.sounds = &table});
    // A route of 120 units, short enough for the last member to finish within the 200 steps of
    // 0.02 s, four seconds in all.
    npc.CreateFromPath("npc santa *r0", {{0, 0, 0}, {0, 0, 120}});
    auto flyToTheEnd = [&] {
        for (int i = 0; i < 200; ++i)
            npc.Update(0.02f);
    };
    // The state is recorded before the group sets off, so the restore puts it back at the start
    // with its members active.
    npc.OnMessage(MakeMessage<NPC_REPLAY_RECORD>());
    flyToTheEnd();
    EXPECT_FALSE(npc.Behaviors().back()->active);
    EXPECT_FALSE(table.IsPlaying("Santa")) << "the group has flown its route";

    npc.OnMessage(MakeMessage<NPC_REPLAY_RESTORE>());
    // One step after the restore is enough to start the bells again, although they had already
    // ended once.
    npc.Update(0.02f);
    EXPECT_TRUE(table.IsPlaying("Santa")) << "the replay flies the route again";
    flyToTheEnd();
    EXPECT_FALSE(npc.Behaviors().back()->active);
    EXPECT_FALSE(table.IsPlaying("Santa")) << "and the bells end with it once more";
}

} // namespace
