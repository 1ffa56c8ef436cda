// Sound output: a device, clips made from sound files (PCM and ADPCM WAV, MP3), and channels that play them.
// The listener sits at the origin and looks along +z, with +x to the right and +y up.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

/// A sound that is ready to be played. Short sounds are decoded once; long ones keep their file image and are decoded
/// while they play.
class AudioClip;

/// Plays one clip at a time. It must not outlive the output that made it.
class AudioChannel {
public:
    virtual ~AudioChannel() = default;

    /// Starts the clip from its beginning, in place of whatever was playing.
    virtual void Play(std::shared_ptr<const AudioClip> clip, bool loop) = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() const = 0;

    virtual void SetVolume(float volume) = 0;
    virtual void SetPosition(float x, float y, float z) = 0;
    /// The sound has its full volume up to `nearDistance`, and gets no quieter beyond `farDistance`.
    virtual void SetDistances(float nearDistance, float farDistance) = 0;

    /// The clip's own rate is restored by every `Play`.
    virtual void SetRate(int framesPerSecond) = 0;
    virtual int GetRate() const = 0;
    /// How far into the clip the channel is.
    virtual float GetSeconds() const = 0;
};

enum class ClipUse {
    Flat,
    Positional, ///< Mixed down to one channel, since only those can be placed.
};

/// The sound device. Only one can be open at a time, and its clips and channels must go before it does.
class AudioOutput {
public:
    /// The name of the thread that feeds the streams of an output that plays.
    static constexpr const char* kFeederThreadName = "zelvo-sound";

    /// Opens the system's default device. Where the system has none that is heard, the output is silent: its clips
    /// keep their lengths and its channels their progress, and no mixer is made. On failure the result is null and
    /// `error` says why.
    static std::unique_ptr<AudioOutput> Open(int framesPerSecond, std::string& error);
    /// Opens a stereo output that is heard nowhere and advances only through `Render`.
    static std::unique_ptr<AudioOutput> OpenInMemory(int framesPerSecond);

    virtual ~AudioOutput() = default;

    /// Null when the bytes are no sound file.
    virtual std::shared_ptr<const AudioClip> MakeClip(std::vector<uint8_t> fileImage, ClipUse use) = 0;
    /// Null when the device has no channel left.
    virtual std::unique_ptr<AudioChannel> MakeChannel() = 0;

    /// Chooses between panning for headphones and for the system's speaker layout.
    virtual void SetHeadphones(bool headphones) = 0;
    virtual void SetMasterVolume(float volume) = 0;
    /// The share of the last second that went into decoding long clips.
    virtual int GetCpuPercent() const = 0;

    /// Mixes the next frames of an in-memory output, as left and right samples in turn.
    virtual void Render(std::span<int16_t> samples) = 0;
};

float GetClipSeconds(const AudioClip& clip);
