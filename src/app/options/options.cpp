/*
 * Owns the live settings and passes them on to the parts of the program that use them. The
 * constructor loads, corrects and, if asked, replaces them with safe values; the destructor saves
 * them. The device, sound table and input map come later by pointer, so a value may be set before
 * its user exists, and attaching a device or input map hands over what has gathered. In general a
 * Set method changes the stored value and an Apply method passes it on, while the volume previews
 * reach the sound table without touching the settings.
 */
#include "app/options/options.h"

#include "app/input/input_map.h"
#include "app/options/option_rules.h"
#include "app/options/option_store.h"
#include "app/options/restore_stamp.h"
#include "app/sound/wave_sound_table.h"
#include "base/text.h"
#include "engine/core/devices/device_manager.h"
#include "engine/core/render/render_view.h"
#include "platform/clock.h"
#include "platform/window.h"

#include <algorithm>

namespace {

constexpr float kHudHeight = 62.0f;
// In lower case because the command line is lowered before the search, so "-SAFE" works as well.
constexpr std::string_view kSafeSwitch = "-safe";

DesktopInfo FindDesktop()
{
    const DesktopInfo smallest{.width = kLobbyScreenWidth, .height = kLobbyScreenHeight};
    const AppState& app = GetAppState();
    // The window is asked first and the display only when there is no window. If the one asked has
    // no answer, the lobby's size stands in.
    const std::optional<DesktopInfo> desktop = app.window    ? app.window->GetDesktop()
                                               : app.display ? app.display->GetDesktop()
                                                             : std::nullopt;
    return desktop.value_or(smallest);
}

} // namespace

bool AreFormsAnimated()
{
    const COptions* options = COptions::Find();
    // Forms can exist without options, and they are not animated then.
    return options && options->GetValues().windowAnimations;
}

COptions::COptions()
{
    Load();
}

COptions::~COptions()
{
    Save();
}

void COptions::Load()
{
    m_installedVersion = ReadInstalledVersion();
    m_swapMouseButtons = ReadMouseButtonsSwapped();
    ReadStoredOptions(m_values);

    const DesktopInfo desktop = FindDesktop();
    // The order matters: the raw registry values are corrected first, and the safe ones then
    // replace some of them. Save treats safe values like any others, so a start with the switch
    // changes what is stored.
    ApplyLoadRules(m_values, desktop);
    if (Contains(ToLowerAscii(GetAppState().commandLine), kSafeSwitch))
        ApplySafeValues(m_values, desktop);
    m_appliedTnlMode = m_values.tnlMode;
}

void COptions::Save() const
{
    WriteStoredOptions(m_values);
}

// Video

void COptions::AttachVideoDevice(VVideoDevice* device)
{
    m_videoDevice = device;
    m_hardwareTnl = device->HasHardwareVertexProcessing();
    m_advancedEffects = device->HasAdvancedEffects();
    // The device's actual processing replaces the stored choice, so both fields now tell what is
    // really in use.
    m_appliedTnlMode = m_values.tnlMode = static_cast<int>(device->GetVertexProcessing());
    // Comes before MatchPreset, which compares these two flags.
    if (!m_advancedEffects)
        m_values.reflection = m_values.lod = false;
    m_values.MatchPreset();
    m_values.EnumVideoModes(*device);

    // A window needs no mode switch here. In full screen the lobby-sized mode is used while the
    // game link is up, and the round's own mode otherwise.
    if (!m_values.windowed)
        GetAppHost().IsGameLinkUp() ? ApplySafeVideoMode() : ApplyVideoMode();
    ApplyMipSettings();
}

bool COptions::SetVideoMode(const ScreenMode& mode)
{
    AppState& app = GetAppState();
    // Set before the device manager is called, and it stays set even if the mode is refused.
    app.windowed = m_values.windowed;
    // Without a device manager the mode counts as refused, but the view below is still refitted.
    const bool accepted = app.deviceManager &&
                          app.deviceManager->SetDisplayMode({m_values.windowed, mode.width, mode.height, mode.depth});

    if (m_mainView && m_videoDevice) {
        // Setting the planes and the angle again fits them to the new shape of the picture.
        const float fieldOfView = m_mainView->FieldOfView();
        // The size comes from the device and not from `mode`, so after a refusal the view fits the
        // picture that is really there.
        m_mainView->SetViewportSize(static_cast<float>(m_videoDevice->GetWidth()),
                                    static_cast<float>(m_videoDevice->GetHeight()));
        m_mainView->SetNearFar(m_mainView->NearDistance(), m_mainView->FarDistance());
        m_mainView->SetFieldOfView(fieldOfView);
        m_mainView->UpdateProjection();
    }
    return accepted;
}

bool COptions::ApplyVideoMode()
{
    return SetVideoMode(m_values.screen);
}

bool COptions::ApplySafeVideoMode()
{
    GetAppHost().OnSafeVideoMode();
    // Only the size is the lobby's; the depth is the round's. The stored screen is left alone, so
    // ApplyVideoMode can return to it.
    return SetVideoMode({kLobbyScreenWidth, kLobbyScreenHeight, m_values.screen.depth});
}

void COptions::SetVideoModeValues(const ScreenMode& mode, bool throughList)
{
    // Through the list, a mode that does not fit changes nothing. Otherwise it is taken unchecked.
    // The device is not touched either way.
    if (throughList)
        m_values.SelectMode(mode);
    else
        m_values.screen = mode;
}

float COptions::GetHudBaseY() const
{
    // A screen 768 high gives 706.
    return static_cast<float>(m_values.screen.height) - kHudHeight;
}

float HudBaseOf(const COptions* options)
{
    constexpr float kFirstScreenHeight = 600;
    // Before there are options a height of 600 is assumed, which gives 538.
    return options ? options->GetHudBaseY() : kFirstScreenHeight - kHudHeight;
}

void COptions::SetEffectLevel(int level)
{
    m_values.effectLevel = ClampQuality(level);
}

void COptions::SetMipSettings(int textureDetail, bool useMipmaps, int maxLevel, int filter)
{
    m_values.textureDetail = std::max(textureDetail, 0);
    m_values.useMipmaps = useMipmaps;
    m_values.maxMipLevel = std::max(maxLevel, 0);
    m_values.mipFilter = std::max(filter, 0);
}

void COptions::ApplyMipSettings()
{
    // With no device yet the values simply wait, as AttachVideoDevice calls this at its end. The
    // mip filter is not part of what is passed.
    if (m_videoDevice)
        m_videoDevice->SetTextureQuality({m_values.textureDetail, m_values.useMipmaps, m_values.maxMipLevel});
}

// Sound

void COptions::SetSpeakerType(int type)
{
    m_values.speakerType = ClampSpeakerType(type);
}

void COptions::ApplySpeakerType()
{
    if (m_soundTable)
        m_soundTable->SetSpeakerType(m_values.speakerType);
}

void COptions::PreviewSfxVolume(float volume)
{
    // The stored volume stays as it is, so previewing that one again undoes a trial.
    if (m_soundTable)
        m_soundTable->SetVolumeAll(ClampVolume(volume));
}

void COptions::PreviewBgmVolume(float volume)
{
    if (m_soundTable)
        m_soundTable->SetVolume(ClampVolume(volume));
}

void COptions::SetSfxVolume(float volume)
{
    // Only stores the volume; the sound table hears of it through the preview.
    m_values.effectsVolume = ClampVolume(volume);
}

void COptions::SetBgmVolume(float volume)
{
    m_values.musicVolume = ClampVolume(volume);
}

// The mouse

void COptions::AttachInputMap(CInputMap* input)
{
    // Stored before the sensitivity is set, because SetMouseSensitivity passes its value on only
    // when a map is attached.
    m_inputMap = input;
    input->SetSwapButtons(m_swapMouseButtons);
    SetMouseSensitivity(m_values.mouseSensitivity);
}

void COptions::SetMouseSensitivity(float sensitivity)
{
    m_values.mouseSensitivity = ClampMouseSensitivity(sensitivity);
    if (m_inputMap)
        m_inputMap->SetSensitivity(m_values.mouseSensitivity);
}

// The restore stamp

void COptions::SaveRestoreStamp()
{
    // Outside a round nothing is stamped, and an earlier stamp is kept.
    if (!GetAppHost().IsInRound())
        return;
    const LocalTime now = Clock::Local();
    const uint32_t stamp = PackRestoreStamp(now.month, now.day, now.hour, now.minute, GetAppHost().GetOwnUserId());
    // The registry keeps it as an int, so a stamp with its top bit set is stored as a negative
    // number.
    m_values.restoreStamp = static_cast<int>(stamp);
    WriteStoredRestoreStamp(m_values.restoreStamp);
}

uint32_t COptions::GetRestoreStamp()
{
    // 0 means that there is no stamp, both in storage and as the result.
    if (m_values.restoreStamp == 0)
        return 0;
    const std::optional<uint32_t> time = UnpackRestoreStamp(m_values.restoreStamp, GetAppHost().GetOwnUserId());
    // A stamp that does not unpack with the present user's id is wiped from memory and registry,
    // so later calls return 0 at once.
    if (!time)
        ClearRestoreStamp();
    return time.value_or(0);
}

void COptions::ClearRestoreStamp()
{
    m_values.restoreStamp = 0;
    WriteStoredRestoreStamp(0);
}

// The values that are never stored

std::string_view COptions::GetCaptureExtension() const
{
    switch (m_runtime.captureFormat) {
    case kCaptureBitmap: return "bmp";
    case kCaptureVideo: return "avi";
    default: return "jpg";
    }
}

void COptions::SetOfflinePlayers(int count)
{
    // There is at least one player, so a count of 0 or less becomes 1.
    m_runtime.offlinePlayers = std::clamp(count, 1, RuntimeOptions::kMaxOfflinePlayers);
}
