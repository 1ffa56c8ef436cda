// What the two kinds of particle effect share: a sequence (CEffectInstance) and a sprite (CParticleEmitter).
#pragma once

#include "particles/fx_anchor.h"

class FxObject {
public:
    virtual ~FxObject() = default;

    /// In the world; for an emitter that belongs to a sequence, from the sequence's position.
    Vec3 position;
    /// A manager that follows anchors moves `position` with it.
    FxAnchor anchor;
    /// Whether clearing only the transient effects takes it.
    bool transient = true;
    /// A hidden emitter is not drawn; a hidden sequence holds its timeline.
    bool visible = true;
};

/// A manager shares its objects while they play. Keep a handle to one that may end by itself; keep the shared pointer
/// to one that must outlast that.
using FxHandle = std::weak_ptr<FxObject>;
