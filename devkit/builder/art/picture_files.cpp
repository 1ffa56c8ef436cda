/*
 * Encodes a drawn image in the format that its name asks for. The extension, compared with its
 * case, picks the encoder; for JPEG names, marks in the name can add a mask file or turn the
 * picture into a PNG.
 */
#include "devkit/builder/art/picture_files.h"

#include "devkit/formats/dds_writer.h"
#include "devkit/formats/tga_writer.h"
#include "engine/core/images/dib.h"
#include "engine/core/images/image_writers.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

// After <cstdio>, which it needs.
#include <jpeglib.h>

namespace {

constexpr std::string_view kMaskMarks = "[+";
constexpr char kColourKeyMark = '{';
constexpr int kJpegQuality = 95;

/// The alpha channel as a grey JPEG file.
Bytes EncodeMask(const VDib& image)
{
    jpeg_error_mgr errors{};
    // The error handler must be set before the compressor is created, and this standard one ends
    // the process on a fatal error.
    jpeg_compress_struct jpeg{.err = jpeg_std_error(&errors)};
    jpeg_create_compress(&jpeg);
    unsigned char* file = nullptr;
    unsigned long size = 0;
    // The library allocates this buffer and may replace it as it grows, so the pointer and size
    // hold only after jpeg_finish_compress. Freeing it is left to the caller.
    jpeg_mem_dest(&jpeg, &file, &size);

    jpeg.image_width = image.Width();
    jpeg.image_height = image.Height();
    jpeg.input_components = 1;
    jpeg.in_color_space = JCS_GRAYSCALE;
    // Picks its settings by the input colour space, which must therefore be set already.
    jpeg_set_defaults(&jpeg);
    jpeg_set_quality(&jpeg, kBestJpegQuality, TRUE);

    jpeg_start_compress(&jpeg, TRUE);
    Bytes alphas(image.Width());
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x)
            alphas[x] = image.GetPixel32(x, y).alpha;
        JSAMPROW row = alphas.data();
        jpeg_write_scanlines(&jpeg, &row, 1);
    }
    jpeg_finish_compress(&jpeg);
    jpeg_destroy_compress(&jpeg);

    Bytes bytes(file, file + size);
    std::free(file);
    return bytes;
}

} // namespace

std::vector<NamedBytes> EncodePicture(std::string_view name, const VDib& image)
{
    if (name.ends_with(".png"))
        return {{name, EncodePng(image)}};
    if (name.ends_with(".tga"))
        return {{name, EncodeTga(image)}};
    if (name.ends_with(".bmp"))
        return {{name, EncodeBmp(image)}};
    if (name.ends_with(".dds"))
        return {{name, EncodeDds(image)}};
    if (!name.ends_with(".jpg"))
        throw std::invalid_argument("a picture outside a pack is a .png, .jpg, .tga, .bmp or .dds file");
    // A name with "{" cuts out pure blue, which no JPEG keeps: such a picture is the PNG that the game reads in place
    // of a JPEG that is not there.
    if (name.find(kColourKeyMark) != name.npos)
        return {{std::string(name.substr(0, name.size() - 4)) + ".png", EncodePng(image)}};

    // Reached only without "{", so a name with both kinds of mark gets the PNG and no mask.
    if (name.find_first_of(kMaskMarks) == name.npos)
        return {{name, EncodeJpeg(image, kJpegQuality)}};
    // For example, "[tree.jpg" brings "[tree_mask.jpg" with it.
    return {{name, EncodeJpeg(image, kBestJpegQuality)},
            {std::string(name).insert(name.rfind('.'), "_mask"), EncodeMask(image)}};
}
