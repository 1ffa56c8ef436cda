/*
 * Makes both test classes known by name, since the rig creates them from strings.
 */
#include "lobby/packets/lobby_packet_rig.h"

REGISTER_ACTOR(Listener);
REGISTER_CLASS(ListeningTask);
