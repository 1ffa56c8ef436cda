/*
 * Encodes a bitmap and writes the result to a file. BMP data is built here from a 24-bit copy; the
 * three file writers share WriteEncoded.
 */
#include "engine/core/images/image_writers.h"

#include "base/byte_writer.h"
#include "engine/core/images/image_edits.h"
#include "engine/core/images/raw_headers.h"
#include "platform/files.h"

namespace {

bool WriteEncoded(std::string_view path, const Bytes& file)
{
    // Empty data means that encoding failed, and then an existing file is left alone.
    return !file.empty() && WriteWholeFile(path, file);
}

} // namespace

Bytes EncodeBmp(const VDib& image)
{
    if (!image.HasPixels())
        return {};
    const VDib bgr = ToBgr(image);
    const size_t rowBytes = bgr.Width() * bgr.BytesPerPixel();

    BmpHeader header;
    header.fileSize = static_cast<uint32_t>(BmpHeader::kBytes + bgr.Pixels().size());
    header.info = {.width = bgr.Width(), .height = bgr.Height(), .bitsPerPixel = 24};
    ByteWriter out;
    header.Write(out);
    // A positive height in the header means that the bottom row comes first.
    for (int y = bgr.Height() - 1; y >= 0; --y) {
        out.WriteBytes({bgr.Row(y), rowBytes});
        // Pads each row to four bytes: 3 pixels are 9 bytes and 3 zeros. The file size above
        // already counts this padding.
        out.WriteZeros(bgr.Stride() - rowBytes);
    }
    return out.Take();
}

bool WriteBmpFile(std::string_view path, const VDib& image)
{
    return WriteEncoded(path, EncodeBmp(image));
}

bool WriteJpegFile(std::string_view path, const VDib& image, int quality)
{
    return WriteEncoded(path, EncodeJpeg(image, quality));
}

bool WritePngFile(std::string_view path, const VDib& image)
{
    return WriteEncoded(path, EncodePng(image));
}
