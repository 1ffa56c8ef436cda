// The engine in front of a device that only notes what it is asked to draw, for tests of vertices rather than pixels.
#pragma once

#include "base/color.h"
#include "engine/core/render/render_view.h"
#include "support/content/test_content.h"
#include "support/device/null_video_device.h"

/// A polygon, a line, or with indices a list of triangles.
struct RecordedDraw {
    std::vector<VVertex> vertices;
    std::vector<uint16_t> indices;
    uint32_t flags = 0;
};

/// Which part of a texture a picture was written over.
struct RecordedUpload {
    int texture = 0;
    VPixelRect area;
};

class RecordingDevice : public NullVideoDevice {
public:
    std::vector<RecordedDraw> draws;
    std::vector<RecordedUpload> uploads;

    bool UploadTexture(int texture, const VPixels& picture, int x, int y) override
    {
        uploads.push_back({texture, {x, y, picture.width, picture.height}});
        return NullVideoDevice::UploadTexture(texture, picture, x, y);
    }

    void DrawPolygon(std::span<const VVertex* const> ring, uint32_t flags) override { DrawIndexed(ring, {}, flags); }
    void DrawIndexed(std::span<const VVertex* const> vertices, std::span<const uint16_t> indices,
                     uint32_t flags) override;
};

/// An 800 x 600 view, 90 degrees wide, at the origin and looking along z: the point (x, y, z) is at the pixel
/// (400 + 400 x / z, 300 - 400 y / z). The fonts of test_fonts.h are there.
class RecordingRig {
public:
    explicit RecordingRig(const std::vector<NamedBytes>& files = {});

    /// What has reached the device since the last call.
    std::vector<RecordedDraw> TakeDraws() { return std::exchange(device.draws, {}); }

    RecordingDevice device;
    TestContent content;
    VRenderView view;
};
