// An effect instance, or "sequence": one effect script at play. As its clock runs it sprays emitters, gives them tracks
// and spawn rules, and plays sounds.
#pragma once

#include "particles/fx_object.h"
#include "particles/script/effect_script.h"
#include "particles/script/script_text.h"

class CParticleEmitter;
class CParticleManager;
struct VLight;

class CEffectInstance : public FxObject {
public:
    enum class Status { Running, Ended, Failed };

    CEffectInstance(CParticleManager& manager, std::shared_ptr<const EffectScript> script, ScriptVarTable variables);

    /// For the emitters still to come.
    Vec3 wind;
    /// Turns the velocities that its emitters start with.
    Matrix43 orientation;
    /// Milliseconds after which a hidden sequence shows itself.
    float startDelay = 0;

    void SetVisible(bool show, bool emittersToo);

    // For the emitters that it has now.
    void SetLighting(const VLight& sun);
    void SetWind(const Vec3& newWind);
    void SetDistanceLimit(float near, float far);

    /// Draws a time for each line with a range, and sorts each run of timed lines.
    void ResolveTimes();
    /// Runs the lines that are due. A line that fails is logged.
    Status Advance(float ms);

    /// The manager owns them.
    const std::vector<CParticleEmitter*>& Emitters() const { return m_emitters; }
    void AttachEmitter(CParticleEmitter& emitter) { m_emitters.push_back(&emitter); }
    void DetachEmitter(CParticleEmitter& emitter);

private:
    struct Cue {
        const TimelineLine* line;
        int time;
        /// The last step in which it ran.
        uint32_t ranInStep = 0;
    };

    enum class Outcome { GoOn, EndStep, Fail };

    bool IsHeld(float ms);
    bool IsDue(const Cue& cue) const;
    Outcome RunCommand(std::string_view command);
    Outcome Spray(ScriptArguments& arguments);
    Outcome GoTo(std::string_view label);

    CParticleManager& m_manager;
    const std::shared_ptr<const EffectScript> m_script;
    ScriptVarTable m_variables;

    std::vector<Cue> m_timeline;
    size_t m_cursor = 0;
    float m_clock = 0;
    uint32_t m_step = 0;

    std::vector<CParticleEmitter*> m_emitters;
    /// That of the latest "spray", which the commands after it act on.
    CParticleEmitter* m_current = nullptr;
};
