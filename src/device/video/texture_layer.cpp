/*
 * Loads one picture or DDS file into a texture of the store and draws it as a rectangle in screen
 * space. Load empties the layer, makes the texture and records its size through Take. Draw
 * stretches it over the device's whole area, while DrawPart shows a section texel for pixel; both
 * end in DrawQuad, which hands four corners to the device. Handle 0 means no texture, and the size
 * is then 0 x 0.
 */
#include "device/video/texture_layer.h"

#include "device/video/texture_store.h"
#include "engine/core/devices/primitive_flags.h"
#include "engine/core/devices/vertex.h"

#include <algorithm>

namespace {

bool HasOnlyOpaquePixels(const VPixels& picture)
{
    constexpr int kBytesPerPixel = 4;
    constexpr int kAlphaByte = 3;
    constexpr uint8_t kOpaque = 0xFF;
    if (picture.bitsPerPixel != 32)
        return true; // A palette's fourth byte is unused.
    for (int y = 0; y < picture.height; ++y) {
        const uint8_t* row = picture.rows + static_cast<ptrdiff_t>(y) * picture.stride;
        for (int x = 0; x < picture.width; ++x) {
            if (row[x * kBytesPerPixel + kAlphaByte] != kOpaque)
                return false;
        }
    }
    return true;
}

} // namespace

TextureLayer::TextureLayer(VVideoDevice& device, TextureStore& textures, VImageDecoder decoder)
    : m_device(device), m_textures(textures), m_decoder(decoder)
{
}

TextureLayer::~TextureLayer()
{
    m_textures.Release(m_texture);
}

bool TextureLayer::Load(std::span<const uint8_t> file, VImageLayerMode mode)
{
    // Emptied first, so that a file that cannot be loaded leaves an empty layer and not the
    // previous picture.
    MakeEmpty();
    m_mode = mode;
    if (!IsDds(file)) {
        // The callback has to run before the decoder returns, as the result is read from m_texture
        // below.
        m_decoder(file, [this](const VPixels& picture) {
            Take(m_textures.Create(picture.width, picture.height, TextureFlag::kFullDetail), picture.width,
                 picture.height);
            m_textures.Upload(m_texture, picture, 0, 0);
            m_opaque = m_texture != 0 && HasOnlyOpaquePixels(picture);
        });
    } else if (std::optional<TextureImage> image = ReadDds(file)) {
        // Read before the image is moved away. With kFullDetail the store keeps level 0, so this
        // stays the texture's size.
        const int width = image->levels[0].width;
        const int height = image->levels[0].height;
        Take(m_textures.Create(std::move(*image), TextureFlag::kFullDetail), width, height);
    }
    return m_texture != 0;
}

void TextureLayer::MakeEmpty()
{
    m_textures.Release(m_texture);
    Take(0, 0, 0);
}

void TextureLayer::Take(int texture, int width, int height)
{
    m_texture = texture;
    m_width = texture ? width : 0;
    m_height = texture ? height : 0;
    m_opaque = false; // Until a decoded picture shows otherwise; a DDS file's blocks are not looked into.
}

void TextureLayer::Draw(uint32_t colour)
{
    // A picture at rest is clamped, or stretching would smear each edge with the opposite one.
    const bool scrolled = m_offsetU != 0 || m_offsetV != 0;
    // Filtering changes nothing where each texel lies on a pixel, and a software renderer pays dearly for it.
    const bool texelForPixel = !scrolled && m_width == m_device.GetWidth() && m_height == m_device.GetHeight();
    const bool nearest = texelForPixel || m_mode == VImageLayerMode::Document;
    const uint32_t flags = (scrolled ? 0 : Prim::kClampUV) | (nearest ? Prim::kNearest : 0);
    DrawQuad({0, 0, m_device.GetWidth(), m_device.GetHeight()}, {m_offsetU, m_offsetV, m_offsetU + 1, m_offsetV + 1},
             colour, flags);
}

void TextureLayer::DrawPart(int sourceX, int sourceY, const VPixelRect& destination, uint32_t colour)
{
    // With a width of 0 the clipping below would leave nothing to draw, so the whole destination
    // is drawn without a texture.
    if (!m_texture) {
        DrawQuad(destination, {}, colour, 0);
        return;
    }
    // Only what the picture covers is drawn. For a picture 100 wide, sourceX -10 and a destination
    // at 50 that is 60 wide, left is 0 and right is 50: the quad starts at 60, is 50 wide and
    // takes u from 0 to 0.5.
    const int left = std::max(sourceX, 0);
    const int top = std::max(sourceY, 0);
    const int right = std::min(sourceX + destination.width, m_width);
    const int bottom = std::min(sourceY + destination.height, m_height);
    const auto u = [this](int x) { return static_cast<float>(x) / m_width; };
    const auto v = [this](int y) { return static_cast<float>(y) / m_height; };
    DrawQuad({destination.x + left - sourceX, destination.y + top - sourceY, right - left, bottom - top},
             {u(left), v(top), u(right), v(bottom)}, colour, Prim::kNearest);
}

void TextureLayer::SetTextureOffset(float u, float v)
{
    m_offsetU = u;
    m_offsetV = v;
}

void TextureLayer::DrawQuad(const VPixelRect& area, const UvRect& uv, uint32_t colour, uint32_t flags)
{
    // The clipping in DrawPart gives a negative size when the section misses the picture.
    if (area.width <= 0 || area.height <= 0)
        return;
    // The half pixel suits pixel centres that lie on whole coordinates: an area from 0 to 640 runs
    // from -0.5 to 639.5 and covers the centres 0 to 639.
    const auto corner = [colour](int x, int y, float u, float v) {
        return VVertex{.x = x - 0.5f, .y = y - 0.5f, .colour = colour, .u = u, .v = v};
    };
    const VVertex corners[] = {corner(area.x, area.y, uv.left, uv.top),
                               corner(area.x + area.width, area.y, uv.right, uv.top),
                               corner(area.x + area.width, area.y + area.height, uv.right, uv.bottom),
                               corner(area.x, area.y + area.height, uv.left, uv.bottom)};
    const VVertex* ring[] = {&corners[0], &corners[1], &corners[2], &corners[3]};
    m_device.DrawPolygon(ring, Prim::WithTexture(flags | Prim::kScreenSpace | Prim::kOverlay, m_texture));
}
