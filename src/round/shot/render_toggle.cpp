/*
 * Switches the video device's swing mode together with the app's matching flag and frame rate, and
 * tells a round's other code whether the device accepted.
 */
#include "round/shot/render_toggle.h"

#include "app/app_state.h"
#include "engine/core/devices/video_device.h"
#include "round/data/round_document.h"

CRenderToggle::~CRenderToggle() = default;

VVideoDevice* CRenderToggle::Device() const
{
    // Looked up on each call and not stored, so a toggle made before the app has a device still
    // finds one that is set later.
    return m_device ? m_device : GetAppState().videoDevice;
}

void CRenderToggle::Set(bool on)
{
    VVideoDevice* device = Device();
    AppState& app = GetAppState();
    if (on) {
        m_on = device && device->SetSwingMode(true);
        app.swingDrawing = true;
        app.targetFrameRate = device ? device->GetRefreshRate() : 0;
    } else {
        if (device)
            device->SetSwingMode(false);
        m_on = false;
        app.swingDrawing = false;
    }
}

void CRenderToggle::Disable()
{
    if (m_on)
        Set(false);
}

CRenderToggle* CRenderToggle::Of(const RoundDocument* round)
{
    return round ? round->renderToggle.get() : nullptr;
}

bool IsSwingDrawing(const RoundDocument* round)
{
    const CRenderToggle* toggle = CRenderToggle::Of(round);
    return toggle && toggle->IsOn();
}
