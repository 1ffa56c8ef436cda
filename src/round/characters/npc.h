// The hole's non-player characters ("NPC"): animals, flying craft, the sleigh group, walking figures and the camera
// birds of title holders. Each time a hole starts it reads the hole's NPC areas and paths and the players' titles and
// makes one behaviour per NPC; it updates them every frame and turns the round's messages into their triggers,
// queries and replay calls. It draws nothing itself: the behaviours are drawables of the world scene.
#pragma once

#include "round/characters/npc_behavior.h"
#include "round/sim/round_world.h"
#include "task/actor.h"

#include <memory>
#include <string_view>
#include <vector>

class CNPC : public IActor, public HeldRound {
    DECLARE_CLASS(CNPC, IActor);

public:
    static constexpr int32_t kMaxCount = 256;
    static constexpr float kSantaRadius = 32.0f;

    CNPC();
    ~CNPC() override;

    /// Takes its round, its task's document.
    void OnInit() override;
    void OnStart(CTask& task) override;
    void Update(float seconds) override;
    void OnRelease() override;
    void OnMessage(const ActorMessage& message) override;

    /// The world whose ground and ball the NPCs use; their round's unless told.
    void SetWorld(CCourseCollision* world) { m_world = world; }
    CCourseCollision& CollisionWorld() const;

    /// Makes the hole's NPCs from the round's course data and the players' titles.
    void Build();
    void CreateFromArea(std::string_view text, const BoundingBox& box);
    void CreateFromPath(std::string_view name, const std::vector<Vec3>& points);
    void CreateCamerabirds();
    void ClearBehaviors();

    const std::vector<std::unique_ptr<CNpcBehavior>>& Behaviors() const { return m_behaviors; }

private:
    /// Whether the sleigh group flies on this hole.
    bool SantaAllowed() const;
    CNpcBehavior& Append(std::unique_ptr<CNpcBehavior> behavior);
    /// The first one-shot NPC whose box holds the ball, or null.
    CNpcBehavior* OneShotAtBall() const;

    CCourseCollision* m_world = nullptr;
    int m_flyingSleighs = 0; ///< The sleigh group's members still on their route: the sound ends with the last.
    std::vector<std::unique_ptr<CNpcBehavior>> m_behaviors;
};
