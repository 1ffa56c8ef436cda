// The packets of the round's flow: turns, shots and their ends, the wind, items, the end of the game and leaving it.
#include "app/app_state.h"

#include "app/sound/wave_sound_table.h"
#include "base/encoding.h"
#include "engine/core/text/local_format.h"
#include "gamedata/game_info.h"
#include "gamedata/records/turn_relays.h"
#include "net/packet_reader.h"
#include "platform/log.h"
#include "round/data/caddie_messages.h"
#include "round/data/camera_messages.h"
#include "round/data/item_window_messages.h"
#include "round/data/letter_messages.h"
#include "round/data/round_messages.h"
#include "round/rules/golf_doc.h"
#include "round/rules/golf_packets.h"
#include "round/rules/golf_task.h"
#include "round/scene/world_scene.h"
#include "round/sim/club_set.h"
#include "round/sim/round_world.h"
#include "round/sim/wind.h"
#include "round/widgets/player_icons.h"
#include "task/messages/actor_messages.h"

#include <algorithm>
#include <optional>

using namespace round_packets;

namespace {

// Its count arrives as an absolute number in the replay packet; `OnReplayShot` writes it as it
// stands and subtracts nothing.
constexpr ItemTypeId kReplayItem = 0x1A000000;
// Unlike the replay item, its new count is worked out here: `OnTimeScale` takes one off when the
// own id is named.
constexpr ItemTypeId kTimeScaleItem = 0x1A000011;
/// Below it the shot's power would be negative.
constexpr float kLeastGaugePower = 140.0f;
/// The club set's last index.
constexpr uint8_t kLastClub = 14;

/// Reads a connection id and answers whether the packet concerns a player of the round.
bool ReadPlayer(const CGolfTask& task, CPacketReader& in, UserNumber& id)
{
    // `id` is written even when the answer is false, so callers may use it only after a true one.
    // The failure test comes first, so an id from a cut packet is never looked up in the room.
    id = in.ReadU32();
    return !in.Failed() && InRoom(task, id);
}

/// A player of the round other than this client's: a packet that echoes the own action is ignored.
bool IsOtherPlayer(const CGolfTask& task, UserNumber id)
{
    // Relays that were already acted on locally go through this test; packets that also count for
    // the own player, such as shots and their results, use `InRoom` or `ReadPlayer` instead.
    return !IsOwn(task, id) && InRoom(task, id);
}

/// The same, read from the packet.
bool ReadOtherPlayer(const CGolfTask& task, CPacketReader& in, UserNumber& id)
{
    id = in.ReadU32();
    return !in.Failed() && IsOtherPlayer(task, id);
}

/// One of the own items, counted, which goes when none are left.
void SetOwnItemCount(CGameInfo& game, ItemTypeId itemId, int count)
{
    OwnedItemList& items = game.inventory.items;
    const auto item =
        std::find_if(items.begin(), items.end(), [&](const auto& owned) { return owned.itemId == itemId; });
    // An item that isn't owned is not added, so a count for it changes nothing.
    if (item == items.end())
        return;
    // Erasing invalidates pointers into the list, so a caller must not use a record it looked up
    // before this call once the call returns.
    if (count <= 0)
        items.erase(item);
    else
        item->SetCount(count);
}

// The packet's body is not read. The results flag, the cleared room number and the cleared
// observed user are set before `ReturnToRoomList`, so the list starts from a client that is
// already out of the room.
void OnRoundOver(CGolfTask& task, CPacketReader&)
{
    CGameInfo& game = task.Game();
    game.aftermath.showResults = true;
    game.user.roomNumber = kNoRoom;
    game.user.info.observedUserNumber = kNoUser;
    ReturnToRoomList();
}

// The rules get a slot, not the id; `SlotOf` is asked only once `ReadPlayer` has found the id in
// the room.
void OnGameSyncStart(CGolfTask& task, CPacketReader& in)
{
    if (UserNumber id = 0; ReadPlayer(task, in, id))
        Send<PM_NET_GAMESYNC_START>(kGolfRuleActor, SlotOf(task, id));
}

// Serves two rows of the table, the aborted and the cancelled round, which the rules therefore
// can't tell apart.
void OnRoundAborted(CGolfTask&, CPacketReader&)
{
    Send<PM_NET_ROUND_ABORTED>(kGolfRuleActor, RoundAbort::Leave);
}

/// One of the shot's records, whole, from the reader; none when it is cut short.
template <class Record>
std::optional<Record> ReadWhole(CPacketReader& in)
{
    // The reader's failure is tested before `Record::Read`, so a short span is never parsed.
    const ByteSpan bytes = in.ReadBytes(Record::kSize);
    return in.Failed() ? std::nullopt : Record::Read(bytes);
}

// The finite test is needed beside the bounds: an infinite gauge power would pass the lower one.
// With finite values, power 140 and club 14 are accepted, while 139.9 or club 15 is refused.
bool IsPlayable(const ShotRecord& shot)
{
    return AllFinite(shot.gaugePower, shot.gaugeImpact, shot.sideSpin, shot.backSpin, shot.facing, shot.idealImpact,
                     shot.aimDistanceOffset, shot.spotAimOffset) &&
           shot.gaugePower >= kLeastGaugePower && shot.clubIndex <= kLastClub;
}

// The own id is accepted here, unlike in the aim and club relays, so the own shot also reaches the
// rules through this packet.
void OnShotData(CGolfTask& task, CPacketReader& in)
{
    UserNumber id = 0;
    const bool inRoom = ReadPlayer(task, in, id);
    // Read before the player test is acted on, as id and record follow each other in the packet. A
    // cut packet or a stranger's shot is dropped silently; only a whole shot with bad values is
    // answered with a refusal.
    const std::optional<ShotRecord> shot = ReadWhole<ShotRecord>(in);
    if (!inRoom || !shot)
        return;
    if (!IsPlayable(*shot)) {
        // The turn waits for what the server does next, as long as it waits for any answer.
        Log("A shot of user %u that cannot be played is dropped", id);
        Send<PM_NET_SHOT_REFUSED>(kGolfRuleActor);
        return;
    }
    // The record is a local and the message carries its address, so a receiver that needs it after
    // this handler returns must copy it.
    Send<PM_NET_SHOT_DATA>(kGolfRuleActor, &*shot, SlotOf(task, id));
}

// The own aim is ignored when it comes back, so a late echo can't pull the camera away from where
// the player now aims.
void OnAimAngle(CGolfTask& task, CPacketReader& in)
{
    const AimRelay relay = AimRelay::Read(in);
    if (!in.Failed() && IsOtherPlayer(task, relay.player) && AllFinite(relay.aim))
        Send<PM_CAMERA_REMOTE_AIM>(kCameraActor, &relay.aim);
}

void OnShooterEvent(CGolfTask& task, CPacketReader& in)
{
    UserNumber id = 0;
    const bool other = ReadOtherPlayer(task, in, id);
    const ShooterEvent event = ShooterEvent::Read(in);
    CGolfDoc* round = task.Round();
    if (!other || in.Failed() || !round || !AllFinite(event.value))
        return;
    // The message carries nothing, so the event must be in the round before it is sent.
    round->shooterEvent = event;
    Send<PM_NET_SHOOTER_EVENT>(kGolfRuleActor);
}

void OnPowerShot(CGolfTask& task, CPacketReader& in)
{
    const PowerShotRelay relay = PowerShotRelay::Read(in);
    if (!in.Failed() && IsOtherPlayer(task, relay.player))
        Send<PM_PLAYER_SET_POWER_SHOT>(kPlayerActor, relay.armed != 0);
}

// The club index is checked against the last club before `SelectClub` sees it. The club sound is
// played only where the services have sounds.
void OnPlayerClub(CGolfTask& task, CPacketReader& in)
{
    const ClubRelay relay = ClubRelay::Read(in);
    CGolfDoc* round = task.Round();
    if (in.Failed() || !IsOtherPlayer(task, relay.player) || relay.club > kLastClub || !round)
        return;
    WorldOf(*round).clubs.SelectClub(relay.club);
    if (CWaveSoundTable* sounds = task.Services().sounds)
        sounds->PlayAt("클럽교체"_ko);
}

// The packet has two layouts. When the server runs the round it starts with the player, who must
// be in the room; otherwise it holds just item and value, the player stays `kNoUser` and the room
// test is skipped.
void OnItemUsed(CGolfTask& task, CPacketReader& in)
{
    ItemUseRelay use{.player = kNoUser};
    const bool online = ServerRunsRound(task);
    if (online)
        use = ItemUseRelay::Read(in);
    else
        ReadFields(in, use.item, use.value);
    if (in.Failed() || (online && !InRoom(task, use.player)))
        return;
    Send<ITEM_USED>(kItemWindowActor, use.player, use.item, use.value);
}

// Only the exact value `kAbsolute` makes the wind absolute; any other value of that field counts
// as not absolute.
void OnWind(CGolfTask& task, CPacketReader& in)
{
    const WindPacket wind = WindPacket::Read(in);
    if (CGolfDoc* round = task.Round(); round && !in.Failed())
        WorldOf(*round).wind.SetWind(wind.strength, wind.direction, wind.absolute == WindPacket::kAbsolute);
}

void OnTimeOver(CGolfTask& task, CPacketReader& in)
{
    if (UserNumber id = 0; ReadPlayer(task, in, id))
        Send<PM_NET_TIME_OVER>(kGolfRuleActor, id);
}

void OnEmoticon(CGolfTask& task, CPacketReader& in)
{
    const EmoticonRelay relay = EmoticonRelay::Read(in);
    if (in.Failed() || !IsOtherPlayer(task, relay.player))
        return;
    if (CPlayerIcons* icons = CPlayerIcons::Of(task.Round()))
        icons->ShowEmoticon(relay.player, relay.emoticon);
}

void OnCaddieCall(CGolfTask& task, CPacketReader& in)
{
    if (UserNumber id = 0; ReadOtherPlayer(task, in, id))
        Send<CM_USE_POWER_GAUGE>(kCaddieActor);
}

// The packet names no player, so the position is the only thing to check: all three coordinates
// must be finite before the rules see it.
void OnDropBall(CGolfTask&, CPacketReader& in)
{
    WireVec3 wire{};
    ReadFields(in, wire);
    const Vec3 position = ToVec3(wire);
    if (!in.Failed() && AllFinite(position.x, position.y, position.z))
        Send<PM_NET_DROP_BALL>(kGolfRuleActor, &position);
}

// The removal comes before the message, which carries the id rather than a slot. In tournament
// modes the user is removed too, but the rules are not told.
void OnPlayerLeftRound(CGolfTask& task, CPacketReader& in)
{
    UserNumber id = 0;
    if (!ReadPlayer(task, in, id))
        return;
    RemoveRoundUser(task.Game(), id);
    if (!IsTournamentMode(task.Game().round.mode))
        Send<PM_NET_PLAYER_LEFT>(kGolfRuleActor, id);
}

void OnNextTurn(CGolfTask& task, CPacketReader& in)
{
    const bool zelBattle = task.Game().round.mode == GameMode::ZelBattle;
    // Both layouts end up in this one record. Outside a zel battle only the player is filled in,
    // and the turn kind is neither read nor stored.
    ZelTurnRelay turn;
    if (zelBattle)
        turn = ZelTurnRelay::Read(in);
    else
        turn.player = NextTurnRelay::Read(in).player;
    CGolfDoc* round = task.Round();
    if (in.Failed() || !InRoom(task, turn.player))
        return;
    if (zelBattle)
        round->zelBattleTurnKind = turn.turnKind;
    Send<PM_NET_NEXT_TURN>(kGolfRuleActor, turn.player);
}

void OnShotResult(CGolfTask& task, CPacketReader& in)
{
    const std::optional<ShotEndReport> report = ReadWhole<ShotEndReport>(in);
    CGolfDoc* round = task.Round();
    if (!report || !round || !InRoom(task, report->connectionId))
        return;
    const Vec3& rest = report->restingPosition;
    // A tournament keeps the report in record 0 whoever sent it; other modes use the player's own
    // slot. The bound below also covers a slot that has no record.
    const uint8_t slot = IsTournamentMode(task.Game().round.mode) ? 0 : SlotOf(task, report->connectionId);
    if (!AllFinite(rest.x, rest.y, rest.z) || slot >= round->shotEndRecords.size())
        return;
    // Stored before the message, which has no payload and leaves the rules to look the report up
    // in the round.
    round->shotEndRecords[slot] = *report;
    Send<PM_NET_SHOT_RESULT>(kGolfRuleActor);
}

// Only a zel battle has a body to read, the hole's winner. In other modes nothing is read and the
// winner held by the round stays untouched.
void OnNextHole(CGolfTask& task, CPacketReader& in)
{
    const bool zelBattle = task.Game().round.mode == GameMode::ZelBattle;
    const ZelHoleEnd end = zelBattle ? ZelHoleEnd::Read(in) : ZelHoleEnd{};
    CGolfDoc* round = task.Round();
    if (in.Failed() || !round)
        return;
    if (zelBattle)
        round->zelBattleHoleWinner = end.winner;
    Send<PM_NET_NEXT_HOLE>(kGolfRuleActor);
}

/// The end of the game, of a match (with the holes won and the winner) and of a guild battle.
void ReadGameEnd(CGolfTask& task, CPacketReader& in, bool match)
{
    CGolfDoc* round = task.Round();
    if (!round)
        return;
    // Once the round is finished, the packet is only a signal: its body is left unread and the
    // results already held are not overwritten.
    if (round->roundFinished) {
        Send<PM_NET_GAME_END>(kGolfRuleActor);
        return;
    }

    // The parts must be read in this order: head, the zel battle's winners, as many results as the
    // head counts, then the match tail. Nothing is stored until all are read, so a cut packet
    // leaves the round as it was.
    const GameEndHead head = GameEndHead::Read(in);
    const bool zelBattle = task.Game().round.mode == GameMode::ZelBattle;
    const ZelGameEnd winners = zelBattle ? ZelGameEnd::Read(in) : ZelGameEnd{};
    const auto results = ReadRecords<FinalResultRecord>(in, head.players);
    const MatchEndTail tail = match ? MatchEndTail::Read(in) : MatchEndTail{};
    if (in.Failed())
        return;

    if (zelBattle) {
        round->zelBattleHoleWinner = winners.holeWinner;
        round->zelBattleRoundWinner = winners.roundWinner;
    }
    // A result whose player is not in the room, or whose slot does not fit the array, is skipped
    // without losing the others.
    for (const FinalResultRecord& result : results)
        if (const uint8_t slot = InRoom(task, result.connectionId) ? SlotOf(task, result.connectionId) : kNoPlayerSlot;
            slot < round->finalResults.size())
            round->finalResults[slot] = result;
    // Without exactly two sides the match's tail is dropped whole, the winner included, though the
    // end is still announced.
    if (match && round->sides.size() == 2) {
        round->sides[0].holesWon = tail.holesWon[0];
        round->sides[1].holesWon = tail.holesWon[1];
        round->matchWinner = tail.winner;
    }
    Send<PM_NET_GAME_END>(kGolfRuleActor);
}

// Serves both the ordinary and the guild battle's end; neither reads a match tail.
void OnGameEnd(CGolfTask& task, CPacketReader& in)
{
    ReadGameEnd(task, in, false);
}

void OnMatchEnd(CGolfTask& task, CPacketReader& in)
{
    ReadGameEnd(task, in, true);
}

void OnRoundResults(CGolfTask& task, CPacketReader& in)
{
    task.Game().TakeRoundResults(in, task.Game().round.mode);
    Send<PM_NET_ROUND_ABORTED>(kGolfRuleActor, RoundAbort::Leave);
}

// The reason is stored before the countdown starts, so it is there however soon the client leaves.
void OnBanished(CGolfTask& task, CPacketReader& in)
{
    const uint16_t reason = in.ReadU16();
    if (in.Failed())
        return;
    task.Game().aftermath.kickReason = reason;
    task.StartLeaveCountdown();
}

void OnSendShotEnd(CGolfTask&, CPacketReader&)
{
    Send<PM_NET_SEND_SHOT_END>(kGolfRuleActor);
}

void OnPauseChanged(CGolfTask& task, CPacketReader& in)
{
    const PauseRelay relay = PauseRelay::Read(in);
    // A cut packet and a player without a room record both end as null here, so one test covers
    // them. The own id is accepted, so the own pause is announced too.
    const UserInfoRecord* player = in.Failed() ? nullptr : task.Game().room.Slot(SlotOf(task, relay.player));
    if (!player)
        return;
    const bool paused = relay.paused != 0;
    const char* format = paused ? "%s님이 게임을 잠시 중지시켰습니다."_ko : "%s님이 중지된 게임을 재개했습니다."_ko;
    ShowRoundLine(task, FormatLocal(format, player->info.nickname.Str()), kNoticeColour);
    // Sent on resuming as well, with the same text; the flag tells the rules which of the two it
    // is.
    Send<PM_PAUSE_NOTICE>(kGolfRuleActor, paused,
                          "현재 게임이 잠시 중단된 상태입니다.\n게임을 계속하기 위해서는 확인을 눌러주세요."_ko);
}

// The id only decides whether the packet counts; it is not passed on.
void OnShotEnded(CGolfTask& task, CPacketReader& in)
{
    if (UserNumber id = 0; ReadPlayer(task, in, id))
        Send<PM_NET_SHOT_END>(kGolfRuleActor);
}

void OnTeeShotReadyAck(CGolfTask&, CPacketReader&)
{
    Send<PM_NET_TEESHOT_READY_ACK>(kGolfRuleActor);
}

void OnOpponentLeftGoStop(CGolfTask&, CPacketReader&)
{
    Send<PM_NET_OPPONENT_LEFT_GO_STOP>(kGolfRuleActor);
}

void OnRoundMatch(CGolfTask& task, CPacketReader& in)
{
    const ItemTypeId matchId = in.ReadU32();
    if (!in.Failed())
        task.Game().round.matchId = matchId;
}

/// Straight into the round's capped list, once the packet is known to hold them all: one comes with every shot.
void OnSwingCommands(CGolfTask& task, CPacketReader& in)
{
    const uint8_t count = in.ReadU8();
    CGolfDoc* round = task.Round();
    if (!in.Expect(count, sizeof(uint32_t)) || !round)
        return;
    std::vector<uint32_t>& ids = round->relayIds;
    // The inner minimum keeps the unsigned subtraction from wrapping: a list already at or over
    // the cap gives room 0, not a huge number.
    const size_t room = RoundDocument::kMaxRelayIds - std::min(ids.size(), RoundDocument::kMaxRelayIds);
    const size_t kept = std::min<size_t>(count, room);
    for (size_t i = 0; i < kept; ++i)
        ids.push_back(in.ReadU32());
    // With room for 3 and a count of 5, three ids are kept and 2 * 4 = 8 bytes skipped, which
    // leaves the reader behind the whole list.
    in.Skip((count - kept) * sizeof(uint32_t));
}

// Three bytes are read but only the first chooses the weather. Nothing happens while the round has
// no world scene.
void OnWeather(CGolfTask& task, CPacketReader& in)
{
    std::array<uint8_t, 3> weather{};
    ReadFields(in, weather);
    CGolfDoc* round = task.Round();
    if (!in.Failed() && round && round->worldScene)
        round->worldScene->SetupWeather(weather[0], false);
}

void OnPeerLoading(CGolfTask& task, CPacketReader& in)
{
    const PeerLoadingRelay relay = PeerLoadingRelay::Read(in);
    if (!in.Failed() && !IsOwn(task, relay.player))
        task.OnPeerLoading(relay.player, relay.progress);
}

// Only the client that holds the turn reads the count and changes its inventory; the others go
// straight to the replay. If that count is cut off, the holder does not start the replay either.
void OnReplayShot(CGolfTask& task, CPacketReader& in)
{
    if (HoldsTurn(task.Game(), task.Round(), false)) {
        const uint8_t count = in.ReadU8();
        if (in.Failed())
            return;
        SetOwnItemCount(task.Game(), kReplayItem, count);
    }
    Send<PM_REPLAY_SHOT>(kGolfRuleActor);
}

struct PlayerPrizes {
    UserNumber connectionId = 0;
    RoundPrizes::ScorePrizes items{};

    static constexpr void Layout(auto& r, auto& io) { io(r.connectionId, r.items); }
};

// The count is an argument, so it is read before `ReadRecords` starts on the entries.
void OnPrizeItems(CGolfTask& task, CPacketReader& in)
{
    const auto prizes = ReadRecords<PlayerPrizes>(in, in.ReadU8());
    CGolfDoc* round = task.Round();
    if (in.Failed() || !round)
        return;
    for (const PlayerPrizes& player : prizes)
        round->SetPrizeItems(player.connectionId, player.items);
}

void OnChatBlocked(CGolfTask& task, CPacketReader& in)
{
    const UserNumber id = in.ReadU32();
    const uint8_t blocked = in.ReadU8();
    CGolfDoc* round = task.Round();
    if (in.Failed() || !round || IsOwn(task, id) || !InRoom(task, id))
        return;
    if (PlayerRoundRecord* player = round->GetPlayer(SlotOf(task, id)))
        player->chatBlocked = blocked;
}

void OnShotBlock(CGolfTask&, CPacketReader&)
{
    Send<PM_SET_SHOT_BLOCK>(kGolfRuleActor, true);
}

void OnTimeScale(CGolfTask& task, CPacketReader& in)
{
    const auto [scale, id] = TimeScaleRelay::Read(in);
    if (in.Failed())
        return;
    // Only the fast-forward item changes the pace, and only to its own.
    if (!(scale == 1.0f || scale == kFastForwardScale)) {
        Log("The time scale %g is none that an item gives; the round keeps its pace", scale);
        return;
    }
    GetAppState().timeScale = scale;
    // Only the client named in the packet pays. With 3 left it keeps 2; with 1 left the count
    // becomes 0 and `SetOwnItemCount` removes the item.
    if (IsOwn(task, id))
        if (const OwnedItemRecord* item = task.Game().inventory.FindItem(kTimeScaleItem))
            SetOwnItemCount(task.Game(), kTimeScaleItem, item->Count() - 1);
    Send<LETTER_TIME_SCALED>(kLetterActor);
}

// The balance is held twice, in the user's stats and in the own room record; both are set here so
// that they agree.
void OnZelBalance(CGolfTask& task, CPacketReader& in)
{
    const uint32_t zel = in.ReadU32();
    if (in.Failed())
        return;
    CGameInfo& game = task.Game();
    game.user.stats.zel = zel;
    if (UserInfoRecord* own = game.room.Slot(OwnPlayerSlot(task)))
        own->stats.zel = zel;
}

void OnOneLineQueue(CGolfTask&, CPacketReader& in)
{
    const uint16_t waiting = in.ReadU16();
    const uint32_t waitMs = in.ReadU32();
    if (!in.Failed())
        Send<PM_NET_ONELINE_QUEUE>(kGolfRuleActor, waiting, waitMs);
}

void OnShotPrizes(CGolfTask& task, CPacketReader& in)
{
    const UserNumber id = in.ReadU32();
    const auto items = ReadRecords<ItemTypeId>(in, in.ReadU8());
    if (CGolfDoc* round = task.Round(); round && !in.Failed() && !items.empty())
        round->AddPrizeItems(id, items);
}

// A handler is reached only through its row, so a new one needs an entry here.
constexpr RoundPacketRow kRows[] = {
    {FromGame::RoomLeft, OnRoundOver},
    {FromGame::GameSyncStart, OnGameSyncStart},
    {FromGame::RoundAborted, OnRoundAborted},
    {FromGame::ShotData, OnShotData},
    {FromGame::PlayerAim, OnAimAngle},
    {FromGame::ShooterEvent, OnShooterEvent},
    {FromGame::PowerShot, OnPowerShot},
    {FromGame::PlayerClub, OnPlayerClub},
    {FromGame::ItemUsed, OnItemUsed},
    {FromGame::Wind, OnWind},
    {FromGame::TimeOver, OnTimeOver},
    {FromGame::Emoticon, OnEmoticon},
    {FromGame::CaddieCall, OnCaddieCall},
    {FromGame::DropBall, OnDropBall},
    {FromGame::PlayerLeftRound, OnPlayerLeftRound},
    {FromGame::NextTurn, OnNextTurn},
    {FromGame::ShotResult, OnShotResult},
    {FromGame::NextHole, OnNextHole},
    {FromGame::GameEnd, OnGameEnd},
    {FromGame::RoundCancelled, OnRoundAborted},
    {FromGame::RoundResults, OnRoundResults},
    {FromGame::Banished, OnBanished},
    {FromGame::SendShotEnd, OnSendShotEnd},
    {FromGame::PauseChanged, OnPauseChanged},
    {FromGame::ShotEnded, OnShotEnded},
    {FromGame::TeeShotReadyAck, OnTeeShotReadyAck},
    {FromGame::MatchEnd, OnMatchEnd},
    {FromGame::OpponentLeftGoStop, OnOpponentLeftGoStop},
    {FromGame::RoundMatch, OnRoundMatch},
    {FromGame::SwingCommands, OnSwingCommands},
    {FromGame::Weather, OnWeather},
    {FromGame::PeerLoading, OnPeerLoading},
    {FromGame::ReplayShot, OnReplayShot},
    {FromGame::PrizeItems, OnPrizeItems},
    {FromGame::ChatBlocked, OnChatBlocked},
    {FromGame::GuildGameEnd, OnGameEnd},
    {FromGame::ShotBlock, OnShotBlock},
    {FromGame::TimeScale, OnTimeScale},
    {FromGame::ZelBalance, OnZelBalance},
    {FromGame::OneLineReservation, OnOneLineQueue},
    {FromGame::ShotPrizes, OnShotPrizes},
};

} // namespace

// `constinit` makes the build fail unless this is initialised at compile time, so the table is
// ready before any dynamic initialiser runs.
constinit const RoundPacketTable kRoundFlowPackets = kRows;
