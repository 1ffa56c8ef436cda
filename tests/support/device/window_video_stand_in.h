// A video device that draws nothing, standing in for a window's own: it follows the window's display mode and answers
// for its features, so that the game runs as it would with the window's device, only without pictures.
#pragma once

#include "support/device/null_video_device.h"

class WindowVideoStandIn final : public NullVideoDevice {
public:
    explicit WindowVideoStandIn(VVideoDevice& window) : m_window(window) {}

    int GetWidth() const override { return m_window.GetWidth(); }
    int GetHeight() const override { return m_window.GetHeight(); }
    bool IsModeSupported(const VDisplayMode& newMode) const override { return m_window.IsModeSupported(newMode); }
    bool SetDisplayMode(const VDisplayMode& newMode) override { return m_window.SetDisplayMode(newMode); }
    std::optional<VDisplayMode> GetDesktopMode() const override { return m_window.GetDesktopMode(); }
    float GetRefreshRate() const override { return m_window.GetRefreshRate(); }

    bool HasHardwareVertexProcessing() const override { return m_window.HasHardwareVertexProcessing(); }
    bool HasAdvancedEffects() const override { return m_window.HasAdvancedEffects(); }
    VVertexProcessing GetVertexProcessing() const override { return m_window.GetVertexProcessing(); }

private:
    VVideoDevice& m_window;
};
