// The round's packet tables, a table for each topic: the round's flow, the observers and tournaments, and the
// community. A handler reads the whole packet first; if the reader has failed by then, or a count, index, id or float
// is one that the round cannot take, it changes nothing. Then it updates the game state and the document, and tells
// the actors. The layouts are in docs/packets.md.
#pragma once

#include "base/math/finite.h"
#include "gamedata/basics/user_basics.h"
#include "gamedata/game_info.h"
#include "net/packet_ids.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <string_view>

class CGolfDoc;
class RoundDocument;
class CGolfTask;
class CPacketReader;
struct PlayerRoundRecord;

/// The reader stands behind the id.
using RoundPacketHandler = void (*)(CGolfTask& task, CPacketReader& in);

struct RoundPacketRow {
    constexpr RoundPacketRow(FromGame id, RoundPacketHandler handler) : id(static_cast<uint8_t>(id)), handler(handler)
    {
    }

    uint8_t id;
    RoundPacketHandler handler;
};

using RoundPacketTable = std::span<const RoundPacketRow>;

extern const RoundPacketTable kRoundFlowPackets;
extern const RoundPacketTable kRoundWatchPackets;
extern const RoundPacketTable kRoundCommunityPackets;

/// The handlers of the three tables by id, made once at the start: a round receives many small packets.
extern const std::array<RoundPacketHandler, 256> kRoundHandlersById;

/// Whether the id is one of the community's table.
bool IsRoundCommunityPacket(uint8_t id);

/// Null for an id that the round leaves to the application.
inline RoundPacketHandler FindRoundHandler(uint8_t id)
{
    return kRoundHandlersById[id];
}

// What the handlers share.
namespace round_packets {

/// A player of the task's round who has not left it: `IsPlayerInRound`; nobody without a round.
bool InRoom(const CGolfTask& task, UserNumber connectionId);
/// The id is the own user's: an observer's own, not the watched player's.
bool IsOwn(const CGolfTask& task, UserNumber connectionId);
/// Whether the game server runs the round just now (`IsOnlineSession`). A round's packets arrive only while its task
/// runs, so the client stands in no lobby and no shop, and only the game link and the round's settings are asked.
bool ServerRunsRound(const CGolfTask& task);
/// `SlotOfUser` of the task's round.
uint8_t SlotOf(const CGolfTask& task, UserNumber connectionId);
/// The own player's slot: for an observer the watched player's.
uint8_t OwnPlayerSlot(const CGolfTask& task);
/// Whether this client holds the round's turn; an observer holds it when the caller says so.
bool HoldsTurn(const CGameInfo& game, RoundDocument* round, bool observerHolds);
/// A line in the round's chat, shown even when the chat window is hidden.
void ShowRoundLine(const CGolfTask& task, std::string_view text, uint32_t colour);
/// Takes a player out of the room's map and its list; those after them in the list move up one place.
void RemoveRoundUser(CGameInfo& game, UserNumber connectionId);

constexpr uint32_t kNoticeColour = 0xFFFF7878;

/// The time scale that the fast-forward item asks the server for; a round runs at it or at 1.
constexpr float kFastForwardScale = 3.0f;

using ::AllFinite;

} // namespace round_packets
