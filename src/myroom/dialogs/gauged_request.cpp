/*
 * Switches the three buttons between asking and waiting, and tells when the gauge has filled.
 */
#include "myroom/dialogs/gauged_request.h"

#include <cmath>

namespace {

constexpr float kGaugeFull = 100;
constexpr float kGaugeSpeed = 10;
constexpr float kFullWithin = 0.00001f;

} // namespace

void GaugedRequest::SetUpGauge(FrGaugeBar& bar)
{
    bar.Show(false);
    bar.SetSpeed(kGaugeSpeed);
}

void GaugedRequest::Ask(bool canSend) const
{
    yes.Show(canSend);
    no.Show(canSend);
    ok.Show(!canSend);
}

void GaugedRequest::StartWaiting(uint32_t colour) const
{
    yes.Show(false);
    no.Show(false);
    ok.Show(true);
    // Shown but disabled: the waiting dialog has to enable it again when it shows the answer.
    ok.Enable(false);
    if (FrGaugeBar* bar = gauge) {
        bar->Show(true);
        bar->SetColor(colour);
        bar->SetValue(kGaugeFull);
    }
}

bool GaugedRequest::IsGaugeFull() const
{
    const FrGaugeBar* bar = gauge;
    // Compares the value the bar shows, not the target that StartWaiting sets at once.
    return !bar || std::fabs(bar->GetShownValue() - kGaugeFull) < kFullWithin;
}
