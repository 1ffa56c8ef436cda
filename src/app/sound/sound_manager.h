// Keeps the loaded sounds (voices) and lends each one that plays a channel of the audio output.
// Game code does not come here; it asks `CWaveSoundTable`.
#pragma once

#include "app/sound/sound_types.h"
#include "base/math/vec3.h"
#include "base/name_map.h"
#include "base/process_wide.h"

#include <array>
#include <memory>
#include <span>
#include <string_view>

class AudioChannel;
class AudioClip;
class AudioOutput;

enum class VoiceKind {
    Flat,
    Positional,
    Stream, ///< Flat, but never cached, and it cannot be loaded while all the streams' channels are busy.
    Free,
};

class CSoundManager : public ProcessWide<CSoundManager> {
public:
    explicit CSoundManager(std::unique_ptr<AudioOutput> output);
    ~CSoundManager();

    /// `kNoVoice` when the file is missing or damaged, or when there is no room.
    int Load(std::string_view file, VoiceKind kind);
    void Release(int voice);

    /// An exclusive start cuts off the voice that last started the same file.
    void Play(int voice, bool loop, bool exclusive);
    void Stop(int voice);
    bool IsPlaying(int voice) const;

    void SetVolume(int voice, float volume);
    /// In the listener's space: x to the right, y up, z ahead.
    void Set3DPosition(int voice, const Vec3& position);
    void Set3DDistances(int voice, float nearDistance, float farDistance);
    void SetPlaybackRate(int voice, int framesPerSecond);
    int GetPlaybackRate(int voice) const;
    /// Seconds played, or -1 when the voice is silent.
    float GetPosition(int voice) const;
    /// A stream's seconds; 0 for other voices and -1 for a free one.
    float GetLength(int voice) const;

    /// The distances that positional voices get when they are loaded.
    void SetDefaultDistances(float nearDistance, float farDistance);
    void SetBalance(int balance);
    void SetSpeakerType(int type);
    void SetMasterVolume(float factor);
    int GetCpuPercent() const;

    /// Drops the cached files that no voice has used during more than `maxAge` of these calls.
    void PurgeSampleCaches(int maxAge);
    /// Gives the channels of finished sounds back to the output.
    void ReclaimFinishedHandles();

private:
    struct Sample {
        std::shared_ptr<const AudioClip> clip;
        int idleAge = 0;
        int lastVoice = kNoVoice;
    };
    using SampleCache = NameMap<std::shared_ptr<Sample>>;

    struct Slot {
        std::unique_ptr<AudioChannel> channel;
        int voice = kNoVoice;
        bool looping = false;
    };

    struct SoundVoice {
        VoiceKind kind = VoiceKind::Free;
        std::shared_ptr<Sample> sample;
        Slot* slot = nullptr;
        float volume = 1.0f; ///< With the balance applied.
        Vec3 position{};
        float nearDistance = 0, farDistance = 0;
    };

    static constexpr int kVoiceSlots = 1024;
    static constexpr size_t kSampleChannels = 16;
    static constexpr size_t kStreamChannels = 8;

    int AllocVoice();
    bool IsLoaded(int voice) const;
    AudioChannel* ChannelOf(int voice) const;
    void ApplyToChannel(int voice);

    std::shared_ptr<Sample> ReadSample(std::string_view file, VoiceKind kind);
    std::shared_ptr<Sample> GetCachedSample(std::string_view file, VoiceKind kind);

    Slot* FindIdleSlot(std::span<Slot> pool);
    Slot* AcquireSlot(VoiceKind kind);
    void Bind(Slot& slot, int voice);
    void Unbind(Slot& slot);

    std::unique_ptr<AudioOutput> m_output;
    SampleCache m_flatSamples;
    SampleCache m_positionalSamples;
    std::array<Slot, kSampleChannels> m_flatSlots;
    std::array<Slot, kSampleChannels> m_positionalSlots;
    std::array<Slot, kStreamChannels> m_streamSlots;
    std::array<SoundVoice, kVoiceSlots> m_voices;
    int m_lastAllocated = kNoVoice;

    float m_flatFactor = 1.0f;
    float m_positionalFactor = 1.0f;
    float m_nearDistance = 0;
    float m_farDistance = 100.0f;
};
