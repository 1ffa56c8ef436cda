// The round's lean drawing mode while the player works the swing gauge: the video device keeps the last picture of
// the world under the HUD, the frame loop runs at the device's pace, and the round's aids skip their frame's work
// while `IsOn()` says so. One lives per round, in its document, made and ended by the rules.
#pragma once

class RoundDocument;
class VVideoDevice;

class CRenderToggle {
public:
    /// Without a device the app's is asked, whenever there is one.
    explicit CRenderToggle(VVideoDevice* device = nullptr) : m_device(device) {}
    ~CRenderToggle();

    /// A round's toggle, which its document holds; null without a round or before the round has one.
    static CRenderToggle* Of(const RoundDocument* round);

    /// On only when the device accepts; the app's flag and frame rate are set either way. Off always asks the device
    /// and clears the app's flag, and leaves the frame rate.
    void Set(bool on);
    void Enable() { Set(true); }
    /// Only while on: after a refused switch-on the app's flag therefore stays until an accepted one is switched off.
    void Disable();

    bool IsOn() const { return m_on; }

private:
    VVideoDevice* Device() const;

    VVideoDevice* m_device;
    bool m_on = false;
};

/// Whether a round draws lean just now: false without a round or its toggle.
bool IsSwingDrawing(const RoundDocument* round);
