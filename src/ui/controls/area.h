// A rectangle that shows one image, and that screens draw into themselves: it raises OwnerDraw after its image.
#pragma once

#include "ui/controls/control_metrics.h"
#include "ui/wnd.h"

class FrArea : public FrWnd {
    DECLARE_CLASS(FrArea, FrWnd);

public:
    void CreateFromDesc(const FrControlDesc& desc, FrManager& manager, FrWnd* parent);

    /// An image of the area's own pack. An empty name clears the area; so does an unknown one, which answers false.
    bool SetImage(std::string_view name);
    /// The same from another pack. If the pack is missing, nothing changes.
    bool SetImageFrom(std::string_view pack, std::string_view name);
    /// Borrows the image. Null changes nothing and answers false.
    bool SetImageRef(const VDib* image);
    const VDib* GetImage() const { return m_image; }

    void SetColor(uint32_t colour) { m_colour = colour; }
    /// Without them the mouse goes through the area.
    void SetMouseEvents(bool on) { SetStyle(FrStyle::kNoMouse, !on); }

    void Draw() override;
    void OnHover(bool inside, Vec2 pointer) override;

private:
    enum class Placement { TopLeft, Centred, Stretched };

    Rect GetImageRect() const;

    std::string m_packName;
    const VDib* m_image = nullptr;
    Placement m_placement = Placement::TopLeft;
    uint32_t m_colour = kUntinted;
};
