// The application's answers to the services and the tasks below it.
#pragma once

#include "app/app_state.h"
#include "task/task_scene.h"

class AppHost : public IAppHost, public ITaskScene {
public:
    void ResetInputState() override;
    /// The lobby's small screen keeps no projected shadows: their groups go.
    void OnSafeVideoMode() override;
    std::string GetOwnUserId() const override;
    bool IsGameLinkUp() const override;
    bool IsInRound() const override;
    void DrawPointerTip(float x, float y) override;
    VFontBase* GetConsoleFont() const override;

    /// The round's world scene, when one lives.
    void UpdateWorld(float seconds) override;
    void RenderWorld(VRenderView& view) override;
    /// The round's lean drawing for the swing gauge, while its toggle lives and the device took it.
    bool IsSwingViewOn() const override;
    /// A task that goes away takes the lean drawing with it.
    void EndSwingView() override;
    void OnActorsDeleted() override;
};
