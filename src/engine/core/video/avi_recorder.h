// Records the screen as a Motion-JPEG movie in an AVI file.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

class AviWriter;
class VDib;

struct VAviSummary {
    int frames = 0;
    int64_t fileBytes = 0;
    bool complete = true; ///< False if the movie ends early or, with no bytes, could not be written at all.
};

class VAviRecorder {
public:
    VAviRecorder();
    /// Ends a running recording.
    ~VAviRecorder();

    /// Starts a recording. False if the file cannot be written or a measure is not positive.
    bool Open(std::string_view path, int width, int height, int framesPerSecond);
    bool IsRecording() const { return m_writer != nullptr; }

    /// Appends a picture, resampled if it is not of the movie's size. False if it could not be written.
    bool AddFrame(const VDib& frame);

    /// Ends the recording; while idle, tells of the last one again.
    VAviSummary Close();

private:
    std::unique_ptr<AviWriter> m_writer;
    VAviSummary m_summary;
    int m_width = 0;
    int m_height = 0;
};
