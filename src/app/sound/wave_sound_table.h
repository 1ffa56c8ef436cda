// The sound player of the game and its screens: cues by name from "sound/<name>.wav", flat or placed in the world,
// and one music track. Without a sound manager every call does nothing.
#pragma once

#include "app/sound/sound_types.h"
#include "base/math/vec3.h"
#include "base/process_wide.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>

class CSoundManager;
class VRenderView;

enum SoundMode : int {
    kSoundOnce = 0,
    kSoundLoop = 1,
    kSoundFrozen = 2, ///< Keeps the place and the volume that it started with.
    kSoundFollow = 4, ///< Moves with the followed point.
    /// Not a pair of bits: a flat sound, played once, that is quieter the longer the given offset is.
    kSoundByDistance = 5,
};

/// One loaded cue. A cue that is asked for while it still sounds gets a second entry.
struct SoundEntry {
    std::string name;
    std::string tag;
    int voice = kNoVoice;
    uint32_t requestedMs = 0;
    Vec3 position{};
    bool positional = false;
    bool started = false; ///< A positional sound waits until the listener is near.
    bool active = false;  ///< Asked for and not stopped.
    int mode = kSoundOnce;
    std::weak_ptr<const Vec3> followed;
};

class CWaveSoundTable : public ProcessWide<CWaveSoundTable> {
public:
    static constexpr float kUsualMinimumFactor = 0.5f;
    static constexpr float kUsualRange = 200.0f;

    ~CWaveSoundTable();

    /// Drops every sound of the manager before. The new one must outlive the table, or be detached.
    void SetSoundManager(CSoundManager* manager);
    CSoundManager* GetSoundManager() const { return m_manager; }
    void Detach() { SetSoundManager(nullptr); }

    /// Fades the music, moves and starts positional sounds, and drops cues that have long been idle.
    void Update(float seconds, const VRenderView& listener);

    /// Plays a cue: flat without a position, else at that place in the world. The tag is the only way to reach the
    /// sound afterwards. A followed point that goes away leaves the sound where it last was. The last two arguments
    /// count only for `kSoundByDistance`, whose volume falls to the minimum factor over the range.
    SoundEntry* PlayAt(std::string_view name, const Vec3* position = nullptr, int mode = kSoundOnce,
                       std::string_view tag = {}, std::weak_ptr<const Vec3> followed = {},
                       float minimumFactor = kUsualMinimumFactor, float range = kUsualRange);
    /// Like `PlayAt`, but a flat sound is only loaded.
    SoundEntry* LoadSound(std::string_view name, const Vec3* position = nullptr, int mode = kSoundOnce,
                          std::string_view tag = {}, std::weak_ptr<const Vec3> followed = {},
                          float minimumFactor = kUsualMinimumFactor, float range = kUsualRange);

    /// Stops the first sound with the tag, or every sound when the tag is empty.
    void Stop(std::string_view tag = {});
    /// Stops and drops every cue. The music plays on.
    void StopAll();
    /// Drops every cue and the music.
    void Clear();
    bool IsPlaying(std::string_view tagOrMusicFile) const;

    /// The track that is playing plays on; an empty name stops the music.
    void PlayMusic(std::string_view file, bool once, bool fade);
    /// Only one track fades at a time: an earlier one is cut off. With no track playing, a fade runs on.
    void StopMusic(bool fade);
    void ReleaseMusic();
    /// How long a track takes to fade out.
    void SetFadeTime(float seconds) { m_fadeSeconds = seconds; }

    /// The effects volume.
    void SetVolumeAll(float volume);
    float GetVolumeAll() const { return m_effectsVolume; }
    /// One sound's volume, as a share of the effects volume.
    void SetSoundVolume(std::string_view tag, float factor);
    /// The music volume.
    void SetVolume(float volume);
    float GetMusicVolume() const { return m_musicVolume; }
    void ScaleMusicVolume(float factor);

    void SetSpeakerType(int type);
    /// Idle cues are dropped only while the table is active.
    void SetActive(bool active) { m_purging = active; }

    SoundEntry* FindByName(std::string_view name);
    SoundEntry* FindByTag(std::string_view tag);
    void RemoveEntry(SoundEntry* entry);
    void RemoveByTag(std::string_view tag);

private:
    int LoadVoice(std::string_view file, bool positional);
    SoundEntry* FindIdleOrLoad(std::string_view name, bool positional);
    SoundEntry* AddEntry(SoundEntry entry);
    void Start(SoundEntry& entry);
    void Silence(SoundEntry& entry);
    void ReleaseVoice(int& voice);

    void UpdateFade(float seconds);
    void UpdatePositional(SoundEntry& entry, const VRenderView& listener);
    void PurgeIdle(float seconds);

    CSoundManager* m_manager = nullptr;
    std::list<SoundEntry> m_entries;
    float m_effectsVolume = 1.0f;
    float m_secondsSincePurge = 0;
    bool m_purging = true;

    std::string m_musicFile;
    int m_musicVoice = kNoVoice;
    float m_musicVolume = 1.0f;

    int m_fadingVoice = kNoVoice;
    float m_fadeStartVolume = 1.0f;
    float m_fadeElapsed = 0;
    float m_fadeSeconds = 1.0f;
};

/// Plays a flat cue once, as screens do for their clicks. Does nothing while there is no table.
void PlayCue(std::string_view name);
/// Plays a flat cue in the mode, under the tag by which `StopCue` stops it. Does nothing while there is no table.
void PlayCue(std::string_view name, int mode, std::string_view tag = {});
/// Stops the voices that play under the tag.
void StopCue(std::string_view tag);
