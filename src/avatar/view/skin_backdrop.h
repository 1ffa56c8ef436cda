// The skins around a character view: a background that scrolls behind it, a frame over it, and a picture in its
// bottom-right corner. The user form, the shop's skin page and my room's skin room draw them alike.
#pragma once

#include "engine/core/draw2d/rect.h"

#include <vector>

class FrRenderer;
class VDib;
struct SkinData;

class SkinBackdrop {
public:
    /// Takes the background skin's directions, from the start of its picture. Null stands still.
    void SetBackground(const SkinData* skin);

    /// Moves the background in its directions; one that stands still is held at 0.
    void Update(float dt);

    /// Tiles the background's picture over the area from the scroll offset, which first comes back into the picture
    /// by one step.
    void DrawBackground(FrRenderer& renderer, const VDib* image, const Rect& area);

    Vec2 GetOffset() const { return m_offset; }

    /// One tile: which part of the picture goes where.
    struct Tile {
        Rect source;
        Rect destination;
    };
    /// The tiles over `area`, the first column and row starting inside the picture at `offset`, and the last ones cut
    /// at the area's right and bottom edges.
    static std::vector<Tile> LayTiles(Vec2 imageSize, Vec2 offset, const Rect& area);

private:
    /// -1, 0 or +1 on each axis.
    Vec2 m_direction;
    Vec2 m_offset;
};

/// Stretched over the whole area. Nothing for null.
void DrawSkinFrame(FrRenderer& renderer, const VDib* frame, const Rect& area);
/// At its own size in the area's bottom-right corner. Nothing for null.
void DrawSkinCorner(FrRenderer& renderer, const VDib* picture, const Rect& area);
