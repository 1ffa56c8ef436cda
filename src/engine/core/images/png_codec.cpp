// PNG files, through libpng.
#include "engine/core/images/decoding.h"
#include "engine/core/images/image_decoders.h"
#include "engine/core/images/image_edits.h"
#include "engine/core/images/image_writers.h"
#include "platform/files.h"

#include <algorithm>
#include <png.h>

namespace {

/// Deflate cannot do better than this, so a file that claims more pixels is lying.
constexpr size_t kBestDeflateRatio = 1032;

/// One decode. libpng leaves by longjmp, so everything that needs destroying is a member.
class PngDecoder {
public:
    // Members are initialised in order of declaration, so `m_error` is ready before libpng is
    // handed `this`. If either struct cannot be made, `m_info` ends up null and that first text
    // stays as the error.
    explicit PngDecoder(ByteSpan file)
        : m_rest(file),
          m_png(png_create_read_struct(PNG_LIBPNG_VER_STRING, this, OnError, [](png_structp, png_const_charp) {})),
          m_info(png_create_info_struct(m_png))
    {
    }
    ~PngDecoder() { png_destroy_read_struct(&m_png, &m_info, nullptr); }

    bool Decode(VDib& image)
    {
        if (!m_info)
            return false;
        // OnError comes back here with a non-zero value. The jump is valid only while this call is
        // still running, so the steps below are called from here.
        if (setjmp(png_jmpbuf(m_png)))
            return false;
        ReadHeader();
        AskForBgr();
        ReadPixels(image);
        return true;
    }

    const std::string& Error() const { return m_error; }

private:
    static void OnError(png_structp png, png_const_charp message)
    {
        // The text is copied before the jump abandons the frames that may hold it. libpng requires
        // that this handler does not return.
        static_cast<PngDecoder*>(png_get_error_ptr(png))->m_error = message;
        png_longjmp(png, 1);
    }

    static void OnRead(png_structp png, png_bytep out, size_t count)
    {
        ByteSpan& rest = static_cast<PngDecoder*>(png_get_io_ptr(png))->m_rest;
        if (count > rest.size())
            png_error(png, "Read Error");
        std::copy_n(rest.begin(), count, out);
        rest = rest.subspan(count);
    }

    void ReadHeader()
    {
        png_set_read_fn(m_png, this, OnRead);
        // Texts and profiles are of no use here, and libpng would allocate whatever length they claim.
        png_set_keep_unknown_chunks(m_png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
        png_read_info(m_png, m_info);
        // Measured before AskForBgr, while a row still has its size in the file: 800 pixels of 1
        // bit make 100 bytes, but 2400 once expanded to 24 bits. With 10 bytes left, at most 10320
        // bytes of rows pass.
        const size_t height = png_get_image_height(m_png, m_info);
        if (!IsSoundImageSize(png_get_image_width(m_png, m_info), static_cast<int64_t>(height)) ||
            png_get_rowbytes(m_png, m_info) * height > m_rest.size() * kBestDeflateRatio)
            png_error(m_png, "its size is impossible");
    }

    void AskForBgr()
    {
        png_set_strip_16(m_png);
        png_set_expand(m_png);
        png_set_gray_to_rgb(m_png);
        png_set_bgr(m_png);
        png_set_interlace_handling(m_png);
        // Makes the info struct report the converted layout, from which ReadPixels takes its
        // channels: 16-bit grey without transparency becomes 3 channels, so 24 bits per pixel.
        png_read_update_info(m_png, m_info);
    }

    void ReadPixels(VDib& image)
    {
        image.Create(static_cast<int>(png_get_image_width(m_png, m_info)),
                     static_cast<int>(png_get_image_height(m_png, m_info)), png_get_channels(m_png, m_info) * 8);
        // libpng needs all the row pointers at once, because an interlaced picture is filled in
        // several passes.
        for (int y = 0; y < image.Height(); ++y)
            m_rows.push_back(image.Row(y));
        png_read_image(m_png, m_rows.data());
        png_read_end(m_png, nullptr);
    }

    ByteSpan m_rest;
    std::string m_error = "out of memory";
    std::vector<png_bytep> m_rows;
    png_structp m_png;
    png_infop m_info;
};

} // namespace

std::unique_ptr<VDib> DecodePng(ByteSpan file, std::string_view name)
{
    auto image = std::make_unique<VDib>();
    PngDecoder decoder(file);
    if (!decoder.Decode(*image))
        return RefuseImage(name, decoder.Error());
    return image;
}

std::unique_ptr<VDib> LoadPngFile(std::string_view path)
{
    const auto file = ReadWholeFile(path);
    return file ? DecodePng(*file, path) : nullptr;
}

Bytes EncodePng(const VDib& image)
{
    if (!image.HasPixels())
        return {};
    const VDib colours = image.BitsPerPixel() == 8 ? ToBgr(image) : image;
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = colours.Width();
    png.height = colours.Height();
    png.format = colours.BitsPerPixel() == 32 ? PNG_FORMAT_BGRA : PNG_FORMAT_BGR;

    // An upper bound, so one write is enough. libpng then sets `size` to the bytes it used, and
    // the buffer is trimmed to that.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png);
    Bytes file(size);
    if (!png_image_write_to_memory(&png, file.data(), &size, false, colours.Row(0), colours.Stride(), nullptr))
        return {};
    file.resize(size);
    return file;
}
