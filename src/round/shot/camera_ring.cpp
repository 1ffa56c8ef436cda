#include "round/shot/camera_ring.h"

#include "round/shot/aim_input.h"

#include <cmath>

namespace {

constexpr float kRingShareOfWidth = 0.65f;
constexpr float kRingAboveBottom = 150.0f;
constexpr float kCentreRadius = 15.0f;
constexpr float kRingRadius = 42.0f;
constexpr float kEdgeRows = 4.0f;

/// Clockwise on the screen from straight up, each 60 degrees wide.
constexpr int kSectors[] = {kAreaRingUp, kAreaRingRight, kAreaRingForward, kAreaRingDown, kAreaRingBack, kAreaRingLeft};

} // namespace

int AimAreaAt(Vec2 pointer, float screenWidth, float screenHeight, bool courseCamera)
{
    const float dx = pointer.x - kRingShareOfWidth * screenWidth;
    const float dy = pointer.y - (screenHeight - kRingAboveBottom);
    const float distance = std::hypot(dx, dy);
    if (distance <= kCentreRadius)
        return kAreaRingCentre;
    if (distance <= kRingRadius) {
        // Clockwise from straight up, with y growing downward; each sector is centred on its direction.
        float degrees = std::atan2(dx, -dy) * 180 / kPi + 30;
        if (degrees < 0)
            degrees += 360;
        const int area = kSectors[static_cast<int>(degrees / 60) % 6];
        return courseCamera && (area == kAreaRingForward || area == kAreaRingBack) ? 0 : area;
    }
    if (pointer.y < kEdgeRows)
        return kAreaTopEdge;
    if (pointer.y >= screenHeight - kEdgeRows)
        return kAreaBottomEdge;
    return 0;
}
