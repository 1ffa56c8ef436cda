/*
 * Shows one picture through an image layer, which Load either shares by file name or creates
 * blank. Update advances the scroll offset by speed times elapsed time, and Draw hands that offset
 * to the layer just before drawing it. DrawPart passes no scroll offset.
 */
#include "ui/render/screen_overlay.h"

#include "engine/core/devices/video_device.h"
#include "engine/core/resources/resource_manager.h"

#include <cmath>

namespace {

float Scrolled(float offset, float distance)
{
    offset += distance;
    // A sum beyond one picture is folded back by one with its sign kept: 0.9 + 0.3 gives 0.2, and
    // -0.9 - 0.3 gives -0.2. One picture comes off per call, so the offset stays within -1 to 1
    // while no step exceeds 1.
    return std::abs(offset) > 1.0f ? offset - std::copysign(1.0f, offset) : offset;
}

} // namespace

CScreenOverlay::CScreenOverlay(std::string_view fileName, VImageLayerMode mode)
{
    Load(fileName, mode);
}

CScreenOverlay::~CScreenOverlay() = default;

void CScreenOverlay::Load(std::string_view fileName, VImageLayerMode mode)
{
    if (!fileName.empty()) {
        m_layer = Resources().ShareImageLayer(fileName, mode);
        return;
    }
    VVideoDevice* device = Resources().VideoDevice();
    // With no video device the layer is null; drawing then does nothing and the sizes read 0.
    m_layer = device ? device->CreateImageLayer() : nullptr;
    if (m_layer)
        m_layer->MakeEmpty();
}

void CScreenOverlay::Update(float dt)
{
    if (!m_layer)
        return;
    m_scrollOffset = {Scrolled(m_scrollOffset.x, dt * m_scrollSpeed.x),
                      Scrolled(m_scrollOffset.y, dt * m_scrollSpeed.y)};
}

void CScreenOverlay::Draw(uint32_t color)
{
    if (!m_layer)
        return;
    // The picture may be shared with another overlay that scrolls it otherwise.
    m_layer->SetTextureOffset(m_scrollOffset.x, m_scrollOffset.y);
    m_layer->Draw(color);
}

void CScreenOverlay::DrawPart(Vec2 sourceOffset, const Rect& destination, uint32_t color)
{
    if (!m_layer)
        return;
    const auto pixels = [](float value) { return static_cast<int>(value); };
    const VPixelRect target{pixels(destination.x), pixels(destination.y), pixels(destination.width),
                            pixels(destination.height)};
    m_layer->DrawPart(pixels(sourceOffset.x), pixels(sourceOffset.y), target, color);
}

int CScreenOverlay::GetLayerValue() const
{
    return m_layer ? m_layer->GetWidth() : 0;
}

bool CScreenOverlay::IsOpaque() const
{
    return m_layer && m_layer->IsOpaque();
}

int CScreenOverlay::GetContentHeight() const
{
    return m_layer ? m_layer->GetHeight() : 0;
}
