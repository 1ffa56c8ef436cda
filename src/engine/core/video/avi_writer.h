// The RIFF container of a movie with one stream of JPEG frames.
#pragma once

#include "base/byte_writer.h"
#include "platform/files.h"

class AviWriter {
public:
    /// Null if the file cannot be written.
    static std::unique_ptr<AviWriter> Create(std::string_view path, int width, int height, int framesPerSecond);

    /// False if the write fails or the file is as large as the format allows.
    bool AddFrame(ByteSpan jpeg);
    /// Writes the index and the final headers; only then does the file appear under its name.
    bool Finish();

    int FrameCount() const { return m_frameCount; }
    uint64_t FileSize() const { return m_file->Size(); }

private:
    Bytes Headers() const;
    void WriteMovieHeader(ByteWriter& out) const;
    void WriteStreamHeader(ByteWriter& out) const;

    std::unique_ptr<OutputFile> m_file;
    int m_width = 0;
    int m_height = 0;
    int m_framesPerSecond = 0;
    int m_frameCount = 0;
    uint32_t m_frameBytes = 0; ///< Of all frame chunks together.
    ByteWriter m_index;
};
