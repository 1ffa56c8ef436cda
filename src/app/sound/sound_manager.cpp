/*
 * Loads sound files into numbered voices and binds a voice to a channel slot when it is played.
 * Voice and slot refer to each other, and `Bind` and `Unbind` change both sides together. The
 * binding outlasts the sound: it ends when the voice is stopped, the slot is taken for another
 * start, or a finished channel is reclaimed. Voices of the same cached file share one sample,
 * which also records who played it last and how long it has been idle. Volume, position and
 * distances are kept in the voice, so they can be set before it has a channel.
 */
#include "app/sound/sound_manager.h"

#include "engine/core/resources/resource_manager.h"
#include "platform/audio.h"
#include "platform/log.h"

#include <algorithm>
#include <utility>

namespace {

constexpr float kUnknown = -1.0f;

} // namespace

CSoundManager::CSoundManager(std::unique_ptr<AudioOutput> output) : m_output(std::move(output)) {}

CSoundManager::~CSoundManager() = default;

// Voices

int CSoundManager::AllocVoice()
{
    // The search goes on from the last number given out, so a freed number is not reused at once
    // and an old handle is less likely to hit a new sound. After 1023 comes 0, which is skipped,
    // then 1.
    for (int tries = 0; tries < kVoiceSlots; ++tries) {
        m_lastAllocated = (m_lastAllocated + 1) % kVoiceSlots;
        if (m_lastAllocated != kNoVoice && !IsLoaded(m_lastAllocated))
            return m_lastAllocated;
    }
    return kNoVoice;
}

bool CSoundManager::IsLoaded(int voice) const
{
    return voice > kNoVoice && voice < kVoiceSlots && m_voices[voice].kind != VoiceKind::Free;
}

AudioChannel* CSoundManager::ChannelOf(int voice) const
{
    return IsLoaded(voice) && m_voices[voice].slot ? m_voices[voice].slot->channel.get() : nullptr;
}

int CSoundManager::Load(std::string_view file, VoiceKind kind)
{
    const int voice = AllocVoice();
    if (voice == kNoVoice)
        return kNoVoice;

    const bool stream = kind == VoiceKind::Stream;
    // This only tests that a stream channel is idle and reserves nothing. `Play` has to look for a
    // slot again.
    if (stream && !AcquireSlot(kind))
        return kNoVoice;

    std::shared_ptr<Sample> sample = stream ? ReadSample(file, kind) : GetCachedSample(file, kind);
    if (!sample)
        return kNoVoice;

    m_voices[voice] = {
        .kind = kind, .sample = std::move(sample), .nearDistance = m_nearDistance, .farDistance = m_farDistance};
    // Goes through `SetVolume` to bring in the balance, and has to follow the assignment above,
    // because a free voice is ignored.
    SetVolume(voice, 1.0f);
    return voice;
}

void CSoundManager::Release(int voice)
{
    if (!IsLoaded(voice))
        return;
    // Stopping comes first: once the voice is cleared its slot can no longer be found, and the
    // channel would play on.
    Stop(voice);
    // A file that is loaded and released between two purges would otherwise keep the idle age it
    // had before.
    m_voices[voice].sample->idleAge = 0;
    m_voices[voice] = {};
}

void CSoundManager::Play(int voice, bool loop, bool exclusive)
{
    if (!IsLoaded(voice))
        return;
    SoundVoice& played = m_voices[voice];

    const int previous = std::exchange(played.sample->lastVoice, voice);
    // The previous number may have been released and given to another file since, hence the
    // comparison of samples. It can also be this same voice, which then starts afresh.
    if (exclusive && m_voices[previous].sample == played.sample)
        Stop(previous);
    Slot* slot = played.slot ? played.slot : AcquireSlot(played.kind);
    if (!slot)
        return;

    // Binding gives the voice its channel, without which `ApplyToChannel` does nothing. The
    // settings go in before the start so that the sound does not begin with those of the channel's
    // last user.
    Bind(*slot, voice);
    slot->looping = loop;
    ApplyToChannel(voice);
    slot->channel->Play(played.sample->clip, loop);
}

void CSoundManager::Stop(int voice)
{
    if (ChannelOf(voice))
        Unbind(*m_voices[voice].slot);
}

bool CSoundManager::IsPlaying(int voice) const
{
    const AudioChannel* channel = ChannelOf(voice);
    return channel && channel->IsPlaying();
}

void CSoundManager::ApplyToChannel(int voice)
{
    AudioChannel* channel = ChannelOf(voice);
    if (!channel)
        return;
    const SoundVoice& source = m_voices[voice];
    channel->SetVolume(source.volume);
    if (source.kind == VoiceKind::Positional) {
        channel->SetDistances(source.nearDistance, source.farDistance);
        channel->SetPosition(source.position.x, source.position.y, source.position.z);
    }
}

void CSoundManager::SetVolume(int voice, float volume)
{
    if (!IsLoaded(voice))
        return;
    const bool positional = m_voices[voice].kind == VoiceKind::Positional;
    // The balance is worked into the stored volume, so a later `SetBalance` reaches a loaded voice
    // only at its next `SetVolume`.
    m_voices[voice].volume = volume * (positional ? m_positionalFactor : m_flatFactor);
    ApplyToChannel(voice);
}

void CSoundManager::Set3DPosition(int voice, const Vec3& position)
{
    if (!IsLoaded(voice))
        return;
    m_voices[voice].position = position;
    ApplyToChannel(voice);
}

void CSoundManager::Set3DDistances(int voice, float nearDistance, float farDistance)
{
    if (!IsLoaded(voice))
        return;
    m_voices[voice].nearDistance = nearDistance;
    m_voices[voice].farDistance = farDistance;
    ApplyToChannel(voice);
}

void CSoundManager::SetPlaybackRate(int voice, int framesPerSecond)
{
    // Unlike the volume, the rate is not kept in the voice: without a channel the call has no
    // effect, and a later start does not pick it up.
    if (AudioChannel* channel = ChannelOf(voice))
        channel->SetRate(framesPerSecond);
}

int CSoundManager::GetPlaybackRate(int voice) const
{
    const AudioChannel* channel = ChannelOf(voice);
    return channel ? channel->GetRate() : 0;
}

float CSoundManager::GetPosition(int voice) const
{
    return IsPlaying(voice) ? ChannelOf(voice)->GetSeconds() : kUnknown;
}

float CSoundManager::GetLength(int voice) const
{
    if (!IsLoaded(voice))
        return kUnknown;
    return m_voices[voice].kind == VoiceKind::Stream ? GetClipSeconds(*m_voices[voice].sample->clip) : 0;
}

// Files

std::shared_ptr<CSoundManager::Sample> CSoundManager::ReadSample(std::string_view file, VoiceKind kind)
{
    auto image = Resources().ReadFile(file);
    if (!image)
        return nullptr;

    const ClipUse use = kind == VoiceKind::Positional ? ClipUse::Positional : ClipUse::Flat;
    auto clip = m_output->MakeClip(std::move(*image), use);
    if (!clip) {
        Log("%s: not a sound that can be played", file);
        return nullptr;
    }
    return std::make_shared<Sample>(Sample{.clip = std::move(clip)});
}

std::shared_ptr<CSoundManager::Sample> CSoundManager::GetCachedSample(std::string_view file, VoiceKind kind)
{
    // A clip is made for either flat or positional use, so a file used both ways is cached once
    // for each.
    SampleCache& cache = kind == VoiceKind::Positional ? m_positionalSamples : m_flatSamples;
    if (const auto* cached = FindValue(cache, file))
        return *cached;

    std::shared_ptr<Sample> sample = ReadSample(file, kind);
    // A failed read is not remembered, so the next load tries the file again.
    if (sample)
        cache.emplace(file, sample);
    return sample;
}

void CSoundManager::PurgeSampleCaches(int maxAge)
{
    for (SampleCache* cache : {&m_flatSamples, &m_positionalSamples}) {
        // A use count of 1 means that only the cache still holds the sample. With a `maxAge` of 2
        // it survives two idle calls and goes at the third; a negative `maxAge` counts as 0.
        for (const auto& [file, sample] : *cache)
            sample->idleAge = sample.use_count() == 1 ? sample->idleAge + 1 : 0;
        std::erase_if(*cache, [&](const auto& cached) { return cached.second->idleAge > std::max(maxAge, 0); });
    }
}

// Channels

CSoundManager::Slot* CSoundManager::FindIdleSlot(std::span<Slot> pool)
{
    for (Slot& slot : pool) {
        // Channels are made on first need. When that fails the slot stays empty and is tried again
        // at the next search.
        if (!slot.channel)
            slot.channel = m_output->MakeChannel();
        if (slot.channel && !slot.channel->IsPlaying())
            return &slot;
    }
    return nullptr;
}

/// With every channel busy, the first one-shot sound is cut off. Loops and streams never are.
CSoundManager::Slot* CSoundManager::AcquireSlot(VoiceKind kind)
{
    if (kind == VoiceKind::Stream)
        return FindIdleSlot(m_streamSlots);
    auto& pool = kind == VoiceKind::Positional ? m_positionalSlots : m_flatSlots;
    if (Slot* idle = FindIdleSlot(pool))
        return idle;
    // Streams have returned above, so only the sample pools get here. The result is null when
    // every channel in the pool is looping.
    const auto victim = std::ranges::find_if(pool, [](const Slot& slot) { return slot.channel && !slot.looping; });
    return victim != pool.end() ? &*victim : nullptr;
}

void CSoundManager::Bind(Slot& slot, int voice)
{
    // Must come before the two assignments: when the slot already belongs to this voice, unbinding
    // afterwards would clear the new link.
    Unbind(slot);
    slot.voice = voice;
    m_voices[voice].slot = &slot;
}

void CSoundManager::Unbind(Slot& slot)
{
    slot.channel->Stop();
    // A slot without a voice holds `kNoVoice`, so the write lands in the unused entry 0 and needs
    // no test.
    m_voices[std::exchange(slot.voice, kNoVoice)].slot = nullptr;
}

void CSoundManager::ReclaimFinishedHandles()
{
    // Stream slots are left out and keep their channels. Unbinding precedes the reset because it
    // still stops the channel, and no voice may point to a slot without one.
    for (auto* pool : {&m_flatSlots, &m_positionalSlots}) {
        for (Slot& slot : *pool) {
            if (slot.channel && !slot.channel->IsPlaying()) {
                Unbind(slot);
                slot.channel.reset();
            }
        }
    }
}

// The mix

void CSoundManager::SetDefaultDistances(float nearDistance, float farDistance)
{
    m_nearDistance = nearDistance;
    m_farDistance = farDistance;
}

void CSoundManager::SetBalance(int balance)
{
    if (balance > kMaxBalance)
        balance = kCentreBalance;
    // A balance of 64 gives positional sounds 64/128 = 0.5 and flat ones the full 1; 192 gives the
    // reverse. Values below 0 count as 0, and those above the maximum as the centre.
    const auto share = [](int steps) { return std::clamp(steps, 0, kCentreBalance) / float{kCentreBalance}; };
    m_positionalFactor = share(balance);
    m_flatFactor = share(kMaxBalance - std::max(balance, 0));
}

void CSoundManager::SetSpeakerType(int type)
{
    if (type >= kSpeakersStereo && type < kSpeakerTypeCount)
        m_output->SetHeadphones(type == kSpeakersHeadphones);
}

void CSoundManager::SetMasterVolume(float factor)
{
    m_output->SetMasterVolume(factor);
}

int CSoundManager::GetCpuPercent() const
{
    return m_output->GetCpuPercent();
}
