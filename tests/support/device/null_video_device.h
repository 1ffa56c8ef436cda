// A video device that draws nothing, for tests and benchmarks of the code in front of it. It hands out handles, keeps
// the bytes of its buffers and counts its calls. Derive from it to watch a call.
#pragma once

#include "engine/core/devices/video_device.h"

#include <map>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

class NullVideoDevice : public VVideoDevice {
public:
    VDisplayMode mode{.width = 800, .height = 600};
    VVertexProcessing processing = VVertexProcessing::Hardware;
    std::optional<VPixelRect> scissor; ///< As last set.

    std::string_view GetName() const override { return "Null"; }

    int GetWidth() const override { return mode.width; }
    int GetHeight() const override { return mode.height; }
    bool IsModeSupported(const VDisplayMode&) const override { return true; }
    bool SetDisplayMode(const VDisplayMode& newMode) override;
    std::optional<VDisplayMode> GetDesktopMode() const override { return std::nullopt; }
    float GetRefreshRate() const override { return 60; }

    bool HasHardwareVertexProcessing() const override { return true; }
    bool HasAdvancedEffects() const override { return true; }
    VVertexProcessing GetVertexProcessing() const override { return processing; }

    void BeginScene() override { m_stats = {}; }
    void Clear(uint32_t, VClear, float) override {}
    void Flush() override { ++m_stats.flushes; }
    void EndScene() override {}
    void Present() override {}
    void SetRenderTarget(int) override { scissor.reset(); }
    void SetScissor(const VPixelRect* area) override { scissor = area ? std::optional(*area) : std::nullopt; }
    bool CaptureScreen(const VPixelTarget&) override { return false; }
    bool SetSwingMode(bool) override { return true; }

    void SetDepthRange(float, float) override {}
    bool EnableFog(bool on) override { return std::exchange(m_fogOn, on); }
    void SetFog(float, float, uint32_t) override {}
    void DrawPolygon(std::span<const VVertex* const>, uint32_t) override { ++m_stats.polygonDraws; }
    void DrawIndexed(std::span<const VVertex* const>, std::span<const uint16_t>, uint32_t) override
    {
        ++m_stats.indexedDraws;
    }
    void DrawBuffers(const VViewState&, const VDrawState&) override { ++m_stats.bufferDraws; }

    int CreateTexture(int width, int height, uint32_t flags) override;
    int CreateTextureFromDds(std::span<const uint8_t>, uint32_t flags) override { return CreateTexture(1, 1, flags); }
    bool UploadTexture(int texture, const VPixels&, int, int) override;
    void ReleaseTexture(int texture) override;
    void SetTextureQuality(const VTextureQuality&) override {}
    /// Null: it has no layers.
    std::unique_ptr<VImageLayer> CreateImageLayer() override;

    int CreateVertexBuffer(int vertexCount, uint32_t format) override;
    int CreateIndexBuffer(int indexCount) override;
    void ReleaseVertexBuffer(int buffer) override;
    void ReleaseIndexBuffer(int buffer) override;
    int GetBufferStride(int buffer) const override;
    std::span<uint8_t> LockVertexBuffer(int buffer, size_t offset = 0, size_t size = 0) override;
    std::span<uint16_t> LockIndexBuffer(int buffer) override;
    void UnlockVertexBuffer(int) override {}
    void UnlockIndexBuffer(int) override {}

    /// The calls since the scene began.
    VFrameStats GetFrameStats() const override { return m_stats; }
    VDeviceUsage GetUsage() const override;

private:
    struct VertexBuffer {
        int stride = 0;
        std::vector<uint8_t> bytes;
    };

    /// Loader threads make and fill textures and buffers while the main thread draws, as with every device.
    mutable std::mutex m_handles;
    std::set<int> m_textures;
    std::map<int, VertexBuffer> m_vertexBuffers;
    std::map<int, std::vector<uint16_t>> m_indexBuffers;
    VFrameStats m_stats;
    bool m_fogOn = false;
};
