/*
 * Turns screen pictures into JPEG frames and hands them to an AviWriter, which exists only while a
 * recording runs. Open starts one with a fresh summary, AddFrame encodes and appends, and Close
 * finishes the file and fills in the summary. The first frame that fails clears the complete flag,
 * which shuts out later frames, though the writer stays until Close.
 */
#include "engine/core/video/avi_recorder.h"

#include "engine/core/images/decoding.h"
#include "engine/core/images/image_writers.h"
#include "engine/core/video/avi_writer.h"
#include "engine/core/video/frame_resampler.h"
#include "platform/log.h"

VAviRecorder::VAviRecorder() = default;

VAviRecorder::~VAviRecorder()
{
    Close();
}

bool VAviRecorder::Open(std::string_view path, int width, int height, int framesPerSecond)
{
    Close();
    m_summary = {};
    m_width = width;
    m_height = height;
    if (IsSoundImageSize(width, height) && framesPerSecond > 0)
        m_writer = AviWriter::Create(path, width, height, framesPerSecond);
    return IsRecording();
}

bool VAviRecorder::AddFrame(const VDib& frame)
{
    if (!IsRecording() || !m_summary.complete || !frame.HasPixels())
        return false;
    const bool fits = frame.Width() == m_width && frame.Height() == m_height && frame.BitsPerPixel() == 24;
    const Bytes jpeg = fits ? EncodeJpeg(frame, kUsualJpegQuality)
                            : EncodeJpeg(ResampleFrame(frame, m_width, m_height), kUsualJpegQuality);
    m_summary.complete = !jpeg.empty() && m_writer->AddFrame(jpeg);
    if (!m_summary.complete)
        Log("The movie takes no more frames after %d", m_writer->FrameCount());
    return m_summary.complete;
}

VAviSummary VAviRecorder::Close()
{
    // Moving the writer out leaves the recorder idle at once, so a second Close, or the one in the
    // destructor, finishes nothing twice and returns the kept summary.
    if (const auto writer = std::move(m_writer)) {
        if (writer->Finish()) {
            m_summary.frames = writer->FrameCount();
            m_summary.fileBytes = static_cast<int64_t>(writer->FileSize());
        } else {
            m_summary.complete = false;
            Log("The movie could not be written");
        }
    }
    return m_summary;
}
