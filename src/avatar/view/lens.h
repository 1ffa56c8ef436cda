// How avatar views see: 90 degrees across the whole screen, whatever its shape and however small the view.
#pragma once

#include "base/math/matrix43.h"

class VRenderView;

/// The size on the screen of one unit that is so far in front of the camera.
float PixelsPerUnit(float distance);

struct DepthRange {
    float nearest = 0;
    float farthest = 0;
};

/// Borrows a view. At its end the device draws what it has deferred, and the view gets its own camera back.
class ScopedLens {
public:
    ScopedLens(VRenderView& view, const Matrix43& camera, DepthRange depths);
    ScopedLens(const ScopedLens&) = delete;
    ScopedLens& operator=(const ScopedLens&) = delete;
    ~ScopedLens();

private:
    struct Settings {
        Matrix43 camera;
        float fieldOfView;
        DepthRange depths;
    };

    void Apply(const Settings& settings);

    VRenderView& m_view;
    const Settings m_saved;
};
