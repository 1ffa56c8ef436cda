// The application's answers to the services and the tasks below it.
#pragma once

#include "app/app_state.h"
#include "task/task_scene.h"

class CGameInfo;

class AppHost : public IAppHost, public ITaskScene {
public:
    /// The application's game state, for as long as it lives; null before and after.
    void TakeGame(const CGameInfo* game) { m_game = game; }

    void ResetInputState() override;
    /// The lobby's small screen keeps no projected shadows: their groups go.
    void OnSafeVideoMode() override;
    /// The log-in name of the game state's own user; empty without a game state.
    std::string GetOwnUserId() const override;
    std::optional<std::string_view> CrashUserId() const override;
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

private:
    const CGameInfo* m_game = nullptr;
};
