// Shows an image file of any size, unscaled, and optionally scrolls it. It reports every mouse button, and raises
// OwnerDraw after the image.
#pragma once

#include "base/color.h"
#include "ui/wnd.h"

class CScreenOverlay;
class FrScrollBar;

class FrViewer : public FrWnd {
    DECLARE_CLASS(FrViewer, FrWnd);

public:
    FrViewer();
    ~FrViewer() override;

    void CreateFromDesc(const FrControlDesc& desc, FrManager& manager, FrWnd* parent);

    /// False, and the old image stays, when there is no such file.
    bool SetImage(std::string_view fileName);
    const std::string& GetImageName() const { return m_imageName; }
    /// Zero without an image.
    Vec2 GetImageSize() const;
    /// Whether its next drawing hides all of that area behind an opaque picture.
    bool HidesArea(const Rect& area) const;

    /// Whether the pointer changes over the viewer.
    void SetHandPointer(bool on) { m_handPointer = on; }
    /// Null for a viewer that does not scroll.
    FrScrollBar* GetScrollBar() const { return m_scrollBar; }

    void Draw() override;
    void Refresh() override;
    FrMouseResult OnLButtonDown(Vec2) override { return Report(FrEvent::LeftPressed); }
    FrMouseResult OnLButtonUp(Vec2) override { return Report(FrEvent::Clicked); }
    FrMouseResult OnRButtonDown(Vec2) override { return Report(FrEvent::RightPressed); }
    FrMouseResult OnRButtonUp(Vec2) override { return Report(FrEvent::RightClicked); }
    void OnLButtonDblClk(Vec2) override { Report(FrEvent::DoubleClicked); }
    void OnHover(bool inside, Vec2 pointer) override;

private:
    struct Placement {
        Vec2 sourceOffset;
        Rect destination;
    };

    Placement Place() const;
    uint32_t DrawnColour() const { return ScaleAlpha(m_tint, GetAlpha()); }
    void CreateScrollBar(std::string_view imagePack);
    FrMouseResult Report(FrEvent event);

    std::string m_imageName;
    std::unique_ptr<CScreenOverlay> m_overlay;
    FrScrollBar* m_scrollBar = nullptr;
    uint32_t m_tint = 0xFFFFFFFF;
    bool m_handPointer = false;
};
