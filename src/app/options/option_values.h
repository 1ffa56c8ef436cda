// One set of the user's settings, with the quality presets, the screen modes and the names that the dialog shows.
#pragma once

#include "app/app_state.h"
#include "app/sound/sound_types.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

enum Quality : int { kQualityCustom = -1, kQualityHigh, kQualityMiddle, kQualityLow };

/// Who transforms and lights the vertices.
enum TnlMode : int { kTnlUnknown = -1, kTnlSoftware, kTnlHardware, kTnlMixed };

struct ScreenMode {
    int width = 0;
    int height = 0;
    int depth = 0;

    /// As in "800x600x32".
    std::string GetText() const;
    bool operator==(const ScreenMode&) const = default;
};

constexpr size_t kMacroCount = 8;

struct OptionValues {
    bool windowed = false;
    /// The mode of a round. Every other screen has the lobby's size.
    ScreenMode screen{kLobbyScreenWidth, kLobbyScreenHeight, 16};
    int videoQuality = kQualityCustom;
    int tnlMode = kTnlHardware;
    int textureDetail = kQualityHigh;
    bool useMipmaps = false;
    int maxMipLevel = 1;
    int mipFilter = 2;
    int effectLevel = kQualityMiddle;
    bool characterShadows = true;
    bool objectShadows = true;
    bool reflection = true;
    bool lod = true;
    bool npcs = true;
    int windowX = 0;
    int windowY = 0;
    float gamma = 1.3f;
    /// What the device offers for this set's window mode.
    std::vector<ScreenMode> modes;

    bool soundOn = true;
    int soundQuality = kQualityHigh;
    int outputRate = 44100;
    int sampleBits = 16;
    int channels = 2;
    bool hardwareSound = true;
    int balance = kCentreBalance;
    int speakerType = kSpeakersStereo;
    float effectsVolume = 1.0f;
    float musicVolume = 1.0f;

    float mouseSensitivity = 1.0f;
    bool allowWhispers = true;
    bool allowInvitations = true;
    /// Whether friend requests are accepted without asking.
    int friendConfirm = 1;
    bool transparentChat = true;
    bool windowAnimations = true;
    std::string lastLoginId;
    int identity = 0;
    bool extendedChat = false;
    int userSort = 0;
    /// The memory of `CReachabilityCheck`.
    int kvtEnabled = 1;
    int kvtSize = 0;
    bool improvedPowerGauge = true;
    bool captureLogo = true;
    int restoreStamp = 0;
    int chatWindowState = 0;
    std::array<std::string, kMacroCount> macros;

    /// Takes the video values of the quality with that name. Any other name changes nothing.
    void ApplyPreset(std::string_view qualityName);
    /// Sets the video quality to the preset that the values equal, or to custom.
    void MatchPreset();

    void EnumVideoModes(const VVideoDevice& device);
    int GetModeCount() const { return static_cast<int>(modes.size()); }
    /// Empty when there is no such mode. In a window any depth will do.
    std::string GetModeText(int index) const;
    std::string FindModeText(const ScreenMode& wanted) const;
    /// The set's own mode when none has that text.
    ScreenMode FindModeByText(std::string_view text) const;
    /// Takes the listed mode that fits, if there is one.
    void SelectMode(const ScreenMode& wanted);

    // The localised names, and the way back from them.
    static std::string GetQualityName(int quality);
    static int FindQuality(std::string_view name);
    static std::string GetTnlName(int mode);
    static int FindTnlMode(std::string_view name);
    static std::string GetSpeakerName(int type);
    static int FindSpeakerType(std::string_view name);
};
