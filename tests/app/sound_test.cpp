// The sound is judged by what comes out of an output that renders into memory.
#include "app/debug/console.h"
#include "app/options/option_values.h"
#include "app/sound/sound_manager.h"
#include "app/sound/sound_setup.h"
#include "app/sound/wave_sound_table.h"
#include "devkit/formats/sound_writer.h"
#include "engine/core/render/render_view.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "support/common/damage.h"
#include "support/content/test_content.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// Output, test tones and measurements share this rate, so seconds convert to frames in the same
// way everywhere.
constexpr int kRate = 44100;
constexpr float kAudible = 0.05f;
constexpr float kSilent = 0.002f;
/// Long enough to be decoded while it plays.
constexpr float kTrackSeconds = 10.5f;

Bytes Tone(float seconds, SoundEncoding encoding = SoundEncoding::PcmWav, int channels = 1)
{
    std::vector<float> samples(static_cast<size_t>(seconds * kRate) * channels);
    // Dividing by the channel count gives the frame, so all channels carry the same value. The
    // wave repeats every 100 frames, which is 441 Hz, and the remainder keeps the argument of the
    // sine small.
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.4f * std::sin(static_cast<float>(i / channels % 100) * 2 * kPi / 100);
    return EncodeSound(samples, channels, kRate, encoding);
}

struct Loudness {
    float left = 0, right = 0;
    // Adds the two sides as powers, so the total can be compared without regard to how the sound
    // is spread between them.
    float Both() const { return std::hypot(left, right); }
};

class Sound : public testing::Test {
protected:
    Sound()
    {
        std::unique_ptr<AudioOutput> opened = AudioOutput::OpenInMemory(kRate);
        // Ownership moves to InitSound in the next line, so a plain pointer is kept for rendering.
        output = opened.get();
        manager = InitSound(std::move(opened), OptionValues{}, table);
        view.SetViewportSize(800, 600);
        MoveListener({});
    }

    // The listener is wherever the camera is. The table gets the view only in its update, so a
    // move is heard from the next Listen on.
    void MoveListener(const Vec3& eye)
    {
        Matrix43 camera;
        camera.translation = eye;
        view.SetViewMatrix(camera);
        view.UpdateProjection();
    }

    /// Plays on for a while, and measures the second half of it, when changes of volume have settled.
    Loudness Listen(float seconds = 0.1f)
    {
        // The table is updated once, with the whole time, before any of that time is rendered.
        // What ends during the rendering is noticed by a later update.
        table.Update(seconds, view);
        const auto frames = static_cast<size_t>(seconds * kRate);
        std::vector<int16_t> samples(frames * 2);
        output->Render(samples);

        const auto level = [&](size_t channel) {
            double sum = 0;
            // For 0.1 s there are 4410 frames, and frames 2205 to 4409 are measured. Half the
            // frames are summed, so the mean square is sum * 2 / frames.
            for (size_t frame = frames / 2; frame < frames; ++frame)
                sum += std::pow(samples[frame * 2 + channel] / 32768.0, 2);
            return static_cast<float>(std::sqrt(sum * 2 / frames));
        };
        return {level(0), level(1)};
    }

    /// How loud the beep is when it is played by itself in this way.
    Loudness Beep(const Vec3* position = nullptr, int mode = kSoundOnce)
    {
        // Anything still sounding would add to the measured level.
        table.StopAll();
        table.PlayAt("beep", position, mode);
        return Listen();
    }

    ManualClock clock;
    TestContent content{{{"sound/beep.wav", Tone(0.5f)}, {"sound/boop.wav", Tone(0.5f)}}};
    VRenderView view;
    AudioOutput* output = nullptr;
    std::unique_ptr<CSoundManager> manager;
    // Declared after the manager, so it is destroyed before it.
    CWaveSoundTable table;
};

TEST_F(Sound, EveryEncodingIsHeardAndEnds)
{
    content.Mount({{"sound/adpcm.wav", Tone(0.3f, SoundEncoding::AdpcmWav)},
                   {"sound/mp3.wav", Tone(0.3f, SoundEncoding::Mp3)},
                   {"sound/streamed.a.wav", Tone(0.3f)}});
    const float reference = Beep().Both();
    ASSERT_GT(reference, kAudible);
    table.Stop();

    for (const char* cue : {"adpcm", "mp3", "streamed.a"}) {
        ASSERT_TRUE(table.PlayAt(cue, nullptr, kSoundOnce, "tag")) << cue;
        EXPECT_NEAR(Listen(0.2f).Both(), reference, reference * 0.1f) << cue;
        // The tone lasts 0.3 s and 0.2 s of it have been played, so the measured second half lies
        // wholly after its end.
        EXPECT_LT(Listen(0.5f).Both(), kSilent) << cue;
        EXPECT_FALSE(table.IsPlaying("tag")) << cue;
        // Frees the tag, so that the next cue's check does not find this entry.
        table.RemoveByTag("tag");
    }
}

TEST_F(Sound, LeftIsLeftEvenForAStereoFile)
{
    content.Mount({{"sound/beep.wav", Tone(0.5f, SoundEncoding::PcmWav, 2)}});
    // Both places have a positive x, so the sides come out right only if they are taken relative
    // to the listener and not to the origin.
    MoveListener({1000, 0, 0});
    const Vec3 toTheLeft{900, 0, 0}, toTheRight{1100, 0, 0};

    const Loudness left = Beep(&toTheLeft), right = Beep(&toTheRight);
    EXPECT_GT(left.left, std::max(left.right * 4, kAudible));
    EXPECT_GT(right.right, std::max(right.left * 4, kAudible));
}

TEST_F(Sound, VolumeFollowsDistanceHeightAndOptions)
{
    const float flat = Beep().Both();
    const Vec3 near{0, 0, 20}, middle{0, 0, 150}, far{0, 0, 512};
    // In this mode the level falls to 0.9 at a distance of 20 and to 0.5 at 150.
    EXPECT_NEAR(Beep(&near, kSoundByDistance).Both() / flat, 0.9f, 0.02f);
    EXPECT_NEAR(Beep(&middle, kSoundByDistance).Both() / flat, 0.5f, 0.02f);
    // Without that mode the level is full up to 128 and then falls as 128 / distance, so 512 gives
    // 0.25.
    EXPECT_NEAR(Beep(&far).Both() / Beep(&near).Both(), 0.25f, 0.02f);

    // Half way through the height fade, and a little further away.
    const Vec3 low{0, 120, 0}, high{0, 144, 0};
    // A height of 120 is still at full level. At 144 the height fade leaves half and the distance
    // 128 / 144, together about 0.44.
    EXPECT_NEAR(Beep(&high).Both() / Beep(&low).Both(), 0.5f * 128 / 144, 0.02f);

    table.SetVolumeAll(0.5f);
    manager->SetBalance(192);
    // The lower volume and the shifted balance combine to a quarter of the undisturbed level.
    EXPECT_NEAR(Beep().Both() / flat, 0.25f, 0.02f);
}

TEST_F(Sound, APlacedOneShotWaitsForTheListenerButALoopDoesNot)
{
    const Vec3 far{0, 0, 2000};
    table.PlayAt("beep", &far, kSoundOnce, "once");
    table.PlayAt("boop", &far, kSoundLoop, "loop");
    // This is longer than the beep, so a one-shot that had been started unheard would be over by
    // now.
    Listen(1);
    EXPECT_FALSE(table.IsPlaying("once"));
    // Tags are compared without regard to case.
    EXPECT_TRUE(table.IsPlaying("LOOP"));

    MoveListener({0, 0, 1100});
    Listen();
    // The listener is now 900 away instead of 2000. That the beep plays only now shows it had been
    // waiting, not running silently.
    EXPECT_TRUE(table.IsPlaying("once"));

    table.Stop("loop");
    table.Stop("beep");
    EXPECT_FALSE(table.IsPlaying("loop"));
    EXPECT_TRUE(table.IsPlaying("once")) << "a cue's name is not its tag";
}

TEST_F(Sound, AFollowedPointMayMoveAndThenGoAway)
{
    auto point = std::make_shared<Vec3>(Vec3{-100, 0, 0});
    table.PlayAt("beep", point.get(), kSoundLoop | kSoundFrozen | kSoundFollow, "", point);
    Listen();
    point->x = 100;
    // The table has to see the new place before the point goes away.
    Listen();
    // Gives up the test's hold on the point. The loop must go on from the last place it had, which
    // is on the right.
    point.reset();

    const Loudness heard = Listen();
    EXPECT_GT(heard.right, std::max(heard.left * 4, kAudible));
}

TEST_F(Sound, ARepeatedCueCutsItselfOffAndIdleEntriesAreReusedThenDropped)
{
    const SoundEntry* first = table.PlayAt("beep", nullptr, kSoundOnce, "first");
    // The second start takes a new entry and cuts off the first, since both play the same cue.
    EXPECT_NE(table.PlayAt("beep", nullptr, kSoundOnce, "second"), first);
    EXPECT_FALSE(table.IsPlaying("first"));
    EXPECT_TRUE(table.IsPlaying("second"));
    // The first entry is idle by now, so it is used again, and the cue is found despite the
    // capitals.
    EXPECT_EQ(table.PlayAt("BEEP"), first);

    const Vec3 place{100, 0, 0};
    EXPECT_TRUE(table.PlayAt("beep", &place)->positional) << "a flat voice cannot be placed";

    table.PlayAt("boop", nullptr, kSoundLoop);
    Listen(1);
    // The beeps have ended and their entries have been idle for more than 50 seconds, so the
    // update drops them. The loop is still playing and keeps its entry.
    clock.Advance(50'001);
    table.Update(5, view);
    EXPECT_FALSE(table.FindByName("beep"));
    EXPECT_TRUE(table.FindByName("boop"));
}

TEST_F(Sound, LongMusicLoopsOrEndsAndCanStartAgain)
{
    content.Mount({{"title.mp3", Tone(kTrackSeconds, SoundEncoding::Mp3)}});
    table.PlayMusic("title.mp3", false, false);
    // Plays the whole track once, so what is heard afterwards can only come from its repetition.
    Listen(kTrackSeconds);
    EXPECT_GT(Listen(1).Both(), kAudible);

    table.StopMusic(false);
    EXPECT_LT(Listen().Both(), kSilent);

    table.PlayMusic("title.mp3", true, false);
    Listen(kTrackSeconds - 1);
    // A request for the track that is already playing is ignored, whatever its case, and so is one
    // for a missing file. A restart at 9.5 s would make the last measurement audible.
    table.PlayMusic("TITLE.mp3", true, false);
    table.PlayMusic("missing.mp3", true, false);
    EXPECT_GT(Listen(0.8f).Both(), kAudible) << "the track plays to its end";
    // This covers 10.3 s to 11.3 s of the track's time, and the measured half starts at 10.8 s,
    // past the end at 10.5 s.
    EXPECT_LT(Listen(1).Both(), kSilent) << "and was not started anew";
    EXPECT_FALSE(table.IsPlaying("title.mp3"));

    table.PlayMusic("title.mp3", true, false);
    EXPECT_GT(Listen().Both(), kAudible);
}

TEST_F(Sound, AFadeFallsToSilence)
{
    table.PlayMusic("sound/beep.wav", false, false);
    const float full = Listen().Both();
    table.SetFadeTime(2);
    // An empty name starts nothing and only fades out the current track.
    table.PlayMusic({}, false, true);

    // The volume moves once per update. Each half second takes a quarter off a fade of 2 seconds,
    // so the fourth update reaches zero.
    for (const float share : {0.75f, 0.5f, 0.25f, 0.0f})
        EXPECT_NEAR(Listen(0.5f).Both() / full, share, 0.02f);
}

TEST_F(Sound, AFadeRunsOnUnderTheNextTrack)
{
    // The next track is silent, so whatever is heard after the change must be the old one fading.
    content.Mount({{"silence.wav", EncodeSound(std::vector<float>(kRate), 1, kRate, SoundEncoding::PcmWav)}});
    table.PlayMusic("sound/beep.wav", false, false);
    table.StopMusic(true);
    table.PlayMusic("silence.wav", false, false);
    EXPECT_GT(Listen().Both(), kAudible);

    // An immediate stop ends the fading track along with the current one.
    table.StopMusic(false);
    EXPECT_LT(Listen().Both(), kSilent) << "but not when that one is cut off";
}

TEST_F(Sound, AStreamedCueIsHeardAgainAfterAnotherHadItsChannel)
{
    content.Mount({{"sound/one.a.wav", Tone(0.2f)}, {"sound/two.a.wav", Tone(0.2f)}});
    for (const char* cue : {"one.a", "two.a", "one.a"}) {
        table.PlayAt(cue);
        EXPECT_GT(Listen().Both(), kAudible) << cue;
        // Lets the 0.2 s cue run out, so the next one can take over the channel.
        Listen(0.3f);
    }
}

TEST_F(Sound, ChangingTheMusicNeverRunsOutOfVoices)
{
    // Nothing is updated or rendered between the changes, so the voices have to be freed by the
    // changes themselves. The pattern of four covers both files, with and without a fade.
    for (int change = 0; change < 2400; ++change) {
        const char* file = change % 2 ? "sound/beep.wav" : "sound/boop.wav";
        table.PlayMusic(file, false, change % 4 < 2);
        ASSERT_TRUE(table.IsPlaying(file)) << change;
    }
}

TEST_F(Sound, ABusyPoolGivesUpOneShotsButNeitherLoopsNorStreams)
{
    const auto start = [&](VoiceKind kind, bool loop) {
        const int voice = manager->Load("sound/beep.wav", kind);
        manager->Play(voice, loop, false);
        return voice;
    };

    const int firstLoop = start(VoiceKind::Flat, true);
    const int oneShot = start(VoiceKind::Flat, false);
    // One loop, one one-shot and 15 more loops make 17 requests for 16 voices, so the last loop
    // takes the one-shot's place.
    for (int i = 0; i < 15; ++i)
        EXPECT_TRUE(manager->IsPlaying(start(VoiceKind::Flat, true)));
    EXPECT_FALSE(manager->IsPlaying(oneShot));
    // With loops on all the voices, a further one-shot is turned away.
    EXPECT_FALSE(manager->IsPlaying(start(VoiceKind::Flat, false)));
    EXPECT_TRUE(manager->IsPlaying(firstLoop));

    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(manager->IsPlaying(start(VoiceKind::Stream, false)));
    // Eight streams fill their own pool. The ninth gets no voice, although the streams playing are
    // not loops.
    EXPECT_EQ(start(VoiceKind::Stream, false), kNoVoice);
}

TEST_F(Sound, AMissingOrDamagedFileIsNotRemembered)
{
    EXPECT_FALSE(table.PlayAt("late"));
    content.Mount({{"sound/late.wav", "not a sound"}});
    // A failed load must leave nothing behind, or the good file mounted next would not be found.
    EXPECT_FALSE(table.PlayAt("late"));
    content.Mount({{"sound/late.wav", Tone(0.5f)}});
    EXPECT_TRUE(table.PlayAt("late"));
    EXPECT_GT(Listen().Both(), kAudible);
}

TEST_F(Sound, DamagedFilesAreRefusedOrPlayed)
{
    const std::unique_ptr<AudioChannel> channel = output->MakeChannel();
    for (const SoundEncoding encoding : {SoundEncoding::PcmWav, SoundEncoding::AdpcmWav, SoundEncoding::Mp3}) {
        DriveDamage(
            Tone(0.02f, encoding),
            [&](const Bytes& file) {
                // Some damaged files still give a clip and others give none. Both are acceptable.
                if (auto clip = output->MakeClip(file, ClipUse::Positional))
                    channel->Play(clip, true);
                // Rendering is what makes the channel work through the damaged data.
                Listen(0.01f);
            },
            100);
    }
}

TEST(SoundDevice, ALongClipIsFedWithoutTheGamesHelp)
{
    const std::unique_ptr<AudioOutput> output = OpenSoundDevice(OptionValues{});
    ASSERT_TRUE(output);
    const std::unique_ptr<AudioChannel> channel = output->MakeChannel();
    channel->Play(output->MakeClip(Tone(kTrackSeconds), ClipUse::Flat), false);
    // At ten times the rate the 10.5 s clip is over in about one second. No table is updated here,
    // so the refilling has to happen without one.
    channel->SetRate(kRate * 10);

    // Waits at most 1000 * 20 ms = 20 s, so a clip that never ends fails the test instead of
    // hanging it.
    for (int waits = 0; waits < 1000 && channel->IsPlaying(); ++waits)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(channel->IsPlaying());
}

TEST(SoundDevice, WithoutOneTheGameRunsSilent)
{
    CConsole console;
    CWaveSoundTable table;
    // Without an output no manager is made, and the console gets exactly one line about it.
    EXPECT_FALSE(InitSound(nullptr, OptionValues{}, table));
    EXPECT_EQ(console.GetLog().size(), 1u);

    table.SetVolume(0.5f);
    table.PlayMusic("title.mp3", false, true);
    EXPECT_FALSE(table.PlayAt("beep"));
    EXPECT_FALSE(table.IsPlaying("title.mp3"));
}

} // namespace
