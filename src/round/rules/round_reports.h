// What a round writes of its players: the chat report that the player may ask for, and the list that the broadcast
// account keeps of each round it watches.
#pragma once

#include "app/reports/trace_report.h"

#include <string>
#include <vector>

class CGameInfo;
class RoundDocument;

/// The round's players by login id and nickname: the room's list in the thirty-player modes, else the round's slots.
std::vector<ReportedPlayer> RoundPlayerNames(const RoundDocument& round, const CGameInfo& game);
/// The round's chat report, when the player asked for one in the round: the report file and the reporting program.
/// The golf document runs it first as it goes. False when nothing was reported.
bool WriteRoundChatReport(const RoundDocument& round, const CGameInfo& game);
/// A head, a rule and one "id : nickname" line for each of `RoundPlayerNames`.
std::string BroadcastPlayerList(const CGameInfo& game, const RoundDocument& round);
