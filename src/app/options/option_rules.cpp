/*
 * Brings option values into the ranges that the rest of the program relies on. The small clamps
 * are shared: the load rules use them on a whole set, and setters elsewhere can use them on a
 * single value. The load rules correct each field in place and keep whatever is already in range,
 * while the safe values overwrite the picture settings and leave sound, mouse and macros alone.
 */
#include "app/options/option_rules.h"

#include "app/options/option_values.h"
#include "base/encoding.h"
#include "base/text.h"
#include "engine/core/text/local_text.h"
#include "platform/window.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kLastMipFilter = 5;
constexpr float kMinGamma = 0.5f, kMaxGamma = 3.0f;
constexpr float kMinSensitivity = 0.5f, kMaxSensitivity = 2.0f;

// Each sound format has a full value and, for anything else, a reduced one.
constexpr int kReducedRate = 22050;
constexpr int kReducedBits = 8;
constexpr int kReducedChannels = 1;

constexpr int kLoginIdLength = 22;
constexpr int kMacroLength = 30;

/// Unlike std::clamp, this brings a NaN into range too.
float ClampReal(float value, float low, float high)
{
    // The order matters little for numbers, but fmax returns its other operand when one is NaN, so
    // a NaN gamma comes out as the low end, 0.5.
    return std::fmin(std::fmax(value, low), high);
}

// Moves a window's corner back so that its far edge stays on the desktop. With a desktop of 1024
// and a screen of 800, position 500 becomes 224 and position -20 becomes 0. A negative screen size
// counts as 0.
int KeptOnDesktop(int position, int desktopSize, int screenSize)
{
    return position < 0 ? 0 : std::min(position, desktopSize - std::max(screenSize, 0));
}

void ApplyVideoRules(OptionValues& values, const DesktopInfo& desktop)
{
    // A stored "custom" (-1) becomes high here; COptions works the real preset out again with
    // MatchPreset when the device is attached.
    values.videoQuality = ClampQuality(values.videoQuality);
    values.tnlMode = std::clamp<int>(values.tnlMode, kTnlSoftware, kTnlMixed);
    values.textureDetail = std::max(values.textureDetail, 0);
    values.maxMipLevel = std::max(values.maxMipLevel, 1);
    values.mipFilter = std::clamp(values.mipFilter, 0, kLastMipFilter);
    values.effectLevel = ClampQuality(values.effectLevel);
    values.windowX = KeptOnDesktop(values.windowX, desktop.width, values.screen.width);
    values.windowY = KeptOnDesktop(values.windowY, desktop.height, values.screen.height);
    values.gamma = ClampReal(values.gamma, kMinGamma, kMaxGamma);
}

void ApplySoundRules(OptionValues& values)
{
    // A fresh set carries the full values, 44100, 16 and 2. Anything else falls to the reduced
    // one, so a stored rate of 48000 gives 22050.
    const OptionValues full;
    if (values.outputRate != full.outputRate)
        values.outputRate = kReducedRate;
    if (values.sampleBits != full.sampleBits)
        values.sampleBits = kReducedBits;
    if (values.channels != full.channels)
        values.channels = kReducedChannels;

    values.soundQuality = ClampQuality(values.soundQuality);
    values.balance = std::clamp(values.balance, 0, kMaxBalance);
    values.speakerType = ClampSpeakerType(values.speakerType);
    values.effectsVolume = ClampVolume(values.effectsVolume);
    values.musicVolume = ClampVolume(values.musicVolume);
}

} // namespace

float ClampVolume(float volume)
{
    return ClampReal(volume, 0, 1);
}

float ClampMouseSensitivity(float sensitivity)
{
    return ClampReal(sensitivity, kMinSensitivity, kMaxSensitivity);
}

int ClampQuality(int quality)
{
    // High is 0 and low is 2, so the better quality is the lower bound, and -1 (custom) turns into
    // high.
    return std::clamp<int>(quality, kQualityHigh, kQualityLow);
}

int ClampSpeakerType(int type)
{
    return std::clamp(type, 0, kSpeakerTypeCount - 1);
}

std::string MacroOrPrompt(std::string_view text)
{
    // The trimming only decides whether the text is blank. A text with other characters is
    // returned with its outer spaces intact.
    return std::string(TrimChars(text, " ").empty() ? GetLocalText("채팅 매크로를 설정해 주세요."_ko) : text);
}

void ApplyLoadRules(OptionValues& values, const DesktopInfo& desktop)
{
    ApplyVideoRules(values, desktop);
    ApplySoundRules(values);
    values.mouseSensitivity = ClampMouseSensitivity(values.mouseSensitivity);
    TruncateText(values.lastLoginId, kLoginIdLength);
    // The cut comes last, so a prompt put in for a blank macro is held to the same 30 chars.
    for (std::string& macro : values.macros)
        macro = MacroOrPrompt(macro).substr(0, kMacroLength);
}

void ApplySafeValues(OptionValues& values, const DesktopInfo& desktop)
{
    const OptionValues builtIn;
    values.windowed = true;
    values.screen = builtIn.screen;
    // Needs the screen set just above. A screen 800 wide on a desktop of 1024 starts at 112.
    values.windowX = (desktop.width - values.screen.width) / 2;
    values.windowY = (desktop.height - values.screen.height) / 2;

    // Low quality with middle texture detail equals none of the presets, so a later MatchPreset
    // calls this set custom.
    values.videoQuality = values.effectLevel = kQualityLow;
    values.tnlMode = kTnlSoftware;
    values.textureDetail = kQualityMiddle;
    values.useMipmaps = false;
    values.maxMipLevel = builtIn.maxMipLevel;
    values.mipFilter = builtIn.mipFilter;
    values.characterShadows = values.objectShadows = values.reflection = values.lod = values.npcs = false;
}
