// The kinds of course NPC: those that live in an area box (roamers, a flock and a herd with followers, a grazer, the
// one-shot reactors by the ball, the hole opening's show), those that travel a path (the sleigh group, the fighter,
// the flying house, the penguin), and the camera bird of a title holder.
#pragma once

#include "round/characters/npc_behavior.h"

/// Roams its box's grid on the ground, rolling into sharp turns.
class CNpcWanderer : public CNpcBehavior {
public:
    CNpcWanderer(std::string_view model, const NpcWorld& world) : CNpcBehavior(NK_WANDER, model, world) {}
};

/// Roams its box's grid without rolling; in three dimensions when placed with NpcPlacement::kGrid3D.
class CNpcDrifter : public CNpcBehavior {
public:
    CNpcDrifter(std::string_view model, const NpcWorld& world) : CNpcBehavior(NK_DRIFT, model, world) {}
};

/// A leader that roams and followers that keep behind the one ahead. Member 0 is the leader.
class CNpcFollowers : public CNpcBehavior {
public:
    void InitInBox(const BoundingBox& box, uint32_t flags) override;

    int32_t memberCount = 0; ///< With the leader; 0 for the leader alone.
    std::vector<Matrix43> members;

protected:
    CNpcFollowers(NpcKind kind, std::string_view model, const NpcWorld& world, int32_t count);
    /// Each follower turns toward the one ahead and steps when it is at least `gap` away.
    void Follow(float seconds, float gap, bool onGround);
};

class CNpcFlock : public CNpcFollowers {
public:
    static constexpr float kGap = 3.2f;
    CNpcFlock(std::string_view model, const NpcWorld& world, int32_t count);
    void Update(float seconds) override;
    void Draw() override;
};

class CNpcHerd : public CNpcFollowers {
public:
    static constexpr float kGap = 4.16f;
    CNpcHerd(std::string_view model, const NpcWorld& world, int32_t count);
    void Update(float seconds) override;
    void Draw() override;

    bool moving = false;
    std::vector<float> memberScales;
};

/// Walks on the ground and stops now and then to play another motion.
class CNpcGrazer : public CNpcBehavior {
public:
    CNpcGrazer(std::string_view model, const NpcWorld& world);
    void Update(float seconds) override;
    void Move(float seconds) override;
    void Draw() override;

    float scale = 1;
    bool moving = true;
};

/// Shows up beyond the ball, seen from its box's centre, when the ball lies in sand.
class CNpcWatcher : public CNpcBehavior {
public:
    CNpcWatcher(std::string_view model, const NpcWorld& world) : CNpcBehavior(NK_WATCHER, model, world) {}
    void Trigger() override;
};

/// Shows up at the ball when it went out of bounds into the sea.
class CNpcWaterReactor : public CNpcBehavior {
public:
    CNpcWaterReactor(std::string_view model, const NpcWorld& world) : CNpcBehavior(NK_WATER_REACTOR, model, world) {}
    void Trigger() override;
};

/// Shows up in front of the ball with its back to it when the ball lies in sand.
class CNpcBallReactor : public CNpcBehavior {
public:
    CNpcBallReactor(std::string_view model, const NpcWorld& world) : CNpcBehavior(NK_BALL_REACTOR, model, world) {}
    void Trigger() override;
};

/// Loaded and kept, but never shown.
class CNpcScatterFlock : public CNpcBehavior {
public:
    CNpcScatterFlock(std::string_view model, const NpcWorld& world, int32_t capacity);
    void Draw() override {}
    void Trigger() override {}

    int32_t memberCapacity = 0;
    int32_t activeMembers = 0;
    std::vector<Matrix43> members;
};

/// The hole opening's show: stands on its path's first point facing the second and plays once.
class CNpcPathShow : public CNpcBehavior {
public:
    CNpcPathShow(std::string_view model, const NpcWorld& world) : CNpcBehavior(NK_PATH_SHOW, model, world) {}
    void Trigger() override;
};

/// The path followers: fly or walk from point to point.
class CNpcPathFollower : public CNpcBehavior {
public:
    void Update(float seconds) override;

    float climbRate = 0;
    int32_t bankState = 2; ///< 0 easing the bank out, 1 banking into a turn, 2 level.

protected:
    CNpcPathFollower(NpcKind kind, std::string_view model, const NpcWorld& world);
    /// The motion that follows each loop.
    virtual std::string_view NextLoopMotion() const { return kDefaultMotion; }
    /// True when the next target was taken; false when the route is over.
    bool NextTarget(float jitter, bool perSecond);
    /// The turn toward the target, then the bank when `bank`; answers the signed angle.
    float Steer(float seconds, bool bank);
    void StepForward(float seconds);
};

/// One of the sleigh group: flies the route once, jittered, with the sleigh's sound.
class CNpcSantaFlyer : public CNpcPathFollower {
public:
    static constexpr float kSoundReach = 640;
    /// `flyingSleighs` counts the group's members still on their route; it outlives them.
    CNpcSantaFlyer(std::string_view model, const NpcWorld& world, int& flyingSleighs);
    ~CNpcSantaFlyer() override;
    void Move(float seconds) override;

protected:
    std::string_view NextLoopMotion() const override;

private:
    /// The group's sound stops once every member has flown its route or gone.
    void LandSleigh();
    int& m_flying;
    bool m_landed = false;
};

/// Flies the route once, each leg in a second.
class CNpcFighter : public CNpcPathFollower {
public:
    CNpcFighter(std::string_view model, const NpcWorld& world);
    void Update(float seconds) override { CNpcBehavior::Update(seconds); }
    void Move(float seconds) override;
};

/// Flies the route once.
class CNpcUfoHouse : public CNpcPathFollower {
public:
    CNpcUfoHouse(std::string_view model, const NpcWorld& world);
    void Move(float seconds) override;
};

/// Walks its route on the ground in a loop that skips the first point.
class CNpcPenguin : public CNpcPathFollower {
public:
    CNpcPenguin(std::string_view model, const NpcWorld& world);
    void Move(float seconds) override;
};

/// Hovers behind the head of a title holder during his turn, turned toward the ball, with the title's badge.
class CNpcCambird : public CNpcBehavior {
public:
    static constexpr uint32_t kBanjangTitle = 0x30000006, kBubanjangTitle = 0x30000007;
    static constexpr int kBadgeSize = 128;

    CNpcCambird(std::string_view model, const NpcWorld& world, uint8_t slot, uint32_t title);
    ~CNpcCambird() override;
    void Update(float seconds) override;
    void Move(float seconds) override;

    uint8_t slot = 0;
    Matrix43 headMatrix;
    int badgeTexture = 0;
};

/// Stops the sleigh's sound, which plays under one tag for the whole group.
void StopSleighSound(CWaveSoundTable* sounds);
