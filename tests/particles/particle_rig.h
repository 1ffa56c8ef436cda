// A scene effect manager in front of the recording device, with files that each test writes for itself.
#pragma once

#include "base/format.h"
#include "particles/effect_instance.h"
#include "particles/emitter/particle_emitter.h"
#include "particles/fx_manager.h"
#include "support/engine/recording_rig.h"

#include <gmock/gmock.h>

// Works on anything with x, y and z that can be subtracted.
MATCHER_P(IsAt, expected, FormatText("is at %g, %g, %g", expected.x, expected.y, expected.z))
{
    *result_listener << "is at " << arg.x << ", " << arg.y << ", " << arg.z;
    // Compares the distance between the points, not each axis by itself. A NaN in either point
    // fails the match.
    return (arg - expected).Length() < 0.002f;
}

// Base of the particle tests: definitions go in as text under fresh names, time goes on in fixed
// steps, and draws come back as records.
struct ParticleRig : testing::Test {
    /// Three ticks.
    static constexpr float kStepMs = 50;
    // Ends in a line break so that more lines can be put straight after it. The particle lasts 180
    // steps.
    static constexpr std::string_view kOneLasting = "add_generation = 0, 0, 1\nlifetime = 9000, 9000\n";

    ParticleRig()
    {
        fx.Particles().clampSteps = false;
        rig.content.Mount({{"dot.tga", EncodeTga(SolidImage(16, 8, kWhite))}});
    }

    void Add(const std::string& name, const std::string& text) { rig.content.Mount({{name, ToBytes(text)}}); }

    /// An emitter of this definition.
    std::shared_ptr<CParticleEmitter> Sprite(const std::string& definition)
    {
        // The shared counter gives each file its own name, so no test meets a definition loaded
        // earlier. Some tests rebuild the name from serial.
        const std::string name = FormatText("sprite%d.spr", serial++);
        Add(name, definition);
        return fx.AddSprite(name);
    }

    /// An emitter of one long-lived particle, with more lines.
    std::shared_ptr<CParticleEmitter> One(const std::string& lines) { return Sprite(std::string(kOneLasting) + lines); }

    std::shared_ptr<CEffectInstance> Sequence(const std::string& script)
    {
        const std::string name = FormatText("sequence%d.seq", serial++);
        Add(name, script);
        return fx.AddSequence(name);
    }

    void Steps(int count)
    {
        while (count-- > 0)
            fx.Update(kStepMs / 1000);
    }

    static const CParticle& Oldest(const CParticleEmitter& emitter)
    {
        // Takes the last particle that ForEach visits, so it relies on the newest coming first.
        // The reference points into the emitter; read it before the next step.
        const CParticle* oldest = nullptr;
        emitter.Particles().ForEach([&](const CParticle& particle) { oldest = &particle; });
        return oldest ? *oldest : throw std::runtime_error("the emitter has no particle");
    }

    static Vec3 Place(const CParticleEmitter& emitter) { return emitter.WorldPosition(Oldest(emitter)); }
    size_t EmitterCount() { return fx.Particles().LiveEmitters().size(); }

    std::vector<RecordedDraw> Draw()
    {
        fx.Particles().Render(rig.view);
        return rig.TakeDraws();
    }

    // Declared before the manager, so it is built first and still exists while fx is destroyed.
    RecordingRig rig;
    CFxManager fx;
    int serial = 0;
};
