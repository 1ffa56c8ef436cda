// Small steps that several states share: turning the aim, and showing or hiding the HUD.
#include "round/data/letter_messages.h"
#include "round/data/round_document.h"
#include "round/data/screen_messages.h"
#include "round/rules/golf_doc.h"
#include "round/rules/golf_rule.h"
#include "ui/desktop.h"
#include "ui/form.h"
#include "ui/ui.h"

void CGolfRule::TurnAim(float yaw)
{
    BroadcastAim(yaw);
    // The aim's frame stands behind the ball along the new aim.
    if (CGolfDoc* doc = m_golfDoc)
        doc->UpdateShotCamera(false);
}

void CGolfRule::ApplyHudVisibility()
{
    const int32_t visible = shotView.IsHudShown() ? 1 : 0;
    Send<SM_SHOW_HUD>(kRoundScreenActor, visible);
    Send<LETTER_VISIBLE>(kLetterActor, visible);
    // The forms go with the HUD. The pointer and the chat line keep no switch of their own for it: nothing of theirs
    // would read one.
    if (FrUI* ui = GetUI())
        if (FrDesktop* desktop = ui->GetDesktop())
            desktop->Show(visible != 0);
}
