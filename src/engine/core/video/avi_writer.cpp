/*
 * Lays out an AVI file from front to back and then goes over its start again. Create writes
 * headers with zero counts to reserve their room, AddFrame appends a chunk for each JPEG and notes
 * it in an index kept in memory, and Finish appends that index, rewrites the headers with the
 * final counts and commits. The frame count, the frame bytes and the index must grow together,
 * since the headers are worked out from them.
 */
#include "engine/core/video/avi_writer.h"

#include "base/four_cc.h"
#include "engine/core/images/raw_headers.h"

namespace {

constexpr uint32_t kMotionJpeg = FourCc("MJPG");
constexpr uint32_t kFrameChunk = FourCc("00dc");
constexpr uint32_t kHasIndex = 0x10;
constexpr uint32_t kKeyFrame = 0x10;
constexpr int32_t kDefaultQuality = -1;
constexpr uint32_t kMicrosecondsPerSecond = 1'000'000;
constexpr size_t kWord = sizeof(uint32_t);

/// Many players take offsets for signed.
constexpr uint64_t kMaxFileSize = 2'000'000'000;

/// Writes a chunk around whatever `writeBody` adds. `bytesToFollow` belong to it too, but are written elsewhere.
template <class WriteBody>
void WriteChunk(ByteWriter& out, uint32_t id, WriteBody writeBody, size_t bytesToFollow = 0)
{
    out.WriteU32(id);
    out.WriteU32(0);
    const size_t start = out.Size();
    writeBody();
    // The size leaves out the id, the size field itself and the padding, so it is patched before
    // the zero is added. A body of 5 bytes gets the size 5 and one zero, which makes 14 bytes in
    // all.
    out.PatchU32(start - kWord, static_cast<uint32_t>(out.Size() - start + bytesToFollow));
    out.WriteZeros(out.Size() % 2);
}

template <class WriteBody>
void WriteList(ByteWriter& out, uint32_t type, WriteBody writeBody, size_t bytesToFollow = 0)
{
    const auto writeTypeAndBody = [&] {
        out.WriteU32(type);
        writeBody();
    };
    WriteChunk(out, FourCc("LIST"), writeTypeAndBody, bytesToFollow);
}

Bytes ChunkOf(uint32_t id, ByteSpan body)
{
    ByteWriter out;
    WriteChunk(out, id, [&] { out.WriteBytes(body); });
    return out.Take();
}

} // namespace

std::unique_ptr<AviWriter> AviWriter::Create(std::string_view path, int width, int height, int framesPerSecond)
{
    auto writer = std::make_unique<AviWriter>();
    writer->m_file = OutputFile::Create(path);
    writer->m_width = width;
    writer->m_height = height;
    writer->m_framesPerSecond = framesPerSecond;
    return writer->m_file && writer->m_file->Write(writer->Headers()) ? std::move(writer) : nullptr;
}

bool AviWriter::AddFrame(ByteSpan jpeg)
{
    const Bytes chunk = ChunkOf(kFrameChunk, jpeg);
    // The index counts too, as Finish still has to append it. The limit also keeps the 32-bit sum
    // of frame bytes from overflowing.
    if (FileSize() + chunk.size() + m_index.Size() > kMaxFileSize || !m_file->Write(chunk))
        return false;
    m_index.WriteU32(kFrameChunk);
    m_index.WriteU32(kKeyFrame);
    m_index.WriteU32(kWord + m_frameBytes); // Counted from the type of the "movi" list.
    m_index.WriteU32(static_cast<uint32_t>(jpeg.size()));
    // Grows only after the entry is written, and by the whole chunk: if the first JPEG has 5
    // bytes, its offset is 4 and that of the next is 4 + 14 = 18.
    m_frameBytes += static_cast<uint32_t>(chunk.size());
    ++m_frameCount;
    return true;
}

bool AviWriter::Finish()
{
    return m_file->Write(ChunkOf(FourCc("idx1"), m_index.Data())) && m_file->WriteAt(0, Headers()) && m_file->Commit();
}

Bytes AviWriter::Headers() const
{
    const BitmapInfo format{.width = m_width, .height = m_height, .bitsPerPixel = 24, .compression = kMotionJpeg};
    const size_t indexChunkBytes = 2 * kWord + m_index.Size();

    ByteWriter out;
    const auto writeLists = [&] {
        out.WriteU32(FourCc("AVI "));
        WriteList(out, FourCc("hdrl"), [&] {
            WriteChunk(out, FourCc("avih"), [&] { WriteMovieHeader(out); });
            WriteList(out, FourCc("strl"), [&] {
                WriteChunk(out, FourCc("strh"), [&] { WriteStreamHeader(out); });
                WriteChunk(out, FourCc("strf"), [&] { format.Write(out); });
            });
        });
        const auto framesFollow = [] {};
        WriteList(out, FourCc("movi"), framesFollow, m_frameBytes);
    };
    // Frames and index are not in this buffer, yet the RIFF size must cover them. With two frames
    // the index chunk takes 8 + 2 * 16 = 40 bytes.
    WriteChunk(out, FourCc("RIFF"), writeLists, m_frameBytes + indexChunkBytes);
    return out.Take();
}

void AviWriter::WriteMovieHeader(ByteWriter& out) const
{
    // Rounded down to whole microseconds: 30 frames per second give 33333. The rate must not be
    // zero here; the stream header holds it undivided.
    out.WriteU32(kMicrosecondsPerSecond / m_framesPerSecond);
    out.WriteZeros(2 * kWord); // Peak data rate, padding.
    out.WriteU32(kHasIndex);
    out.WriteI32(m_frameCount);
    out.WriteU32(0); // Initial frames.
    out.WriteU32(1); // Streams.
    out.WriteU32(0); // Suggested buffer size.
    out.WriteI32(m_width);
    out.WriteI32(m_height);
    out.WriteZeros(4 * kWord); // Reserved.
}

void AviWriter::WriteStreamHeader(ByteWriter& out) const
{
    out.WriteU32(FourCc("vids"));
    out.WriteU32(kMotionJpeg);
    out.WriteZeros(3 * kWord); // Flags, priority and language, initial frames.
    out.WriteU32(1);           // What the rate is divided by.
    out.WriteI32(m_framesPerSecond);
    out.WriteU32(0); // First frame.
    out.WriteI32(m_frameCount);
    out.WriteU32(0); // Suggested buffer size.
    out.WriteI32(kDefaultQuality);
    out.WriteZeros(2 * kWord); // Sample size; left and top.
    out.WriteI16(static_cast<int16_t>(m_width));
    out.WriteI16(static_cast<int16_t>(m_height));
}
