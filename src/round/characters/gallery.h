// The course's voices: the gallery ("Gallery"), which applauds, gasps and groans at what the shots do, and the ambient
// sounds ("Ambient"), the course's looping and repeated sounds whose volume follows the camera in and out of their
// boxes.
#pragma once

#include "base/math/vec3.h"
#include "round/sim/round_world.h"
#include "task/actor.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

struct HoleSoundSource;

/// One sound source of the hole as it plays: the course data's source, with its level read as the repeat interval.
struct AmbientEmitter {
    std::string name; ///< The cue, "sound/<name>.wav".
    float timer = 0;
    float interval = -1; ///< Negative loops; positive repeats after that many seconds; 0 only sets a volume.
    float range = 60;    ///< Yards from the box over which the sound fades; negative is full volume everywhere.
    Vec3 centre;
    std::array<Vec3, 3> axes; ///< Half the box along each world axis.
};

/// The hole's sound sources (its sound areas, then the sound frames of its objects), in the course data's order.
std::vector<AmbientEmitter> AmbientEmittersOf(std::span<const HoleSoundSource> sources);

/// 1 inside the box (or everywhere for a negative range), else falling to 0 over the range outside it.
float AmbientVolume(const AmbientEmitter& emitter, const Vec3& listener);

class CAmbientSound : public IActor, public HeldRound {
    DECLARE_CLASS(CAmbientSound, IActor);

public:
    static constexpr uint32_t kActorFlags = 0x85040;

    CAmbientSound();

    void OnInit() override;
    void OnStart(CTask& task) override;
    void Update(float seconds) override;
    void OnMessage(const ActorMessage& message) override;

    /// Starts every looping emitter's sound that is not playing.
    void StartLoops();

    /// The hole's emitters; taken from the round's course data at the start.
    std::vector<AmbientEmitter> emitters;
};

class CGallery : public IActor, public HeldRound {
    DECLARE_CLASS(CGallery, IActor);

public:
    /// The ball whose own voice the gallery takes for some reactions.
    static constexpr uint32_t kVoiceBall = 0x14000004;

    /// Takes its round, its task's document.
    void OnInit() override;
    void Update(float seconds) override;
    void OnMessage(const ActorMessage& message) override;

    /// Plays a reaction: nothing in the tutorial phases, and nothing for the current sound while its hold lasts.
    void Play(std::string_view name, float hold);

    const std::string& CurrentSound() const { return m_current; }
    float HoldTime() const { return m_hold; }

private:
    float m_hold = 0;
    std::string m_current;
};
