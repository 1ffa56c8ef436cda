#include "platform/audio.h"

#include "platform/crash_report.h"
#include "platform/sound_decoder.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <optional>
#include <pthread.h>
#include <string_view>
#include <thread>

namespace {

/// Ten seconds at the usual rate. Anything longer is music, which would stall a frame if it were decoded whole.
constexpr int64_t kLongestDecodedFrames = 441000;
constexpr size_t kStreamBlockFrames = 8192;
constexpr size_t kStreamBlocks = 4;
constexpr std::chrono::milliseconds kFeedInterval{40};
constexpr int kStereo = 2;

/// The game uses no effects, so no voice needs room for sending to them.
std::array<ALCint, 7> DeviceAttributes(int framesPerSecond, bool headphones)
{
    return {ALC_FREQUENCY, framesPerSecond, ALC_HRTF_SOFT, headphones, ALC_MAX_AUXILIARY_SENDS, 0, 0};
}

void Upload(ALuint buffer, const SoundDecoder& decoder, const std::vector<int16_t>& samples)
{
    const ALenum format = decoder.GetChannels() == kStereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    const auto bytes = static_cast<ALsizei>(samples.size() * sizeof(int16_t));
    alBufferData(buffer, format, samples.data(), bytes, decoder.GetRate());
}

} // namespace

class AudioClip {
public:
    AudioClip() = default;
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;
    ~AudioClip()
    {
        if (buffer)
            alDeleteBuffers(1, &buffer);
    }

    ALuint buffer = 0;              ///< The decoded sound of a short clip.
    std::vector<uint8_t> fileImage; ///< The undecoded sound of a long one.
    bool mono = false;
    int rate = 0;
    int64_t frames = 0;
};

float GetClipSeconds(const AudioClip& clip)
{
    return static_cast<float>(clip.frames) / static_cast<float>(clip.rate);
}

namespace {

/// A long clip on its way through a source: a few blocks are queued, and each is refilled once it has been heard.
class Stream {
public:
    Stream(ALuint source, const AudioClip& clip, bool loop)
        : m_source(source), m_decoder(clip.fileImage, clip.mono), m_loop(loop)
    {
        alGenBuffers(kStreamBlocks, m_blocks.data());
        for (const ALuint block : m_blocks)
            QueueNext(block);
    }

    ~Stream()
    {
        alSourceStop(m_source);
        alSourcei(m_source, AL_BUFFER, 0);
        alDeleteBuffers(kStreamBlocks, m_blocks.data());
    }

    /// True once the last block is queued; some of it may still be unheard.
    bool IsExhausted() const { return m_exhausted; }
    int64_t GetRetiredFrames() const { return m_retiredFrames; }

    void Feed()
    {
        if (m_exhausted)
            return;

        // The state is read first: a stopped source has finished all its blocks, so none is played twice.
        ALint state = 0, finished = 0;
        alGetSourcei(m_source, AL_SOURCE_STATE, &state);
        alGetSourcei(m_source, AL_BUFFERS_PROCESSED, &finished);
        for (; finished > 0; --finished)
            QueueNext(Retire());
        if (state == AL_STOPPED)
            alSourcePlay(m_source);
    }

private:
    ALuint Retire()
    {
        ALuint block = 0;
        ALint bytes = 0;
        alSourceUnqueueBuffers(m_source, 1, &block);
        alGetBufferi(block, AL_SIZE, &bytes);
        m_retiredFrames += bytes / (m_decoder.GetChannels() * sizeof(int16_t));
        return block;
    }

    void QueueNext(ALuint block)
    {
        std::vector<int16_t> samples = m_decoder.Read(kStreamBlockFrames);
        if (samples.empty() && m_loop) {
            m_decoder.Rewind();
            samples = m_decoder.Read(kStreamBlockFrames);
        }
        m_exhausted = samples.empty();
        if (m_exhausted)
            return;
        Upload(block, m_decoder, samples);
        alSourceQueueBuffers(m_source, 1, &block);
    }

    ALuint m_source;
    SoundDecoder m_decoder;
    bool m_loop;
    bool m_exhausted = false;
    int64_t m_retiredFrames = 0;
    std::array<ALuint, kStreamBlocks> m_blocks{};
};

/// The streams that are playing, shared between the game's thread and the one that feeds them.
struct StreamList {
    std::mutex lock;
    std::vector<Stream*> streams;

    void FeedAll()
    {
        const std::lock_guard guard(lock);
        for (Stream* stream : streams)
            stream->Feed();
    }
};

class Channel final : public AudioChannel {
public:
    Channel(ALuint source, StreamList& list) : m_source(source), m_list(list) {}

    ~Channel() override
    {
        Stop();
        alDeleteSources(1, &m_source);
    }

    void Play(std::shared_ptr<const AudioClip> clip, bool loop) override
    {
        Stop();
        m_clip = std::move(clip);
        alSourcef(m_source, AL_PITCH, 1);
        alSourcei(m_source, AL_LOOPING, loop && m_clip->buffer);

        const std::lock_guard guard(m_list.lock);
        if (m_clip->buffer)
            alSourcei(m_source, AL_BUFFER, static_cast<ALint>(m_clip->buffer));
        else
            m_list.streams.push_back(&m_stream.emplace(m_source, *m_clip, loop));
        alSourcePlay(m_source);
    }

    void Stop() override
    {
        if (m_stream) {
            const std::lock_guard guard(m_list.lock);
            std::erase(m_list.streams, &*m_stream);
            m_stream.reset();
        }
        alSourceStop(m_source);
        alSourcei(m_source, AL_BUFFER, 0);
        m_clip.reset();
    }

    bool IsPlaying() const override
    {
        const std::lock_guard guard(m_list.lock);
        ALint state = 0;
        alGetSourcei(m_source, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING || (m_stream && !m_stream->IsExhausted());
    }

    void SetVolume(float volume) override { alSourcef(m_source, AL_GAIN, std::max(volume, 0.0f)); }

    // OpenAL's listener looks along -z.
    void SetPosition(float x, float y, float z) override { alSource3f(m_source, AL_POSITION, x, y, -z); }

    void SetDistances(float nearDistance, float farDistance) override
    {
        alSourcef(m_source, AL_REFERENCE_DISTANCE, nearDistance);
        alSourcef(m_source, AL_MAX_DISTANCE, farDistance);
    }

    void SetRate(int framesPerSecond) override
    {
        if (m_clip && framesPerSecond > 0)
            alSourcef(m_source, AL_PITCH, static_cast<float>(framesPerSecond) / static_cast<float>(m_clip->rate));
    }

    int GetRate() const override
    {
        ALfloat pitch = 0;
        alGetSourcef(m_source, AL_PITCH, &pitch);
        return m_clip ? static_cast<int>(pitch * static_cast<float>(m_clip->rate) + 0.5f) : 0;
    }

    float GetSeconds() const override
    {
        if (!m_clip)
            return 0;
        const std::lock_guard guard(m_list.lock);
        ALint offset = 0;
        alGetSourcei(m_source, AL_SAMPLE_OFFSET, &offset);
        const int64_t frame = (offset + (m_stream ? m_stream->GetRetiredFrames() : 0)) % m_clip->frames;
        return static_cast<float>(frame) / static_cast<float>(m_clip->rate);
    }

private:
    ALuint m_source;
    StreamList& m_list;
    std::shared_ptr<const AudioClip> m_clip;
    std::optional<Stream> m_stream;
};

/// A channel of a machine without a sound device. Nothing is heard, but a clip takes as long as it would take to play,
/// by the real clock, as it does through a device.
class SilentChannel final : public AudioChannel {
public:
    void Play(std::shared_ptr<const AudioClip> clip, bool loop) override
    {
        m_clip = std::move(clip);
        m_loop = loop;
        m_pitch = 1;
        m_framesBefore = 0;
        m_since = RealClock::now();
    }

    void Stop() override { m_clip.reset(); }
    bool IsPlaying() const override { return m_clip && (m_loop || PlayedFrames() < m_clip->frames); }

    void SetVolume(float) override {}
    void SetPosition(float, float, float) override {}
    void SetDistances(float, float) override {}

    void SetRate(int framesPerSecond) override
    {
        if (!m_clip || framesPerSecond <= 0)
            return;
        m_framesBefore = PlayedFrames();
        m_since = RealClock::now();
        m_pitch = static_cast<double>(framesPerSecond) / m_clip->rate;
    }

    int GetRate() const override { return m_clip ? static_cast<int>(m_pitch * m_clip->rate + 0.5) : 0; }

    float GetSeconds() const override
    {
        if (!IsPlaying() || m_clip->frames <= 0)
            return 0; // A source that has stopped is back at its start.
        return static_cast<float>(PlayedFrames() % m_clip->frames) / static_cast<float>(m_clip->rate);
    }

private:
    using RealClock = std::chrono::steady_clock;

    int64_t PlayedFrames() const
    {
        const std::chrono::duration<double> playing = RealClock::now() - m_since;
        return m_framesBefore + static_cast<int64_t>(playing.count() * m_clip->rate * m_pitch);
    }

    std::shared_ptr<const AudioClip> m_clip;
    bool m_loop = false;
    double m_pitch = 1;
    int64_t m_framesBefore = 0; ///< Played before the last change of rate.
    RealClock::time_point m_since;
};

/// The output of a machine without a sound device. OpenAL would mix every voice into nowhere, and reserve room for
/// hundreds of them; here a clip only knows its length, and a channel how far it has come.
class SilentOutput final : public AudioOutput {
public:
    std::shared_ptr<const AudioClip> MakeClip(std::vector<uint8_t> fileImage, ClipUse use) override
    {
        const SoundDecoder decoder(fileImage, use == ClipUse::Positional);
        if (!decoder.IsOpen())
            return nullptr;
        auto clip = std::make_shared<AudioClip>();
        clip->mono = use == ClipUse::Positional;
        clip->rate = decoder.GetRate();
        clip->frames = decoder.GetFrameCount();
        return clip;
    }

    std::unique_ptr<AudioChannel> MakeChannel() override { return std::make_unique<SilentChannel>(); }
    void SetHeadphones(bool) override {}
    void SetMasterVolume(float) override {}
    int GetCpuPercent() const override { return 0; }
    void Render(std::span<int16_t> samples) override { std::ranges::fill(samples, 0); }
};

/// OpenAL's name for the device that it opens where the machine has none, or where it is told to play to nowhere.
constexpr std::string_view kNowhere = "No Output";

bool PlaysToNowhere(ALCdevice* device)
{
    // Older versions give the library's own name for the plain specifier, and the device's only for the full one.
    for (const ALCenum specifier : {ALC_DEVICE_SPECIFIER, ALC_ALL_DEVICES_SPECIFIER}) {
        const ALCchar* name = alcGetString(device, specifier);
        if (name && name == kNowhere)
            return true;
    }
    return false;
}

class Output final : public AudioOutput {
public:
    /// Takes the device over, and closes it when it gives no context.
    static std::unique_ptr<Output> Create(ALCdevice* device, const ALCint* attributes)
    {
        if (!device)
            return nullptr;
        ALCcontext* context = alcCreateContext(device, attributes);
        if (!context) {
            alcCloseDevice(device);
            return nullptr;
        }
        alcMakeContextCurrent(context);
        return std::make_unique<Output>(device, context);
    }

    Output(ALCdevice* device, ALCcontext* context) : m_device(device), m_context(context) {}

    ~Output() override
    {
        m_feeder = {};
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(m_context);
        alcCloseDevice(m_device);
    }

    /// Music has a thread of its own, so that it plays on while the game waits for a load step. It is ready to
    /// report a crash before the first sound plays.
    void StartFeeder()
    {
        std::promise<void> ready;
        const std::future<void> started = ready.get_future();
        m_feeder = std::jthread([this, ready = std::move(ready)](std::stop_token stop) mutable {
            const SpareSignalStack spareStack;
            ready.set_value();
            FeedUntil(stop);
        });
        pthread_setname_np(m_feeder.native_handle(), kFeederThreadName);
        started.wait();
    }

    std::shared_ptr<const AudioClip> MakeClip(std::vector<uint8_t> fileImage, ClipUse use) override
    {
        auto clip = std::make_shared<AudioClip>();
        clip->mono = use == ClipUse::Positional;

        SoundDecoder decoder(fileImage, clip->mono);
        if (!decoder.IsOpen())
            return nullptr;
        clip->rate = decoder.GetRate();
        clip->frames = decoder.GetFrameCount();

        if (clip->frames > kLongestDecodedFrames) {
            clip->fileImage = std::move(fileImage);
            return clip;
        }
        const std::vector<int16_t> samples = decoder.Read(clip->frames);
        if (samples.empty())
            return nullptr;
        alGenBuffers(1, &clip->buffer);
        Upload(clip->buffer, decoder, samples);
        return clip;
    }

    std::unique_ptr<AudioChannel> MakeChannel() override
    {
        ALuint source = 0;
        alGenSources(1, &source);
        return source ? std::make_unique<Channel>(source, m_streams) : nullptr;
    }

    void SetHeadphones(bool headphones) override
    {
        if (headphones == m_headphones || !m_feeder.joinable())
            return;
        m_headphones = headphones;
        ALCint rate = 0;
        alcGetIntegerv(m_device, ALC_FREQUENCY, 1, &rate);
        alcResetDeviceSOFT(m_device, DeviceAttributes(rate, headphones).data());
    }

    void SetMasterVolume(float volume) override { alListenerf(AL_GAIN, std::clamp(volume, 0.0f, 1.0f)); }
    int GetCpuPercent() const override { return m_cpuPercent; }

    void Render(std::span<int16_t> samples) override
    {
        while (samples.size() >= kStereo) {
            const size_t frames = std::min(samples.size() / kStereo, kStreamBlockFrames);
            m_streams.FeedAll();
            alcRenderSamplesSOFT(m_device, samples.data(), static_cast<ALCsizei>(frames));
            samples = samples.subspan(frames * kStereo);
        }
    }

private:
    // The device plays in real time, so this goes by the real clock and not by the game's.
    void FeedUntil(const std::stop_token& stop)
    {
        using RealClock = std::chrono::steady_clock;
        std::mutex sleepLock;
        std::unique_lock sleeping(sleepLock);
        std::condition_variable_any alarm;

        RealClock::time_point secondStart = RealClock::now();
        RealClock::duration busy{};
        while (!alarm.wait_for(sleeping, stop, kFeedInterval, [&] { return stop.stop_requested(); })) {
            const RealClock::time_point start = RealClock::now();
            m_streams.FeedAll();
            const RealClock::time_point end = RealClock::now();
            busy += end - start;
            if (end - secondStart >= std::chrono::seconds(1)) {
                m_cpuPercent = static_cast<int>(100 * busy / (end - secondStart));
                secondStart = end;
                busy = {};
            }
        }
    }

    ALCdevice* m_device;
    ALCcontext* m_context;
    bool m_headphones = false;
    StreamList m_streams;
    std::atomic<int> m_cpuPercent = 0;
    std::jthread m_feeder;
};

} // namespace

std::unique_ptr<AudioOutput> AudioOutput::Open(int framesPerSecond, std::string& error)
{
    ALCdevice* device = alcOpenDevice(nullptr);
    if (device && PlaysToNowhere(device)) {
        alcCloseDevice(device);
        return std::make_unique<SilentOutput>();
    }
    std::unique_ptr<Output> output = Output::Create(device, DeviceAttributes(framesPerSecond, false).data());
    if (output)
        output->StartFeeder();
    else // OpenAL's own reason for a missing device is "Out of Memory".
        error = device ? alcGetString(nullptr, alcGetError(nullptr)) : "no sound device answers";
    return output;
}

std::unique_ptr<AudioOutput> AudioOutput::OpenInMemory(int framesPerSecond)
{
    // clang-format off
    const ALCint attributes[] = {
        ALC_FREQUENCY, framesPerSecond,
        ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
        ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT,
        0,
    };
    // clang-format on
    return Output::Create(alcLoopbackOpenDeviceSOFT(nullptr), attributes);
}
