// The image layer: one texture, drawn as one quad through the device's ordinary calls.
#pragma once

#include "engine/core/devices/image_layer.h"
#include "engine/core/devices/plugin.h"

class TextureStore;

// Owns the texture behind m_texture and gives it back on the next load, on emptying and on
// destruction. The device and the store are held by reference and must outlive the layer.
class TextureLayer final : public VImageLayer {
public:
    TextureLayer(VVideoDevice& device, TextureStore& textures, VImageDecoder decoder);
    ~TextureLayer() override;

    bool Load(std::span<const uint8_t> file, VImageLayerMode mode) override;
    void MakeEmpty() override;
    void Draw(uint32_t colour) override;
    void DrawPart(int sourceX, int sourceY, const VPixelRect& destination, uint32_t colour) override;
    void SetTextureOffset(float u, float v) override;
    int GetWidth() const override { return m_width; }
    int GetHeight() const override { return m_height; }
    // A DDS file is reported as not opaque, whatever it contains.
    bool IsOpaque() const override { return m_opaque; }

private:
    struct UvRect {
        float left, top, right, bottom;
    };

    // Overwrites the handle without releasing the old one, which the caller must have done.
    void Take(int texture, int width, int height);
    void DrawQuad(const VPixelRect& area, const UvRect& uv, uint32_t colour, uint32_t flags);

    VVideoDevice& m_device;
    TextureStore& m_textures;
    VImageDecoder m_decoder;
    VImageLayerMode m_mode = VImageLayerMode::Backdrop;
    // 0 when the layer is empty.
    int m_texture = 0;
    int m_width = 0;
    int m_height = 0;
    bool m_opaque = false;
    float m_offsetU = 0;
    float m_offsetV = 0;
};
