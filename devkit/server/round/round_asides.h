// What the players of a round ask besides their turns: a pause, a faster flight, a replay, a report of the chat, an
// emoticon, and whether to play on alone. Each answer goes where the client looks for it.
#pragma once

#include "devkit/server/world/world.h"

namespace stand_in {

/// The pause notice was answered: everybody learns the pause's new state (104).
bool PauseRound(const User& player, CPacketReader& request);
/// The flight is to be shown faster: everybody gets the time scale (175).
bool FastForward(const User& player, CPacketReader& request);
/// The last shot again (115, 116): the player learns how many replays are left (135).
bool ReplayShot(const User& player);
/// The round's chat goes to the operators: 116 says whether it had been reported before.
bool ReportRoundChat(const User& player);
/// The player's emoticon over the golfer (45): the other players and the observers see it (41).
bool RelayEmoticon(const User& player, CPacketReader& request);
/// The ladder's question whether to play on alone, answered (91).
bool AnswerGoStop(World& world, User& player, CPacketReader& request);

} // namespace stand_in
