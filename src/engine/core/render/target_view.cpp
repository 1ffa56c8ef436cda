/*
 * Gives views a texture to draw into, by two routes. One view points the device at its texture
 * from BeginFrame to EndFrame. The other fills projected polygons into an 8-bit canvas in memory,
 * and its EndFrame shrinks that to a half-size mask and uploads it. Create must come first in
 * both, as it sets the viewport and makes the texture, and for the mask view the canvas too.
 */
#include "engine/core/render/target_view.h"

#include "engine/core/devices/texture_flags.h"
#include "engine/core/devices/video_device.h"
#include "engine/core/resources/resource_manager.h"

#include <algorithm>

namespace {

constexpr int kFractionBits = 16;

/// One side of a polygon, walked down from the top vertex with x in fixed point.
struct ScanEdge {
    size_t vertex;
    // 1 walks forward and the count less 1 walks backward without going negative: in a ring of 4,
    // vertex 0 steps to (0 + 3) % 4 = 3.
    size_t step; ///< To the next vertex, modulo their count.
    int64_t x;
    // The first row that no longer belongs to this side; the next side takes over there.
    int endRow;
    int64_t xPerRow = 0;

    // The shift rounds down for negative x too: -0.7, held as -0.2 after the added half, gives
    // column -1.
    int Column() const { return static_cast<int>(x >> kFractionBits); }
};

/// Half a pixel is added, so that cutting the fraction off rounds.
int64_t FixedX(const VVertex& vertex)
{
    constexpr float kOne = 1 << kFractionBits;
    return static_cast<int64_t>(vertex.x * kOne + kOne / 2);
}

// The first step is taken at once, hence the extra row in the divisor. From x = 0 at row 10 to x =
// 20 at row 14 there are 5 steps of 4: rows 10 to 13 get 4, 8, 12 and 16, and x is 20 when row 14
// begins. For a level side the divisor is 1, so x jumps straight to its far end.
void TurnToNextVertex(ScanEdge& edge, std::span<const VVertex> ring, int row)
{
    edge.vertex = (edge.vertex + edge.step) % ring.size();
    edge.endRow = static_cast<int>(ring[edge.vertex].y);
    if (const int64_t rows = int64_t{edge.endRow} - row + 1; rows > 0) {
        edge.xPerRow = (FixedX(ring[edge.vertex]) - edge.x) / rows;
        edge.x += edge.xPerRow;
    }
}

} // namespace

VTargetView::VTargetView(uint8_t fillValue) : m_fillValue(fillValue)
{
    m_fullPass = false;
}

VTargetView::~VTargetView()
{
    if (m_texture)
        Owner()->ReleaseTexture(m_texture);
}

void VTargetView::CreateTexture(int width, int height, const VDib& image, uint32_t textureFlags)
{
    SetViewportSize(static_cast<float>(width), static_cast<float>(height));
    RefreshDevice();
    if (m_texture)
        Owner()->ReleaseTexture(m_texture);
    m_texture = Owner()->CreateTexture({}, image, textureFlags);
}

// VRenderTargetView

void VRenderTargetView::Create(int width, int height)
{
    CreateTexture(width, height, VDib(width, height, 24), TextureFlag::kRenderTarget);
}

void VRenderTargetView::BeginFrame(uint32_t, uint32_t)
{
    UpdateProjection();
    if (Device())
        Device()->SetRenderTarget(GetTexture());
}

void VRenderTargetView::EndFrame()
{
    if (Device())
        Device()->SetRenderTarget(0);
}

// VShadowMaskView

void VShadowMaskView::Create(int width, int height)
{
    m_canvas.Create(width, height, 8);
    m_mask.Create(width / 2, height / 2, 8);
    m_mask.SetBrightnessPalette();
    // The viewport takes the full size, to match the canvas that polygons are filled into, while
    // the texture takes the half size of the mask.
    CreateTexture(width, height, m_mask, 0);
}

void VShadowMaskView::BeginFrame(uint32_t, uint32_t)
{
    UpdateProjection();
    std::fill(m_canvas.Pixels().begin(), m_canvas.Pixels().end(), 0);
}

void VShadowMaskView::EndFrame()
{
    Downsample();
    if (GetTexture())
        Owner()->UploadImage(GetTexture(), m_mask);
}

void VShadowMaskView::SubmitPrimitives(std::span<const VVertex> ring, uint32_t)
{
    FillPolygon(ring);
}

void VShadowMaskView::SubmitIndexed(const VTriangleList& triangles, uint32_t)
{
    const auto& [vertices, indices] = triangles;
    // Adding 2 to `i`, rather than subtracting it from the unsigned size, keeps an empty list from
    // wrapping round. One or two indices left at the end are ignored.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const VVertex triangle[] = {vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]]};
        FillPolygon(triangle);
    }
}

// Two edges walk down from the top vertex, one each way round the ring, and the columns between
// them are filled. A row gets a single span, so the ring has to be convex for the fill to match
// its shape.
void VShadowMaskView::FillPolygon(std::span<const VVertex> ring)
{
    const auto top =
        std::min_element(ring.begin(), ring.end(), [](const VVertex& a, const VVertex& b) { return a.y < b.y; });
    if (top == ring.end())
        return;
    const auto topIndex = static_cast<size_t>(top - ring.begin());
    int row = static_cast<int>(top->y);
    ScanEdge backward{topIndex, ring.size() - 1, FixedX(*top), row};
    ScanEdge forward{topIndex, 1, FixedX(*top), row};

    // Each turn to a new vertex uses up one side, and the fill ends when none is left. Without the
    // count, a polygon lying within one row would turn round its ring for ever.
    for (size_t sidesLeft = ring.size(); row < m_canvas.Height();) {
        for (ScanEdge* edge : {&backward, &forward}) {
            if (edge->endRow > row)
                continue;
            if (sidesLeft-- == 0)
                return;
            TurnToNextVertex(*edge, ring, row);
        }
        // Rows above the canvas are walked as well: FillSpan skips them, but both edges must
        // advance to enter row 0 at the right column.
        for (; row < std::min({backward.endRow, forward.endRow, m_canvas.Height()}); ++row) {
            FillSpan(row, std::min(backward.Column(), forward.Column()), std::max(backward.Column(), forward.Column()));
            backward.x += backward.xPerRow;
            forward.x += forward.xPerRow;
        }
    }
}

void VShadowMaskView::FillSpan(int row, int firstColumn, int lastColumn)
{
    firstColumn = std::max(firstColumn, 0);
    lastColumn = std::min(lastColumn, m_canvas.Width() - 1);
    if (row >= 0 && firstColumn <= lastColumn)
        std::fill_n(m_canvas.PixelAt(firstColumn, row), lastColumn - firstColumn + 1, FillValue());
}

void VShadowMaskView::Downsample()
{
    for (int y = 0; y < m_mask.Height(); ++y) {
        const uint8_t* upper = m_canvas.Row(2 * y);
        const uint8_t* lower = m_canvas.Row(2 * y + 1);
        uint8_t* out = m_mask.Row(y);
        // The bytes are added as int, so four times 255 does not overflow. A fill value of 200
        // covering two of the four pixels gives 100, the soft edge.
        for (int x = 0; x < m_mask.Width(); ++x)
            out[x] = static_cast<uint8_t>((upper[2 * x] + upper[2 * x + 1] + lower[2 * x] + lower[2 * x + 1]) / 4);
    }
}
