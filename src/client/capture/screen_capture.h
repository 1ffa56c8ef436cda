// The capture key: it saves a screenshot, or starts and stops a movie, in the folder "capture".
#pragma once

#include "engine/core/images/dib.h"
#include "engine/core/video/avi_recorder.h"

#include <memory>
#include <string>

class VRenderView;
class VVideoDevice;

class ScreenCapture {
public:
    explicit ScreenCapture(VVideoDevice& device) : m_device(device) {}

    /// Once per update.
    void CheckCaptureKey();
    /// Says for a second what became of the last screenshot.
    void DrawMessage(VRenderView& view) const;
    /// After each frame; adds it to the movie, if one is being made.
    void RecordFrame();

    /// The last frame, as ".jpg" or ".bmp". True if the whole file was written.
    bool SaveScreenshot(std::string_view path);

private:
    std::string NextFreePath(std::string_view extension);
    bool CopyScreen(VDib& picture) const;
    void AddLogo(VDib& picture);
    void TakeScreenshot(const std::string& path);
    void StartMovie(const std::string& path);
    void FinishMovie();
    void SetMessage(std::string text);

    VVideoDevice& m_device;
    int m_nextNumber = 0;
    std::unique_ptr<VDib> m_logo;
    std::string m_message;
    uint32_t m_messageMs = 0;

    VAviRecorder m_recorder;
    std::string m_moviePath;
    VDib m_movieFrame;
};
