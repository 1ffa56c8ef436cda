// The round's spin input ("Spin"): the impact point on the ball face for the next shot. The player drags it on the
// HUD's ball face or moves it with the arrows while a control key is held; it stays inside an ellipse whose half-axes
// are the player's curve and spin stats, or 30 when an item or a room privilege lifts the limit. Its sideways offset
// becomes the side spin and its downward offset the back spin. It draws nothing: the HUD asks for the marker.
#pragma once

#include "app/input/input_map.h"
#include "round/sim/round_world.h"
#include "task/actor.h"

#include <functional>

class CGameInfo;

/// What one update tells the spin input.
struct SpinInput {
    bool held = false;       ///< A tutorial lesson, the quit menu, the item window or a putter stops the update.
    bool unlimitedX = false; ///< The item in use or the room privilege lifts the horizontal limit.
    bool unlimitedY = false;
    float curveStat = 0, spinStat = 0;
    Vec2 pointer{};
    bool dragging = false; ///< Over the ball face, pressed there, and the primary button not up.
    bool control = false, shift = false;
    bool up = false, down = false, left = false, right = false;
};

class CSpin : public IActor, public HeldRound {
    DECLARE_CLASS(CSpin, IActor);

public:
    static constexpr float kUnlimited = 30.0f;
    static constexpr float kSpinPerPixel = 0.033333335f;
    static constexpr float kKeySpeed = 50.0f; ///< Pixels a second.
    static constexpr uint32_t kFreeColour = 0xFFFFFFFF;
    static constexpr uint32_t kEdgeColour = 0xA0FFFFFF;
    static constexpr float kFaceX = 58.0f;        ///< The ball face's centre, from the left.
    static constexpr float kFaceBelowBase = 4.0f; ///< Below the HUD's base line.

    CSpin();

    void SetInputSource(std::function<SpinInput()> source) { m_source = std::move(source); }

    void OnInit() override;
    void OnStart(CTask& task) override;
    void Update(float seconds) override;
    void OnMessage(const ActorMessage& message) override;

    void Step(float seconds, const SpinInput& input);
    void Reset();

    Vec2 screenPos{};
    Vec2 point{}; ///< From the face's centre, y down.
    float limitX = 0, limitY = 0;
    Vec2 centre{};
    float edgeAngle = 0;
    uint32_t markerColour = kFreeColour;
    bool active = false;

private:
    bool IsInside(Vec2 p) const;
    void Drag(Vec2 p);
    void StepKeys(float seconds, const SpinInput& input);

    std::function<SpinInput()> m_source;
};

/// The spin input's frame from the input map and the pointer of `services`, the options and `round`, if there is one.
SpinInput ReadSpinInput(const RoundDocument* round, const CGameInfo* game, const AppServices& services);
