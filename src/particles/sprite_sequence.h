// A particle manager whose effects follow their anchors and bounce on the course.
#pragma once

#include "particles/particle_manager.h"

struct VLight;

class CSpriteSequence : public CParticleManager {
public:
    /// Starts a sprite if the name ends in "spr", else a sequence. The handle is empty if that fails.
    FxHandle Play(const FxAnchor& anchor, std::string_view file, bool transient = true,
                  const ScriptVarTable* variables = nullptr);
    /// Removes either kind at once, with all its particles.
    void Stop(const FxHandle& handle);

    /// For everything that is playing.
    void SetScreenPoint(Vec2 point);
    void ApplyColorSet(const VLight& sun);

    void UpdateAnchors();

    void OnPreUpdate() override { UpdateAnchors(); }
    bool GroundTest(const Vec3& from, const Vec3& to, float& height, float margin) const override;

private:
    template <class Visit>
    void ForEachObject(Visit visit);
};
