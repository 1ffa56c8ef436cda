// The packets of watched rounds and of the thirty-player tournaments and guild battles: observers join a running
// round and follow a player, and the server relays every tournament player's holes, ball and standing.
#include "base/encoding.h"

#include "base/math/geometry.h"
#include "community/chat/chat_input.h"
#include "gamedata/game_info.h"
#include "gamedata/records/turn_relays.h"
#include "net/packet_reader.h"
#include "net/packet_writer.h"
#include "round/data/ball_messages.h"
#include "round/data/caddie_messages.h"
#include "round/data/golf_bg_messages.h"
#include "round/data/round_messages.h"
#include "round/data/score_messages.h"
#include "round/data/screen_messages.h"
#include "round/data/spot_messages.h"
#include "round/rules/golf_doc.h"
#include "round/rules/golf_packets.h"
#include "round/rules/golf_task.h"
#include "round/scene/world_scene.h"
#include "round/sim/ball_state.h"
#include "round/sim/club_set.h"
#include "round/sim/course_collision.h"
#include "round/sim/hole_route.h"
#include "round/sim/round_world.h"
#include "round/sim/wind.h"
#include "round/widgets/player_icons.h"
#include "task/messages/actor_messages.h"

#include <algorithm>
#include <cmath>

using namespace round_packets;

namespace {

constexpr float kSamePosition = 0.00001f;
// The highest club index accepted from a snapshot: IsUsable lets 14 pass and refuses 15, before
// SelectClub gets to see it.
constexpr uint8_t kLastClub = 14;
constexpr uint8_t kNothingToWatch = 10;
/// While the round is in one of these, a tournament player's state is not asked for.
constexpr uint32_t kBusyStates =
    RS_HOLE_SETUP | RS_PLAYER_PREVIEW | RS_SWING | RS_IMPACT | RS_BALL_FLIGHT | RS_HOLE_IN_POSE | RS_SCORE_BOARD;

// Holes are numbered from 1, while the arrays kept per hole start at 0. Handlers make this test
// before they index with the hole minus one, as a hole of 0 would wrap round to a huge index.
bool IsHoleNumber(uint8_t hole)
{
    return hole >= 1 && hole <= kCourseHoles;
}

/// The records of the room, or of a snapshot, are believed only when every number is one the round can use.
bool IsUsable(const PlayerSyncRecord& sync)
{
    // A float off the wire can be NaN or infinite. Such a value would pass through the ball's
    // position into the lie lookup and the aim angle, so a single bad component makes the whole
    // record unusable.
    const auto finite = [](const WireVec3& v) { return AllFinite(v[0], v[1], v[2]); };
    return AllFinite(sync.aimYaw, sync.powerGauge) && finite(sync.teePosition) && finite(sync.ballPosition) &&
           sync.club <= kLastClub;
}

// The record mixes two sources. Strokes, scores and positions come from the given player, but aim,
// club, power shot and contact come from the document and the world, which hold them once for the
// whole round. Records built in one go for several players therefore repeat the same shot values,
// and OnWatchSync takes those just for the player whose turn it is.
PlayerSyncRecord BuildSync(const CGolfDoc& round, const PlayerRoundRecord& player)
{
    const CClubSet& clubs = WorldOf(round).clubs;
    PlayerSyncRecord sync;
    sync.aimYaw = round.aimYaw;
    sync.teePosition = ToWire(player.teePosition);
    sync.ballPosition = ToWire(player.ballPosition);
    for (size_t hole = 0; hole < kCourseHoles; ++hole) {
        // Strokes and putts travel as one byte per hole, so they are narrowed here and widened
        // again in TakeSync; the hole scores are passed on without a cast.
        sync.holeStrokes[hole] = static_cast<uint8_t>(player.holeStrokes[hole].GetInt());
        sync.holePutts[hole] = static_cast<uint8_t>(player.holePutts[hole].GetInt());
        sync.holeScores[hole] = player.holeScores[hole].GetInt();
    }
    sync.totalScore = player.totalScore;
    sync.totalStrokes = player.totalStrokesByte;
    sync.roundZel = player.roundZel.GetInt();
    sync.hasItems = player.hasItems;
    sync.armedItem = player.armedItem;
    sync.powerGauge = player.powerGauge.GetFloat();
    sync.lieVariant = player.lieVariant;
    sync.penaltyCount = player.penaltyCount;
    sync.powerShot = clubs.IsPowerShotArmed() ? 1 : 0;
    sync.club = clubs.currentIndex;
    // The index travels unsigned and TakeContact casts it back to signed, so a negative one
    // survives the trip: -1 is sent as 4294967295 and arrives as -1.
    sync.contactValue = static_cast<uint32_t>(WorldOf(round).ball.contactMaterial);
    sync.state = static_cast<uint8_t>(player.state);
    sync.roundValue = player.roundValue.GetInt();
    return sync;
}

/// What a snapshot gives the record of the player that it shows.
void TakeSync(PlayerRoundRecord& player, const PlayerSyncRecord& sync)
{
    // Totals, turn order, user number and state are left to the callers, because they come from
    // different places: OnWatchSync takes the totals from the snapshot, OnFollowedPlayer from the
    // room's record of the player.
    player.lieVariant = sync.lieVariant;
    player.powerGauge.Set(sync.powerGauge);
    player.hasItems = sync.hasItems;
    player.armedItem = sync.armedItem;
    player.penaltyCount = sync.penaltyCount;
    player.teePosition = ToVec3(sync.teePosition);
    player.ballPosition = ToVec3(sync.ballPosition);
    for (size_t hole = 0; hole < kCourseHoles; ++hole) {
        player.holeStrokes[hole].Set(int32_t{sync.holeStrokes[hole]});
        player.holePutts[hole].Set(int32_t{sync.holePutts[hole]});
        player.holeScores[hole].Set(sync.holeScores[hole]);
    }
}

/// The surface class of the ball's last contact, which the next shot's first bounce reads; an index that names no class
/// reads as the default one.
void TakeContact(RoundWorld& world, const PlayerSyncRecord& sync)
{
    world.ball.contactMaterial = static_cast<int32_t>(sync.contactValue);
}

/// The ball where the snapshot's player plays, on the ground that lies there.
void PlaceBall(RoundWorld& world, const Vec3& position)
{
    // Position and lie have to change together. The lie is looked up at the new position, so a
    // ball moved without this call would keep the ground of its old place.
    world.ball.position = position;
    world.ball.lie = world.collision.GetLie(position);
}

/// The club in hand and the ball where the snapshot's player plays.
void TakeShooterSync(CGolfDoc& round, const PlayerSyncRecord& sync)
{
    RoundWorld& world = WorldOf(round);
    CClubSet& clubs = world.clubs;
    // The ball goes down before the clubs are touched, and the distance category is refreshed
    // before the club is picked, so the snapshot's club and power shot have the last word over
    // anything the refresh may change.
    PlaceBall(world, ToVec3(sync.ballPosition));
    round.aimYaw = sync.aimYaw;
    clubs.UpdateDistanceCategory();
    clubs.SelectClub(sync.club);
    clubs.SetPowerShot(sync.powerShot == 1);
}

/// Where the watched player of a tournament stands by the snapshot's state byte: aiming (0) with the snapshot's aim,
/// or about to (1) with the club chosen and the aim along the hole's route, or (2) the same from the tee.
void TakeWatchedStance(CGolfDoc& round, PlayerRoundRecord& player, const PlayerSyncRecord& sync)
{
    RoundWorld& world = WorldOf(round);
    CClubSet& clubs = world.clubs;
    PlaceBall(world, ToVec3(sync.ballPosition));
    // An aiming player needs no more than the aim, because OnFollowedPlayer has already put the
    // snapshot's club in hand. The other states go on to the automatic choice below, which
    // replaces that club.
    if (sync.state == 0) {
        round.aimYaw = sync.aimYaw;
        clubs.UpdateDistanceCategory();
        return;
    }
    if (sync.state == 2) {
        // The tee point is raised by the ball's radius, so that the ball rests on it instead of
        // being centred in it. Tee and ball positions are both overwritten, so this has to run
        // after TakeSync, which would otherwise put the snapshot's positions back.
        const Vec3 tee = round.GetCurrentTee() + Vec3{0, CBallState::kRadius, 0};
        PlaceBall(world, tee);
        player.teePosition = player.ballPosition = tee;
    }
    clubs.AutoSelectForCurrentPlayer();
    // Without a route the aim falls back to the world's origin. The yaw is the angle between the
    // line from ball to aim point and the +z axis, so a target straight along +z gives 0. It is
    // measured from the ball's final place, after any move to the tee.
    const Vec3 aim = round.holeRoute ? round.holeRoute->GetAimPoint() : Vec3{};
    round.aimYaw = VSignedAngle2D(aim - world.ball.position, {0, 0, 1});
}

/// The weather of the watched round, built afresh.
void SetupWeather(CGolfDoc& round, uint8_t weather)
{
    if (round.worldScene)
        round.worldScene->SetupWeather(weather, true);
}

// The record found is the room's own, so handlers change the room by writing through the pointer.
// Callers have to test it for null first.
RoomPlayerRecord* UserOf(const CGolfTask& task, UserNumber connectionId)
{
    return task.Game().room.Player(SlotOf(task, connectionId));
}

// Observers

void OnFollowedPlayer(CGolfTask& task, CPacketReader& in)
{
    CGameInfo& game = task.Game();
    if (!game.IsObserver())
        return;
    // The same packet has two shapes. Outside tournaments it holds just the number of the player
    // to follow; in a tournament it holds that player's full user record, the hole, the weather
    // and wind, and a snapshot.
    if (!IsTournamentMode(task.Game().round.mode)) {
        const UserNumber id = in.ReadU32();
        if (!in.Failed())
            game.user.info.observedUserNumber = id;
        return;
    }

    UserInfoRecord record = UserInfoRecord::Read(in);
    // The two spare bytes are not used, but they must be read: without them the wind strength
    // would be taken from the first spare byte and the snapshot would start two bytes early.
    uint8_t hole = 0, weather = 0, spare1 = 0, spare2 = 0, windStrength = 0, windDirection = 0;
    ReadFields(in, hole, weather, spare1, spare2, windStrength, windDirection);
    const PlayerSyncRecord sync = PlayerSyncRecord::Read(in);
    CGolfDoc* round = task.Round();
    PlayerRoundRecord* player = round ? round->GetPlayer(0) : nullptr;
    // Nothing has been changed up to here, so a packet that is cut short or holds an unusable
    // number leaves the round as it was.
    if (in.Failed() || !player || !IsHoleNumber(hole) || !IsUsable(sync))
        return;

    // Caddie and club set are corrected before the record is stored, because the messages below
    // send their ids on to the actors. A set that requires level 20 is replaced for a player of
    // level 19 and kept at level 20; an id missing from the tables is left alone.
    game.DropUnavailableCaddie(record);
    const ClubSetData* clubSet = game.GetDataTables().FindClubSet(record.clubSet.clubSetId);
    if (clubSet && clubSet->RequiredLevel() > record.stats.level)
        record.clubSet.clubSetId = kDefaultClubSetId;
    // The watched player takes slot 0 of the room and player 0 of the document, whoever was
    // followed before.
    game.room.slots[0] = record;
    game.CompactSlotItems(0);
    const UserNumber watched = record.info.userNumber;
    game.user.info.observedUserNumber = watched;
    if (CPlayerIcons* icons = CPlayerIcons::Of(task.Round()))
        icons->Reload();

    CClubSet& clubs = WorldOf(*round).clubs;
    clubs.SelectClub(sync.club);
    clubs.SetPowerShot(sync.powerShot == 1);
    Send<PM_PLAYER_REBUILD_OWN>(kPlayerActor);
    Send<SM_RELOAD_PLAYERS>(kScreenActor);
    Send<PM_PLAYER_SET_CLUB_SET>(kPlayerActor, record.clubSet.clubSetId, uint32_t{0});
    Send<PM_BALL_SET_ITEM>(kBallActor, record.selection.ballId);
    Send<SM_SET_BALL>(kScreenActor, record.selection.ballId);
    // The caddie's level is sent counted from zero, and widened to a signed number first: level 1
    // goes out as 0, and level 0 as -1 instead of a huge value.
    Send<CM_CHANGE_OWN_CADDIE>(kCaddieActor, record.caddie.caddieId, int32_t{record.caddie.level} - 1);
    round->ComputePlayerStats(0);
    // Weather, course and wind are set up when the followed player is on another hole; a change of
    // player on the same hole keeps them. The hole number is stored before the reload is sent, so
    // that a handler reading the document finds the new hole.
    if (hole != round->holeNumber) {
        SetupWeather(*round, weather);
        round->holeNumber = hole;
        Send<BG_RELOAD_HOLE>(kGolfBgActor);
        round->holePhase = HolePhase::InPlay; // the followed player's hole is under way
        WorldOf(*round).wind.SetWind(windStrength, windDirection, true);
    }

    // The stance comes after the hole change, since it uses the document's current tee, the hole's
    // route and the ground under the ball. It also comes after TakeSync, whose tee and ball
    // positions it may replace.
    TakeSync(*player, sync);
    TakeWatchedStance(*round, *player, sync);
    player->connectionId = watched;
    player->presentBefore = 0;
    if (const RoomPlayerRecord* user = UserOf(task, watched)) {
        player->totalScore = static_cast<uint32_t>(user->scoreTotal);
        player->totalStrokesByte = user->strokeTotal;
        player->roundZel.Set(user->zelTotal + sync.holeScores[hole - 1]);
        player->order = user->turnOrder;
    }
    player->roundValue.Set(sync.roundValue);
    // FindSlot18 counts the places in the round's plan from 1, while `holePosition` counts from 0:
    // the first hole played gives 0, whatever its number on the course.
    player->holePosition = game.FindSlot18(hole) - 1u;
    // The snapshot's state byte has done its work in TakeWatchedStance, so the record starts from
    // 0 here, unlike in OnWatchSync, which stores the byte.
    player->state = 0;
    Send<PM_SET_STATE>(kGolfRuleActor, RS_SHOT_RESTART);
    // The contact has to follow the restart message, as in OnWatchSync, or the restart would wipe
    // it.
    TakeContact(WorldOf(*round), sync);
}

// The order in `Layout` is the order on the wire: the entry for the room list first, then the user
// record.
struct JoiningPlayer {
    UserListEntry entry;
    UserInfoRecord record;

    static constexpr void Layout(auto& r, auto& io) { io(r.entry, r.record); }
};

/// This observer joins a running round.
void JoinWatchedRound(CGolfTask& task, CPacketReader& in)
{
    const LobbyRoomEntry room = LobbyRoomEntry::Read(in);
    // This number is not used, but reading it moves the reader on to the player count. The rules
    // must likewise be read before the holes, because they say how many holes follow.
    in.ReadU32();
    const auto players = ReadRecords<JoiningPlayer>(in, in.ReadU8());
    const RoundRules rules = ReadRoundRules(in);
    const auto holes = ReadPlannedHoles(in, rules.holeCount);
    const uint8_t holeNumber = in.ReadU8();
    CGolfDoc* round = task.Round();
    if (in.Failed() || !round || players.size() > kRoomSlots || !IsHoleNumber(holeNumber) ||
        !task.Game().CanPlay(rules))
        return;

    CGameInfo& game = task.Game();
    game.lobby.currentRoom = room;
    game.lobby.roomPlayers.clear();
    // List entry k and room slot k describe the same player. OnWatchSync relies on this order, as
    // it takes the user number of snapshot k from slot k. The size check above keeps k inside the
    // slots.
    for (size_t k = 0; k < players.size(); ++k) {
        game.lobby.roomPlayers.push_back(players[k].entry);
        game.room.slots[k] = players[k].record;
    }
    game.SetRoundRules(rules, holes);
    round->holeNumber = holeNumber;
    // If a round was already running, the task goes back to not started and its actors are reset
    // before the messages for the new hole go out; a reset after them could undo what they set up.
    if (task.IsStarted()) {
        task.SetStarted(false);
        task.ResetActors();
    }
    Send<BG_LOAD_NEXT_HOLE>(kGolfBgActor);
    round->holePhase = HolePhase::InPlay; // the observer joins a hole under way
    Send<BG_RELOAD_SKY>(kGolfBgActor);
    Send<SM_RELOAD_PLAYERS>(kScreenActor);
}

/// Somebody has begun to watch: the one who holds the turn tells them how every player stands.
void WelcomeObserver(CGolfTask& task, CPacketReader& in)
{
    const UserListEntry observer = UserListEntry::Read(in);
    if (in.Failed())
        return;
    CGameInfo& game = task.Game();
    // The assignment replaces the whole gallery, so it holds just the latest observer.
    game.lobby.gallery = {observer};
    Send<PM_SET_SHOT_BLOCK>(kGolfRuleActor, false);

    CGolfDoc* round = task.Round();
    // Each client that takes this path lifts its shot block, but one without the turn stops here,
    // so the server is not sent the same standings by every player of the room.
    if (!round || !HoldsTurn(task.Game(), round, true))
        return;
    CPacketWriter packet(ToGame::PlayerSync);
    packet.WriteU8(round->playerCount);
    for (uint8_t slot = 0; slot < round->playerCount; ++slot)
        if (const PlayerRoundRecord* player = round->GetPlayer(slot))
            WriteFields(packet, BuildSync(*round, *player));
    SendPacket(packet);
}

void OnWatchResult(CGolfTask& task, CPacketReader& in)
{
    // The packet means different things to the two sides: a player gets the entry of the new
    // observer, an observer gets an answer byte with the round behind it. The role must be tested
    // before anything is read, or the first byte would be taken for the wrong field.
    if (!task.Game().IsObserver())
        return WelcomeObserver(task, in);
    const uint8_t answer = in.ReadU8();
    if (in.Failed())
        return;
    if (answer == kNothingToWatch)
        ShowRoundLine(task, "알림 : 둘러보기가 가능한 게임중인 방을 찾지 못했습니다."_ko, kNoticeColour);
    else
        JoinWatchedRound(task, in);
}

void OnWatchSync(CGolfTask& task, CPacketReader& in)
{
    CGameInfo& game = task.Game();
    // Tournaments are left out, because there an observer follows a single player through
    // OnFollowedPlayer.
    if (!game.IsObserver() || IsTournamentMode(task.Game().round.mode))
        return;
    const WatchSnapshotHead state = WatchSnapshotHead::Read(in);
    const auto syncs = ReadRecords<PlayerSyncRecord>(in, in.ReadU8());
    CGolfDoc* round = task.Round();
    // k indexes both the document's players and the room's slots below, so the count has to fit
    // both. One unusable snapshot refuses the whole packet, which avoids a round that is half
    // updated.
    if (in.Failed() || !round || syncs.size() > round->players.size() || syncs.size() > kRoomSlots ||
        !std::all_of(syncs.begin(), syncs.end(), IsUsable))
        return;

    SetupWeather(*round, state.weather);
    WorldOf(*round).wind.SetWind(state.windStrength, state.windDirection, true);
    for (uint8_t k = 0; k < syncs.size(); ++k) {
        PlayerRoundRecord& player = round->players[k];
        const PlayerSyncRecord& sync = syncs[k];
        TakeSync(player, sync);
        // BuildSync writes no user number into a snapshot, so the player is known by place alone:
        // snapshot k belongs to room slot k.
        player.connectionId = game.room.slots[k].info.userNumber;
        player.presentBefore = 0;
        player.totalScore = sync.totalScore;
        player.totalStrokesByte = sync.totalStrokes;
        player.roundZel.Set(sync.roundZel);
        player.order = k;
        player.holePosition = game.FindSlot18(round->holeNumber) - 1u;
        player.state = sync.state;
        // The shooter is found by user number. If no slot matches, the current slot, aim and club
        // stay as they were, and the check after the loop then skips the contact too.
        if (player.connectionId == state.current) {
            round->currentSlot = k;
            TakeShooterSync(*round, sync);
        }
    }
    Send<PM_SET_STATE>(kGolfRuleActor, RS_SHOT_RESTART);
    // The restart puts the ball down afresh, which forgets its last contact: the shooter's comes after it.
    if (round->currentSlot < syncs.size() && round->players[round->currentSlot].connectionId == state.current)
        TakeContact(WorldOf(*round), syncs[round->currentSlot]);
    // A server clock past the limit leaves no time, rather than nearly all of it.
    const uint32_t limit = game.GetTimeLimit();
    // With a limit of 40000 and a server clock of 41000 the result is 0, where the plain unsigned
    // subtraction would wrap to 4294966296.
    round->roundTimeMs = limit > state.serverTimeMs ? limit - state.serverTimeMs : 0;
}

void OnPlayerStateRequest(CGolfTask& task, CPacketReader& in)
{
    CGolfDoc* round = task.Round();
    // A request that comes in a busy state is dropped without an answer, not put off until later.
    if (!round || (round->stateBits & kBusyStates) != 0)
        return;
    const auto ids = ReadRecords<UserNumber>(in, in.ReadU8());
    const PlayerRoundRecord* player = round->GetPlayer(0);
    if (in.Failed() || !player)
        return;

    PlayerSyncRecord sync = BuildSync(*round, *player);
    // The gauge is sent as a whole number: 2.6 goes out as 3.
    sync.powerGauge = std::round(sync.powerGauge);
    // In a tournament the player's own state is replaced by one of the two values that
    // TakeWatchedStance tells apart: 0 while no landing step is set (-1), so that the aim is taken
    // over, and 1 otherwise, so that club and aim are worked out afresh.
    if (IsTournamentMode(task.Game().round.mode))
        sync.state = WorldOf(*round).ball.landingStep != -1 ? 1 : 0;
    CPacketWriter packet(ToGame::PlayerState);
    WriteFields(packet, sync);
    // The ids from the request go back with the answer, which names who asked. Their count was
    // read from one byte, so it fits one again.
    packet.WriteU8(static_cast<uint8_t>(ids.size()));
    for (const UserNumber id : ids)
        packet.WriteU32(id);
    SendPacket(packet);
}

// Tournaments and guild battles

void OnTournamentPlayerState(CGolfTask& task, CPacketReader& in)
{
    if (!IsTournamentMode(task.Game().round.mode))
        return;
    const PlayerStateRelay relay = PlayerStateRelay::Read(in);
    const UserNumber id = relay.player;
    const auto status = static_cast<RoomPlayerStatus>(relay.status);
    // The order of the tests matters, here and in the handlers below: the number means nothing
    // after a failed read, and the slot is looked up just for somebody in the room.
    RoomPlayerRecord* user = in.Failed() || !InRoom(task, id) ? nullptr : UserOf(task, id);
    if (!user)
        return;

    const auto& users = task.Game().room.players;
    const auto count = [&](auto which) {
        return static_cast<uint8_t>(std::count_if(users.begin(), users.end(), which));
    };
    if (status == RoomPlayerStatus::Left) {
        // The count is taken before `status` is stored at the end, so it still includes the player
        // concerned. With four still playing, the first to finish takes 4 off the rank and the
        // next takes 3; storing the status first would shift each rank by one.
        user->giveUpRank -= count([](const RoomPlayerRecord& other) { return !other.HasLeft(); });
        Send<SCORE_GAVE_UP>(kScoreActor, int32_t{user->currentHole} - 1);
    } else if (status == RoomPlayerStatus::Finished) {
        user->finishRank -=
            count([](const RoomPlayerRecord& other) { return other.status == RoomPlayerStatus::Playing; });
        CGolfDoc* round = task.Round();
        // For an observer the number compared is that of the watched player, so the document's
        // round also ends when that player finishes.
        if (round && id == task.Game().OwnUserId(/*orObserved=*/true))
            round->roundFinished = 1;
    }
    user->status = status;
    Send<SCORE_STATUS_CHANGED>(kScoreActor);
}

void OnTournamentHoleFinished(CGolfTask& task, CPacketReader& in)
{
    if (!IsTournamentMode(task.Game().round.mode))
        return;
    const HoleFinishedRelay news = HoleFinishedRelay::Read(in);
    RoomPlayerRecord* user = in.Failed() || !InRoom(task, news.player) ? nullptr : UserOf(task, news.player);
    // News is accepted for the hole the player is on. Once it has been taken, `currentHole` moves
    // on, so a repeat of the same news is ignored and cannot overwrite the hole with a difference
    // of zero.
    if (!user || !IsHoleNumber(news.hole) || news.hole != user->currentHole)
        return;

    CGameInfo& game = task.Game();
    const size_t index = news.hole - 1u;
    // The relay carries running totals, so the hole's own numbers are the differences from the
    // totals stored so far: 16 strokes now after 12 before makes 4 for this hole. The stored
    // totals must therefore be replaced after these three lines.
    user->holeStrokeCount[index] = static_cast<uint8_t>(news.totalStrokes - user->strokeTotal);
    user->holeScore[index] = news.score - user->scoreTotal;
    user->holeZel[index] = news.zel - user->zelTotal;
    user->strokeTotal = news.totalStrokes;
    user->scoreTotal = news.score;
    user->zelTotal = news.zel;
    user->extraTotal = news.extra;
    // The next hole follows the round's plan, not the course numbers: in a plan of 3, 7, 1, hole 7
    // is in place 2, so the player moves on to place 3, which is hole 1.
    user->currentHole = game.GetHoleAt(game.FindSlot18(news.hole) + 1u);

    if (task.Game().round.mode == GameMode::GuildBattle) {
        // The winner message goes out for any player's finished hole, the second one just for the
        // two players of the own pair.
        Send<PM_NET_HOLE_WINNER>(kGolfRuleActor, news.player, news.hole);
        const MatchPair& leaders = game.room.guildBattle.ownPair;
        if (news.player == leaders.first || news.player == leaders.second)
            Send<PM_NET_HOLE_FINISHED>(kGolfRuleActor, news.player);
    }
    // The messages come after the record is filled in, so that the boards read the new totals; the
    // spot mark gets the next hole, not the finished one.
    Send<SCORE_STATUS_CHANGED>(kScoreActor);
    Send<SCORE_HOLE_FINISHED>(kScoreActor, news.hole);
    Send<SCORE_RANKS_CHANGED>(kScoreActor);
    Send<PM_SPOT_MARK_HOLE>(kSpotActor, SlotOf(task, news.player), user->currentHole);
}

void OnTournamentBallPosition(CGolfTask& task, CPacketReader& in)
{
    if (!IsTournamentMode(task.Game().round.mode))
        return;
    const auto [id, hole, x, z] = BallPositionRelay::Read(in);
    RoomPlayerRecord* user = in.Failed() || !InRoom(task, id) ? nullptr : UserOf(task, id);
    if (!user || !AllFinite(x, z))
        return;
    if (std::fabs(user->position.x - x) >= kSamePosition && std::fabs(user->position.z - z) >= kSamePosition) {
        Send<PM_SPOT_MARK_MOVED>(kSpotActor, SlotOf(task, id), hole);
        // The relay has no height, so y is stored as 0 and says nothing about the ground there.
        user->position = {x, 0, z};
    }
}

/// Every player still playing finishes, with five over par on each hole left.
void OnTournamentTimeUp(CGolfTask& task, CPacketReader&)
{
    CGameInfo& game = task.Game();
    if (!IsTournamentMode(task.Game().round.mode))
        return;
    // Unfinished players fill the ranks from the bottom up in list order: in a room of 30 the
    // first one found gets 30, the next 29. Players who have finished or left are passed over and
    // use up no rank.
    auto place = static_cast<uint8_t>(game.room.players.size());
    const uint8_t lastPosition = game.round.holeCount;
    for (RoomPlayerRecord& user : game.room.players) {
        if (user.status != RoomPlayerStatus::Playing)
            continue;
        user.finishRank = place--;
        user.status = RoomPlayerStatus::Finished;
        // The walk follows the plan from the player's current hole to the last. Somebody on place
        // 17 of 18 gets two more holes and 10 more on the score; a par 4 is entered as 9 strokes.
        // The hole number is tested on each pass, because it is turned into an array index.
        for (uint8_t position = game.FindSlot18(user.currentHole);
             IsHoleNumber(user.currentHole) && position <= lastPosition; ++position) {
            const size_t index = user.currentHole - 1u;
            user.holeZel[index] = 0;
            user.holeStrokeCount[index] = static_cast<uint8_t>(game.round.par[index] + 5);
            user.scoreTotal += 5;
            user.currentHole = game.GetHoleAt(position + 1u);
        }
    }
}

void OnRankValue(CGolfTask& task, CPacketReader& in)
{
    if (!IsTournamentMode(task.Game().round.mode))
        return;
    const auto [id, value] = RankValueRelay::Read(in);
    RoomPlayerRecord* user = in.Failed() || !InRoom(task, id) ? nullptr : UserOf(task, id);
    if (!user)
        return;
    user->rankValue = value;
    // Who may win a medal has changed: the rank boards work their medals out again.
    Send<SCORE_STATUS_CHANGED>(kScoreActor);
}

void OnPairStanding(CGolfTask& task, CPacketReader& in)
{
    if (!IsTournamentMode(task.Game().round.mode))
        return;
    const auto [id, first, second, firstValue, secondValue] = PairStandingRelay::Read(in);
    if (in.Failed())
        return;
    CGameInfo& game = task.Game();
    // The scores are stored before the pair is looked up, so they are kept even when the room does
    // not know the players and the boards are not told.
    game.room.guildBattle.scores = {static_cast<int16_t>(first), static_cast<int16_t>(second)};
    RoomPlayerRecord* user = UserOf(task, id);
    RoomPlayerRecord* opponent = game.FindRoomUser(id, ServerRunsRound(task));
    // The boards show the scores, and the pair its values, only for a pair that the room knows.
    if (!user || !opponent)
        return;
    Send<SCORE_GUILD_SCORES>(kScoreActor, first, second);
    Send<SM_GUILD_SCORES>(kScreenActor, first, second);
    user->guildValue = firstValue;
    opponent->guildValue = secondValue;
}

constexpr RoundPacketRow kRows[] = {
    {FromGame::TournamentPlayerState, OnTournamentPlayerState},
    {FromGame::TournamentHoleFinished, OnTournamentHoleFinished},
    {FromGame::TournamentBallPosition, OnTournamentBallPosition},
    {FromGame::TournamentTimeUp, OnTournamentTimeUp},
    {FromGame::FollowedPlayer, OnFollowedPlayer},
    {FromGame::PlayerStateRequest, OnPlayerStateRequest},
    {FromGame::RankValue, OnRankValue},
    {FromGame::WatchResult, OnWatchResult},
    {FromGame::WatchSync, OnWatchSync},
    {FromGame::PairStanding, OnPairStanding},
};

} // namespace

// The handlers above are private to their file, so this table is the way to reach them.
// `constinit` makes it ready before any start-up code runs, so its use does not depend on the
// order in which files are initialised.
constinit const RoundPacketTable kRoundWatchPackets = kRows;
