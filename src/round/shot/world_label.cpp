/*
 * Projects a world point and lays a line of bitmap characters around it, one clipped quad per
 * character. A font has to be bound first: LoadFont loads a texture and hands it to SetFont, which
 * drops the former texture and works out the cell grid that PrintText reads. Position, colour and
 * character size are plain state that stays until it is set again. A zero m_cellsPerRow marks a
 * label without a usable font, and printing then does nothing.
 */
#include "round/shot/world_label.h"

#include "engine/core/devices/vertex.h"
#include "engine/core/render/render_view.h"
#include "engine/core/resources/resource_manager.h"
#include "round/shot/aid_flags.h"

#include <algorithm>
#include <array>

namespace {

constexpr float kEdge = 0.5f; ///< The outermost pixel centres lie half a pixel inside.

} // namespace

WorldLabel::~WorldLabel()
{
    Release();
}

bool WorldLabel::LoadFont(std::string_view textureName, int width, int height, std::string_view characters,
                          float offsetX, float offsetY)
{
    Release();
    if (!HasResources())
        return false;
    const int texture = Resources().LoadTexture(textureName);
    if (texture == 0)
        return false;
    SetFont(texture, Resources().GetTextureWidth(texture), Resources().GetTextureHeight(texture), width, height,
            characters, offsetX, offsetY);
    // Set after SetFont, whose own Release clears the flag; set earlier, the loaded texture would
    // never be given back.
    m_ownsTexture = true;
    return true;
}

void WorldLabel::SetFont(int texture, int textureWidth, int textureHeight, int width, int height,
                         std::string_view characters, float offsetX, float offsetY)
{
    Release();
    m_texture = texture;
    m_characters = characters;
    m_charWidth = width;
    m_charHeight = height;
    m_offsetX = offsetX;
    m_offsetY = offsetY;
    // Sizes of zero or less leave the row count at 0, which avoids the divisions and stops
    // PrintText early. A texture 256 texels wide with cells of 16 gives 16 cells per row, each
    // 0.0625 wide.
    const bool usable = width > 0 && height > 0 && textureWidth > 0 && textureHeight > 0;
    m_cellsPerRow = usable ? textureWidth / width : 0;
    m_cellWidth = usable ? float(width) / float(textureWidth) : 0;
    m_cellHeight = usable ? float(height) / float(textureHeight) : 0;
}

void WorldLabel::Release()
{
    if (m_ownsTexture && m_texture != 0 && HasResources())
        Resources().ReleaseTexture(m_texture);
    m_texture = 0;
    m_ownsTexture = false;
    m_cellsPerRow = 0;
}

void WorldLabel::SetCharSize(int width, int height)
{
    // SetFont overwrites this size with that of the cell, so a custom size must be set after the
    // font.
    m_charWidth = width;
    m_charHeight = height;
}

void WorldLabel::PrintText(VRenderView& view, float spacing, std::string_view text) const
{
    if (m_cellsPerRow == 0)
        return;
    VVertex anchor;
    view.ProjectWorldPoint(anchor, m_position);
    // Only depth rejects the whole label here; an anchor beyond a side edge may still have
    // characters on the screen.
    if (anchor.clip & (Clip::kNear | Clip::kFar))
        return;

    text = text.substr(0, std::min(text.size(), kMaxText));
    const float n = float(text.size());
    const float w = float(m_charWidth), h = float(m_charHeight);
    const float right = view.Width() - kEdge, bottom = view.Height() - kEdge;
    // A clipped corner moves its texture coordinate by the same share of the cell.
    const float uPerPixel = m_cellWidth / w, vPerPixel = m_cellHeight / h;
    // There is one gap fewer than characters: three of width 10 with spacing 2 take 34 pixels, so
    // the line starts 17 left of the centre.
    const float left = anchor.x + m_offsetX - (w * n + spacing * (n - 1)) / 2;
    const float y0 = anchor.y + m_offsetY - h / 2, y1 = y0 + h;

    for (size_t i = 0; i < text.size(); ++i) {
        const size_t cell = m_characters.find(text[i]);
        if (cell == std::string::npos)
            continue;
        const float x0 = left + (w + spacing) * float(i), x1 = x0 + w;
        if (x0 > right || x1 < kEdge || y0 > bottom || y1 < kEdge)
            continue;
        // The position in the character set is the cell number, counted along the rows: with 16
        // cells per row, number 18 is column 2 of row 1.
        const float s0 = float(cell % size_t(m_cellsPerRow)) * m_cellWidth;
        const float t0 = float(cell / size_t(m_cellsPerRow)) * m_cellHeight;

        const auto clampX = [&](float x, float& u) {
            const float c = std::clamp(x, kEdge, right);
            // With a cell 0.0625 wide drawn 10 pixels wide, a left edge at -4.5 moves 5 pixels to
            // 0.5, and u moves by half a cell, 0.03125.
            u += (c - x) * uPerPixel;
            return c;
        };
        const auto clampY = [&](float y, float& v) {
            const float c = std::clamp(y, kEdge, bottom);
            v += (c - y) * vPerPixel;
            return c;
        };
        float u0 = s0, u1 = s0 + m_cellWidth, v0 = t0, v1 = t0 + m_cellHeight;
        const float cx0 = clampX(x0, u0), cx1 = clampX(x1, u1);
        const float cy0 = clampY(y0, v0), cy1 = clampY(y1, v1);

        std::array<VVertex, 4> quad;
        const float xs[4] = {cx0, cx1, cx1, cx0}, ys[4] = {cy0, cy0, cy1, cy1};
        const float us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
        for (int k = 0; k < 4; ++k) {
            quad[size_t(k)] = VVertex{.x = xs[k],
                                      .y = ys[k],
                                      .depth = anchor.depth,
                                      .rhw = anchor.rhw,
                                      .colour = m_colour,
                                      .u = us[k],
                                      .v = vs[k]};
        }
        view.SubmitPrimitives(quad, Prim::WithTexture(AidFlags::kLabel, m_texture));
    }
}
