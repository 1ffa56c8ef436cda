// Views that draw into a texture of a size given once. They need an owner.
#pragma once

#include "engine/core/images/dib.h"
#include "engine/core/render/render_view.h"

class VTargetView : public VRenderView {
public:
    explicit VTargetView(uint8_t fillValue);
    VTargetView(const VTargetView&) = delete;
    VTargetView& operator=(const VTargetView&) = delete;
    ~VTargetView() override;

    /// Makes the texture; call it before drawing.
    virtual void Create(int width, int height) = 0;
    void EndFrame() override = 0;

    int GetTexture() const { return m_texture; }
    void SetFillValue(uint8_t value) { m_fillValue = value; }

protected:
    void CreateTexture(int width, int height, const VDib& image, uint32_t textureFlags);
    uint8_t FillValue() const { return m_fillValue; }

private:
    int m_texture = 0;
    uint8_t m_fillValue;
};

/// Has the device draw into its texture from BeginFrame to EndFrame.
class VRenderTargetView final : public VTargetView {
public:
    using VTargetView::VTargetView;

    void Create(int width, int height) override;
    void BeginFrame(uint32_t clearColour, uint32_t flags) override;
    void EndFrame() override;
    int GetTargetKind() const override { return kTextureTargetKind; }

private:
    static constexpr int kTextureTargetKind = 2;
};

/// Rasterises the silhouette of a shadow's casters in memory. Its grey texture is half its size, for a soft edge.
class VShadowMaskView final : public VTargetView {
public:
    using VTargetView::VTargetView;

    void Create(int width, int height) override;
    void BeginFrame(uint32_t clearColour, uint32_t flags) override;
    void EndFrame() override;
    void SubmitPrimitives(std::span<const VVertex> ring, uint32_t flags) override;
    void SubmitIndexed(const VTriangleList& triangles, uint32_t flags) override;

    /// What the last EndFrame put into the texture.
    const VDib& Mask() const { return m_mask; }

private:
    void FillPolygon(std::span<const VVertex> ring);
    void FillSpan(int row, int firstColumn, int lastColumn);
    void Downsample();

    VDib m_canvas;
    VDib m_mask;
};
