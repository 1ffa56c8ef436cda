// What the UI asks of the mouse pointer. A program without one ignores it all.
#pragma once

#include "app/pointer/mouse_cursor.h"
#include "engine/core/draw2d/rect.h"

namespace FrCursorAdapter {

/// Wakes the pointer and lets the screens choose its image.
inline void Reset()
{
    if (CMouseCursor* cursor = CMouseCursor::Find()) {
        cursor->Reset(true);
        cursor->SetScreenMode(PointerMode::Ui);
    }
}

inline PointerKind GetKind()
{
    return CMouseCursor::Find() ? CMouseCursor::Find()->GetKind() : kPointerNormal;
}

inline void SetKind(PointerKind kind)
{
    if (CMouseCursor* cursor = CMouseCursor::Find())
        cursor->SetKind(kind);
}

inline void MoveTo(Vec2 point)
{
    if (CMouseCursor* cursor = CMouseCursor::Find())
        cursor->MoveTo(point.x, point.y);
}

} // namespace FrCursorAdapter
