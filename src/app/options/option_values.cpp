/*
 * Works on one set of settings: fills it from a quality preset, recognises the preset it equals,
 * and lists and picks screen modes. It also turns quality, TnL and speaker numbers into localised
 * names and back. The tables are indexed by the enums, so their orders must agree. The mode
 * lookups search `modes`, which EnumVideoModes has to fill first and which depends on the set's
 * window flag at that time.
 */
#include "app/options/option_values.h"

#include "app/options/options.h"
#include "base/encoding.h"
#include "base/format.h"
#include "base/text.h"
#include "engine/core/devices/video_device.h"
#include "engine/core/text/local_text.h"

#include <algorithm>
#include <span>

namespace {

// In the order of Quality from kQualityHigh on. Custom is -1 and has no entry, so GetQualityName
// supplies its name.
const char* const kQualityNames[] = {"높음"_ko, "중간"_ko, "낮음"_ko};
// kTnlMixed (2) has no entry, so GetTnlName shows it under the hardware name.
const char* const kTnlNames[] = {"소프트웨어 TnL"_ko, "하드웨어 TnL"_ko};
const char* const kSpeakerNames[kSpeakerTypeCount] = {
    "2채널 스피커"_ko, "헤드폰"_ko, "서라운드"_ko, "4채널 스피커"_ko, "5.1채널 스피커"_ko, "7.1채널 스피커"_ko,
};

struct ScreenSize {
    int width, height;
};

constexpr ScreenSize kStandardSizes[] = {{640, 480}, {800, 600}, {1024, 768}, {1280, 960}, {1600, 1200}};
constexpr int kDepths[] = {16, 32};
constexpr int kWidestDesktopMode = 1600;

/// Its texture detail and effect level are the quality itself. Reflection and LOD need a device that can do them.
struct Preset {
    Quality quality;
    ScreenMode screen;
    bool shadows, reflection, lod, npcs;
};

// ApplyPreset indexes this with the quality number, so the entries must stay in the order high,
// middle, low.
constexpr Preset kPresets[] = {
    {.quality = kQualityHigh,
     .screen = {1024, 768, 32},
     .shadows = true,
     .reflection = true,
     .lod = false,
     .npcs = true},
    {.quality = kQualityMiddle,
     .screen = {800, 600, 32},
     .shadows = true,
     .reflection = true,
     .lod = true,
     .npcs = true},
    {.quality = kQualityLow,
     .screen = {640, 480, 16},
     .shadows = false,
     .reflection = false,
     .lod = true,
     .npcs = false},
};

// Compares what a preset sets, except videoQuality, which is the result being sought. A field
// added to Preset has to be added here and in ApplyPreset alike.
bool Matches(const OptionValues& values, const Preset& preset)
{
    return values.screen == preset.screen && values.textureDetail == preset.quality &&
           values.effectLevel == preset.quality && values.characterShadows == preset.shadows &&
           values.objectShadows == preset.shadows && values.reflection == preset.reflection &&
           values.lod == preset.lod && values.npcs == preset.npcs;
}

/// The entry of that size and depth. A window draws at the desktop's depth, so there any depth of the size will do,
/// but the one asked for comes first: a player who picks "x32" is shown and keeps "x32".
const ScreenMode* FindFittingMode(const OptionValues& values, const ScreenMode& wanted)
{
    const auto sameSize = [&](const ScreenMode& mode) {
        return mode.width == wanted.width && mode.height == wanted.height;
    };
    // The result points into values.modes and is valid only until that list is rebuilt. Null means
    // that nothing fits.
    const auto exact = std::ranges::find(values.modes, wanted);
    if (exact != values.modes.end())
        return &*exact;
    const auto anyDepth = std::ranges::find_if(values.modes, sameSize);
    // If 800x600x32 is wanted and only 800x600x16 is listed, a window gets the 16-bit entry, while
    // full screen gets null.
    return values.windowed && anyDepth != values.modes.end() ? &*anyDepth : nullptr;
}

std::string NameAt(std::span<const char* const> names, int index, const char* otherwise)
{
    // The tables hold the source texts, and translation happens on each call. The index is checked
    // first, so a number out of range gives the name in `otherwise`.
    return GetLocalText(index >= 0 && index < std::ssize(names) ? names[index] : otherwise);
}

int IndexOfName(std::span<const char* const> names, std::string_view localName, int otherwise)
{
    // Compares translated names, so the text must be in the language in use now. If two entries
    // translate alike, the first wins.
    const auto found = std::ranges::find_if(names, [&](const char* name) { return GetLocalText(name) == localName; });
    return found != names.end() ? static_cast<int>(found - names.begin()) : otherwise;
}

} // namespace

std::string ScreenMode::GetText() const
{
    return FormatText("%dx%dx%d", width, height, depth);
}

// Presets

void OptionValues::ApplyPreset(std::string_view qualityName)
{
    const int quality = FindQuality(qualityName);
    // Must come before the table access, since custom is -1 and no index.
    if (quality == kQualityCustom)
        return;

    const Preset& preset = kPresets[quality];
    // With no COptions in existence the device's abilities are unknown, and the advanced effects
    // are then taken as absent.
    const bool advanced = COptions::Find() && COptions::Instance().HasAdvancedEffects();
    videoQuality = textureDetail = effectLevel = quality;
    screen = preset.screen;
    characterShadows = objectShadows = preset.shadows;
    reflection = preset.reflection && advanced;
    lod = preset.lod && advanced;
    npcs = preset.npcs;
}

void OptionValues::MatchPreset()
{
    const auto match = std::ranges::find_if(kPresets, [this](const Preset& preset) { return Matches(*this, preset); });
    videoQuality = match != std::end(kPresets) ? match->quality : kQualityCustom;
}

// Screen modes

void OptionValues::EnumVideoModes(const VVideoDevice& device)
{
    const auto addSupported = [&](int width, int height) {
        for (const int depth : kDepths) {
            // The window flag is part of the question, so the list has to be built again after
            // `windowed` changes.
            if (device.IsModeSupported({windowed, width, height, depth}))
                modes.push_back({width, height, depth});
        }
    };

    modes.clear();
    for (const ScreenSize& size : kStandardSizes)
        addSupported(size.width, size.height);

    // The standard sizes are all 4:3; a desktop of another shape is offered as it is.
    const std::optional<VDisplayMode> desktop = device.GetDesktopMode();
    // A desktop of 1280x1024 is offered, as 3840 differs from 4096. One of 1024x768 is not added,
    // which keeps it from being listed twice. One wider than 1600 is left out whatever its shape.
    if (desktop && desktop->width <= kWidestDesktopMode && desktop->width * 3 != desktop->height * 4)
        addSupported(desktop->width, desktop->height);
}

std::string OptionValues::GetModeText(int index) const
{
    return index >= 0 && index < GetModeCount() ? modes[index].GetText() : std::string();
}

std::string OptionValues::FindModeText(const ScreenMode& wanted) const
{
    const ScreenMode* mode = FindFittingMode(*this, wanted);
    return mode ? mode->GetText() : std::string();
}

ScreenMode OptionValues::FindModeByText(std::string_view text) const
{
    // Compares the formatted texts, ignoring case, so "800X600X32" finds its mode too.
    const auto found =
        std::ranges::find_if(modes, [&](const ScreenMode& mode) { return EqualsNoCase(mode.GetText(), text); });
    return found != modes.end() ? *found : screen;
}

void OptionValues::SelectMode(const ScreenMode& wanted)
{
    // In a window this may take another depth than was asked for. If nothing fits, the screen
    // stays as it was.
    if (const ScreenMode* mode = FindFittingMode(*this, wanted))
        screen = *mode;
}

// Names

std::string OptionValues::GetQualityName(int quality)
{
    return NameAt(kQualityNames, quality, "사용자"_ko);
}

int OptionValues::FindQuality(std::string_view name)
{
    return IndexOfName(kQualityNames, name, kQualityCustom);
}

std::string OptionValues::GetTnlName(int mode)
{
    return NameAt(kTnlNames, mode, kTnlNames[kTnlHardware]);
}

int OptionValues::FindTnlMode(std::string_view name)
{
    // An unrecognised name gives kTnlUnknown and not a default, so the caller can tell the two
    // apart.
    return IndexOfName(kTnlNames, name, kTnlUnknown);
}

std::string OptionValues::GetSpeakerName(int type)
{
    return NameAt(kSpeakerNames, type, kSpeakerNames[kSpeakersStereo]);
}

int OptionValues::FindSpeakerType(std::string_view name)
{
    return IndexOfName(kSpeakerNames, name, kSpeakersStereo);
}
