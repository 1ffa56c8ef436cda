/*
 * Writes a header and then the pixel rows of a bitmap, last row first, into one buffer.
 */
#include "devkit/formats/tga_writer.h"

#include "base/byte_writer.h"
#include "engine/core/images/dib.h"
#include "engine/core/images/raw_headers.h"

Bytes EncodeTga(const VDib& image)
{
    const uint8_t alphaBits = image.BitsPerPixel() == 32 ? 8 : 0;
    const TgaHeader header{.width = static_cast<int16_t>(image.Width()),
                           .height = static_cast<int16_t>(image.Height()),
                           .bitsPerPixel = static_cast<uint8_t>(image.BitsPerPixel()),
                           .descriptor = alphaBits};
    ByteWriter out;
    header.Write(out);
    // The pixel at x = width marks the end of the row's pixels, so any padding stays out: five
    // 24-bit pixels give 15 bytes.
    for (int y = image.Height() - 1; y >= 0; --y)
        out.WriteBytes({image.Row(y), image.PixelAt(image.Width(), y)});
    return out.Take();
}
