/*
 * Packs a test's files into an archive in memory and mounts it as real content, and makes simple
 * pictures to put in it. The archive is read through a stream that adds to a counter shared with
 * TestContent, so a test can see how much was read.
 */
#include "support/content/test_content.h"

#include "devkit/formats/pak_writer.h"
#include "engine/core/files/file_layer.h"
#include "engine/core/files/missing_files.h"

#include <cstring>

namespace {

/// An archive's bytes in memory, counting what is read of them.
class CountedStream final : public VStream {
public:
    // The base class is initialised first, so it takes the size before the bytes are moved away.
    CountedStream(Bytes bytes, std::shared_ptr<std::atomic<size_t>> count)
        : VStream(static_cast<int>(bytes.size())), m_bytes(std::move(bytes)), m_count(std::move(count))
    {
    }

    int Read(void* buffer, int count) override
    {
        const int done = m_bytes.Read(buffer, count);
        *m_count += done;
        // The count grows by what was really read, which may be less than was asked for near the
        // end.
        return done;
    }
    int Tell() const override { return m_bytes.Tell(); }

private:
    void MoveTo(int position) override { m_bytes.Seek(position); }

    VMemoryStream m_bytes;
    std::shared_ptr<std::atomic<size_t>> m_count;
};

} // namespace

TestContent::TestContent(const std::vector<NamedBytes>& files)
{
    // Names that an earlier test failed to find may exist in this one, so the record of them is
    // cleared before mounting.
    ForgetMissingFiles();
    Mount(files);
}

TestContent::~TestContent()
{
    VUnmountAllArchives();
}

void TestContent::Mount(const std::vector<NamedBytes>& files)
{
    if (!files.empty())
        VMountArchiveStream(std::make_unique<CountedStream>(MakePak(files), m_bytesRead), "the test's content");
    m_manager.SetSearchDirectory("data");
}

VDib SolidImage(int width, int height, uint32_t argb, int bitsPerPixel)
{
    VDib image(width, height, bitsPerPixel);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            std::memcpy(image.PixelAt(x, y), &argb, image.BytesPerPixel());
    return image;
}

VDib NoiseImage(int width, int height)
{
    VDib image(width, height, 32);
    uint32_t state = 0x2545F491;
    for (uint8_t& byte : image.Pixels()) {
        state = state * 1664525 + 1013904223;
        // The top byte is used because the low bits of such a generator repeat after a short
        // period.
        byte = static_cast<uint8_t>(state >> 24);
    }
    return image;
}
