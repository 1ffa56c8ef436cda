#include "engine/core/video/frame_resampler.h"

#include <algorithm>

namespace {

constexpr int kSubPixels = 256; ///< Boxes are measured in this fraction of a source pixel.
constexpr int kFractionBits = 16;

/// Calls `visit(pixel, coverage)` for each source pixel that box number `box` touches along one axis.
template <class Visit>
void WalkBox(int box, int step, Visit visit)
{
    const int end = (box + 1) * step;
    for (int from = box * step; from < end;) {
        const int pixel = from / kSubPixels;
        const int to = std::min((pixel + 1) * kSubPixels, end);
        visit(pixel, int64_t{to - from});
        from = to;
    }
}

/// What makes the weights of a box add up to about one.
int64_t NormaliserOf(int stepX, int stepY)
{
    constexpr int kCoarseStep = 16;
    constexpr int64_t kWholeBox = 1 << 24;
    return kWholeBox / std::max<int64_t>(int64_t{stepX / kCoarseStep} * (stepY / kCoarseStep), 1);
}

uint8_t Brightened(int64_t sum)
{
    return static_cast<uint8_t>(std::min<int64_t>((sum + sum / 5) >> kFractionBits, UINT8_MAX));
}

} // namespace

VDib ResampleFrame(const VDib& frame, int width, int height)
{
    const int stepX = frame.Width() * kSubPixels / width;
    const int stepY = frame.Height() * kSubPixels / height;
    const int64_t normaliser = NormaliserOf(stepX, stepY);

    VDib resampled(width, height, 24);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int64_t red = 0, green = 0, blue = 0;
            WalkBox(y, stepY, [&](int row, int64_t rowCoverage) {
                WalkBox(x, stepX, [&](int column, int64_t columnCoverage) {
                    const int64_t weight = rowCoverage * columnCoverage * normaliser >> kFractionBits;
                    const VBgra colour = frame.GetPixelRGB(column, row);
                    red += weight * colour.red;
                    green += weight * colour.green;
                    blue += weight * colour.blue;
                });
            });
            resampled.SetPixel24(x, y, Brightened(red), Brightened(green), Brightened(blue));
        }
    }
    return resampled;
}
