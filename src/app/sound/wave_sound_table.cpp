/*
 * Plays named cues and one music track through the voice manager. `PlayAt` has `LoadSound` reuse
 * an idle entry or load a new one; a flat cue starts at once, while a placed one waits for
 * `Update` to find the listener in range. Music has a current voice and a fading one, so that a
 * new track can start while the old one dies away. Voice numbers belong to the manager that gave
 * them out, and they exist only while one is set. A returned entry pointer lasts until the entry
 * is removed, which the purge inside `Update` can do too.
 */
#include "app/sound/wave_sound_table.h"

#include "app/sound/sound_manager.h"
#include "base/format.h"
#include "base/text.h"
#include "engine/core/render/render_view.h"
#include "platform/clock.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// In world units. A placed sound fades out as it gets far above or below the listener, and one that is played once
// waits until the listener comes within range.
constexpr float kHeightFadeStart = 128.0f;
constexpr float kHeightLimit = 160.0f;
constexpr float kStartRange = 960.0f;

constexpr float kPurgeIntervalSeconds = 5.0f;
constexpr uint32_t kIdleLifeMs = 50'000;

// Looked for anywhere in the path, not just at its end: `sound/wind.a1.wav` is streamed.
constexpr std::string_view kStreamedFileMark = ".a";

template <class Entries>
auto* FindEntry(Entries& entries, std::string SoundEntry::*field, std::string_view text)
{
    const auto found = std::ranges::find_if(entries, [&](auto& entry) { return EqualsNoCase(entry.*field, text); });
    // Empty text finds nothing; otherwise an empty tag would match the first entry that has no
    // tag.
    return found != entries.end() && !text.empty() ? &*found : nullptr;
}

} // namespace

void PlayCue(std::string_view name)
{
    if (CWaveSoundTable* table = CWaveSoundTable::Find())
        table->PlayAt(name);
}

void PlayCue(std::string_view name, int mode, std::string_view tag)
{
    if (CWaveSoundTable* table = CWaveSoundTable::Find())
        table->PlayAt(name, nullptr, mode, tag);
}

void StopCue(std::string_view tag)
{
    if (CWaveSoundTable* table = CWaveSoundTable::Find())
        table->Stop(tag);
}

CWaveSoundTable::~CWaveSoundTable()
{
    Detach();
}

void CWaveSoundTable::SetSoundManager(CSoundManager* manager)
{
    // The old voices have to be released through the old manager, so this comes before the new one
    // is stored.
    Clear();
    m_manager = manager;
}

void CWaveSoundTable::Clear()
{
    StopAll();
    ReleaseVoice(m_fadingVoice);
    ReleaseMusic();
}

// Cues

SoundEntry* CWaveSoundTable::PlayAt(std::string_view name, const Vec3* position, int mode, std::string_view tag,
                                    std::weak_ptr<const Vec3> followed, float minimumFactor, float range)
{
    SoundEntry* entry = LoadSound(name, position, mode, tag, std::move(followed), minimumFactor, range);
    // At this point `started` only says that the cue need not wait for range. `Start` is what
    // makes it sound.
    if (entry && entry->started)
        Start(*entry);
    return entry;
}

SoundEntry* CWaveSoundTable::LoadSound(std::string_view name, const Vec3* position, int mode, std::string_view tag,
                                       std::weak_ptr<const Vec3> followed, float minimumFactor, float range)
{
    // In this mode the position serves only to work out a volume, and the cue is played flat.
    const bool byDistance = mode == kSoundByDistance;
    const bool positional = position && !byDistance;
    SoundEntry* entry = m_manager ? FindIdleOrLoad(name, positional) : nullptr;
    if (!entry)
        return nullptr;

    entry->tag = tag;
    entry->mode = byDistance ? kSoundOnce : mode;
    entry->requestedMs = Clock::NowMs();
    entry->active = true;
    entry->started = !positional;
    entry->position = positional ? *position : Vec3{};
    entry->followed = entry->mode & kSoundFollow ? std::move(followed) : std::weak_ptr<const Vec3>();

    // The position's length is taken as the distance, so it must be relative to the listener. With
    // a range of 400, a length of 100 gives 0.75, and one of 500 gives -0.25, which is raised to
    // `minimumFactor`.
    const float factor = byDistance && position ? std::max(minimumFactor, (range - position->Length()) / range) : 1.0f;
    m_manager->SetVolume(entry->voice, m_effectsVolume * factor);
    return entry;
}

SoundEntry* CWaveSoundTable::FindIdleOrLoad(std::string_view name, bool positional)
{
    for (SoundEntry& entry : m_entries) {
        // A placed cue that waits for range is silent but still wanted. Without this test a second
        // request of the same name would take over its entry and the first would be lost.
        const bool waitingForRange = entry.active && !entry.started;
        if (EqualsNoCase(entry.name, name) && entry.positional == positional && !waitingForRange &&
            !m_manager->IsPlaying(entry.voice))
            return &entry;
    }

    SoundEntry entry;
    entry.name = name;
    entry.positional = positional;
    entry.voice = LoadVoice(FormatText("sound/%s.wav", name), positional);
    return entry.voice != kNoVoice ? AddEntry(std::move(entry)) : nullptr;
}

int CWaveSoundTable::LoadVoice(std::string_view file, bool positional)
{
    if (positional)
        return m_manager->Load(file, VoiceKind::Positional);
    return m_manager->Load(file, Contains(file, kStreamedFileMark) ? VoiceKind::Stream : VoiceKind::Flat);
}

void CWaveSoundTable::ReleaseVoice(int& voice)
{
    // Clearing the caller's number along with the release keeps a voice from being released twice.
    // Without a manager the number is `kNoVoice`, so the null pointer is not used.
    if (voice != kNoVoice)
        m_manager->Release(std::exchange(voice, kNoVoice));
}

void CWaveSoundTable::Start(SoundEntry& entry)
{
    // An exclusive start means that two entries sharing a cached file do not sound together: the
    // later one cuts off the earlier.
    m_manager->Play(entry.voice, entry.mode & kSoundLoop, /*exclusive=*/true);
    entry.started = true;
}

void CWaveSoundTable::Silence(SoundEntry& entry)
{
    // The entry keeps its voice for reuse. Clearing `active` also keeps `Update` from starting a
    // cue that was still waiting.
    if (std::exchange(entry.active, false))
        m_manager->Stop(entry.voice);
}

void CWaveSoundTable::Stop(std::string_view tag)
{
    // An empty tag silences all cues but leaves the music alone; any other tag silences the first
    // entry that carries it.
    if (tag.empty()) {
        for (SoundEntry& entry : m_entries)
            Silence(entry);
    } else if (SoundEntry* entry = FindByTag(tag)) {
        Silence(*entry);
    }
}

void CWaveSoundTable::StopAll()
{
    for (SoundEntry& entry : m_entries)
        ReleaseVoice(entry.voice);
    m_entries.clear();
}

bool CWaveSoundTable::IsPlaying(std::string_view tagOrMusicFile) const
{
    if (!m_manager || tagOrMusicFile.empty())
        return false;
    // Cue tags go first: the music file is compared only when no entry has this tag.
    if (const SoundEntry* entry = FindEntry(m_entries, &SoundEntry::tag, tagOrMusicFile))
        return m_manager->IsPlaying(entry->voice);
    return EqualsNoCase(tagOrMusicFile, m_musicFile) && m_manager->IsPlaying(m_musicVoice);
}

SoundEntry* CWaveSoundTable::FindByName(std::string_view name)
{
    return FindEntry(m_entries, &SoundEntry::name, name);
}

SoundEntry* CWaveSoundTable::FindByTag(std::string_view tag)
{
    return FindEntry(m_entries, &SoundEntry::tag, tag);
}

SoundEntry* CWaveSoundTable::AddEntry(SoundEntry entry)
{
    return &m_entries.emplace_back(std::move(entry));
}

void CWaveSoundTable::RemoveEntry(SoundEntry* entry)
{
    if (!entry)
        return;
    ReleaseVoice(entry->voice);
    // Compares addresses, because several entries can share a name or a tag.
    m_entries.remove_if([entry](const SoundEntry& listed) { return &listed == entry; });
}

void CWaveSoundTable::RemoveByTag(std::string_view tag)
{
    RemoveEntry(FindByTag(tag));
}

// Music

void CWaveSoundTable::PlayMusic(std::string_view file, bool once, bool fade)
{
    if (!m_manager)
        return;
    if (file.empty()) {
        StopMusic(fade);
        m_musicFile.clear();
        return;
    }

    if (m_musicVoice == kNoVoice || !EqualsNoCase(file, m_musicFile)) {
        // The new file is loaded before the old track is stopped, so a missing file leaves the
        // current music playing.
        const int voice = LoadVoice(file, /*positional=*/false);
        if (voice == kNoVoice)
            return;
        StopMusic(fade);
        m_musicVoice = voice;
        m_musicFile = file;
        SetVolume(m_musicVolume);
    }
    // Asking for the track that is already playing lets it run on, while one that has ended starts
    // again.
    if (!m_manager->IsPlaying(m_musicVoice))
        m_manager->Play(m_musicVoice, !once, /*exclusive=*/true);
}

void CWaveSoundTable::StopMusic(bool fade)
{
    if (m_musicVoice == kNoVoice)
        return;
    // There is room for one fading track, so an earlier one is cut off here even if its fade is
    // not over.
    ReleaseVoice(m_fadingVoice);
    if (fade) {
        m_fadingVoice = std::exchange(m_musicVoice, kNoVoice);
        // The fade keeps its own starting volume, so a later change of the music volume does not
        // make it jump.
        m_fadeStartVolume = m_musicVolume;
        m_fadeElapsed = 0;
    } else {
        ReleaseMusic();
    }
}

void CWaveSoundTable::ReleaseMusic()
{
    ReleaseVoice(m_musicVoice);
}

// Volumes

void CWaveSoundTable::SetVolumeAll(float volume)
{
    m_effectsVolume = volume;
    for (const SoundEntry& entry : m_entries)
        m_manager->SetVolume(entry.voice, volume);
}

void CWaveSoundTable::SetSoundVolume(std::string_view tag, float factor)
{
    if (const SoundEntry* entry = FindByTag(tag))
        m_manager->SetVolume(entry->voice, factor * m_effectsVolume);
}

void CWaveSoundTable::SetVolume(float volume)
{
    m_musicVolume = volume;
    ScaleMusicVolume(1.0f);
}

void CWaveSoundTable::ScaleMusicVolume(float factor)
{
    // `m_musicVolume` stays as it is, so factors do not build up: 0.5 given twice is still half
    // the volume.
    if (m_musicVoice != kNoVoice)
        m_manager->SetVolume(m_musicVoice, factor * m_musicVolume);
}

void CWaveSoundTable::SetSpeakerType(int type)
{
    if (m_manager)
        m_manager->SetSpeakerType(type);
}

// The frame

void CWaveSoundTable::Update(float seconds, const VRenderView& listener)
{
    if (!m_manager)
        return;
    UpdateFade(seconds);
    for (SoundEntry& entry : m_entries) {
        if (entry.active && entry.positional)
            UpdatePositional(entry, listener);
    }
    if (m_purging)
        PurgeIdle(seconds);
}

void CWaveSoundTable::UpdateFade(float seconds)
{
    if (m_fadingVoice == kNoVoice)
        return;
    m_fadeElapsed += seconds;
    // A fade time of 0 ends here and never reaches the division. Otherwise, 0.5 seconds into a
    // fade of 2 from volume 0.8 gives 0.75 * 0.8 = 0.6.
    if (m_fadeElapsed >= m_fadeSeconds)
        ReleaseVoice(m_fadingVoice);
    else
        m_manager->SetVolume(m_fadingVoice, (1 - m_fadeElapsed / m_fadeSeconds) * m_fadeStartVolume);
}

void CWaveSoundTable::UpdatePositional(SoundEntry& entry, const VRenderView& listener)
{
    // When the followed object is gone the lock yields null, and the sound stays at the last
    // position copied.
    const std::shared_ptr<const Vec3> followed = entry.followed.lock();
    if (followed)
        entry.position = *followed;

    const bool frozen = entry.started && (entry.mode & kSoundFrozen);
    // Positions are sent in the listener's space, so a frozen sound that is not sent again moves
    // along with the listener. One that still follows an object is updated all the same.
    if (followed || !frozen)
        m_manager->Set3DPosition(entry.voice, listener.ViewMatrix().TransformPoint(entry.position));
    if (frozen)
        return;

    // Taken along the world's axes, not the view's, so that tilting the view does not change the
    // height.
    const Vec3 offset = entry.position - listener.EyePosition();
    const float height = std::abs(offset.y);
    if (height >= kHeightFadeStart) {
        // A height of 144 gives (160 - 144) / 32 = 0.5, and from 160 on the sound is silent.
        const float factor = std::max((kHeightLimit - height) / (kHeightLimit - kHeightFadeStart), 0.0f);
        m_manager->SetVolume(entry.voice, m_effectsVolume * factor);
    }

    const bool inRange = std::hypot(offset.x, offset.z) < kStartRange && height < kHeightLimit;
    // A loop starts at any distance. A one-shot waits, since it could be over before the listener
    // comes near.
    if (!entry.started && (inRange || (entry.mode & kSoundLoop)))
        Start(entry);
}

void CWaveSoundTable::PurgeIdle(float seconds)
{
    m_secondsSincePurge += seconds;
    if (m_secondsSincePurge <= kPurgeIntervalSeconds)
        return;
    m_secondsSincePurge = 0;

    const uint32_t now = Clock::NowMs();
    for (SoundEntry& entry : m_entries) {
        // The age counts from the last request, not from the end of the sound. A placed cue that
        // has waited this long without coming into range is silent too, and is dropped with the
        // rest.
        if (now - entry.requestedMs > kIdleLifeMs && !m_manager->IsPlaying(entry.voice))
            ReleaseVoice(entry.voice);
    }
    // The release above sets the number to `kNoVoice`, which marks the entry for removal once the
    // loop is done.
    m_entries.remove_if([](const SoundEntry& entry) { return entry.voice == kNoVoice; });
}
