// The round against a server that sends anything at any time: every packet of the round, cut short at every length,
// changes nothing in any round state, nor after the round has finished; spoilt at random it crashes nothing; and sent
// twice and out of order, then followed by silence, it leaves no wait that does not end on the time-out road.
#include "round/rules/golf_rule.h"
#include "round/rules/round_rig.h"
#include "support/common/damage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace {

constexpr UserNumber kMe = RoundRig::kOwnUser;
constexpr UserNumber kGuest = RoundRig::kGuest;

// One parameter of both suites. The mode and the observer flag decide which packet layouts
// SoundPackets builds and how the fixtures prepare the game.
struct Scene {
    const char* name;
    GameMode mode = GameMode::Stroke;
    bool observing = false;
};

// GoogleTest finds this through the type of its argument, and PrintToStringParamName makes the end
// of the test's name from it. Scene names must therefore be unique and hold only letters, digits
// and underscores.
void PrintTo(const Scene& scene, std::ostream* out)
{
    *out << scene.name;
}

// These scenes cover the layouts that SoundPackets tells apart: ZelBattle, GuildBattle,
// tournament, observer and plain play. A mode with a layout of its own needs a scene here and a
// branch there.
const Scene kScenes[] = {
    {"Stroke"},
    {"ZelBattle", GameMode::ZelBattle},
    {"GuildBattle", GameMode::GuildBattle},
    {"ObservedMatch", GameMode::Match, true},
    {"ObservedTournament", GameMode::Tournament, true},
};

/// Before the first state, then each.
constexpr auto kStates = [] {
    // The braces fill the array with zeros. As the copy starts at the second slot, the first keeps
    // state bits of 0, the time before any state is set.
    std::array<uint32_t, kEveryRoundState.size() + 1> states{};
    std::copy(kEveryRoundState.begin(), kEveryRoundState.end(), states.begin() + 1);
    return states;
}();

/// One sound packet for each branch of the round's handlers that the scene takes, none with bytes to spare.
std::vector<Bytes> SoundPackets(const Scene& scene)
{
    // The records keep their defaults apart from a few values. Most of those name the guest, whom
    // both fixtures put in the room, so the packets speak of a player the round can find.
    UserListEntry entry;
    entry.userNumber = kGuest;
    entry.seat = 2;
    const EquipmentRecord equipment;
    UserInfoRecord record;
    record.info.userNumber = kGuest;
    PlayerSyncRecord sync;
    FriendRecord friendRecord;
    friendRecord.userNumber = 40;
    friendRecord.nickname = std::string("Dora");
    ShotRecord shot;
    shot.gaugePower = 300;
    ShotEndReport report;
    report.connectionId = kGuest;
    const FinalResultRecord result{.connectionId = kGuest};
    // Three entries, each a U32 and a byte that hold the same hole number, are written to ready
    // bytes here and placed whole inside the observer's WatchResult packet.
    const Bytes holes = [] {
        ByteWriter out;
        for (uint8_t hole = 1; hole <= 3; ++hole)
            WriteFields(out, U32{hole}, hole);
        return out.Take();
    }();

    const bool zelBattle = scene.mode == GameMode::ZelBattle;
    const bool guildBattle = scene.mode == GameMode::GuildBattle;
    const bool tournament = IsTournamentMode(scene.mode);
    // The exact length matters to the cut test. If a packet carried bytes its handler does not
    // read, a cut through them would still leave a complete packet, and the change it rightly
    // makes would look like a failure.
    std::vector<Bytes> packets;
    // FollowedPlayer and WatchSync are built only for an observer. In a tournament FollowedPlayer
    // carries a whole user record and a sync record, elsewhere just the user's number.
    if (scene.observing) {
        packets.push_back(tournament ? RoundPacket(FromGame::FollowedPlayer, record, 2, 0, 0, 0, 3, 40, sync)
                                     : RoundPacket(FromGame::FollowedPlayer, U32{kGuest}));
        packets.push_back(RoundPacket(FromGame::WatchResult, 0, LobbyRoomEntry{}, U32{0}, 1, entry, record, 0, 1, 0, 3,
                                      U32{0}, U32{30'000}, U32{0}, holes, 1));
        packets.push_back(RoundPacket(FromGame::WatchSync, 0, 0, 0, 3, 40, U32{1000}, U32{kGuest}, 1, sync));
    } else {
        // For a client that plays, WatchResult holds a single list entry in place of the
        // observer's long form.
        packets.push_back(RoundPacket(FromGame::WatchResult, entry));
    }
    // ZelBattle has its own layouts for three packets: NextTurn gains a U16, NextHole a user
    // number, and GameEnd two user numbers before the result. Sent in the wrong mode, these would
    // be too short or too long for the handler.
    packets.push_back(zelBattle ? RoundPacket(FromGame::NextTurn, U32{kGuest}, U16{1})
                                : RoundPacket(FromGame::NextTurn, U32{kGuest}));
    packets.push_back(zelBattle ? RoundPacket(FromGame::NextHole, U32{kGuest}) : RoundPacket(FromGame::NextHole));
    packets.push_back(zelBattle ? RoundPacket(FromGame::GameEnd, 1, U32{kGuest}, U32{kGuest}, result)
                                : RoundPacket(FromGame::GameEnd, 1, result));
    // A guild battle puts two more U32 values, 10 and 20 here, in front of the award table.
    packets.push_back(
        guildBattle ? RoundPacket(FromGame::RoundResults, U32{5}, U32{0x2C000001}, 1, 0, U32{10}, U32{20}, AwardTable{})
                    : RoundPacket(FromGame::RoundResults, U32{5}, U32{0x2C000001}, 1, 0, AwardTable{}));
    // A tournament's player list comes without the equipment record that other modes send after
    // each entry.
    packets.push_back(tournament ? RoundPacket(FromGame::RoomPlayers, 1, entry)
                                 : RoundPacket(FromGame::RoomPlayers, 1, entry, equipment));

    // These are the same bytes in every scene. A packet id with several branches appears once for
    // each selector, as with RoomPlayers 0, 2 and 3, or the numbered kinds of Friends.
    const Bytes common[] = {
        RoundPacket(FromGame::RoomPlayers, 0, 1, entry, equipment),
        RoundPacket(FromGame::RoomPlayers, 2, U32{kGuest}),
        RoundPacket(FromGame::RoomPlayers, 3, U32{kGuest}, entry),
        RoundPacket(FromGame::GameSyncStart, U32{kGuest}),
        RoundPacket(FromGame::ShotData, U32{kGuest}, shot),
        RoundPacket(FromGame::PlayerAim, U32{kGuest}, 1.5f),
        RoundPacket(FromGame::ShooterEvent, U32{kGuest}, 2, 0.5f),
        RoundPacket(FromGame::PowerShot, U32{kGuest}, 1),
        RoundPacket(FromGame::PlayerClub, U32{kGuest}, 4),
        RoundPacket(FromGame::ItemUsed, U32{0x1A000001}, U32{5}, U32{kGuest}),
        RoundPacket(FromGame::Wind, 3, 40, 1),
        RoundPacket(FromGame::TimeOver, U32{kGuest}),
        RoundPacket(FromGame::Emoticon, U32{kGuest}, U16{3}),
        RoundPacket(FromGame::CaddieCall, U32{kGuest}),
        RoundPacket(FromGame::DropBall, 1.0f, 2.0f, 3.0f),
        RoundPacket(FromGame::PlayerLeftRound, U32{kGuest}),
        RoundPacket(FromGame::ShotResult, report),
        RoundPacket(FromGame::MatchEnd, 1, result, 3, 1, 0),
        RoundPacket(FromGame::GuildGameEnd, 1, result),
        RoundPacket(FromGame::TournamentPlayerState, U32{kGuest}, 2),
        RoundPacket(FromGame::TournamentHoleFinished, U32{kGuest}, 1, 4, U32{0}, U32{10}, U32{0}),
        RoundPacket(FromGame::TournamentBallPosition, U32{kGuest}, 1, 10.0f, 20.0f),
        RoundPacket(FromGame::ReadyChanged, U32{kGuest}, 0),
        RoundPacket(FromGame::MasterChanged, U32{kGuest}),
        RoundPacket(FromGame::Banished, U16{2}),
        RoundPacket(FromGame::Whisper, 1, "Bruno", "hi\x11"),
        RoundPacket(FromGame::Whisper, 0, "Bruno", "hi"),
        RoundPacket(FromGame::PauseChanged, U32{kGuest}, 1),
        RoundPacket(FromGame::ShotEnded, U32{kGuest}),
        RoundPacket(FromGame::ReportAnswer, 1),
        RoundPacket(FromGame::Friends, U16{3}, 1, friendRecord),
        RoundPacket(FromGame::Friends, U16{4}, 1),
        RoundPacket(FromGame::Friends, U16{6}, friendRecord),
        RoundPacket(FromGame::Friends, U16{9}, friendRecord),
        RoundPacket(FromGame::Friends, U16{11}, friendRecord),
        RoundPacket(FromGame::Friends, U16{12}, "dora"),
        RoundPacket(FromGame::Friends, U16{17}, 3, "Dora"),
        RoundPacket(FromGame::RoundMatch, U32{0x2C000002}),
        RoundPacket(FromGame::PlayerStateRequest, 2, U32{1}, U32{2}),
        RoundPacket(FromGame::RankValue, U32{kGuest}, U32{4}),
        RoundPacket(FromGame::SwingCommands, 2, U32{1}, U32{2}),
        RoundPacket(FromGame::Weather, 1, 0, 0),
        RoundPacket(FromGame::PeerLoading, U32{kGuest}, 4),
        RoundPacket(FromGame::ReplayShot, 1),
        RoundPacket(FromGame::PrizeItems, 1, U32{kGuest}, std::array<U32, 6>{1, 2, 3, 4, 5, 6}),
        RoundPacket(FromGame::ChatBlocked, U32{kGuest}, 1),
        RoundPacket(FromGame::UserLocation, "Bruno", 0),
        RoundPacket(FromGame::Gallery, 0, 1, entry),
        RoundPacket(FromGame::Gallery, 1, entry),
        RoundPacket(FromGame::Gallery, 2, U32{kGuest}),
        RoundPacket(FromGame::TeamChat, "Bruno", "go"),
        RoundPacket(FromGame::PairStanding, U32{kGuest}, U16{3}, U16{4}, 1, 2),
        RoundPacket(FromGame::TimeScale, 3.0f, U32{kMe}),
        RoundPacket(FromGame::ZelBalance, U32{5000}),
        RoundPacket(FromGame::OneLineReservation, U16{3}, U32{6000}),
        RoundPacket(FromGame::ShotPrizes, U32{kGuest}, 2, U32{7}, U32{8}),
    };
    packets.insert(packets.end(), std::begin(common), std::end(common));
    return packets;
}

/// Every length of a short packet; of a long one its first bytes, its last and a spread between.
std::vector<size_t> CutLengths(size_t size)
{
    // A packet of 200 bytes is cut to 1 to 48, then to 58, 87, 116, 145 and 174, then to 192 to
    // 199: 61 cuts instead of 199. Up to 57 bytes no length is left out. The full size is not a
    // cut, and the length starts at 1 so that the packet id is still there.
    constexpr size_t kEvery = 48, kSpread = 29, kLast = 8;
    std::vector<size_t> lengths;
    for (size_t length = 1; length < size; ++length)
        if (length <= kEvery || length + kLast >= size || length % kSpread == 0)
            lengths.push_back(length);
    return lengths;
}

// The round for the damage tests. An actor of class CDummy stands under the name GolfRule, so
// messages sent to that name do not set off the real rule, whose own changes would blur the
// comparison of snapshots.
class RoundDamage : public testing::TestWithParam<Scene> {
protected:
    RoundDamage() : rig(2, GetParam().mode)
    {
        CGameInfo& game = rig.Game();
        for (UserNumber number : {kMe, kGuest})
            game.room.players.emplace_back().userNumber = number;
        // The two users also form a guild battle pair, so a handler that looks up the pair of
        // either one has something to find. It is set up in every scene.
        MatchPair& pair = game.room.guildBattle.pairs.emplace_back();
        pair.first = kMe;
        pair.second = kGuest;
        if (GetParam().observing)
            game.user.info.flags.bits |= UserFlags::kObserver;
        // What the rule does with its messages is its own: only what the handlers write counts here.
        rig.Task().CreateActor("CDummy", "GolfRule");
    }

    RoundRig rig;
};

TEST_P(RoundDamage, APacketCutShortChangesNothingInAnyState)
{
    const std::vector<Bytes> sound = SoundPackets(GetParam());
    // Each state is tried with the round running and finished, with every packet at every chosen
    // length. The state is written straight into the document, so none of the work of entering it
    // is done.
    for (const uint32_t state : kStates) {
        rig.Document().stateBits = state;
        for (const uint8_t finished : {0, 1}) {
            rig.Document().roundFinished = finished;
            // Taken after the state and the finished flag are set. One snapshot serves all the
            // packets that follow, because each cut must leave the round equal to it.
            const Bytes before = rig.Snapshot();
            for (const Bytes& packet : sound) {
                for (const size_t length : CutLengths(packet.size())) {
                    // The cut packet is a buffer of its own with exactly that length, so a handler
                    // that reads too far does not find the missing bytes behind the end.
                    rig.Feed(Bytes(packet.begin(), packet.begin() + static_cast<ptrdiff_t>(length)));
                    // The assertion ends the test at the first difference, since later packets
                    // would be compared with a round that has already changed. The braces make the
                    // id print as a number; a uint8_t would print as a character.
                    ASSERT_EQ(rig.Snapshot(), before)
                        << "packet " << int{packet[0]} << " cut to " << length << " bytes, in state " << state;
                }
            }
        }
    }
}

TEST_P(RoundDamage, SpoiltPacketsCrashNothing)
{
    // Nothing is compared here: the test passes if the process survives. The same round takes all
    // the damage in turn, so values left by one spoilt packet are still there for the next.
    for (const Bytes& packet : SoundPackets(GetParam()))
        DriveDamage(
            packet, [&](const Bytes& spoilt) { rig.Feed(spoilt); }, 60);
    // One frame at the end makes the round run on whatever values the spoilt packets have left in
    // it.
    rig.Frame();
}

// The scene's name ends the name of the test, as in
// Scenes/RoundDamage.SpoiltPacketsCrashNothing/Stroke, so one scene can be run alone with a
// filter.
INSTANTIATE_TEST_SUITE_P(Scenes, RoundDamage, testing::ValuesIn(kScenes), testing::PrintToStringParamName());

/// The same round with its own rule: what the packets start, the rule must finish without the server.
class RoundSilence : public testing::TestWithParam<Scene> {
protected:
    // Builds a fresh round with both users and no CDummy, so the actor found under GolfRule is the
    // real rule.
    void NewRound()
    {
        // The old rig is destroyed first. Assigning the new one alone would build it while the old
        // one still lived, and two rounds would exist side by side.
        rig.reset();
        rig = std::make_unique<RoundRig>(2, GetParam().mode);
        CGameInfo& game = rig->Game();
        for (UserNumber number : {kMe, kGuest})
            game.room.players.emplace_back().userNumber = number;
        if (GetParam().observing)
            game.user.info.flags.bits |= UserFlags::kObserver;
    }
    // Call this only while the rig has a round: the result of the search is dereferenced at once,
    // with no check for a missing actor.
    CGolfRule& Rule() { return *ObjectCast<CGolfRule>(rig->Task().FindActor("GolfRule")); }

    // Held by pointer because packets may end the round in the middle of a test, which then needs
    // a new rig for the next state.
    std::unique_ptr<RoundRig> rig;
};

TEST_P(RoundSilence, PacketsTwiceAndOutOfOrderInAnyStateLeaveNoWaitThatDoesNotRunOut)
{
    // 50 seconds in steps of 0.25 make at most 200 frames for each state, ten seconds more than
    // the longest wait needs.
    constexpr float kSilence = 50.0f, kStep = 0.25f;
    // Without the packets that end the round for this client, whose own roads other tests follow.
    std::vector<Bytes> sound = SoundPackets(GetParam());
    // Packets are dropped by their first byte, the id, so all the forms of RoomPlayers go and not
    // just those that remove a player.
    std::erase_if(sound, [](const Bytes& packet) {
        constexpr FromGame kEnds[] = {FromGame::GameEnd,          FromGame::MatchEnd,    FromGame::GuildGameEnd,
                                      FromGame::Banished,         FromGame::RoomPlayers, FromGame::PlayerLeftRound,
                                      FromGame::TournamentTimeUp, FromGame::RoundResults};
        return std::ranges::count(kEnds, static_cast<FromGame>(packet[0])) > 0;
    });
    const uint32_t states[] = {RS_HOLE_SETUP,   RS_PLAYER_PREVIEW, RS_AIM,
                               RS_SWING,        RS_IMPACT,         RS_BALL_FLIGHT,
                               RS_HOLE_IN_POSE, RS_SCORE_BOARD,    RS_TO_DEFAULT_CAMERA,
                               RS_TIME_OUT,     RS_DESPAIR_POSE,   RS_GAME_OVER};
    for (const uint32_t state : states) {
        // A round that is still alive is kept for the next state, with all that earlier packets
        // have left in it. Only one that has ended is replaced.
        if (!rig || !rig->HasRound())
            NewRound();
        rig->Document().stateBits = state;
        // Every packet twice, backwards, then forwards.
        for (int pass = 0; pass < 2 && rig->HasRound(); ++pass)
            for (size_t i = 0; i < sound.size() && rig->HasRound(); ++i)
                rig->Feed(sound[pass == 0 ? sound.size() - 1 - i : i]);
        if (!rig->HasRound())
            continue; // the packets ended the round
        // The longest wait is the score board's 40 s: none may last the silence, and one that runs out is reported.
        rig->TakeSent();
        // The list of sent packets was emptied just above, so reported counts only what goes out
        // during the silence.
        bool ended = false, reported = false;
        // waiting is the length of the present unbroken wait and longest the greatest length
        // reached, both in seconds.
        float waiting = 0, longest = 0;
        for (float t = 0; t < kSilence && rig->HasRound(); t += kStep) {
            // The wait is read before and after the frame, and a change from true to false marks
            // its end. If one wait ends and another begins within the same frame, the two count as
            // one.
            const bool before = Rule().wait.Waiting();
            rig->Frame(kStep);
            for (const SentPacket& packet : rig->TakeSent())
                reported |= packet.id == static_cast<uint8_t>(ToGame::ReportLostWait);
            // The frame itself may end the round, so HasRound comes first and keeps Rule from
            // being called without one. A wait cut off by the end of the round counts as ended
            // too.
            const bool after = rig->HasRound() && Rule().wait.Waiting();
            ended |= before && !after;
            waiting = after ? waiting + kStep : 0;
            longest = std::max(longest, waiting);
        }
        // A wait that holds from the first frame to the last reaches 200 x 0.25 = 50 and fails
        // against the limit of 49.5. One of 40 seconds passes.
        EXPECT_LT(longest, kSilence - 2 * kStep) << "a wait that never runs out, in state " << state;
        // A report is asked for only when a wait did end; a state in which the packets started
        // none has nothing to report.
        if (ended) {
            EXPECT_TRUE(reported) << "with nothing from the server a wait ended off the time-out road, in state "
                                  << state;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, RoundSilence, testing::ValuesIn(kScenes), testing::PrintToStringParamName());

} // namespace
