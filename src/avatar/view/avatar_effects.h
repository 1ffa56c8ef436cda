// The particle effects of one avatar view. They hang on the figure's frames, so clear them before it goes.
#pragma once

#include "base/math/vec3.h"
#include "engine/core/draw2d/rect.h"

#include <memory>
#include <span>
#include <string_view>

class VFrame;
class VModel;
class VRenderView;

/// A place on a figure.
struct EffectSpot {
    const VFrame* frame = nullptr;
    Vec3 offset{};

    /// The frame of that name, or else the middle of the box. Without either it has no frame.
    static EffectSpot Find(const VModel& model, std::string_view name);
};

/// Why an effect runs; each group is removed as one.
enum class EffectGroup { Event, Node, HighRank };

class AvatarEffects {
public:
    static constexpr size_t kMaxSpots = 4;

    AvatarEffects();
    ~AvatarEffects();

    /// Where the view's centre is, for running effects and later ones.
    void SetScreenPoint(Vec2 point);
    /// A file that ends in "spr" is a sprite effect, any other a sequence.
    void Start(std::string_view file, std::span<const EffectSpot> spots, EffectGroup group);
    void Start(std::string_view file, EffectSpot spot, EffectGroup group) { Start(file, std::span(&spot, 1), group); }
    void Remove(EffectGroup group);
    void Clear();

    void Update(float seconds);
    void Render(VRenderView& view);
};
