// Where an effect is: up to four bones or points that it follows, and a screen point to draw it around.
#pragma once

#include "base/math/matrix43.h"
#include "engine/core/draw2d/rect.h"

#include <array>
#include <memory>
#include <optional>

class VFrame;

constexpr Vec2 kNoScreenPoint{-1, -1};

/// A value. What it follows is read afresh in every frame, and a slot whose bone and point have gone is empty.
struct FxAnchor {
    struct Slot {
        std::weak_ptr<const Matrix43> bone;
        /// In the bone's space, or in the world if there is no bone.
        std::weak_ptr<const Vec3> point;
        /// In the bone's space. It counts where there is no point.
        Vec3 offset;

        static Slot OnFrame(const VFrame& frame, const Vec3& offset = {});
    };

    /// The first empty slot ends them.
    std::array<Slot, 4> slots;
    /// Used as the centre of projection, if it is set.
    Vec2 screenPoint = kNoScreenPoint;

    static FxAnchor OnFrame(const VFrame& frame, const Vec3& offset = {}, Vec2 screenPoint = kNoScreenPoint);

    bool HasScreenPoint() const;
    /// The mean of the slots' places; nothing if there are none.
    std::optional<Vec3> GetPosition() const;
    /// The bones' rotations, one after the other, without scale or translation.
    Matrix43 GetRotation() const;
};
