// What the enchant and compound dialogs share: they ask with "yes" and "no" (or only "ok" when nothing can be
// done), then send their request and fill a gauge while they wait, and show the answer once the gauge is full.
#pragma once

#include "ui/controls/button.h"
#include "ui/controls/gauge_bar.h"
#include "ui/events/event_table.h"
#include "ui/form.h"
#include "ui/window_ref.h"

struct GaugedRequest {
    WindowRef<FrButton> yes, no, ok;
    WindowRef<FrGaugeBar> gauge;

    /// All hidden until asked. "yes" sends; "no" closes with `noResult`, "ok" with OK.
    template <class Dialog>
    void Bind(FrEventTable<Dialog>& on, Dialog& dialog, void (Dialog::*send)(), FrResult noResult)
    {
        on.Bind("yes", yes, Hide);
        on.Click("yes", send);
        on.Bind("no", no, Hide);
        on.Click("no", [&dialog, noResult] { dialog.Close(noResult); });
        on.Bind("ok", ok, Hide);
        on.Click("ok", [&dialog] { dialog.Close(FrResult::Ok); });
        on.Bind("gauge", gauge, SetUpGauge);
    }

    /// Only "yes" and "no", or only "ok".
    void Ask(bool canSend) const;
    /// "ok" stays disabled while the gauge fills in that colour.
    void StartWaiting(uint32_t colour) const;
    /// Also without a gauge.
    bool IsGaugeFull() const;

private:
    static void Hide(FrWnd& window) { window.Show(false); }
    static void SetUpGauge(FrGaugeBar& bar);
};
