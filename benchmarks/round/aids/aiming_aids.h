// The aiming aids of a putt as the round has them, for the benchmarks that draw them: the slope grid, the landing spot
// with its distance label, the putting guide and the ball's shadow, bound to a course and its clubs, aimed, and settled
// by a second of updates. In a world scene they join its passes as the round's do; elsewhere DrawInto draws them.
// The target that includes this links round_shot.
#pragma once

#include "round/data/grid_messages.h"
#include "round/shot/ball.h"
#include "round/shot/grid.h"
#include "round/shot/guide_line.h"
#include "round/shot/spot.h"
#include "round/sim/course_collision.h"
#include "task/task.h"

#include <array>
#include <initializer_list>

class AimingAids {
public:
    /// The camera (SceneCamera) and the resources must be there already: the grid hides itself by its distance from
    /// the camera, and the aids load their textures at the start.
    AimingAids(RoundDocument& round, CCourseCollision& world, CClubSet& clubs, float aim,
               const AppServices& services = {})
        : m_aim(aim)
    {
        for (AidWorld* aid : std::initializer_list<AidWorld*>{&grid, &spot, &guide, &ball}) {
            aid->TakeRound(round);
            aid->Bind(world, clubs);
        }
        for (IActor* actor : Actors()) {
            actor->TakeServices(services);
            actor->OnInit();
        }
        grid.OnLoad();
        spot.OnLoad();
        spot.OnStart(m_task);
        guide.OnStart(m_task);
        Vec3 centre = world.Ball().position;
        grid.OnMessage(MakeMessage<PM_GRID_SETUP>(&centre));
        grid.OnMessage({PM_SET_AIM, &m_aim});
        spot.OnMessage({PM_SET_AIM, &m_aim});
        guide.Show(true);
        for (int i = 0; i < 60; ++i) {
            grid.Update(kStep);
            spot.Update(kStep);
            guide.Update(kStep);
        }
    }
    ~AimingAids()
    {
        for (IActor* actor : Actors())
            actor->OnRelease();
    }
    AimingAids(const AimingAids&) = delete;
    AimingAids& operator=(const AimingAids&) = delete;

    void Update()
    {
        grid.Update(kStep);
        spot.Update(kStep);
        guide.Update(kStep);
        ball.Update(kStep);
    }

    void DrawInto(VRenderView& view)
    {
        grid.DrawInto(view);
        spot.DrawInto(view);
        guide.DrawInto(view);
        ball.DrawShadow(view);
    }

    static constexpr float kStep = 0.02f;

    CGrid grid;
    CSpot spot;
    CGuideLine guide;
    CBall ball;

private:
    std::array<IActor*, 4> Actors() { return {&grid, &spot, &guide, &ball}; }

    CTask m_task;
    float m_aim;
};
