// How COptions takes over a pending set. What the game itself keeps in the values (the last log-in id, the lobby's
// state, the restore stamp) is never taken, since the set may be older than those.
#include "app/options/options.h"

#include "app/options/option_rules.h"

#include <utility>

namespace {

/// Assigns, and tells whether that was a change.
template <class T>
bool Take(T& current, const T& next)
{
    return std::exchange(current, next) != next;
}

} // namespace

void COptions::SetPending(const OptionValues& values, bool applyVideoNow)
{
    m_pending = Pending{values, applyVideoNow};
}

void COptions::ToggleWindowMode()
{
    SetPending(m_values, false);
    m_pending->values.windowed = !m_values.windowed;
}

OptionChanges COptions::ApplyPending()
{
    OptionChanges changes;
    if (const std::optional<Pending> pending = std::exchange(m_pending, std::nullopt)) {
        TakeScreenMode(*pending, changes);
        TakeVideoValues(pending->values, changes);
        TakeSoundValues(pending->values);
        TakeGameValues(pending->values, changes);
        Save();
    }
    return changes;
}

void COptions::TakeScreenMode(const Pending& pending, OptionChanges& changes)
{
    const OptionValues& next = pending.values;
    changes.screenValues = next.windowed != m_values.windowed || next.screen != m_values.screen;
    if (!changes.screenValues)
        return;

    if (pending.applyVideoNow) {
        const ScreenMode before = m_values.screen;
        m_values.windowed = next.windowed;
        m_values.SelectMode(next.screen);
        ApplyVideoMode();
        changes.videoModeSet = true;
        changes.resized = m_values.screen != before;
    } else {
        m_values.SelectMode(next.screen);
        if (Take(m_values.windowed, next.windowed))
            ApplySafeVideoMode();
    }
}

void COptions::TakeVideoValues(const OptionValues& next, OptionChanges& changes)
{
    // These reach the device at the next start.
    m_values.tnlMode = next.tnlMode;
    m_values.textureDetail = next.textureDetail;
    m_values.useMipmaps = next.useMipmaps;
    m_values.maxMipLevel = next.maxMipLevel;
    m_values.mipFilter = next.mipFilter;

    m_values.videoQuality = next.videoQuality;
    m_values.effectLevel = next.effectLevel;
    m_values.gamma = next.gamma;
    m_values.npcs = next.npcs;
    m_values.improvedPowerGauge = next.improvedPowerGauge;

    changes.characterShadows = Take(m_values.characterShadows, next.characterShadows);
    changes.objectShadows = Take(m_values.objectShadows, next.objectShadows);
    changes.reflection = Take(m_values.reflection, next.reflection);
    changes.lod = Take(m_values.lod, next.lod);
}

void COptions::TakeSoundValues(const OptionValues& next)
{
    // These reach the output at the next start.
    m_values.outputRate = next.outputRate;
    m_values.sampleBits = next.sampleBits;
    m_values.channels = next.channels;
    m_values.hardwareSound = next.hardwareSound;
    m_values.balance = next.balance;

    m_values.soundQuality = next.soundQuality;
    if (Take(m_values.speakerType, next.speakerType))
        ApplySpeakerType();

    // The dialog's preview has already made the switch and the volumes heard.
    m_values.soundOn = next.soundOn;
    if (m_values.soundOn) {
        SetSfxVolume(next.effectsVolume);
        SetBgmVolume(next.musicVolume);
    }
}

void COptions::TakeGameValues(const OptionValues& next, OptionChanges& changes)
{
    SetMouseSensitivity(next.mouseSensitivity);
    changes.whispers = Take(m_values.allowWhispers, next.allowWhispers);
    m_values.allowInvitations = next.allowInvitations;
    m_values.friendConfirm = next.friendConfirm;
    m_values.transparentChat = next.transparentChat;
    m_values.windowAnimations = next.windowAnimations;
    m_values.extendedChat = next.extendedChat;
    for (size_t i = 0; i < kMacroCount; ++i)
        m_values.macros[i] = MacroOrPrompt(next.macros[i]);
}
