// The device's textures. Any thread gets a handle at once and leaves the data here; the drawing thread hands it to
// OpenGL later, in the order in which it came.
#pragma once

#include "device/video/render_target.h"
#include "device/video/texture_image.h"
#include "engine/core/devices/texture_flags.h"
#include "engine/core/devices/video_device.h"

#include <array>
#include <atomic>
#include <functional>
#include <mutex>

/// A texture as OpenGL has it. The name is 0 for a handle that is not in use.
struct GlTexture {
    GlObject object;
    std::unique_ptr<RenderTarget> target;
    bool mipmapped = false;
    bool colourKeyed = false;
    bool grey = false; ///< Kept as grey and alpha.
};

class TextureStore {
public:
    explicit TextureStore(int largestSide) : m_largestSide(largestSide) {}

    // On any thread.
    int Create(int width, int height, uint32_t flags);
    int Create(TextureImage image, uint32_t flags);
    bool Upload(int handle, const VPixels& picture, int x, int y);
    void Release(int handle);
    void SetQuality(const VTextureQuality& quality);
    void AddUsage(VDeviceUsage& usage) const;

    // On the drawing thread.
    bool HasChanges() const { return m_hasChanges.load(std::memory_order_acquire); }
    /// `waitingDrawsRead` tells whether draws that wait for their turn read an OpenGL texture. They go on reading it
    /// as it is, and a write goes to a copy.
    void ApplyChanges(const std::function<bool(GLuint)>& waitingDrawsRead);
    const GlTexture& Get(int handle) const { return m_textures[IsHandle(handle) ? handle : 0]; }
    /// Deletes the released textures, which draws that wait may have named until now.
    void DeleteReleased() { m_released.clear(); }

private:
    /// What all threads know of a handle.
    struct Slot {
        int width = 0; ///< 0 while the handle is free.
        int height = 0;
        uint32_t flags = 0;
        TexelFormat format = TexelFormat::Bgra;
        int computedLevels = 0; ///< Mip levels that follow from the first after each write.
        size_t bytes = 0;
    };

    struct Change {
        enum class Kind { Create, Write, Release };

        Kind kind = Kind::Create;
        int handle = 0;
        Slot slot;
        std::vector<TextureLevel> levels; ///< None creates a transparent texture.
        int x = 0;
        int y = 0;
    };

    static bool IsHandle(int handle) { return handle > 0 && handle <= TextureFlag::kLastHandle; }
    int Add(Slot slot, std::vector<TextureLevel> levels);
    int FindFreeHandle(uint32_t flags) const;
    void Queue(Change change);
    void ApplyCreate(Change& change);
    void ApplyWrite(const Change& change, const std::function<bool(GLuint)>& waitingDrawsRead);
    /// Gives the texture a copy of its first level, with room for the rest, and keeps the old one until it is deleted.
    void CopyForWriting(GlTexture& texture, const Slot& slot);
    /// The same, as BGRA, for a grey texture that is given colours.
    void CopyAsBgra(GlTexture& texture, const Slot& slot);

    const int m_largestSide;

    mutable std::mutex m_mutex; ///< Guards the three members below.
    std::array<Slot, TextureFlag::kLastHandle + 1> m_slots;
    std::vector<Change> m_changes;
    VTextureQuality m_quality;
    std::atomic<bool> m_hasChanges = false;

    std::array<GlTexture, TextureFlag::kLastHandle + 1> m_textures;
    std::vector<GlTexture> m_released;
};
