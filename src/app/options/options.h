// The user's options: the current values, kept in the registry, and a pending set that the options dialog hands in
// and the next update takes over.
#pragma once

#include "app/options/option_values.h"
#include "app/options/runtime_options.h"
#include "base/process_wide.h"

#include <optional>

class CInputMap;
class CWaveSoundTable;

/// What `ApplyPending` changed that the scene, the screens or the server must follow.
struct OptionChanges {
    bool screenValues = false; ///< The chat line places itself anew.
    bool videoModeSet = false; ///< The scene sets its fog again.
    bool resized = false;      ///< The actors and the desktop learn the new size.
    bool characterShadows = false;
    bool objectShadows = false;
    bool reflection = false;
    bool lod = false;
    bool whispers = false; ///< The game server is told.
};

class COptions : public ProcessWide<COptions> {
public:
    /// Loads the stored values; the destructor saves them.
    COptions();
    ~COptions();

    void Load();
    void Save() const;

    void SetMainView(VRenderView* view) { m_mainView = view; }
    void SetSoundTable(CWaveSoundTable* table) { m_soundTable = table; }
    void AttachInputMap(CInputMap* input);
    /// Learns what the device can do, and gives it the display mode and the texture settings.
    void AttachVideoDevice(VVideoDevice* device);

    /// Only the last log-in id and the lobby's two values are written here; everything else goes through `SetPending`.
    OptionValues& GetValues() { return m_values; }
    const OptionValues& GetValues() const { return m_values; }
    /// Unless it is applied now, a new screen size waits for the next round.
    void SetPending(const OptionValues& values, bool applyVideoNow);
    /// Called once per update.
    OptionChanges ApplyPending();
    void ToggleWindowMode();

    /// The version that the updater last installed.
    const std::string& GetInstalledVersion() const { return m_installedVersion; }

    // Video
    bool IsWindowMode() const { return m_values.windowed; }
    bool IsProjectionShadow() const { return m_values.characterShadows; }
    bool IsShadowmap() const { return m_values.objectShadows; }
    bool IsReflection() const { return m_values.reflection; }
    bool IsLod() const { return m_values.lod; }
    bool IsNpc() const { return m_values.npcs; }
    int GetEffectLevel() const { return m_values.effectLevel; }
    /// The mode that this run draws with. A change of the stored one counts from the next start.
    int GetAppliedTnlMode() const { return m_appliedTnlMode; }
    bool HasHardwareTnl() const { return m_hardwareTnl; }
    /// Whether the device can do water reflection and LOD.
    bool HasAdvancedEffects() const { return m_advancedEffects; }
    /// The line on which the bottom of the HUD stands.
    float GetHudBaseY() const;
    /// Whether the HUD shows the club as a model rather than as a picture.
    bool IsFixedOn() const { return true; }

    // These store a value without applying it.
    void SetEffectLevel(int level);
    void SetProjectionShadow(bool on) { m_values.characterShadows = on; }
    void SetShadowmap(bool on) { m_values.objectShadows = on; }
    void SetMipSettings(int textureDetail, bool useMipmaps, int maxLevel, int filter);
    void SetVideoModeValues(const ScreenMode& mode, bool throughList);

    bool SetVideoMode(const ScreenMode& mode);
    /// Switches to the round's screen size.
    bool ApplyVideoMode();
    /// Switches to the lobby's screen size.
    bool ApplySafeVideoMode();
    void ApplyMipSettings();

    // Sound. A preview is heard but not stored; a set volume is stored but not heard.
    bool IsSoundOn() const { return m_values.soundOn; }
    bool IsHwSound() const { return m_values.hardwareSound; }
    int GetSpeakerType() const { return m_values.speakerType; }
    void SetSpeakerType(int type);
    void ApplySpeakerType();
    void PreviewSfxVolume(float volume);
    void PreviewBgmVolume(float volume);
    void SetSfxVolume(float volume);
    void SetBgmVolume(float volume);

    // Game
    void SetMouseSensitivity(float sensitivity);
    bool IsWhisperAllowed() const { return m_values.allowWhispers; }
    bool IsInvitationAllowed() const { return m_values.allowInvitations; }
    bool IsFriendConfirm() const { return m_values.friendConfirm != 0; }
    bool IsTransChatWin() const { return m_values.transparentChat; }
    bool IsExtendChatLine() const { return m_values.extendedChat; }
    bool IsKvtEnabled() const { return m_values.kvtEnabled != 0; }
    void SetKvtEnabled(bool enabled) { m_values.kvtEnabled = enabled; }
    void SetKvtSize(int size) { m_values.kvtSize = size; }

    /// After a crash in a round, notes when it happened and to whom.
    void SaveRestoreStamp();
    /// The time of that crash (see restore_stamp.h), or 0 when there was none or it was another user's.
    uint32_t GetRestoreStamp();
    void ClearRestoreStamp();

    // The values that are never stored
    void ResetRuntimeValues() { m_runtime = {}; }
    void ClampExtraSettings() { m_runtime.Clamp(); }
    RuntimeOptions& GetRuntimeValues() { return m_runtime; }
    std::string_view GetCaptureExtension() const;
    int GetCaptureWidth() const { return m_runtime.captureWidth; }
    int GetCaptureHeight() const { return m_runtime.captureHeight; }
    int GetCaptureRate() const { return m_runtime.captureRate; }
    int GetStartMode() const { return m_runtime.startMode; }
    int GetPlayMode() const { return m_runtime.playMode; }
    int GetOfflineCharacter() const { return m_runtime.offlineCharacter; }
    int GetOfflineCaddie() const { return m_runtime.offlineCaddie; }
    int GetOfflineFirstHole() const { return m_runtime.offlineFirstHole; }
    int GetOfflineGameMode() const { return m_runtime.offlineGameMode; }
    int GetOfflinePlayers() const { return m_runtime.offlinePlayers; }
    void SetOfflinePlayers(int count);
    bool GetExtraFlag1() const { return m_runtime.extraFlag; }
    bool GetCollisionDebug() const { return m_runtime.collisionDebug; }
    bool GetCourseLoadFlag() const { return m_runtime.courseLoadFlag; }
    bool GetFlag4() const { return m_runtime.pressAndHoldSwing; }
    int GetSpareValue() const { return m_runtime.spareValue; }

private:
    struct Pending {
        OptionValues values;
        bool applyVideoNow = false;
    };

    void TakeScreenMode(const Pending& pending, OptionChanges& changes);
    void TakeVideoValues(const OptionValues& next, OptionChanges& changes);
    void TakeSoundValues(const OptionValues& next);
    void TakeGameValues(const OptionValues& next, OptionChanges& changes);

    OptionValues m_values;
    std::optional<Pending> m_pending;
    RuntimeOptions m_runtime;
    std::string m_installedVersion;

    int m_appliedTnlMode = kTnlHardware;
    bool m_hardwareTnl = false;
    bool m_advancedEffects = false;
    bool m_swapMouseButtons = false;

    VVideoDevice* m_videoDevice = nullptr;
    VRenderView* m_mainView = nullptr;
    CWaveSoundTable* m_soundTable = nullptr;
    CInputMap* m_inputMap = nullptr;
};

/// The options' HUD base line, or that of the 600-line screen that the game starts on when there are none.
float HudBaseOf(const COptions* options);

/// Whether forms animate as they open and close. They do not while there are no options.
bool AreFormsAnimated();
