// Places that were designed for a screen of 640 x 480, in the pixels of a view of any size.
#pragma once

#include "engine/core/render/render_view.h"

inline Vec2 VScalePointToView(const VRenderView& view, Vec2 point)
{
    constexpr Vec2 kDesignSize = {640.0f, 480.0f};
    return {point.x * (view.Width() / kDesignSize.x), point.y * (view.Height() / kDesignSize.y)};
}

inline Rect VScaleRectToView(const VRenderView& view, const Rect& rect)
{
    const Vec2 position = VScalePointToView(view, rect.Position());
    const Vec2 size = VScalePointToView(view, rect.Size());
    return {position.x, position.y, size.x, size.y};
}
