/*
 * Turns one key into screenshots and movies. The capture extension in the options decides which:
 * "avi" starts a movie, anything else takes a single picture, and a press while a movie is being
 * recorded ends it. Both ways copy the device's screen into a 24-bit picture through `CopyScreen`;
 * `RecordFrame` does so after each frame for as long as the recorder is open. The outcome of a
 * screenshot is drawn over the game for a moment, while a finished movie is announced in a message
 * box.
 */
#include "client/capture/screen_capture.h"

#include "app/input/input_map.h"
#include "app/options/options.h"
#include "base/encoding.h"
#include "base/format.h"
#include "base/text.h"
#include "engine/core/devices/video_device.h"
#include "engine/core/fonts/font_base.h"
#include "engine/core/images/image_writers.h"
#include "engine/core/render/render_view.h"
#include "engine/core/resources/resource_manager.h"
#include "engine/core/text/local_text.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/message_box.h"
#include "round/data/round_document.h"
#include "round/data/round_states.h"
#include "round/widgets/running_round.h"

namespace {

constexpr std::string_view kCaptureFolder = "capture";
constexpr std::string_view kLogoFile = "zelvo_s2.tga";
constexpr int kCaptureDepth = 24;

constexpr uint32_t kMessageMs = 1000;
constexpr uint32_t kMessageColour = 0xFFFF0000;
constexpr float kMessageRise = 25.0f; ///< Above the bottom of the screen.

// Blends the logo into the corner where x and y are highest. A logo that is as wide or as tall as
// the picture, or larger, is left out altogether, so the pixel loops never leave the picture.
void BlendIntoCorner(VDib& picture, const VDib& logo)
{
    const int left = picture.Width() - logo.Width();
    const int top = picture.Height() - logo.Height();
    if (left <= 0 || top <= 0)
        return;

    for (int y = 0; y < logo.Height(); ++y) {
        for (int x = 0; x < logo.Width(); ++x) {
            const VBgra over = logo.GetPixel32(x, y);
            const VBgra under = picture.GetPixelRGB(left + x, top + y);
            const auto mix = [&](uint8_t VBgra::*channel) {
                // Weighs the two pixels by the logo's alpha: 100 under 200 at alpha 51 gives (100
                // * 204 + 200 * 51) / 255 = 120. Alpha 0 keeps the picture and 255 replaces it.
                return static_cast<uint8_t>((under.*channel * (255 - over.alpha) + over.*channel * over.alpha) / 255);
            };
            picture.SetPixel24(left + x, top + y, mix(&VBgra::red), mix(&VBgra::green), mix(&VBgra::blue));
        }
    }
}

} // namespace

void ScreenCapture::CheckCaptureKey()
{
    if (!CInputMap::Instance().IsPressed("FUNC_11"))
        return;
    // No picture is taken while the swing's gauge runs.
    if (const RoundDocument* round = RunningRound(); round && round->stateBits == RS_SWING)
        return;

    const std::string_view extension = COptions::Instance().GetCaptureExtension();
    // Asked before the extension, so that a movie can still be ended after the option was changed
    // to a picture format.
    if (m_recorder.IsRecording())
        FinishMovie();
    else if (extension == "avi")
        StartMovie(NextFreePath(extension));
    else
        TakeScreenshot(NextFreePath(extension));
}

// Counts on from the last number tried and passes over files that exist. With zelvo_000.jpg and
// zelvo_001.jpg in the folder, the first call gives zelvo_002.jpg and leaves `m_nextNumber` at 3.
// Pictures and movies share the count.
std::string ScreenCapture::NextFreePath(std::string_view extension)
{
    MakeFolder(kCaptureFolder);
    std::string path;
    do
        path = FormatText("%s/zelvo_%03d.%s", kCaptureFolder, m_nextNumber++, extension);
    while (FileExists(path));
    return path;
}

bool ScreenCapture::CopyScreen(VDib& picture) const
{
    // The picture is created again only when its size differs from the device's, so a movie reuses
    // one buffer from frame to frame.
    if (picture.Width() != m_device.GetWidth() || picture.Height() != m_device.GetHeight())
        picture.Create(m_device.GetWidth(), m_device.GetHeight(), kCaptureDepth);
    return m_device.CaptureScreen(picture.AsTarget());
}

void ScreenCapture::TakeScreenshot(const std::string& path)
{
    SetMessage(SaveScreenshot(path) ? FormatText(GetLocalText("화면이 %s에 저장되었습니다."_ko), path)
                                    : GetLocalText("스크린샷 저장이 실패 했습니다."_ko));
}

bool ScreenCapture::SaveScreenshot(std::string_view path)
{
    VDib picture;
    if (!CopyScreen(picture))
        return false;
    if (COptions::Instance().GetValues().captureLogo)
        AddLogo(picture);

    if (EndsWithNoCase(path, ".jpg"))
        return WriteJpegFile(path, picture, kBestJpegQuality);
    // Any other extension writes nothing and gives false, which `TakeScreenshot` reports as a
    // failed save.
    return EndsWithNoCase(path, ".bmp") && WriteBmpFile(path, picture);
}

void ScreenCapture::AddLogo(VDib& picture)
{
    // Loaded at the first use and kept. If loading fails, the picture is saved without a logo and
    // the next screenshot tries again.
    if (!m_logo)
        m_logo = Resources().LoadImage(kLogoFile);
    if (m_logo)
        BlendIntoCorner(picture, *m_logo);
}

void ScreenCapture::SetMessage(std::string text)
{
    m_message = std::move(text);
    m_messageMs = Clock::NowMs();
    LogLine(m_message);
}

void ScreenCapture::DrawMessage(VRenderView& view) const
{
    VFontBase* font = GetAppHost().GetConsoleFont();
    // A message 999 ms old is still drawn, one of 1000 ms is not. The text itself stays until the
    // next one replaces it.
    if (!font || m_message.empty() || Clock::NowMs() - m_messageMs >= kMessageMs)
        return;
    const float x = (view.Width() - font->MeasureText(&view, m_message)) * 0.5f;
    font->DrawText(view, x, view.Height() - kMessageRise, m_message, 0, kMessageColour);
    font->Flush(view);
}

void ScreenCapture::StartMovie(const std::string& path)
{
    const COptions& options = COptions::Instance();
    // The path is kept only once the recorder has opened the file, because `FinishMovie` names it
    // to the player. A failure goes to the log alone.
    if (m_recorder.Open(path, options.GetCaptureWidth(), options.GetCaptureHeight(), options.GetCaptureRate()))
        m_moviePath = path;
    else
        Log("%s cannot be recorded", path);
}

void ScreenCapture::RecordFrame()
{
    // A frame that cannot be copied is left out of the movie; recording goes on with the next.
    if (m_recorder.IsRecording() && CopyScreen(m_movieFrame))
        m_recorder.AddFrame(m_movieFrame);
}

void ScreenCapture::FinishMovie()
{
    const VAviSummary movie = m_recorder.Close();
    // A file of zero bytes is the sign that no movie came about; the player then gets the same
    // text as for a failed screenshot.
    if (movie.fileBytes == 0) {
        SetMessage(GetLocalText("스크린샷 저장이 실패 했습니다."_ko));
        return;
    }
    const char* format = GetLocalText("동영상(%s) 녹화 완료.\n%d Frames.  %u Bytes"_ko);
    ShowMessageBox(FormatText(format, m_moviePath, movie.frames, movie.fileBytes), GetLocalText("알림"_ko),
                   MessageBoxKind::Information, GetAppState().window);
}
