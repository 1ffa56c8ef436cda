/*
 * Builds pictures, textures and quads for the device tests and passes the quads to the device as
 * pointers to their four corners.
 */
#include "video_fixture.h"

#include <cstring>

VDib Picture(int width, const std::vector<uint32_t>& texels)
{
    VDib picture(width, static_cast<int>(texels.size()) / width, 32);
    // A 32-bit row needs no padding, so one copy fills all rows; `texels` must hold whole rows.
    std::memcpy(picture.Row(0), texels.data(), picture.Pixels().size());
    return picture;
}

VideoTest::Corners VideoTest::Quad(uint32_t colour, float depth, const VPixelRect& area)
{
    const auto corner = [&](float u, float v) {
        // Pixel centres lie at whole coordinates, so edges are moved back by half: an area from 0
        // to 32 spans -0.5 to 31.5.
        return VVertex{area.x + u * area.width - 0.5f, area.y + v * area.height - 0.5f, depth, 1, colour, u, v, u, v};
    };
    return {corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1)};
}

uint32_t VideoTest::Texture(int width, const std::vector<uint32_t>& texels, uint32_t flags)
{
    const VDib picture = Picture(width, texels);
    const int texture = video.CreateTexture(picture.Width(), picture.Height(), flags);
    EXPECT_TRUE(video.UploadTexture(texture, picture.AsPixels()));
    return texture;
}

void VideoTest::Draw(const Corners& corners, uint32_t flags)
{
    video.DrawPolygon(std::array{&corners[0], &corners[1], &corners[2], &corners[3]}, flags);
}

void VideoTest::DrawIndexed(const Corners& corners, uint32_t flags)
{
    // Two triangles that share the diagonal from corner 0 to 2.
    const uint16_t indices[] = {0, 1, 2, 0, 2, 3};
    video.DrawIndexed(std::array{&corners[0], &corners[1], &corners[2], &corners[3]}, indices, flags);
}
