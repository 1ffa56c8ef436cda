// A picture that the video device keeps and draws flat on the screen: wallpapers, the fade, the image viewer.
#pragma once

#include "engine/core/devices/pixels.h"

#include <cstdint>
#include <span>

enum class VImageLayerMode {
    Document = 0, ///< Shown texel for pixel, a part at a time.
    Backdrop = 1, ///< Smoothly stretched, and repeated when it scrolls.
};

/// Must be deleted before its device. Loading may happen on any thread. Draws follow the screen's size by themselves.
class VImageLayer {
public:
    virtual ~VImageLayer() = default;

    /// Takes the undecoded bytes of a BMP, TGA, PNG, JPEG or DDS file. False when they are none of these.
    virtual bool Load(std::span<const uint8_t> file, VImageLayerMode mode) = 0;
    /// Drops the picture: the layer draws its plain colour.
    virtual void MakeEmpty() = 0;

    /// Covers the screen, tinted by an ARGB colour.
    virtual void Draw(uint32_t colour) = 0;
    /// Draws the picture unscaled, from a pixel offset on, as far as it reaches into the destination.
    virtual void DrawPart(int sourceX, int sourceY, const VPixelRect& destination, uint32_t colour) = 0;
    /// Scrolls what Draw shows, in whole pictures.
    virtual void SetTextureOffset(float u, float v) = 0;

    /// The picture's size in pixels; 0 without one.
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
    /// Whether every pixel of the picture is fully opaque; false without one.
    virtual bool IsOpaque() const = 0;
};
