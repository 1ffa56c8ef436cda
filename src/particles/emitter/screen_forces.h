// The camera shake and the white flash of an emitter. The emitter only works them out; its owner applies them.
#pragma once

#include "particles/emitter/emitter_definition.h"

class ScreenForces {
public:
    void Update(const EmitterDefinition& definition, float clock);

    /// The camera's offset at the source, from the latest jolt.
    const Vec3& Shake() const { return m_shake; }
    const Vec3& Source() const { return m_source; }
    uint8_t FlashAlpha() const { return m_flashAlpha; }

private:
    void UpdateShake(const std::vector<Quake>& quakes, float clock);

    std::vector<float> m_lastJolts;
    Vec3 m_shake;
    Vec3 m_source;
    uint8_t m_flashAlpha = 0;
};
