/*
 * Scrolls a picture behind an area and tiles it without gaps. SetBackground picks the directions,
 * Update moves the offset by elapsed time, and DrawBackground wraps that offset by the picture's
 * size, which is only known there, before laying the tiles. Rows and columns are cut by the same
 * one-axis routine and then combined.
 */
#include "avatar/view/skin_backdrop.h"

#include "gamedata/tables/avatar_data.h"
#include "ui/controls/control_metrics.h"
#include "ui/render/renderer.h"

#include <algorithm>

namespace {

/// Pixels per second of each axis.
constexpr Vec2 kScrollSpeed{138 * 0.25f, 228 * 0.25f};

float DirectionOf(SkinScroll scroll)
{
    switch (scroll) {
    case SkinScroll::Backwards: return -1;
    case SkinScroll::Forwards: return 1;
    case SkinScroll::Still: break;
    }
    return 0;
}

float MoveAxis(float offset, float direction, float speed, float dt)
{
    // A still axis returns to 0 rather than keeping its last offset. Otherwise a speed of 34.5
    // over 0.1 seconds adds or takes away 3.45 pixels.
    return direction == 0 ? 0 : offset + direction * speed * dt;
}

float WrapAxis(float offset, float size)
{
    // With a size of 100, an offset of 103 becomes 3 and one of -3 becomes 97. Exactly 100 stays,
    // and LaySpans treats it as 0.
    if (offset > size)
        return offset - size;
    if (offset < 0)
        return offset + size;
    return offset;
}

/// The spans of one axis: where each starts in the picture, where on the screen, and how long it is.
struct Span {
    float source;
    float destination;
    float length;
};

std::vector<Span> LaySpans(float size, float offset, float start, float length)
{
    std::vector<Span> spans;
    // A picture without size would yield pieces of no length, and the loop below would never end.
    if (size <= 0)
        return spans;
    // An offset of the whole size is the picture's start again.
    float source = std::clamp(offset, 0.0f, size);
    // Without this, the first span would be an empty one at the picture's far edge.
    if (source == size)
        source = 0;
    // Only the first piece starts inside the picture; later ones start at 0. Size 100, offset 30
    // and length 250 give pieces of 70, 100 and 80.
    for (float done = 0; done < length; source = 0) {
        const float piece = std::min(size - source, length - done);
        spans.push_back({source, start + done, piece});
        done += piece;
    }
    return spans;
}

} // namespace

void SkinBackdrop::SetBackground(const SkinData* skin)
{
    m_direction = skin ? Vec2{DirectionOf(skin->scrollX), DirectionOf(skin->scrollY)} : Vec2{};
    m_offset = {};
}

void SkinBackdrop::Update(float dt)
{
    m_offset = {MoveAxis(m_offset.x, m_direction.x, kScrollSpeed.x, dt),
                MoveAxis(m_offset.y, m_direction.y, kScrollSpeed.y, dt)};
}

void SkinBackdrop::DrawBackground(FrRenderer& renderer, const VDib* image, const Rect& area)
{
    if (!image)
        return;
    const Vec2 size = ImageSize(image);
    // One step may not be enough after a long pause between draws; LaySpans clamps what is left,
    // and later draws bring it further back.
    m_offset = {WrapAxis(m_offset.x, size.x), WrapAxis(m_offset.y, size.y)};
    for (const Tile& tile : LayTiles(size, m_offset, area))
        renderer.DrawImageAt(image, tile.source, tile.destination);
}

std::vector<SkinBackdrop::Tile> SkinBackdrop::LayTiles(Vec2 imageSize, Vec2 offset, const Rect& area)
{
    std::vector<Tile> tiles;
    for (const Span& row : LaySpans(imageSize.y, offset.y, area.y, area.height)) {
        for (const Span& column : LaySpans(imageSize.x, offset.x, area.x, area.width))
            tiles.push_back({{column.source, row.source, column.length, row.length},
                             {column.destination, row.destination, column.length, row.length}});
    }
    return tiles;
}

void DrawSkinFrame(FrRenderer& renderer, const VDib* frame, const Rect& area)
{
    if (frame)
        renderer.DrawImage(frame, area);
}

void DrawSkinCorner(FrRenderer& renderer, const VDib* picture, const Rect& area)
{
    if (!picture)
        return;
    const Vec2 size = ImageSize(picture);
    renderer.DrawImageAt(picture, {area.Right() - size.x, area.Bottom() - size.y});
}
