#include "ui/controls/viewer.h"

#include "app/pointer/mouse_cursor.h"
#include "base/object_factory.h"
#include "engine/core/files/missing_files.h"
#include "engine/core/resources/resource_manager.h"
#include "ui/controls/scroll_bar.h"
#include "ui/layout/control_desc.h"
#include "ui/render/screen_overlay.h"
#include "ui/render/text_style.h"

#include <algorithm>

REGISTER_CLASS(FrViewer);

namespace {

constexpr float kRowHeight = 20.0f;

int RowsIn(float height)
{
    return static_cast<int>(height / kRowHeight);
}

} // namespace

FrViewer::FrViewer() = default;
FrViewer::~FrViewer() = default;

void FrViewer::CreateFromDesc(const FrControlDesc& desc, FrManager& manager, FrWnd* parent)
{
    m_tint = desc.GetHex("bgcolor", m_tint);
    Create(desc, manager, FrStyle::kVisible, parent);
    if (desc.GetParam("use_wheel") == "true")
        CreateScrollBar(desc.id);
    SetImage(desc.GetParam("image"));
}

bool FrViewer::SetImage(std::string_view fileName)
{
    if (fileName == m_imageName)
        return true;
    if (!Resources().HasFile(fileName)) {
        if (!fileName.empty())
            NoteMissingFile(fileName);
        return false;
    }
    m_imageName = fileName;
    m_overlay = std::make_unique<CScreenOverlay>(m_imageName, VImageLayerMode::Document);
    Refresh();
    return true;
}

Vec2 FrViewer::GetImageSize() const
{
    if (!m_overlay)
        return {};
    return {static_cast<float>(m_overlay->GetLayerValue()), static_cast<float>(m_overlay->GetContentHeight())};
}

FrViewer::Placement FrViewer::Place() const
{
    Placement placement{{}, m_rect};
    if (m_scrollBar) {
        placement.sourceOffset.y = m_scrollBar->GetPos() * kRowHeight;
        placement.destination.width -= m_scrollBar->GetScreenRect().width;
    }
    return placement;
}

bool FrViewer::HidesArea(const Rect& area) const
{
    constexpr uint32_t kOpaque = 0xFF;
    if (!m_overlay || !m_overlay->IsOpaque() || AlphaOf(DrawnColour()) != kOpaque)
        return false;
    // The picture is drawn unscaled, so it reaches no further than its own edges.
    const auto [sourceOffset, destination] = Place();
    const Vec2 image = GetImageSize();
    const float right = destination.x + std::min(destination.width, image.x - sourceOffset.x);
    const float bottom = destination.y + std::min(destination.height, image.y - sourceOffset.y);
    return destination.x <= area.x && destination.y <= area.y && right >= area.Right() && bottom >= area.Bottom();
}

void FrViewer::Draw()
{
    if (m_overlay) {
        const auto [sourceOffset, destination] = Place();
        m_overlay->DrawPart(sourceOffset, destination, DrawnColour());
    }
    RaiseEvent(FrEvent::OwnerDraw);
}

void FrViewer::Refresh()
{
    if (!m_overlay || !m_scrollBar)
        return;
    m_scrollBar->SetRange(RowsIn(m_rect.height), 1);
    m_scrollBar->Clear();
    // A new image starts at its top, even if the last one was read to its end.
    m_scrollBar->Reset();
    for (int rows = RowsIn(GetImageSize().y); rows > 0; --rows)
        m_scrollBar->AddCount();
}

void FrViewer::OnHover(bool inside, Vec2)
{
    if (inside && m_handPointer)
        SetCursorKind(kPointerHover);
}

void FrViewer::CreateScrollBar(std::string_view imagePack)
{
    m_scrollBar = &AddChild<FrScrollBar>();
    m_scrollBar->Create(GetManager(), *this, imagePack, RowsIn(m_rect.height), 1);
    m_scrollBar->SetAlwaysShow(true);
    LinkScrollBar(m_scrollBar);
    SetWheelTarget();
}

FrMouseResult FrViewer::Report(FrEvent event)
{
    RaiseEvent(event);
    return FrMouseResult::Consumed;
}
