// The application's answers to the services below it.
#pragma once

#include "app/app_state.h"

class AppHost : public IAppHost {
public:
    void ResetInputState() override;
    // TODO(round): OnSafeVideoMode drops the projected shadows.
    std::string GetOwnUserId() const override;
    bool IsGameLinkUp() const override;
    bool IsInRound() const override;
    void DrawPointerTip(float x, float y) override;
    VFontBase* GetConsoleFont() const override;
};
