/*
 * Draws an SVG fragment by wrapping it in a root element and letting librsvg paint through Cairo
 * straight into the image's memory. Cairo leaves colours multiplied by alpha, so a last pass
 * divides them again.
 */
#include "devkit/builder/art/svg.h"

#include "base/format.h"

#include <librsvg/rsvg.h>
#include <memory>
#include <stdexcept>

namespace {

constexpr std::string_view kOpeningTag =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" font-family="DejaVu Sans">)";
constexpr int kDepth = 32;
constexpr unsigned kOpaque = 255;

[[noreturn]] void Throw(GError* error)
{
    // Frees the error after the exception has copied its message.
    const std::unique_ptr<GError, decltype(&g_error_free)> owned(error, g_error_free);
    throw std::invalid_argument(error->message);
}

void Unpremultiply(VDib& image)
{
    uint8_t* const end = image.Pixels().data() + image.Pixels().size();
    for (uint8_t* pixel = image.Pixels().data(); pixel != end; pixel += kDepth / 8) {
        const unsigned alpha = pixel[3];
        // Zero alpha would divide by zero, and full alpha leaves nothing to undo.
        if (alpha == 0 || alpha == kOpaque)
            continue;
        for (int channel = 0; channel < 3; ++channel)
            pixel[channel] = static_cast<uint8_t>((pixel[channel] * kOpaque + alpha / 2) / alpha);
    }
}

} // namespace

VDib RenderSvg(std::string_view body, int width, int height)
{
    std::string svg = FormatText(kOpeningTag, width, height);
    svg.append(body).append("</svg>");
    GError* error = nullptr;
    const std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> document(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error), g_object_unref);
    if (!document)
        Throw(error);

    VDib image(width, height, kDepth);
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(image.Row(0), CAIRO_FORMAT_ARGB32, width, height, image.Stride());
    cairo_t* canvas = cairo_create(surface);
    const RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    const bool drawn = rsvg_handle_render_document(document.get(), canvas, &viewport, &error);
    // Both are released before the check, so that a throw leaks neither, and before the pixels are
    // read, so that Cairo has finished writing them.
    cairo_destroy(canvas);
    cairo_surface_destroy(surface);
    if (!drawn)
        Throw(error);

    Unpremultiply(image);
    return image;
}
