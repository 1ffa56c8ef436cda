// The steps that the states call and whose bodies belong to the turns', the shot's and the waits' pieces. Until those
// are built each does the idle thing: no wait is held, the current player keeps the turn, and the states that wait
// for the shot's frame steps stay until a message moves them on.
#include "round/data/round_document.h"
#include "round/rules/golf_rule.h"
#include "ui/form.h"

void CGolfRule::DoToDefaultCamera(float)
{
    // TODO(round/rules): back to the default camera, then the next turn.
}

void CGolfRule::AnnounceTurn()
{
    // TODO(round/rules): the turn's announcement.
}

void CGolfRule::ComputeNextShooter()
{
    // TODO(round/rules): the next shooter; until then offline the current player shoots again, and online the server
    // names him.
    if (const RoundDocument* round = CurrentRound(); round && !IsOnline())
        turns.shooterSlot = round->currentSlot;
}

void CGolfRule::TurnAim(float)
{
    // TODO(round/rules): the aiming actors and the document's aim frame turn.
}

void CGolfRule::SetupAim()
{
    // TODO(round/rules): the aim of the current player.
}

void CGolfRule::ResetViews()
{
    // TODO(round/rules): the views of a new shot.
}

uint8_t CGolfRule::FirstShooter()
{
    // TODO(round/rules): the hole's first shooter.
    const RoundDocument* round = CurrentRound();
    return round ? round->currentSlot : 0;
}

void CGolfRule::LeaveForLobby()
{
    // TODO(round/rules): the round ends for this client and the lobby shows its log-in page.
}

void CGolfRule::ApplyHudVisibility()
{
    // TODO(round/rules): the HUD's forms follow `shotView.hudVisible`.
}

bool CGolfRule::GoStopDlgResult(FrResult)
{
    // TODO(round/rules): the answer whether to play on alone.
    return true;
}

void CGolfRule::StartReplay(bool)
{
    // TODO(round/rules): the offline replay of the last shot.
}
