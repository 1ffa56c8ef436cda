/*
 * Keeps sprites in a vector in order of entry, with a hash map from key to position for the
 * lookups. Replacing a sprite leaves its position alone, so the positions held in the map stay
 * right until Release empties both together. Add makes the new sprite before it touches the table,
 * so a failed replacement leaves the old picture in place.
 */
#include "round/hud/hud_sprites.h"

#include "base/color.h"
#include "engine/core/draw2d/sprite.h"
#include "engine/core/resources/resource_manager.h"

CHudSprites::CHudSprites() = default;

CHudSprites::~CHudSprites()
{
    Release();
}

bool CHudSprites::Add(std::string_view key, std::string_view image, uint32_t flags)
{
    if (!HasResources())
        return false;
    std::unique_ptr<VSprite> sprite = Resources().CreateSpriteWhenDrawn(image, flags);
    if (!sprite)
        return false;
    key = key.substr(0, kMaxKeyBytes);
    if (const auto found = m_index.find(key); found != m_index.end()) {
        m_entries[found->second].sprite = std::move(sprite);
        return true;
    }
    m_index.emplace(std::string(key), m_entries.size());
    m_entries.push_back({std::string(key), std::move(sprite)});
    return true;
}

const VSprite* CHudSprites::Find(std::string_view key) const
{
    const auto found = m_index.find(key);
    return found == m_index.end() ? nullptr : m_entries[found->second].sprite.get();
}

// The views point into the entries' own strings, so they must not be kept across a later Add or
// Release.
std::vector<std::string_view> CHudSprites::Keys() const
{
    std::vector<std::string_view> keys;
    keys.reserve(m_entries.size());
    for (const Entry& entry : m_entries)
        keys.push_back(entry.key);
    return keys;
}

void CHudSprites::Draw(VRenderView& view, std::string_view key, const Rect& at, uint32_t alpha, uint32_t flags,
                       const Rect& source) const
{
    if (alpha == 0)
        return;
    // Alpha 128 gives 0x80FFFFFF. A value such as 256 passes the test above but masks to alpha 0,
    // which DrawTinted then drops.
    DrawTinted(view, key, at, (alpha & 0xFF) << 24 | 0xFFFFFF, flags, source);
}

void CHudSprites::DrawTinted(VRenderView& view, std::string_view key, const Rect& at, uint32_t colour, uint32_t flags,
                             const Rect& source) const
{
    if ((colour >> 24) == 0)
        return;
    if (const VSprite* sprite = Find(key))
        sprite->Draw(view, source, at, flags, colour);
}

void CHudSprites::Release()
{
    for (Entry& entry : m_entries)
        entry.sprite.reset();
    m_entries.clear();
    m_index.clear();
}
