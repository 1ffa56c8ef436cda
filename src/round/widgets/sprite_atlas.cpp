/*
 * Keeps named rectangles as fractions of one picture and turns them back into screen pixels when
 * they are drawn. The constructor must get the picture's size first, since AddRect divides by it
 * and Place multiplies by it again. Draw takes the source from Find and the destination from
 * Place, so both follow the same rectangle.
 */
#include "round/widgets/sprite_atlas.h"

#include "engine/core/draw2d/sprite.h"
#include "engine/core/resources/resource_manager.h"

#include <cmath>

namespace {

constexpr float kLeastRotation = 0.00001f;

} // namespace

CSpriteAtlas::CSpriteAtlas(std::string_view picture)
{
    if (!HasResources())
        return;
    m_sprite = Resources().CreateSpriteWhenDrawn(picture);
    if (m_sprite) {
        m_width = static_cast<float>(m_sprite->ImageWidth());
        m_height = static_cast<float>(m_sprite->ImageHeight());
    }
}

CSpriteAtlas::~CSpriteAtlas()
{
    Release();
}

void CSpriteAtlas::AddRect(std::string_view name, const Rect& pixels)
{
    // Without a picture the size is 0, and the divisions below would give no usable fractions.
    if (!HasPicture())
        return;
    m_rects.insert_or_assign(std::string(name), AtlasRect{pixels.x / m_width, pixels.y / m_height,
                                                          pixels.width / m_width, pixels.height / m_height});
}

const AtlasRect* CSpriteAtlas::Find(std::string_view name) const
{
    return FindValue(m_rects, name);
}

std::optional<Rect> CSpriteAtlas::Place(std::string_view name, float x, float y, float scale, uint32_t flags) const
{
    const AtlasRect* rect = Find(name);
    if (!rect)
        return std::nullopt;
    const float width = rect->width * m_width * scale;
    const float height = rect->height * m_height * scale;
    // The centre bit wins when both bits of a pair are set. A rectangle 64 pixels wide at scale
    // 0.5 is 32 wide, so x = 100 gives a left edge of 84 centred, 68 right-aligned and 100 with
    // neither bit.
    const float left = flags & ATLAS_HCENTRE ? x - width * 0.5f : flags & ATLAS_RIGHT ? x - width : x;
    const float top = flags & ATLAS_VCENTRE ? y - height * 0.5f : flags & ATLAS_BOTTOM ? y - height : y;
    return Rect{left, top, width, height};
}

void CSpriteAtlas::Draw(VRenderView& view, std::string_view name, float x, float y, float scale, uint32_t flags) const
{
    if (!m_sprite || (colour >> 24) == 0)
        return;
    const AtlasRect* rect = Find(name);
    const std::optional<Rect> destination = Place(name, x, y, scale, flags);
    if (!rect || !destination)
        return;
    const Rect source{rect->u, rect->v, rect->width, rect->height};
    if (std::fabs(rotation) < kLeastRotation)
        m_sprite->Draw(view, source, *destination, 0, colour);
    else
        m_sprite->DrawEx(view, source, *destination, destination->Centre(), rotation, 0, colour);
}

void CSpriteAtlas::Release()
{
    // The rectangles and the size go with the picture, so later AddRect calls are ignored too. A
    // second call, as from the destructor, does no harm.
    m_sprite.reset();
    m_rects.clear();
    m_width = m_height = 0;
}
