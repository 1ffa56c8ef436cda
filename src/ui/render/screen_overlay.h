// A picture that the video device shows over the whole screen or in a rectangle: wallpapers, the fade between tasks,
// the viewer's page. Without a picture that the device accepts it draws nothing.
#pragma once

#include "engine/core/devices/image_layer.h"
#include "engine/core/draw2d/rect.h"

#include <cstdint>
#include <memory>
#include <string_view>

class CScreenOverlay {
public:
    /// An empty file name makes a plain white layer of its own; a picture is shared with every overlay that shows it.
    CScreenOverlay(std::string_view fileName, VImageLayerMode mode);
    ~CScreenOverlay();

    void Load(std::string_view fileName, VImageLayerMode mode);
    bool IsLoaded() const { return m_layer != nullptr; }

    /// In picture sizes per second.
    void SetScrollSpeed(Vec2 speed) { m_scrollSpeed = speed; }
    Vec2 GetScrollOffset() const { return m_scrollOffset; }
    void Update(float dt);

    /// Over the whole screen.
    void Draw(uint32_t color);
    /// Unscaled, starting at the pixel `sourceOffset` of the picture.
    void DrawPart(Vec2 sourceOffset, const Rect& destination, uint32_t color);

    /// The picture's width.
    int GetLayerValue() const;
    int GetContentHeight() const;
    /// Whether the picture hides all that lies behind it, where it is drawn untinted.
    bool IsOpaque() const;

private:
    std::shared_ptr<VImageLayer> m_layer;
    Vec2 m_scrollSpeed{};
    Vec2 m_scrollOffset{};
};
