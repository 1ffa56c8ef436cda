// The one owner of content. It opens files, decodes images, shares textures, models and fonts by name, and makes the
// engine's drawable objects. Failure is a null result or texture 0. Use it under the game lock.
#pragma once

#include "base/bytes.h"
#include "base/process_wide.h"
#include "engine/core/devices/image_layer.h"
#include "engine/core/files/stream.h"
#include "engine/core/images/dib.h"
#include "engine/core/resources/bare_name_index.h"
#include "engine/core/resources/resource_cache.h"
#include "engine/core/resources/texture_table.h"

#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class VBillboard;
class VBitmapFont16;
class VEffect;
class VFont;
class VFontBase;
class VGlyphFont;
class VRenderView;
class VSprite;
class VSkyBox;
class VTexturedQuad;
class VVideoDevice;
class ZipReader;
struct Matrix43;

/// From which step of reduced texture quality on an image is loaded at half its size.
enum class ScaleClass { Never, AtLevel1, AtLevel2 };

class VResourceManager : public ProcessWide<VResourceManager> {
public:
    ~VResourceManager();

    /// The device is borrowed and must outlive the manager. Without one no texture can be made.
    void SetVideoDevice(VVideoDevice* device);
    VVideoDevice* VideoDevice() const { return m_device; }

    // Files

    /// Opens a content file by its path or its bare name. A miss is noted (see missing_files.h) unless the buffer size
    /// is kProbeFile.
    std::unique_ptr<VStream> OpenFile(std::string_view name, int bufferSize = kDefaultFileBuffer) const;
    /// All the bytes of a content file.
    std::optional<Bytes> ReadFile(std::string_view name) const;
    bool HasFile(std::string_view name) const { return OpenFile(name, kProbeFile) != nullptr; }
    bool PackHasMember(std::string_view pack, std::string_view member) const;
    /// A zip archive among the content files, which reads the file's directory now and a member's bytes when it is
    /// extracted. Null if it is missing, which is noted, or no zip archive, which is logged.
    std::unique_ptr<ZipReader> OpenZip(std::string_view name) const;

    /// Any folder name indexes the bare names of all archives mounted so far; an empty one drops the index.
    void SetSearchDirectory(std::string_view folder);
    std::string_view ResolveBareName(std::string_view name) const;
    BareNameIndex& BareNames() { return m_bareNames; }

    // Images

    /// By extension: ".bmp", ".jpg" (both fall back on ".png"), ".png", ".tga"; or "member?pack". With a scale class
    /// other than Never, call Prepare before touching the pixels.
    std::unique_ptr<VDib> LoadImage(std::string_view name, ScaleClass scaleClass = ScaleClass::Never) const;
    std::unique_ptr<VDib> LoadBmp(std::string_view name) const;
    std::unique_ptr<VDib> LoadTga(std::string_view name) const;
    std::unique_ptr<VDib> LoadPng(std::string_view name) const;
    /// Call Prepare before touching the pixels.
    std::unique_ptr<VDib> LoadJpeg(std::string_view name) const;
    std::unique_ptr<VDib> LoadPackImage(std::string_view pack, std::string_view member) const;

    /// If `name` holds "[" or "+" and has a "_mask" companion, turns `image` into 32 bits with that for alpha.
    bool ApplyMaskImage(VDib& image, std::string_view name) const;

    /// 0 is full quality, 2 the lowest; tells whether it is the lowest.
    bool SetTextureQuality(int level);

    // Textures. Each call that gives a handle adds a reference, which ReleaseTexture takes away.

    /// Shares or loads an image or ".dds" file. In the name, "{" asks for the colour key and no mip levels, "!" for a
    /// second texture's handle, "[" or "+" for the mask. An alias other than the name loads a copy under that alias.
    int LoadTexture(std::string_view name, uint32_t flags = 0, ScaleClass scaleClass = ScaleClass::Never,
                    std::string_view alias = {});
    /// The edges that LoadTexture would give the texture of that name, without making it; nothing when it cannot be
    /// loaded. A picture that is not loaded yet is decoded to be measured, once.
    std::optional<VPixelEdges> MeasureTexture(std::string_view name);
    /// The same for an image that the caller has decoded.
    int LoadTextureFromImage(VDib& image, std::string_view name, uint32_t flags = 0);
    /// Shares the texture of that name, or makes it from the image as it is. One without a name is never shared, nor is
    /// one made from a `part`, whose right and bottom edges are inclusive.
    int CreateTexture(std::string_view name, const VDib& image, uint32_t flags = 0,
                      const std::optional<VPixelEdges>& part = {});
    /// From a whole DDS file; never shares.
    int CreateTextureFromMemory(ByteSpan ddsFile, std::string_view name, uint32_t flags = 0);
    void ReleaseTexture(int handle);

    /// Belongs to the manager: do not release it.
    int GetWhiteTexture();

    const TextureRecord* FindTexture(std::string_view name) const { return m_textures.Find(name); }
    const TextureRecord* FindTextureByHandle(int handle) const { return m_textures.FindByHandle(handle); }
    /// 0 for an unknown handle, and 256 for every DDS texture.
    int GetTextureWidth(int handle) const;
    int GetTextureHeight(int handle) const;

    /// Writes over the whole texture, or over `target`, whose right and bottom edges are exclusive. The flags
    /// that the texture was made with still hold.
    bool UploadImage(int handle, const VDib& image, const std::optional<VPixelEdges>& target = {});
    /// Writes the rows from `top` to `bottom` (excluded) of an image of the texture's size over the same rows.
    bool UploadImageRows(int handle, const VDib& image, int top, int bottom);
    /// Writes a part of an image, which must lie inside it, with its top left corner at (x, y) of the texture.
    bool UploadImagePart(int handle, const VDib& image, const VPixelRect& part, int x, int y);
    /// Writes the image into a rectangle; false if either does not fit the texture.
    bool UpdateTextureRect(std::string_view textureName, const VDib& image, const VPixelRect& target);
    bool UpdateTextureRectByHandle(int handle, const VDib& image, const VPixelRect& target);
    /// Loads a file of the texture's size and uploads only its patch (see FindKeyedRect), which the caller can keep to
    /// apply again with UpdateTextureRect.
    bool ReplaceTextureImage(std::string_view textureName, std::string_view fileName,
                             std::unique_ptr<VDib>* patch = nullptr, VPixelRect* patchRect = nullptr);
    bool ReplaceTextureImageByHandle(int handle, std::string_view fileName, std::unique_ptr<VDib>* patch = nullptr,
                                     VPixelRect* patchRect = nullptr);
    void ReloadAllTextures();

    // Device buffers: the video device's operations of the same names, for a manager that has a device

    uint32_t MakeVertexFormat(uint32_t flags, uint32_t bufferFlags) const;
    static int FormatStride(uint32_t format);
    int BufferStride(int buffer) const;
    int CreateVertexBuffer(int vertexCount, uint32_t format);
    int CreateIndexBuffer(int indexCount);
    void ReleaseVertexBuffer(int buffer);
    void ReleaseIndexBuffer(int buffer);
    std::span<uint8_t> LockVertexBuffer(int buffer);
    std::span<uint16_t> LockIndexBuffer(int buffer);
    void UnlockVertexBuffer(int buffer);
    void UnlockIndexBuffer(int buffer);

    // Objects that belong to the caller. Each is null if its image cannot be loaded, but an effect just has no frames.

    /// An orthographic view if `kind` holds "rth", else a perspective one.
    std::unique_ptr<VRenderView> CreateRenderView(std::string_view kind = {});
    /// Without a name, an empty sprite.
    std::unique_ptr<VSprite> CreateSprite(std::string_view imageName, uint32_t flags = 0);
    /// One that makes its texture when it is first drawn: see VSprite::SetImageWhenDrawn.
    std::unique_ptr<VSprite> CreateSpriteWhenDrawn(std::string_view imageName, uint32_t flags = 0);
    std::unique_ptr<VSprite> CreateSpriteFromImage(std::string_view name, const VDib& image, uint32_t flags = 0);
    std::unique_ptr<VFont> CreateFont();
    std::unique_ptr<VEffect> CreateEffect(std::string_view textureName, uint32_t flags, int cellWidth, int cellHeight);
    std::unique_ptr<VBillboard> CreateBillboard(std::string_view textureName, uint32_t flags = 0);
    std::unique_ptr<VTexturedQuad> CreateTexturedQuad(std::string_view textureName, uint32_t flags, int quadCount);
    /// The faces are "<baseName>ft.bmp", "bk", "lf", "rt", "dn" and "up"; null unless all six load.
    std::unique_ptr<VSkyBox> CreateSkyBox(std::string_view baseName);
    /// A picture of the device's own that covers the screen, shared by all who show that file in that mode for as long
    /// as one of them holds it: a loading screen and the desktop that follows it decode their wallpaper once. Whoever
    /// scrolls it sets its offset before each draw. Null without a device, or for a file that is missing or no picture.
    std::shared_ptr<VImageLayer> ShareImageLayer(std::string_view fileName, VImageLayerMode mode);
    /// Reads the file now and decodes it on a thread of its own, for the next ShareImageLayer of that name and mode to
    /// take: a loading screen's wallpaper is ready by its first frame. One picture is loaded ahead at a time; one that
    /// nobody took is dropped when the next is asked for. A missing or damaged file is left for that share to report.
    void LoadImageLayerAhead(std::string_view fileName, VImageLayerMode mode);

    // Fonts, shared by name and given back with ReleaseFont

    /// A clone of the cached font, if its kind can be cloned.
    VFontBase* FindFontByName(std::string_view name);
    VFontBase* CreateFontByName(std::string_view name);
    VGlyphFont* CreateGlyphFont(std::string_view name);
    /// A font of 16 x 16 one-bit glyphs, read whole from the file.
    VBitmapFont16* CreateFileFont(std::string_view name);
    void ReleaseFont(VFontBase* font);

    // Models, shared by name: engine/model/shared_models.h loads and releases them. ASE scene texts (".ase", ".ani")
    // become models of their caller's own through engine/model/import/import_model.h.

    ResourceCache& ModelCache() { return m_models; }

    /// Deletes every model, whoever may still hold it.
    void ReleaseAllModels() { m_models.Clear(); }
    /// Deletes at most one model and one font that nobody has used during `threshold` earlier calls.
    void PurgeUnused(int threshold);

private:
    struct SharedImageLayer {
        std::string fileName;
        VImageLayerMode mode;
        std::weak_ptr<VImageLayer> layer;
    };

    struct ImageLayerAhead {
        std::string fileName;
        VImageLayerMode mode;
        std::shared_ptr<VImageLayer> layer; ///< The loading thread's alone until it has finished.
        std::future<bool> loaded;
    };

    std::shared_ptr<VImageLayer> FindSharedImageLayer(std::string_view fileName, VImageLayerMode mode);
    std::optional<ImageLayerAhead> TakeImageLayerAhead(std::string_view fileName, VImageLayerMode mode);
    void DropImageLayerAhead();

    struct FoundImage {
        std::unique_ptr<VDib> image;
        bool missing = false; ///< No such file, as against a damaged one or a name that is not an image's.
    };

    // What is optional may be absent without being noted as missing.
    std::optional<Bytes> ReadOptionalFile(std::string_view name) const;
    std::unique_ptr<ZipReader> OpenOptionalZip(std::string_view name) const;
    FoundImage LoadOptionalImage(std::string_view name) const;
    FoundImage LoadOptionalPackImage(std::string_view pack, std::string_view member) const;
    std::unique_ptr<VDib> LoadImageWithMask(std::string_view textureName, std::string_view fileName) const;

    std::optional<int> ShareTexture(std::string_view name);
    int MakeNamedTexture(VDib& image, std::string_view fileName, std::string_view registeredName, uint32_t flags);
    int MakeDeviceTexture(const VDib& image, uint32_t flags, bool fill);
    bool UploadPatch(const TextureRecord* texture, const VDib& image, const VPixelRect& target);
    bool ReplacePatch(const TextureRecord& texture, std::string_view textureName, std::string_view fileName,
                      std::unique_ptr<VDib>* patch, VPixelRect* patchRect);
    void ReleaseAllTextures();

    VVideoDevice* m_device = nullptr;
    TextureTable m_textures;
    int m_whiteTexture = 0;
    std::unordered_map<std::string, VPixelEdges> m_measuredTextures; ///< Of pictures measured before they were loaded.
    int m_textureQuality = 0;
    BareNameIndex m_bareNames;
    bool m_resolvesBareNames = false;
    ResourceCache m_models;
    ResourceCache m_fonts;
    std::vector<SharedImageLayer> m_imageLayers;
    std::optional<ImageLayerAhead> m_imageLayerAhead;
};

/// The process's resource manager, which must exist.
inline VResourceManager& Resources()
{
    return VResourceManager::Instance();
}

inline bool HasResources()
{
    return VResourceManager::Find() != nullptr;
}
