// The round's trail actor ("Trajectory"): it owns one trail of each kind, runs at most two of them during a shot's
// replay, and keeps up to 32 finished putts' traces, on the messages of trajectory_messages.h. It draws through the
// world scene.
#pragma once

#include "engine/core/render/world_drawable.h"
#include "round/data/trajectory_messages.h"
#include "round/effects/trails.h"
#include "round/sim/round_world.h"
#include "task/actor.h"

#include <array>
#include <memory>

class CTrajectory : public IActor, public IWorldDrawable, public HeldRound {
    DECLARE_CLASS(CTrajectory, IActor);

public:
    static constexpr int kKeptTraces = 32;

    CTrajectory();
    ~CTrajectory() override;

    void OnInit() override;
    void OnLoad() override;
    void Update(float seconds) override;
    void OnRelease() override;
    void OnMessage(const ActorMessage& message) override;
    void Draw() override;
    void DrawInto(VRenderView& view);

    /// Makes the six trails; the loader does it for the round.
    void CreateTrails();

    const std::array<CTrailEffect*, 2>& Running() const { return m_running; }
    const CShotTrace* KeptTrace(int index) const { return m_traces[index].trace.get(); }
    const CShotTrace* LatestTrace() const { return m_latest; }

    RoundEffectContext context;

private:
    struct Kept {
        std::unique_ptr<CShotTrace> trace;
        uint32_t keptAt = 0; ///< The order of keeping: smaller is older.
    };
    struct Handler {
        TrajectoryMessage code;
        CTrailEffect* (CTrajectory::*trail)();
        bool overlay; ///< The scene draws the actor as a ground overlay while it runs.
    };
    static const Handler kHandlers[];

    CTrailEffect* Comet() { return m_straight.get(); }
    CTrailEffect* Ribbon() { return m_swing.get(); }
    CTrailEffect* Skid();
    CTrailEffect* Streaks() { return m_line.get(); }
    CTrailEffect* Rings() { return m_circle.get(); }
    CTrailEffect* NewTrace();
    void EndShot();
    void Clear();
    void SetDrawType(int type);

    std::array<CTrailEffect*, 2> m_running{};
    std::unique_ptr<CBallStraightTrail> m_straight;
    std::unique_ptr<CBallCircleTrail> m_circle;
    bool m_tracesMade = false;
    std::unique_ptr<CSwingTrail> m_swing;
    std::unique_ptr<CSkidMark> m_skid;
    std::unique_ptr<CLineTrail> m_line;
    std::array<Kept, kKeptTraces> m_traces;
    CShotTrace* m_latest = nullptr;
    uint32_t m_keepCounter = 0;
};
