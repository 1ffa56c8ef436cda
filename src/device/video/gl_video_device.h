// The video device on OpenGL. It draws into a lasting picture of the game's size, and scales that into the window.
#pragma once

#include "device/video/deferred_queue.h"
#include "device/video/gl_context.h"
#include "device/video/pipeline.h"
#include "device/video/texture_store.h"
#include "engine/core/devices/plugin.h"

class GlVideoDevice final : public VVideoDevice {
public:
    static constexpr std::string_view kName = "OpenGL";

    /// Starts with the window's size. Null when the machine cannot run the device.
    static std::unique_ptr<GlVideoDevice> Create(Window& window, VVertexProcessing processing, VImageDecoder decoder);
    ~GlVideoDevice() override;

    std::string_view GetName() const override { return kName; }

    int GetWidth() const override { return Screen().Width(); }
    int GetHeight() const override { return Screen().Height(); }
    bool IsModeSupported(const VDisplayMode& mode) const override;
    bool SetDisplayMode(const VDisplayMode& mode) override;
    std::optional<VDisplayMode> GetDesktopMode() const override;
    float GetRefreshRate() const override { return static_cast<float>(m_context->RefreshRate()); }

    bool HasHardwareVertexProcessing() const override { return true; }
    bool HasAdvancedEffects() const override { return true; }
    VVertexProcessing GetVertexProcessing() const override { return m_processing; }

    void BeginScene() override;
    void Clear(uint32_t colour, VClear what, float depth) override;
    void Flush() override;
    void EndScene() override;
    void Present() override;
    void PrepareToPresent() override;
    void SetRenderTarget(int texture) override;
    void SetScissor(const VPixelRect* area) override { m_scissor = area ? std::optional(*area) : std::nullopt; }
    bool CaptureScreen(const VPixelTarget& picture) override;
    bool SetSwingMode(bool on) override;

    void SetDepthRange(float scale, float bias) override;
    bool EnableFog(bool on) override { return std::exchange(m_fogOn, on); }
    void SetFog(float start, float end, uint32_t colour) override { m_fog = {start, end, colour}; }
    void DrawPolygon(std::span<const VVertex* const> ring, uint32_t flags) override;
    void DrawIndexed(std::span<const VVertex* const> vertices, std::span<const uint16_t> indices,
                     uint32_t flags) override;
    void DrawBuffers(const VViewState& view, const VDrawState& draw) override;

    int CreateTexture(int width, int height, uint32_t flags) override
    {
        return m_textures.Create(width, height, flags);
    }
    int CreateTextureFromDds(std::span<const uint8_t> file, uint32_t flags) override;
    bool UploadTexture(int texture, const VPixels& picture, int x, int y) override;
    void ReleaseTexture(int texture) override { m_textures.Release(texture); }
    void SetTextureQuality(const VTextureQuality& quality) override { m_textures.SetQuality(quality); }
    std::unique_ptr<VImageLayer> CreateImageLayer() override;

    int CreateVertexBuffer(int vertexCount, uint32_t format) override;
    int CreateIndexBuffer(int indexCount) override;
    void ReleaseVertexBuffer(int buffer) override { m_vertexBuffers.Release(buffer); }
    void ReleaseIndexBuffer(int buffer) override { m_indexBuffers.Release(buffer); }
    int GetBufferStride(int buffer) const override { return m_vertexBuffers.Stride(buffer); }
    std::span<uint8_t> LockVertexBuffer(int buffer, size_t offset, size_t size) override;
    std::span<uint16_t> LockIndexBuffer(int buffer) override;
    void UnlockVertexBuffer(int buffer) override { m_vertexBuffers.Unlock(buffer); }
    void UnlockIndexBuffer(int buffer) override { m_indexBuffers.Unlock(buffer); }

    VFrameStats GetFrameStats() const override { return m_presentedStats; }
    VDeviceUsage GetUsage() const override;

private:
    /// How far the scene on the screen has come.
    enum class Progress { Untouched, DrawingWorld, WorldKept };

    GlVideoDevice(std::unique_ptr<GlContext> context, Window& window, VVertexProcessing processing,
                  VImageDecoder decoder);

    const RenderTarget& Screen() const { return m_screen->Target(); }
    bool Resize(int width, int height);
    void ApplyTextureChanges();
    /// OpenGL leaves it undefined what a draw that reads its own target gives.
    bool ReadsTheTarget(uint32_t flags) const;
    RenderState BeginDraw(uint32_t flags, Source source);
    template <class Fill>
    void DrawScreenVertices(uint32_t flags, Source source, Fill fill);
    void KeepWorld();
    void RestoreWorld();
    /// Fills the window's back buffer with the screen as far as its shape allows, and the rest with black.
    void CopyScreenToWindow();

    std::unique_ptr<GlContext> m_context; ///< First, so that it outlives every OpenGL name.
    Window& m_window;
    const VVertexProcessing m_processing;
    const VImageDecoder m_decoder;

    VFrameStats m_stats;
    VFrameStats m_presentedStats;

    TextureStore m_textures;
    BufferStore m_vertexBuffers;
    BufferStore m_indexBuffers;
    Pipeline m_pipeline{m_stats};
    ScreenBatch m_batch{m_pipeline};
    BufferedDrawer m_bufferedDrawer{m_pipeline};
    DeferredQueue m_deferred;

    std::unique_ptr<Canvas> m_screen;
    std::unique_ptr<Canvas> m_world; ///< In swing mode, once kept: the screen as it was before the HUD went over it.
    bool m_onScreen = true;          ///< False while a texture is the target.
    int m_targetTexture = 0;         ///< Its handle; 0 on the screen.
    std::optional<VPixelRect> m_scissor;
    Progress m_progress = Progress::Untouched;
    bool m_swingMode = false;
    bool m_readyToPresent = false;

    float m_depthBias = 1;
    bool m_fogOn = false;
    Fog m_fog;
};
