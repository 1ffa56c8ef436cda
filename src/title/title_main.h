// "TitleMain", the title screen's one actor: it draws the picture, the prompt and its blinking sprite, and on the space
// bar switches to the lobby with its log-in page.
#pragma once

#include "engine/core/devices/primitive_flags.h"
#include "task/actor.h"

#include <cstdint>
#include <memory>
#include <string_view>

class CScreenOverlay;
class VSprite;
struct TitleBlink;

constexpr std::string_view kTitleActor = "TitleMain";

namespace TitleFlags {
/// The press-start sprite: see-through and over everything drawn before it (no depth, so not kept for sorting either).
constexpr uint32_t kPromptSprite = Prim::kTranslucent | Prim::kDeferred | Prim::kDepthOff;
static_assert(kPromptSprite == 0x20700000);
} // namespace TitleFlags

class CTitleMain : public IActor {
    DECLARE_CLASS(CTitleMain, IActor);

public:
    CTitleMain();
    ~CTitleMain() override;

    void OnInit() override;
    void OnLoad() override;
    void OnStart(CTask& task) override;
    void Update(float seconds) override;
    void Render() override;
    void OnRelease() override;
    /// Takes no message.
    void OnMessage(const ActorMessage&) override {}

    uint32_t GetPromptColour() const { return m_promptColour; }
    bool IsPressed() const { return m_pressed; }
    /// The blink is one for the process, and runs on across title screens.
    static TitleBlink& Blink();

private:
    void LeaveForLogin();

    std::unique_ptr<CScreenOverlay> m_picture;
    std::unique_ptr<VSprite> m_sprite;
    uint32_t m_promptColour = 0xFFFFFFFF;
    bool m_pressed = false;
};
