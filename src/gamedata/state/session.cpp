#include "gamedata/state/session.h"

SessionStatus QuerySession()
{
    return {}; // TODO(net): ask the game link, and the current task for its class.
}
