// The particle effects of one avatar view, which has a particle manager of its own.
#pragma once

#include "particles/sprite_sequence.h"

#include <string_view>
#include <vector>

class VModel;

/// The frame of that name, or else the middle of the box. Without either the slot is empty.
FxAnchor::Slot FindEffectSlot(const VModel& model, std::string_view name);

/// Why an effect runs; each group is removed as one.
enum class EffectGroup { Event, Node, HighRank };

class AvatarEffects {
public:
    /// Where the view's centre is, for running effects and later ones.
    void SetScreenPoint(Vec2 point);
    void Start(std::string_view file, FxAnchor anchor, EffectGroup group);
    void Remove(EffectGroup group);
    void Clear();

    void Update(float seconds);
    void Render(VRenderView& view) { m_particles.Render(view); }

private:
    struct Running {
        FxHandle effect;
        EffectGroup group;
    };

    CSpriteSequence m_particles;
    std::vector<Running> m_running;
    Vec2 m_screenPoint = kNoScreenPoint;
};
