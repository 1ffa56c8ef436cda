// A gauge in equal steps, with a gradient fill and optionally a button at each end that moves it by one step. It raises
// no event for a step: its owner reads the shown value.
#pragma once

#include "ui/controls/gauge_bar.h"

class FrButton;

class FrGaugeBarEx : public FrGaugeBar {
    DECLARE_CLASS(FrGaugeBarEx, FrGaugeBar);

public:
    FrGaugeBarEx();

    void CreateFromDesc(const FrControlDesc& desc, FrManager& manager, FrWnd* parent) override;

    void SetValueNow(float value) override;
    void SetSteps(int count);
    int GetSteps() const { return m_steps; }

    void Enable(bool on) override;
    void Draw() override;

private:
    Rect GetTrack() const override;
    void CreateLeftButton(const FrControlDesc& desc);
    void CreateRightButton(const FrControlDesc& desc);
    void Step(float direction);
    void DrawSeparators() const;

    uint32_t m_borderColour = 0xFF808080;
    uint32_t m_fullColour = 0xFFFFFFFF; ///< the fill's right end at a level of 100
    float m_level = 0.0f;               ///< the value last set at once, which the buttons step from
    int m_steps = 1;
    FrButton* m_leftButton = nullptr;
    FrButton* m_rightButton = nullptr;
};
