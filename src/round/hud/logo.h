// The course's logo ("Logo"), fading in at the top centre of the screen over three seconds, until the rules drop it.
#pragma once

#include "round/sim/round_world.h"
#include "task/actor.h"

#include <cstdint>
#include <memory>
#include <string>

class VSprite;

class CLogo : public IActor, public HeldRound {
    DECLARE_CLASS(CLogo, IActor);

public:
    static constexpr int kLayer = 5;
    static constexpr float kFadeSeconds = 3;

    CLogo();
    ~CLogo() override;

    void OnInit() override;
    void OnLoad() override;
    void OnStart(CTask& task) override;
    void Update(float seconds) override;
    void Render() override;
    void OnRelease() override;
    void OnMessage(const ActorMessage& message) override;

    /// The picture of the course of that byte: the top bit is the course's variant, but in 253.
    static std::string PictureName(uint8_t courseByte);

    bool HasLogo() const { return m_logo != nullptr; }
    float alpha = 0;

private:
    std::unique_ptr<VSprite> m_logo;
};
