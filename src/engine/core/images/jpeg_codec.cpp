// JPEG files, through libjpeg-turbo. The library leaves by longjmp, so no function between a setjmp here and a call
// into it keeps a local that needs destroying.
#include "engine/core/images/decoding.h"
#include "engine/core/images/image_decoders.h"
#include "engine/core/images/image_edits.h"
#include "engine/core/images/image_writers.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jerror.h>
#include <jpeglib.h>

namespace {

/// Each scan of a progressive file passes over the whole picture, and a scan can take only a few bytes. Encoders
/// write about ten.
constexpr int kMostScans = 100;

struct ErrorTrap : jpeg_error_mgr {
    ErrorTrap()
    {
        jpeg_std_error(this);
        error_exit = Fail;
        emit_message = [](j_common_ptr codec, int) {
            // The library would only warn, and fill the rest of the picture with grey. A file that ends before its
            // end marker does so between two scans of a progressive picture, or inside an arithmetic-coded one,
            // without any other sign.
            if (codec->err->msg_code == JWRN_HIT_MARKER || codec->err->msg_code == JWRN_JPEG_EOF)
                Fail(codec);
        };
    }

    static void Fail(j_common_ptr codec)
    {
        auto* const trap = static_cast<ErrorTrap*>(codec->err);
        trap->format_message(codec, trap->message);
        std::longjmp(trap->exit, 1);
    }

    static void Fail(j_common_ptr codec, std::string_view reason)
    {
        auto* const trap = static_cast<ErrorTrap*>(codec->err);
        std::snprintf(trap->message, sizeof trap->message, "%.*s", static_cast<int>(reason.size()), reason.data());
        std::longjmp(trap->exit, 1);
    }

    std::jmp_buf exit;
    char message[JMSG_LENGTH_MAX] = "";
};

/// Stops a decode at the first scan too many.
struct ScanLimit : jpeg_progress_mgr {
    ScanLimit()
    {
        progress_monitor = [](j_common_ptr codec) {
            if (reinterpret_cast<j_decompress_ptr>(codec)->input_scan_number > kMostScans)
                ErrorTrap::Fail(codec, "it has too many scans");
        };
    }
};

class JpegDecoder {
public:
    JpegDecoder(ByteSpan file, std::string_view name) : m_file(file), m_name(name) { m_codec.err = &m_trap; }
    ~JpegDecoder() { jpeg_destroy_decompress(&m_codec); }

    bool ReadHeader()
    {
        if (setjmp(m_trap.exit))
            return Refuse(m_trap.message);
        jpeg_create_decompress(&m_codec);
        m_codec.progress = &m_scanLimit; // Creating clears it.
        jpeg_mem_src(&m_codec, m_file.data(), m_file.size());
        jpeg_read_header(&m_codec, true);
        if (!IsSoundImageSize(Width(), Height()))
            return Refuse("its size is impossible");
        if (m_codec.jpeg_color_space == JCS_CMYK || m_codec.jpeg_color_space == JCS_YCCK)
            return Refuse("its colours are CMYK");
        if (m_codec.num_components != 1 && m_codec.num_components != 3)
            return Refuse("it has neither one nor three colour channels");
        return true;
    }

    int Width() const { return static_cast<int>(m_codec.image_width); }
    int Height() const { return static_cast<int>(m_codec.image_height); }
    int BitsPerPixel() const { return IsGrey() ? 8 : 24; }

    bool ReadPixels(VDib& image)
    {
        if (setjmp(m_trap.exit))
            return Refuse(m_trap.message);
        m_codec.out_color_space = IsGrey() ? JCS_GRAYSCALE : JCS_EXT_BGR;
        jpeg_start_decompress(&m_codec);
        image.Create(Width(), Height(), BitsPerPixel());
        if (IsGrey())
            image.SetBrightnessPalette();
        while (m_codec.output_scanline < m_codec.output_height) {
            JSAMPROW row = image.Row(static_cast<int>(m_codec.output_scanline));
            jpeg_read_scanlines(&m_codec, &row, 1);
        }
        return true;
    }

private:
    bool IsGrey() const { return m_codec.num_components == 1; }

    bool Refuse(std::string_view reason) const
    {
        RefuseImage(m_name, reason);
        return false;
    }

    ByteSpan m_file;
    std::string_view m_name;
    ErrorTrap m_trap;
    ScanLimit m_scanLimit;
    jpeg_decompress_struct m_codec{};
};

class JpegEncoder {
public:
    JpegEncoder() { m_codec.err = &m_trap; }
    ~JpegEncoder()
    {
        jpeg_destroy_compress(&m_codec);
        std::free(m_file);
    }

    Bytes Encode(VDib& bgr, int quality)
    {
        if (setjmp(m_trap.exit)) {
            m_file = nullptr; // Until it has finished, the library may have moved its buffer without telling us.
            return {};
        }
        jpeg_create_compress(&m_codec);
        jpeg_mem_dest(&m_codec, &m_file, &m_fileSize);
        m_codec.image_width = bgr.Width();
        m_codec.image_height = bgr.Height();
        m_codec.input_components = bgr.BytesPerPixel();
        m_codec.in_color_space = JCS_EXT_BGR;
        jpeg_set_defaults(&m_codec);
        jpeg_set_quality(&m_codec, quality, true);
        jpeg_start_compress(&m_codec, true);
        for (int y = 0; y < bgr.Height(); ++y) {
            JSAMPROW row = bgr.Row(y);
            jpeg_write_scanlines(&m_codec, &row, 1);
        }
        jpeg_finish_compress(&m_codec);
        return {m_file, m_file + m_fileSize};
    }

private:
    ErrorTrap m_trap;
    jpeg_compress_struct m_codec{};
    unsigned char* m_file = nullptr;
    unsigned long m_fileSize = 0;
};

} // namespace

std::unique_ptr<VDib> DecodeJpeg(ByteSpan file, std::string_view name)
{
    auto image = std::make_unique<VDib>();
    JpegDecoder decoder(file, name);
    return decoder.ReadHeader() && decoder.ReadPixels(*image) ? std::move(image) : nullptr;
}

std::unique_ptr<VImage> VImage::ReadHeader(Bytes file, std::string_view name)
{
    JpegDecoder decoder(file, name);
    if (!decoder.ReadHeader())
        return nullptr;
    auto image = std::make_unique<VImage>();
    image->Describe(decoder.Width(), decoder.Height(), decoder.BitsPerPixel());
    image->m_file = std::move(file);
    image->m_name = name;
    return image;
}

bool VImage::Prepare()
{
    const Bytes file = std::move(m_file);
    if (const auto decoded = file.empty() ? nullptr : DecodeJpeg(file, m_name))
        VDib::operator=(std::move(*decoded));
    return HasPixels();
}

Bytes EncodeJpeg(const VDib& image, int quality)
{
    if (!image.HasPixels() || !IsSoundImageSize(image.Width(), image.Height()))
        return {};
    VDib bgr = ToBgr(image);
    return JpegEncoder().Encode(bgr, quality);
}
