// A horizontal bar that shows a value as a fill from an origin. It glides to a new value, and can preview a coming
// gain or loss in a second colour.
#pragma once

#include "ui/wnd.h"

class FrGaugeBar : public FrWnd {
    DECLARE_CLASS(FrGaugeBar, FrWnd);

public:
    virtual void CreateFromDesc(const FrControlDesc& desc, FrManager& manager, FrWnd* parent);

    /// The fill runs from `origin` to the value, on either side of it. Every value is clamped into the range.
    void SetRange(int minimum, int maximum, int origin = 0);
    /// Glides there; with `ease` it slows down as it gets near.
    void SetValue(float value, bool ease = false);
    virtual void SetValueNow(float value);
    /// A gain is shown after the fill, a loss (negative) at its end.
    void SetPreview(float amount) { m_preview = amount; }

    float GetShownValue() const { return m_shown; }
    float GetTargetValue() const { return m_target; }
    /// In screen pixels.
    Rect GetFillRect() const;

    void SetColor(uint32_t colour) { m_colour = colour; }
    void SetBorderThickness(int pixels) { m_border = static_cast<float>(pixels); }
    /// In units of the range per second.
    void SetSpeed(float speed) { m_speed = speed; }

    void Draw() override;
    void Update(float dt) override;

protected:
    /// The part of the window that stands for the range, with its border.
    virtual Rect GetTrack() const { return m_rect; }
    float GetSpan() const { return m_maximum - m_minimum; }

    uint32_t m_colour = 0xFFFFFFFF;
    uint32_t m_backColour = 0xFF404040;
    float m_border = 2.0f;

private:
    float Clamped(float value) const;
    /// What `amount` of the range takes of `width`.
    float ToPixels(float amount, float width) const { return GetSpan() > 0.0f ? amount * width / GetSpan() : 0.0f; }

    uint32_t m_gainColour = 0xFF707070;
    uint32_t m_lossColour = 0xFF707070;
    float m_minimum = 0.0f;
    float m_maximum = 100.0f;
    float m_origin = 0.0f;
    float m_shown = 0.0f;
    float m_target = 0.0f;
    float m_preview = 0.0f;
    float m_speed = 65.0f;
    bool m_ease = false;
};
