#include "engine/core/draw2d/rect.h"

#include <algorithm>

std::optional<Rect> VIntersectRect(const Rect& a, const Rect& b)
{
    const float x = std::max(a.x, b.x);
    const float y = std::max(a.y, b.y);
    const Rect common{x, y, std::min(a.Right(), b.Right()) - x, std::min(a.Bottom(), b.Bottom()) - y};
    // Spans 0..10 and 12..20 give 10 - 12 = -2, hence nothing; 0..10 and 10..20 give 0 and pass.
    if (common.width < 0 || common.height < 0)
        return std::nullopt;
    return common;
}
