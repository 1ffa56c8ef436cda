#include "round/rules/golf_rule.h"

#include "round/data/round_document.h"
#include "task/actor_registry.h"

REGISTER_ACTOR(CGolfRule);

uint32_t CGolfRule::State() const
{
    const RoundDocument* round = CurrentRound();
    return round ? round->stateBits : 0;
}
