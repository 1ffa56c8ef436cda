// The round's speech balloons ("Bubble"): the caddie's talk above the caddie's head and a second balloon at a point of
// the world. Each frame the balloons are placed by projecting their points and dimmed with the camera's distance;
// when the caddie's balloon has faded the caddie hears that its talk has ended.
#pragma once

#include "base/math/vec3.h"
#include "round/sim/round_world.h"
#include "task/actor.h"

#include <array>
#include <memory>

class CChatBalloon;

class CBubble : public IActor, public HeldRound {
    DECLARE_CLASS(CBubble, IActor);

public:
    static constexpr int kLayer = 4;
    static constexpr uint32_t kActorFlags = 0x854C2;
    static constexpr float kNearDistance = 64;  ///< Full up to here,
    static constexpr float kFadeDistance = 256; ///< and gone this much farther.

    struct Slot {
        std::unique_ptr<CChatBalloon> balloon;
        Vec3 position;
        bool pending = false;
    };

    CBubble();
    ~CBubble() override;

    void OnInit() override;
    void OnLoad() override;
    void Update(float seconds) override;
    void Render() override;
    void OnRelease() override;
    void OnMessage(const ActorMessage& message) override;

    /// The balloon's dimming at `distance` units from the camera: 1 near, 0 far.
    static float DistanceFade(float distance);

    const Slot& Caddie() const { return m_slots[0]; }
    const Slot& Second() const { return m_slots[1]; }

private:
    void Say(Slot& slot, std::string_view text, const Vec3* position);

    std::array<Slot, 2> m_slots;
};
