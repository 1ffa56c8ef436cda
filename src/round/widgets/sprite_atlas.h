// A sprite sheet of the round's screens: one picture with named rectangles, each drawn by its name, scaled, turned and
// aligned to a point. The HUD, the item window, the players' panel and the landing spot draw their small pictures so.
#pragma once

#include "base/color.h"
#include "base/name_map.h"
#include "engine/core/draw2d/rect.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

class VRenderView;
class VSprite;

/// How `CSpriteAtlas::Draw` reads its point: left edge and top without either bit of a pair.
constexpr uint32_t ATLAS_HCENTRE = 0x02;
constexpr uint32_t ATLAS_RIGHT = 0x04;
constexpr uint32_t ATLAS_VCENTRE = 0x20;
constexpr uint32_t ATLAS_BOTTOM = 0x40;

/// A rectangle of the picture, in texture units (0..1).
struct AtlasRect {
    float u = 0, v = 0, width = 0, height = 0;

    bool operator==(const AtlasRect&) const = default;
};

class CSpriteAtlas {
public:
    /// A picture that cannot be loaded leaves the atlas empty: it takes no rectangles and draws nothing.
    explicit CSpriteAtlas(std::string_view picture);
    ~CSpriteAtlas();
    CSpriteAtlas(const CSpriteAtlas&) = delete;
    CSpriteAtlas& operator=(const CSpriteAtlas&) = delete;

    /// In pixels of the picture. A name given again replaces the rectangle.
    void AddRect(std::string_view name, const Rect& pixels);
    const AtlasRect* Find(std::string_view name) const;

    /// Where the rectangle would be drawn, in screen pixels; none for an unknown name.
    std::optional<Rect> Place(std::string_view name, float x, float y, float scale, uint32_t flags) const;
    /// Nothing for an unknown name or a transparent colour. A rotation of at least 0.00001 turns the rectangle
    /// about its own centre.
    void Draw(VRenderView& view, std::string_view name, float x, float y, float scale, uint32_t flags) const;

    /// Frees the picture; owners call it before the resource manager goes. The atlas then draws nothing.
    void Release();

    bool HasPicture() const { return m_width > 0 && m_height > 0; }
    float PictureWidth() const { return m_width; }
    float PictureHeight() const { return m_height; }

    uint32_t colour = kWhite; ///< ARGB, for every rectangle drawn.
    float rotation = 0;       ///< Radians.

private:
    std::unique_ptr<VSprite> m_sprite;
    float m_width = 0, m_height = 0;
    NameMap<AtlasRect> m_rects; ///< Looked up by a name's view, so a frame's draws make no string.
};
