// The steps that the states call and whose bodies belong to the turns', the shot's and the waits' pieces. Until those
// are built each does the idle thing: no wait is held, the current player keeps the turn, and the states that wait
// for the shot's frame steps stay until a message moves them on.
#include "round/data/letter_messages.h"
#include "round/data/round_document.h"
#include "round/data/screen_messages.h"
#include "round/rules/golf_rule.h"
#include "ui/form.h"

void CGolfRule::TurnAim(float)
{
    // TODO(round/rules): the aiming actors and the document's aim frame turn.
}

void CGolfRule::LeaveForLobby()
{
    // TODO(round/rules): the round ends for this client and the lobby shows its log-in page.
}

void CGolfRule::ApplyHudVisibility()
{
    const int32_t visible = shotView.hudVisible ? 1 : 0;
    Send<SM_SHOW_HUD>(kRoundScreenActor, visible);
    Send<LETTER_VISIBLE>(kLetterActor, visible);
    // TODO(ui): the desktop's forms, the pointer and the chat line follow it too, once they have a HUD flag.
}
