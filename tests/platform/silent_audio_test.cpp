// Without a sound device the game still times its sounds: the tests run where OpenAL plays to nowhere.
#include "platform/audio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

// Low enough to keep the ten-minute clip small: 600 s at 8000 frames of 2 bytes is 9.6 MB.
constexpr int kRate = 8000;

/// A mono 16-bit PCM WAV file of silence.
std::vector<uint8_t> Wav(int64_t frames)
{
    const auto dataBytes = static_cast<uint32_t>(frames * 2);
    std::vector<uint8_t> file;
    const auto text = [&](const char* four) { file.insert(file.end(), four, four + 4); };
    // WAV numbers are little-endian, so the lowest byte goes first whatever the machine's own
    // order.
    const auto word = [&](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            file.push_back(static_cast<uint8_t>(value >> (8 * i)));
    };
    text("RIFF");
    // The RIFF size leaves out its own 8-byte header: 4 bytes for WAVE, 24 for the fmt chunk and 8
    // for the data header make 36.
    word(36 + dataBytes, 4);
    text("WAVE");
    text("fmt ");
    word(16, 4);
    word(1, 2); // PCM
    word(1, 2); // mono
    word(kRate, 4);
    // Bytes per second, then bytes per frame and bits per sample; these must agree with the mono
    // 16-bit format above.
    word(kRate * 2, 4);
    word(2, 2);
    word(16, 2);
    text("data");
    word(dataBytes, 4);
    // The added bytes are zero, which is silence in signed 16-bit samples.
    file.resize(file.size() + dataBytes);
    return file;
}

// Linux lists each thread of the process as a folder whose comm file holds the thread's name.
bool HasThread(std::string_view name)
{
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::string comm;
        std::getline(std::ifstream(task.path() / "comm"), comm);
        if (comm == name)
            return true;
    }
    return false;
}

// A failure is reported here, but the caller must still check the result before using it.
std::unique_ptr<AudioOutput> OpenNowhere()
{
    std::string error;
    std::unique_ptr<AudioOutput> output = AudioOutput::Open(44100, error);
    EXPECT_TRUE(output) << "a machine without a sound device still has a silent output: " << error;
    return output;
}

TEST(SilentAudio, MakesNoMixerAndKeepsTheClipsLengths)
{
    const std::unique_ptr<AudioOutput> output = OpenNowhere();
    ASSERT_TRUE(output);
    EXPECT_FALSE(HasThread("alsoft-mixer")) << "OpenAL mixes for nobody";
    EXPECT_FALSE(HasThread(AudioOutput::kFeederThreadName));

    for (const ClipUse use : {ClipUse::Flat, ClipUse::Positional}) {
        // 16,000 frames at 8000 a second last the two seconds expected below.
        const std::shared_ptr<const AudioClip> clip = output->MakeClip(Wav(2 * kRate), use);
        ASSERT_TRUE(clip);
        EXPECT_FLOAT_EQ(GetClipSeconds(*clip), 2.0f);
    }
    // Without a RIFF header there is nothing to decode, and the result is null.
    const std::vector<uint8_t> noSound(64, 'x');
    EXPECT_FALSE(output->MakeClip(noSound, ClipUse::Flat));
}

TEST(SilentAudio, AChannelPlaysForTheClipsLengthAtItsRate)
{
    const std::unique_ptr<AudioOutput> output = OpenNowhere();
    ASSERT_TRUE(output);
    const std::unique_ptr<AudioChannel> channel = output->MakeChannel();
    ASSERT_TRUE(channel);
    EXPECT_FALSE(channel->IsPlaying());
    EXPECT_EQ(channel->GetRate(), 0);

    // Ten minutes: it cannot end while the test looks at it.
    channel->Play(output->MakeClip(Wav(600 * kRate), ClipUse::Flat), false);
    EXPECT_TRUE(channel->IsPlaying());
    EXPECT_EQ(channel->GetRate(), kRate);
    EXPECT_LT(channel->GetSeconds(), 600.0f);
    // Changing the rate during play affects the channel, not the clip: the next Play is back at
    // 8000.
    channel->SetRate(2 * kRate);
    EXPECT_EQ(channel->GetRate(), 2 * kRate);
    channel->Stop();
    EXPECT_FALSE(channel->IsPlaying());
    // Stopping also takes the position back to the start.
    EXPECT_EQ(channel->GetSeconds(), 0.0f);

    // A tenth of a millisecond is over by the time that a millisecond has passed, unless it loops.
    const std::shared_ptr<const AudioClip> blip = output->MakeClip(Wav(1), ClipUse::Flat);
    // A second channel plays the same clip at the same time, so the two differ in looping alone.
    const std::unique_ptr<AudioChannel> looping = output->MakeChannel();
    channel->Play(blip, false);
    EXPECT_EQ(channel->GetRate(), kRate) << "each Play starts at the clip's own rate";
    looping->Play(blip, true);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_FALSE(channel->IsPlaying());
    EXPECT_TRUE(looping->IsPlaying());
}

} // namespace
