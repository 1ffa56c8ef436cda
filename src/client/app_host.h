// The application's answers to the services and the tasks below it.
#pragma once

#include "app/app_state.h"
#include "task/task_scene.h"

class AppHost : public IAppHost, public ITaskScene {
public:
    void ResetInputState() override;
    // TODO(round): OnSafeVideoMode drops the projected shadows.
    std::string GetOwnUserId() const override;
    bool IsGameLinkUp() const override;
    bool IsInRound() const override;
    void DrawPointerTip(float x, float y) override;
    VFontBase* GetConsoleFont() const override;

    // TODO(round): the world scene and the swing view.
    void OnActorsDeleted() override;
};
