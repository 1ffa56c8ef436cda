// The lobby's 3D background ("dvLobbyBg"): the award layout of the course "blue" with its sky, water tables and
// scenery, loaded into its task's round document and kept until the task ends. Like the course background it draws
// nothing itself. The screens that want it create it by class name.
#pragma once

#include "round/sim/round_world.h"
#include "task/actor.h"

#include <memory>

class dvLobbyBg : public IActor, public HeldRound {
    DECLARE_CLASS(dvLobbyBg, IActor);

public:
    /// The course whose award layout stands behind the screens.
    static constexpr const char* kCourse = "blue";

    ~dvLobbyBg() override;

    void OnInit() override;
    /// On the loader thread; message 3 runs it again on the main thread.
    void OnLoad() override;
    void OnStart(CTask&) override {}
    void OnRelease() override;
    void OnMessage(const ActorMessage& message) override;

private:
};
