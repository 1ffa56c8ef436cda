// Small steps that several states share: turning the aim, and showing or hiding the HUD.
#include "round/data/letter_messages.h"
#include "round/data/round_document.h"
#include "round/data/screen_messages.h"
#include "round/rules/golf_doc.h"
#include "round/rules/golf_rule.h"
#include "ui/form.h"

void CGolfRule::TurnAim(float yaw)
{
    BroadcastAim(yaw);
    // The aim's frame stands behind the ball along the new aim.
    if (CGolfDoc* doc = GetGolfDoc())
        doc->UpdateShotCamera(false);
}

void CGolfRule::ApplyHudVisibility()
{
    const int32_t visible = shotView.hudVisible ? 1 : 0;
    Send<SM_SHOW_HUD>(kRoundScreenActor, visible);
    Send<LETTER_VISIBLE>(kLetterActor, visible);
    // TODO(ui): the desktop's forms, the pointer and the chat line follow it too, once they have a HUD flag.
}
