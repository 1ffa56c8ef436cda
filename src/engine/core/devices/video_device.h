// The video device: everything that the game draws ends here. docs/device.md explains the flags and the frame.
//
// Textures, buffers and image layers may be made, filled and released on any thread. All else belongs to the thread
// that created the device. Whatever a call is given is copied before it returns. The device and its render targets are
// never lost.
#pragma once

#include "engine/core/devices/device.h"
#include "engine/core/devices/pixels.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

class VImageLayer;
struct VDrawState;
struct VVertex;
struct VViewState;

enum class VClear { Colour = 1, Depth = 2, Both = 3 };

/// Who transforms and lights models. Anything but Software lets the engine keep meshes in device buffers.
enum class VVertexProcessing { Software = 0, Hardware = 1, Mixed = 2 };

struct VDisplayMode {
    bool windowed = true;
    int width = 0;
    int height = 0;
    int depth = 32; ///< Bits per pixel: 16 or 32.
};

/// Applies to textures made from then on.
struct VTextureQuality {
    int detail = 0;       ///< How many of a DDS file's largest mip levels are left out.
    bool mipmaps = true;  ///< Whether mip levels are computed for textures that ask for them.
    int maxMipLevel = 15; ///< The smallest level that is computed.
};

struct VFrameStats {
    int triangles = 0;
    int polygonDraws = 0; ///< Calls of DrawPolygon.
    int indexedDraws = 0; ///< Calls of DrawIndexed.
    int bufferDraws = 0;  ///< Calls of DrawBuffers.
    int stateChanges = 0;
    int flushes = 0;
    int drawCalls = 0; ///< What reached the driver after batching.
};

struct VDeviceUsage {
    int textures = 0;
    int vertexBuffers = 0;
    int indexBuffers = 0;
    size_t bytes = 0; ///< Memory taken by all of them.
};

class VVideoDevice : public VDevice {
public:
    // The display

    /// The size of the picture that the game draws, whatever the window's.
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
    virtual bool IsModeSupported(const VDisplayMode& mode) const = 0;
    virtual bool SetDisplayMode(const VDisplayMode& mode) = 0;
    virtual std::optional<VDisplayMode> GetDesktopMode() const = 0;
    /// Frames per second.
    virtual float GetRefreshRate() const = 0;

    // Capabilities

    virtual bool HasHardwareVertexProcessing() const = 0;
    /// Water reflections and distant models drawn as pictures.
    virtual bool HasAdvancedEffects() const = 0;
    virtual VVertexProcessing GetVertexProcessing() const = 0;
    /// Whether the engine should take its vertex-buffer paths.
    bool UsesBuffers() const { return GetVertexProcessing() != VVertexProcessing::Software; }

    // The frame

    virtual void BeginScene() = 0;
    /// Flushes, then clears the current target. The colour is ARGB.
    virtual void Clear(uint32_t colour, VClear what, float depth = 1.0f) = 0;
    /// Draws all that waits, the deferred primitives last and far to near.
    virtual void Flush() = 0;
    virtual void EndScene() = 0;
    /// Shows the picture and waits for the display. The picture stays as it is for the next frame.
    virtual void Present() = 0;
    /// Has the driver make ready, ahead of the first frame, what every present needs, once. It shows nothing and
    /// touches nothing that a loader uses, so it may run while the game lock is let go.
    virtual void PrepareToPresent() {}
    /// Draws into a texture made with TextureFlag::kRenderTarget, which is cleared; 0 returns to the screen. Either
    /// way the scissor is released.
    virtual void SetRenderTarget(int texture) = 0;
    /// Confines what is drawn and cleared from now on to a rectangle of the current target, in its pixels from the top
    /// left, until it is called with null or the target changes. What was drawn before keeps its own rectangle, even
    /// when it is deferred. A depth clear within a rectangle is not the one that keeps the swing's world.
    virtual void SetScissor(const VPixelRect* area) = 0;
    /// Copies the screen into a picture of the screen's size. False for any other size.
    virtual bool CaptureScreen(const VPixelTarget& picture) = 0;
    /// While this is on, each scene starts from the picture of the world that the first scene since it was switched on
    /// drew: what the screen held when that scene's depth was first cleared after drawing. True when the device
    /// accepts.
    virtual bool SetSwingMode(bool on) = 0;

    // Drawing. Flags are Prim bits.

    /// The projection of the screen vertices: depth = scale - rhw, and camera depth = bias / rhw. Fog and sorting use
    /// it.
    virtual void SetDepthRange(float scale, float bias) = 0;
    /// Answers whether the fog was on.
    virtual bool EnableFog(bool on) = 0;
    /// Linear fog between two camera depths.
    virtual void SetFog(float start, float end, uint32_t colour) = 0;
    /// A convex ring of clipped screen vertices, or with Prim::kLines their pairs.
    virtual void DrawPolygon(std::span<const VVertex* const> ring, uint32_t flags) = 0;
    /// A list of clipped, culled triangles. Vertices that no index names may be null.
    virtual void DrawIndexed(std::span<const VVertex* const> vertices, std::span<const uint16_t> indices,
                             uint32_t flags) = 0;
    /// Transforms, lights and draws a range of device buffers.
    virtual void DrawBuffers(const VViewState& view, const VDrawState& draw) = 0;

    // Textures. Handles are 1..2047 and are reused; 0 is failure. Flags are TextureFlag bits, and are remembered.

    /// A transparent texture of any size.
    virtual int CreateTexture(int width, int height, uint32_t flags) = 0;
    virtual int CreateTextureFromDds(std::span<const uint8_t> file, uint32_t flags) = 0;
    /// Writes a picture with its top left corner at (x, y). What lies outside the texture is left out.
    virtual bool UploadTexture(int texture, const VPixels& picture, int x = 0, int y = 0) = 0;
    virtual void ReleaseTexture(int texture) = 0;
    virtual void SetTextureQuality(const VTextureQuality& quality) = 0;
    virtual std::unique_ptr<VImageLayer> CreateImageLayer() = 0;

    // Buffers. Handles are 1..255 and are reused; 0 is failure. Any index buffer goes with any vertex buffer.

    /// The VertexFormat for a mesh with these Prim and BufferFlag bits. VVertexLayout::Of gives its offsets and stride.
    virtual uint32_t MakeVertexFormat(uint32_t flags, uint32_t bufferFlags) const;
    virtual int CreateVertexBuffer(int vertexCount, uint32_t format) = 0;
    virtual int CreateIndexBuffer(int indexCount) = 0;
    virtual void ReleaseVertexBuffer(int buffer) = 0;
    virtual void ReleaseIndexBuffer(int buffer) = 0;
    /// Bytes per vertex; 0 for a bad handle.
    virtual int GetBufferStride(int buffer) const = 0;
    /// The buffer's bytes as they were last written, to change until the unlock; a size of 0 means all from the offset
    /// on. Empty for a bad handle or range.
    virtual std::span<uint8_t> LockVertexBuffer(int buffer, size_t offset = 0, size_t size = 0) = 0;
    virtual std::span<uint16_t> LockIndexBuffer(int buffer) = 0;
    virtual void UnlockVertexBuffer(int buffer) = 0;
    virtual void UnlockIndexBuffer(int buffer) = 0;

    // Counters

    /// Of the frame that was presented last.
    virtual VFrameStats GetFrameStats() const = 0;
    virtual VDeviceUsage GetUsage() const = 0;
};
