/*
 * Sets up an image area from its layout item, swaps its image by name or by pointer, and draws it.
 * The image is borrowed, so whoever supplies it must keep it alive while the area shows it. Tint
 * and placement are applied at each draw, not when the image is set.
 */
#include "ui/controls/area.h"

#include "app/pointer/mouse_cursor.h"
#include "base/object_factory.h"
#include "ui/layout/layout_elements.h"
#include "ui/manager.h"
#include "ui/render/renderer.h"

REGISTER_CLASS(FrArea);

void FrArea::CreateFromDesc(const FrControlDesc& desc, FrManager& manager, FrWnd* parent)
{
    Create(desc, manager, FrStyle::kVisible | FrStyle::kNoMouse, parent);
    // An item without an id stops here: no image, default colour, top-left placement, and still
    // transparent to the mouse.
    if (desc.id.empty())
        return;

    m_packName = desc.id;
    SetImage(desc.GetParam("bgimg"));
    SetMouseEvents(desc.GetInt("mouse_event") != 0);
    m_colour = desc.GetHex("color", m_colour);
    // Centring wins if the layout asks for both.
    if (desc.GetInt("center") != 0)
        m_placement = Placement::Centred;
    else if (desc.GetInt("stretch") != 0)
        m_placement = Placement::Stretched;
}

bool FrArea::SetImage(std::string_view name)
{
    return SetImageFrom(m_packName, name);
}

bool FrArea::SetImageFrom(std::string_view pack, std::string_view name)
{
    // Tested before the pack is looked up, so that clearing works even for an area without a pack.
    if (name.empty()) {
        m_image = nullptr;
        return true;
    }
    const FrImagePack* images = pack.empty() ? nullptr : GetManager().FindImagePack(pack);
    if (!images)
        return false;
    m_image = images->GetImage(name);
    return m_image != nullptr;
}

bool FrArea::SetImageRef(const VDib* image)
{
    if (image)
        m_image = image;
    return image != nullptr;
}

void FrArea::Draw()
{
    GetRenderer().DrawImage(m_image, GetImageRect(), ScaleAlpha(m_colour, GetAlpha()));
    RaiseEvent(FrEvent::OwnerDraw);
}

void FrArea::OnHover(bool inside, Vec2)
{
    if (inside)
        SetCursorKind(kPointerHover);
}

Rect FrArea::GetImageRect() const
{
    // Only a stretched image takes the area's size; the others keep their own and may reach beyond
    // the area.
    if (m_placement == Placement::Stretched)
        return m_rect;
    const Vec2 size = ImageSize(m_image);
    Rect target{m_rect.x, m_rect.y, size.x, size.y};
    if (m_placement == Placement::Centred) {
        target.x += CentreOffset(m_rect.width, size.x);
        target.y += CentreOffset(m_rect.height, size.y);
    }
    return target;
}
