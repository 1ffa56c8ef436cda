/*
 * Keeps a table of textures that several threads may fill, and carries the changes out in OpenGL
 * later. Create, Upload and Release update the slot at once under the mutex and queue a Change;
 * ApplyChanges, which needs a current context, takes the queue and runs it in order. So m_slots
 * describes a texture as it will be once the queue is done, while m_textures holds what OpenGL has
 * now. Objects that are replaced or released go to m_released, as waiting draws may still read
 * them.
 */
#include "device/video/texture_store.h"

#include "device/video/shaders.h"
#include "platform/log.h"

#include <algorithm>
#include <bit>

using namespace TextureFlag;

namespace {

// Only for the block formats, as the default would pass anything else off as DXT5. Dxt1 is named
// with alpha, or its transparent texels would turn opaque.
GLenum CompressedFormat(TexelFormat format)
{
    switch (format) {
    case TexelFormat::Dxt1: return GL_COMPRESSED_RGBA_S3TC_DXT1_EXT;
    case TexelFormat::Dxt3: return GL_COMPRESSED_RGBA_S3TC_DXT3_EXT;
    default: return GL_COMPRESSED_RGBA_S3TC_DXT5_EXT;
    }
}

struct PlainFormat {
    GLint inside;
    GLenum given;
};

PlainFormat PlainFormatOf(bool grey)
{
    return grey ? PlainFormat{GL_RG8, GL_RG} : PlainFormat{GL_RGBA8, GL_BGRA};
}

/// Rows of grey and alpha are as long as their texels make them, where OpenGL would take them padded to four bytes.
void SetRowAlignment(GLenum which, bool grey)
{
    glPixelStorei(which, grey ? kGreyAlphaBytes : kBgraBytes);
}

/// Makes the bound texture hand its grey and alpha to the programs as three equal colours and an alpha.
void ReadAsGrey()
{
    const GLint swizzle[] = {GL_RED, GL_RED, GL_RED, GL_GREEN};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
}

void DefineLevel(int index, TexelFormat format, const TextureLevel& level)
{
    if (format == TexelFormat::Bgra || format == TexelFormat::GreyAlpha) {
        const bool grey = format == TexelFormat::GreyAlpha;
        const PlainFormat plain = PlainFormatOf(grey);
        SetRowAlignment(GL_UNPACK_ALIGNMENT, grey);
        glTexImage2D(GL_TEXTURE_2D, index, plain.inside, level.width, level.height, 0, plain.given, GL_UNSIGNED_BYTE,
                     level.bytes.data());
        SetRowAlignment(GL_UNPACK_ALIGNMENT, false);
    } else {
        glCompressedTexImage2D(GL_TEXTURE_2D, index, CompressedFormat(format), level.width, level.height, 0,
                               static_cast<GLsizei>(level.bytes.size()), level.bytes.data());
    }
}

} // namespace

int TextureStore::Create(int width, int height, uint32_t flags)
{
    const std::lock_guard lock(m_mutex);
    return Add({width, height, flags}, {});
}

int TextureStore::Create(TextureImage image, uint32_t flags)
{
    std::vector<TextureLevel>& levels = image.levels;
    if (flags & kFullDetail)
        levels.resize(1);
    if ((flags & kColourKey) && image.format == TexelFormat::Bgra)
        std::for_each(levels.begin(), levels.end(), ApplyColourKey);

    const std::lock_guard lock(m_mutex);
    // Of 5 levels, detail 2 drops the two largest; detail 9 is held to 4, so that the smallest
    // stays.
    levels.erase(levels.begin(), levels.begin() + std::clamp(m_quality.detail, 0, static_cast<int>(levels.size()) - 1));
    const Slot slot{levels[0].width, levels[0].height, flags & ~kRenderTarget, image.format};
    return Add(slot, std::move(levels));
}

// The caller holds m_mutex, since finding a free handle and filling its slot must not be split.
int TextureStore::Add(Slot slot, std::vector<TextureLevel> levels)
{
    const int side = std::max(slot.width, slot.height);
    const int handle = FindFreeHandle(slot.flags);
    if (slot.width < 1 || slot.height < 1 || side > m_largestSide || handle == 0) {
        Log("No room for a texture of %d x %d", slot.width, slot.height);
        return 0;
    }

    const bool asksForLevels = (slot.flags & (kMipmaps | kFullDetail | kRenderTarget)) == kMipmaps;
    // Only BGRA gets computed levels. A side of 256 has a bit width of 9 and so 8 levels below the
    // first; the quality setting may ask for fewer. Levels that came with the image are counted
    // too, as a later write has to recompute them.
    if (slot.format == TexelFormat::Bgra && (levels.size() > 1 || (asksForLevels && m_quality.mipmaps))) {
        const int fullChain = static_cast<int>(std::bit_width(static_cast<unsigned>(side))) - 1;
        slot.computedLevels =
            levels.size() > 1 ? static_cast<int>(levels.size()) - 1 : std::clamp(m_quality.maxMipLevel, 0, fullChain);
    }
    slot.bytes = LevelBytes(slot.format, slot.width, slot.height);
    m_slots[handle] = slot;
    Queue({Change::Kind::Create, handle, slot, std::move(levels)});
    return handle;
}

// Handles up to kLastSecondHandle are kept for second stage textures and the rest for the others,
// so one range can be full while the other has room. A width of 0 marks a free slot.
int TextureStore::FindFreeHandle(uint32_t flags) const
{
    const bool second = flags & kSecondStage;
    for (int handle = second ? 1 : kLastSecondHandle + 1; handle <= (second ? kLastSecondHandle : kLastHandle);
         ++handle)
        if (m_slots[handle].width == 0)
            return handle;
    return 0;
}

bool TextureStore::Upload(int handle, const VPixels& picture, int x, int y)
{
    if (!IsHandle(handle) || !IsUsable(picture))
        return false;
    const std::lock_guard lock(m_mutex);
    Slot& slot = m_slots[handle];
    const bool writable = slot.format == TexelFormat::Bgra || slot.format == TexelFormat::GreyAlpha;
    // Refusing a picture that lies wholly outside the texture keeps the part below from being
    // empty.
    if (!writable || x >= slot.width || y >= slot.height || x <= -picture.width || y <= -picture.height ||
        slot.width == 0)
        return false;

    // A picture 10 wide at x = -3 over a texture 5 wide gives left 0 and a part that starts at the
    // picture's column 3 and is 5 wide.
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    const VPixelRect part{left - x, top - y, std::min(x + picture.width, slot.width) - left,
                          std::min(y + picture.height, slot.height) - top};
    // Most textures are filled right after they are made, and OpenGL need not see them empty first.
    Change* last = m_changes.empty() ? nullptr : &m_changes.back();
    const bool whole = part.width == slot.width && part.height == slot.height;
    const bool filling = whole && last && last->handle == handle && last->kind == Change::Kind::Create;

    // A texture first filled with a grey picture stays grey, in half the bytes, until it is given colours.
    const bool keyed = slot.flags & kColourKey;
    // Render targets are kept out, since going from grey to BGRA swaps the texture object, which
    // their framebuffer holds.
    const bool mayBeGrey = filling ? !(slot.flags & kRenderTarget) : slot.format == TexelFormat::GreyAlpha;
    const bool grey = mayBeGrey && IsGrey(picture, keyed);
    slot.format = grey ? TexelFormat::GreyAlpha : TexelFormat::Bgra;
    slot.bytes = LevelBytes(slot.format, slot.width, slot.height);
    std::vector<TextureLevel> levels;
    levels.push_back(grey ? ToGreyAlpha(picture, part, keyed) : ToBgra(picture, part));
    if (keyed && !grey)
        ApplyColourKey(levels[0]);

    // The queued creation takes the picture over, and a second whole picture simply replaces the
    // first. A partial one would lose the rest of the texture, so it is queued as a write.
    if (filling) {
        last->slot = slot;
        last->levels = std::move(levels);
    } else {
        Queue({Change::Kind::Write, handle, slot, std::move(levels), left, top});
    }
    return true;
}

void TextureStore::Release(int handle)
{
    const std::lock_guard lock(m_mutex);
    if (!IsHandle(handle) || m_slots[handle].width == 0)
        return;
    // The handle is free from here on. A new texture may take it at once, as the queue runs this
    // release before that creation.
    m_slots[handle] = {};
    Queue({Change::Kind::Release, handle});
}

void TextureStore::SetQuality(const VTextureQuality& quality)
{
    const std::lock_guard lock(m_mutex);
    // Counts for textures made from now on; existing ones keep their levels.
    m_quality = quality;
}

void TextureStore::AddUsage(VDeviceUsage& usage) const
{
    const std::lock_guard lock(m_mutex);
    for (const Slot& slot : m_slots) {
        usage.textures += slot.width != 0;
        usage.bytes += slot.bytes;
    }
}

void TextureStore::Queue(Change change)
{
    m_changes.push_back(std::move(change));
    m_hasChanges.store(true, std::memory_order_release);
}

void TextureStore::ApplyChanges(const std::function<bool(GLuint)>& waitingDrawsRead)
{
    std::vector<Change> changes;
    {
        // The lock covers the swap alone, so loading threads do not wait for OpenGL. The flag is
        // cleared under it too, or a change queued in between could go unnoticed.
        const std::lock_guard lock(m_mutex);
        changes.swap(m_changes);
        m_hasChanges = false;
    }
    for (Change& change : changes) {
        switch (change.kind) {
        case Change::Kind::Create: ApplyCreate(change); break;
        case Change::Kind::Write: ApplyWrite(change, waitingDrawsRead); break;
        case Change::Kind::Release: m_released.push_back(std::exchange(m_textures[change.handle], {})); break;
        }
        // OpenGL has its own copy now: pictures that were loaded together are not all held twice at once.
        change.levels = {};
    }
}

void TextureStore::ApplyCreate(Change& change)
{
    const Slot& slot = change.slot;
    if (change.levels.empty())
        change.levels.push_back({slot.width, slot.height, std::vector<uint8_t>(slot.bytes)});
    const int givenLevels = static_cast<int>(change.levels.size());
    const int lastLevel = std::max(givenLevels - 1, slot.computedLevels);

    GlTexture& texture = m_textures[change.handle];
    texture.object = GlObject(GlKind::Texture);
    texture.mipmapped = lastLevel > 0;
    texture.colourKeyed = slot.flags & kColourKey;
    texture.grey = slot.format == TexelFormat::GreyAlpha;
    BindForUpload(texture.object.Name());
    // Without this limit, a texture that lacks its smallest levels is incomplete for mipmapped
    // sampling. glGenerateMipmap stops at it too, so it has to be set first.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, lastLevel);
    if (texture.grey)
        ReadAsGrey();
    for (int i = 0; i < givenLevels; ++i)
        DefineLevel(i, slot.format, change.levels[i]);
    // One given level and 3 computed ones make lastLevel 3, so the rest is generated; 4 given
    // levels also make it 3, and nothing is.
    if (lastLevel >= givenLevels)
        glGenerateMipmap(GL_TEXTURE_2D);
    if (slot.flags & kRenderTarget)
        texture.target = std::make_unique<RenderTarget>(texture.object.Name(), slot.width, slot.height);
}

void TextureStore::ApplyWrite(const Change& change, const std::function<bool(GLuint)>& waitingDrawsRead)
{
    GlTexture& texture = m_textures[change.handle];
    const bool grey = change.slot.format == TexelFormat::GreyAlpha;
    // The slot may have turned to colours while the object is still grey. This path makes a new
    // object anyway, so it need not ask about waiting draws.
    if (texture.grey && !grey)
        CopyAsBgra(texture, change.slot);
    // A render target's framebuffer holds on to its texture.
    else if (!texture.target && waitingDrawsRead(texture.object.Name()))
        CopyForWriting(texture, change.slot);

    const TextureLevel& level = change.levels[0];
    BindForUpload(texture.object.Name());
    SetRowAlignment(GL_UNPACK_ALIGNMENT, grey);
    glTexSubImage2D(GL_TEXTURE_2D, 0, change.x, change.y, level.width, level.height, PlainFormatOf(grey).given,
                    GL_UNSIGNED_BYTE, level.bytes.data());
    SetRowAlignment(GL_UNPACK_ALIGNMENT, false);
    // The smaller levels still show the old content until they are computed again.
    if (change.slot.computedLevels > 0)
        glGenerateMipmap(GL_TEXTURE_2D);
}

// Waiting draws must still show the old content, so they keep the old object and the handle gets a
// copy to write into. The whole first level is copied, as the write may cover only a part;
// ApplyWrite renews the smaller levels.
void TextureStore::CopyForWriting(GlTexture& texture, const Slot& slot)
{
    GlObject copy(GlKind::Texture);
    BindForUpload(copy.Name());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, slot.computedLevels);
    const PlainFormat plain = PlainFormatOf(texture.grey);
    glTexImage2D(GL_TEXTURE_2D, 0, plain.inside, slot.width, slot.height, 0, plain.given, GL_UNSIGNED_BYTE, nullptr);
    if (texture.grey)
        ReadAsGrey();

    // The copy reads through a temporary framebuffer, and the earlier binding is put back
    // afterwards so that the caller's state is unchanged.
    GLint readFramebuffer = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
    const GlObject from(GlKind::Framebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from.Name());
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.object.Name(), 0);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, slot.width, slot.height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer));

    m_released.push_back({std::exchange(texture.object, std::move(copy))});
}

// A write may cover only a part, so the grey texels are read back and widened to keep the rest.
// glGetTexImage ignores the swizzle and returns the two stored bytes.
void TextureStore::CopyAsBgra(GlTexture& texture, const Slot& slot)
{
    const size_t bytes = LevelBytes(TexelFormat::GreyAlpha, slot.width, slot.height);
    TextureLevel grey{slot.width, slot.height, std::vector<uint8_t>(bytes)};
    BindForUpload(texture.object.Name());
    // A row of 3 texels is 6 bytes; with an alignment of four, OpenGL would space the rows 8 bytes
    // apart and write past the end of the buffer.
    SetRowAlignment(GL_PACK_ALIGNMENT, true);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RG, GL_UNSIGNED_BYTE, grey.bytes.data());
    SetRowAlignment(GL_PACK_ALIGNMENT, false);

    GlObject copy(GlKind::Texture);
    BindForUpload(copy.Name());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, slot.computedLevels);
    DefineLevel(0, TexelFormat::Bgra, GreyAlphaToBgra(grey));
    texture.grey = false;
    m_released.push_back({std::exchange(texture.object, std::move(copy))});
}
