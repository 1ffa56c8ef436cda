#include "round/rules/golf_rule.h"

#include "round/data/round_document.h"
#include "task/actor_registry.h"

REGISTER_ACTOR(CGolfRule);

void CGolfRule::SetState(uint32_t state)
{
    if (RoundDocument* round = CurrentRound())
        round->stateBits = state;
    m_elapsed = 0;
    // TODO(round/shot): each state's enter actions, which message the camera, ball and HUD actors.
}

uint32_t CGolfRule::State() const
{
    const RoundDocument* round = CurrentRound();
    return round ? round->stateBits : 0;
}
