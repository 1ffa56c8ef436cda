// What each handler reads, changes and tells.
#include "app/app_state.h"
#include "gamedata/state/friend_list.h"
#include "lobby/core/lobby_lookup.h"
#include "lobby/lobby_task.h"
#include "lobby/packets/lobby_packet_rig.h"
#include "lobby/packets/sample_packets.h"
#include "net/packet_reader.h"
#include "platform/game_lock.h"
#include "platform/log.h"
#include "support/gamedata/game_data_rig.h"
#include "support/packets/packet_trap.h"
#include "support/ui/ui_rig.h"
#include "task/actor_registry.h"
#include "task/messages/lobby_messages.h"
#include "task/task_manager.h"

#include <gmock/gmock.h>

#include <set>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

std::vector<int> Seats(const LobbyState& lobby)
{
    std::vector<int> seats;
    for (const UserListEntry& player : lobby.roomPlayers)
        seats.push_back(player.seat);
    return seats;
}

// Each sample starts from a fresh scene, so its result does not hang on the order of the samples.
// Receive gives back the codes told, in order, with their arguments in brackets, or says that the
// packet was dropped or not handled.
TEST_F(LobbyPackets, EachTellsTheMainActorItsMessagesInOrder)
{
    for (const SamplePacket& sample : SamplePackets(game)) {
        SetScene(game);
        EXPECT_EQ(Receive(sample.packet), sample.told) << sample.name;
    }
}

TEST_F(LobbyPackets, EveryHandlerHasASampleAndTheRestIsLeftToTheApplication)
{
    std::set<int> sampled = {121, 64, 65}; // read only by an observer, or in a thirty-player round
    for (const SamplePacket& sample : SamplePackets(game))
        sampled.insert(sample.packet[0]);
    // A bare id without payload is enough: a handler may drop it, but only an id without a handler
    // yields "not handled". The counter is an int, because a uint8_t would wrap from 255 to 0 and
    // the loop would not end.
    for (int id = 0; id <= UINT8_MAX; ++id)
        EXPECT_EQ(Receive(Packet(id)) != "not handled", sampled.contains(id)) << id;
}

/// What a dropped packet still tells: a round start that cannot be played unlocks the room (41) and says so (35), and
/// so does a watched round that cannot be shown.
std::string_view Dropped(uint8_t id)
{
    switch (id) {
    case 30: return "41(0) 35(~) dropped";
    case 161: return "35(~) dropped";
    default: return "dropped";
    }
}

TEST_F(LobbyPackets, CutShortAnywhereTheyChangeAndSendNothingAndTellOnlyARefusal)
{
    const Bytes before = SnapshotState(game);
    for (const SamplePacket& sample : SamplePackets(game)) {
        // Begins at 1, since the id must be there to find the handler, and stops one short of the
        // whole. A packet of 5 bytes is tried with 1, 2, 3 and 4.
        for (size_t size = 1; size < sample.packet.size(); ++size)
            ASSERT_EQ(Receive(ByteSpan(sample.packet).first(size)), Dropped(sample.packet[0]))
                << sample.name << ", " << size;
        // No new scene is set between the cuts, so one comparison finds a change made by any of
        // them.
        ASSERT_EQ(SnapshotState(game), before) << sample.name;
        ASSERT_THAT(TakeSent(), IsEmpty()) << sample.name;
    }
}

TEST_F(LobbyPackets, ImpossibleValuesChangeNothing)
{
    const Bytes nineteenHoles = Fields(1, 0, 0, 19, Bytes(12));
    const Bytes twoHoles = Fields(1, 0, 0, 2, Bytes(12));
    // Each hole is a U32 followed by its number, and the numbers 0, 19 and 255 used below lie
    // outside 1 to 18.
    const auto holesNumbered = [](uint8_t first, uint8_t second) { return Fields(U32{1}, first, U32{2}, second); };
    const Bytes before = SnapshotState(game);
    // Packet 30 brings eighteen holes whatever its count says, so a bad number is tried among the
    // two that are played and again in the last place, which is not. Packet 161 brings only as
    // many as it counts. The packets have their full length, so it is the values that must be
    // refused.
    for (const Bytes& packet :
         {Packet(30, nineteenHoles, Holes(18)), Packet(161, 0, Room(6), U32{0}, 0, nineteenHoles, Holes(19), 0),
          Packet(30, twoHoles, holesNumbered(0, 1), Holes(16)), Packet(30, twoHoles, Holes(16), holesNumbered(2, 19)),
          Packet(161, 0, Room(6), U32{0}, 0, twoHoles, holesNumbered(1, 255), 0),
          Packet(101, U32{0xFFFFFFFF}, U32{4}, 6), Packet(171, U32{2}, 0, std::numeric_limits<float>::infinity())})
        EXPECT_EQ(Receive(packet), Dropped(packet[0])) << int{packet[0]};
    EXPECT_EQ(SnapshotState(game), before);
}

TEST_F(LobbyPackets, TheDesktopIsTintedOnceAServerHasBeenChosen)
{
    EXPECT_EQ(ui.Desktop().GetWallpaperColor(), kWhite);
    game.lobby.currentServer.name = "Server";
    // The tint is settled as the task starts, so the name has to be set before this line.
    StartTask();
    EXPECT_EQ(ui.Desktop().GetWallpaperColor(), 0xFF497AB7);
    EXPECT_EQ(game.lobby.rooms.size(), 2u) << "the lists outlive the task";
}

TEST_F(LobbyPackets, ALogInIsAcceptedOnlyForTheOwnName)
{
    EXPECT_EQ(Receive(Packet(251, 0, "id2", Bytes(18), 9, 0, 1)), "30(12)");
    EXPECT_EQ(game.user.stats.level, 0);

    // The name is accepted in the server's spelling, and that spelling is the one kept. The byte
    // after the 18 fillers is the level, 9.
    Receive(Packet(251, 0, "ID1", Bytes(18), 9, 0, 1));
    EXPECT_EQ(game.user.info.loginName.View(), "ID1");
    EXPECT_EQ(game.user.stats.level, 9);
    EXPECT_TRUE(game.account.isAdult);
}

TEST_F(LobbyPackets, AGameLogInIsAnsweredAndClaimsOnlyAModestAmount)
{
    UserInfoRecord own = FullRecord(kMe);
    own.stats.zel = 100;
    own.selection.caddieSerial = 0xFFFFFFFF;
    const Bytes accepted = Packet(6, 0, "2.15a", own, Bytes(16), 0);
    const Bytes identity = Packet(106, U32{0x200}, "nick1");

    // 3000 is the most that is claimed: it goes out in packet 136 and is added at once, 100 + 3000
    // = 3100.
    game.account.pendingZel = 3000;
    Receive(accepted);
    EXPECT_THAT(TakeSent(), ElementsAre(identity, Packet(128, 0), Packet(136, U32{3000}, U32{0})));
    EXPECT_EQ(game.user.stats.zel, 3100u);
    EXPECT_EQ(game.user.selection.caddieSerial, 0u);

    // One more and nothing is claimed, not even a part. No packet 136 is sent, the money stays at
    // the server's 100, and the pending amount is cleared all the same.
    game.account.pendingZel = 3001;
    ui.Options().GetValues().allowWhispers = false;
    Receive(accepted);
    EXPECT_THAT(TakeSent(), ElementsAre(identity, Packet(127, 0), Packet(128, 0)));
    EXPECT_EQ(game.user.stats.zel, 100u);
    EXPECT_EQ(game.account.pendingZel, 0u);
}

TEST_F(LobbyPackets, TheLogInServerHearsOfTheChoiceAndIsThenLetGo)
{
    servers.Connect(Link::Login);
    game.server.gameServerId = 77;
    // Even an empty channel list from the game server is enough for the log-in server to be told
    // the chosen id, 77. Packet 253 then takes its link down.
    Receive(Packet(17, 0));
    EXPECT_THAT(TakeSent(Link::Login), ElementsAre(Packet(3, U32{77})));
    Receive(Packet(253));
    EXPECT_FALSE(IsLinkUp(Link::Login));
}

TEST_F(LobbyPackets, AnEntryIsOutOfItsListButStillAliveWhenTheScreenIsTold)
{
    // The nickname is a reference into the entry that the packet removes. Reading it while the
    // message is handled touches the entry itself, which a copy would not do. At the same moment a
    // search for user 2 must already find nothing.
    const auto watch = [&](const Bytes& packet, int code, const UserName& nickname, auto find) {
        int seen = 0;
        Lobby().onMessage = [&](const ActorMessage& message) {
            if (message.code != code)
                return;
            ++seen;
            EXPECT_EQ(find(2), nullptr);
            EXPECT_EQ(nickname.View(), "nick2");
        };
        Receive(packet);
        EXPECT_EQ(seen, 1) << int{packet[0]};
        // The packet has taken user 2 away, and the next call needs him back.
        SetScene(game);
    };
    const auto user = [&](UserNumber number) { return game.lobby.FindUser(number); };
    const auto player = [&](UserNumber number) { return game.lobby.FindRoomPlayer(number); };
    watch(Packet(8, 2, 1, User(2)), LM_USER_REMOVED, user(2)->nickname, user);
    watch(Packet(8, 4, 0), LM_USER_LIST_CLEAR, user(2)->nickname, user);
    watch(Packet(92, U32{2}), LM_ROOM_PLAYER_REMOVED, player(2)->nickname, player);
    watch(Packet(10, 0, 0), LM_READY_PROMPT, player(2)->nickname, player);
}

TEST_F(LobbyPackets, TheRosterFollowsTheServer)
{
    Receive(Packet(10, 1, Player(4), Character(game, 4)));
    Receive(Packet(10, 2, U32{2}));
    // User 4 came and user 2 went, so the seats are closed up: users 1, 3 and 4 now hold 1, 2 and
    // 3.
    EXPECT_THAT(Seats(game.lobby), ElementsAre(1, 2, 3));
    EXPECT_EQ(game.lobby.currentRoom.players, 3);

    Receive(Packet(86, U32{3}));
    EXPECT_FALSE(game.lobby.FindRoomPlayer(1)->IsMaster());
    EXPECT_TRUE(game.lobby.FindRoomPlayer(3)->IsMaster() && game.lobby.FindRoomPlayer(3)->IsReady());

    // The privilege is read from the lobby's user list and not from the roster, so it is set there
    // first. Packet 139 names user 1, who stays, as does user 4; only user 3 goes, and this time
    // the gap at seat 2 remains.
    LobbyUserEntry staff = User(4);
    staff.roomNumber = kOwnRoom;
    staff.flags.bits = UserFlags::kPrivileged;
    Receive(Packet(8, 3, 1, staff));
    Receive(Packet(139, U32{1}));
    EXPECT_THAT(Seats(game.lobby), ElementsAre(1, 3)) << "a privileged user stays";

    game.lobby.currentRoom.mode = GameMode::Tournament;
    EXPECT_EQ(Receive(Packet(10, 1, Player(7))), "12(*) 47 16 17") << "nobody brings a figure to a large room";
}

TEST_F(LobbyPackets, SettingsAreCutToTheirFieldsAndWaitForTheRoomThatIsBeingMade)
{
    // Answers the question whether a room is being made as the screen would, by writing through
    // the pointer in the message.
    Lobby().onMessage = [](const ActorMessage& message) {
        if (message.code == LM_GET_CREATING_ROOM)
            *Unpack<LM_GET_CREATING_ROOM>(message).creating = true;
    };
    const std::string longText(40, 'x');
    EXPECT_EQ(Receive(Packet(14, 1, 2, 9, 1, 3, 0, 1, U32{30}, U32{40}, U32{50}, longText, "\x11" + longText)),
              "1(*) 23(*)");
    // Of the 40 letters the password keeps 15. The title keeps 31 characters, and the control
    // character at its head comes out as a semicolon.
    EXPECT_EQ(game.lobby.currentRoom.password.View(), longText.substr(0, 15));
    EXPECT_EQ(game.lobby.currentRoom.title.View(), ';' + longText.substr(0, 30));
    EXPECT_FALSE(game.lobby.currentRoom.isPublic);
    EXPECT_EQ(game.lobby.currentRoom.holeCount, 9);
    EXPECT_EQ(game.lobby.currentRoom.matchId, 50u);
}

TEST_F(LobbyPackets, ARoundStartsWithoutEquipmentThatCannotBeUsed)
{
    OwnedCaddieRecord resting;
    resting.serial = 8;
    resting.caddieId = kPaidCaddie;
    resting.contract = OwnedCaddieRecord::kUnderContract;
    game.AddOwnedRecord(resting);
    // The selection names the resting caddie by its serial, 8. The answer below carries 0 in its
    // place, while 11, 22 and 33 go out as they are.
    game.user.selection = {{}, 8, 11, 22, 33};
    Receive(Packet(78, U32{0}));
    EXPECT_THAT(TakeSent(), ElementsAre(Packet(19, 5, U32{11}, U32{0}, U32{22}, U32{33})));

    UserInfoRecord beginner = FullRecord(4);
    beginner.caddie = resting;
    beginner.clubSet.clubSetId = kExpertClubs;
    // Five players are announced and sent, but the slots end with the fourth, the beginner. He
    // loses the caddie and gets the default clubs instead of those he may not use.
    Receive(Packet(77, 0, 5, FullRecord(1), FullRecord(2), FullRecord(3), beginner, FullRecord(5)));
    EXPECT_EQ(game.room.slots[3].info.userNumber, 4u) << "the fifth has no slot";
    EXPECT_EQ(game.room.slots[3].caddie.caddieId, 0u);
    EXPECT_EQ(game.room.slots[3].clubSet.clubSetId, kDefaultClubSetId);

    // A fixed stamp, so that the start of the round can be compared exactly.
    GetAppState().frameStamp = 1234;
    Receive(Packet(30, 2, 3, 1, 9, U32{7}, U32{0}, U32{60'000}, Holes(18)));
    EXPECT_EQ(game.round.course, 2);
    EXPECT_EQ(game.round.holeOrder[17], 1);
    // The packet's raw value is cut to one of three variants: 101 % 3 is 2.
    EXPECT_EQ(game.round.holeVariants[1], 101 % 3);
    EXPECT_EQ(game.round.startTime, 1234u);
}

TEST_F(LobbyPackets, SeatsAndResultsAreForgottenWhenARoomIsLeftOrBuiltAgain)
{
    const struct {
        const char* name;
        Bytes packet;
        bool forgets;
    } cases[] = {
        {"room left", Packet(16), true},
        {"banished", Packet(88), true},
        {"we left", Packet(92, U32{kMe}), true},
        {"another left", Packet(92, U32{2}), false},
        {"joined", Packet(13, 0, 0, Room(6)), true},
        {"round preparing", Packet(78, U32{0}), true},
    };
    for (const auto& sample : cases) {
        // The scene and the planted seats and results are renewed for each case, otherwise the
        // first packet that forgets would leave nothing for the rest to clear. The one case that
        // must keep them is another player's leaving.
        SetScene(game);
        game.room.slotOfUser = {{7, 0}, {8, 1}};
        game.room.slots[1].info.userNumber = 8;
        game.room.results.stats[0].experience = 7;
        Receive(sample.packet);
        // Some of these packets are answered, as the preparing of a round is with the equipment,
        // and the answers are of no interest here.
        TakeSent();
        EXPECT_EQ(game.room.slotOfUser.empty(), sample.forgets) << sample.name;
        EXPECT_EQ(game.room.slots[1].info.userNumber == 0, sample.forgets) << sample.name;
        EXPECT_EQ(game.room.results.HasArrived(), !sample.forgets) << sample.name;
    }
}

TEST_F(LobbyPackets, AGuildBattleHasLayoutsOfItsOwn)
{
    game.lobby.currentRoom.mode = GameMode::GuildBattle;
    UserInfoRecord own = FullRecord(kMe);
    own.info.appearance = 0xFF;
    // In this mode players arrive without a character, packet 77 announces 30 but carries one
    // record, the user's own, and the results have two more numbers before the awards, the first
    // of them the guild's 300.
    const struct {
        Bytes packet;
        const char* told;
    } cases[] = {
        {Packet(10, 0, 2, Player(1), Player(2)), "89 19(0) 20(0) 21(0) 15 47 16 17"},
        {Packet(77, 0, 30, own), ""},
        {Packet(80, U32{50}, U32{7}, 1, 0, U32{300}, U32{4}, AwardTable()), "45"},
    };
    for (const auto& c : cases) {
        // Taken anew for each case, because the whole packet of the case before has changed the
        // state.
        const Bytes before = SnapshotState(game);
        // With only the last byte missing the packet must be dropped, which shows that the layout
        // is read to its very end.
        EXPECT_EQ(Receive(ByteSpan(c.packet).first(c.packet.size() - 1)), "dropped") << int{c.packet[0]};
        EXPECT_EQ(SnapshotState(game), before) << int{c.packet[0]};
        EXPECT_EQ(Receive(c.packet), c.told) << int{c.packet[0]};
    }
    // Of the eight bits set in the record, three arrive: 0x38.
    EXPECT_EQ(game.user.info.appearance, 0x38);
    EXPECT_EQ(game.room.results.guildZel, 300u);
}

TEST_F(LobbyPackets, SomeAreReadOnlyAtTheirTime)
{
    const Bytes results = Packet(80, U32{50}, U32{7}, 1, 0, AwardTable());
    // Results are taken once; the same packet again tells nothing until they are cleared.
    EXPECT_EQ(Receive(results), "45");
    EXPECT_EQ(Receive(results), "");

    EXPECT_EQ(Receive(Packet(121, FullRecord(3))), "");
    // Joining with a 1 and user 2 makes the user an observer. From here on packet 121 is read, so
    // a short one is dropped instead of passed over, and a whole one moves the view to user 3.
    Receive(Packet(13, 0, 1, U32{2}, Room(6)));
    EXPECT_EQ(Receive(Packet(121, Bytes(200))), "dropped");
    EXPECT_EQ(Receive(Packet(121, FullRecord(3))), "66");
    EXPECT_EQ(game.user.info.observedUserNumber, 3u);
}

TEST_F(LobbyPackets, UnwantedLinesAreNotShown)
{
    game.chat.ignored = {"nick2"};
    // For an ignored sender packet 2 still tells both messages, the first with an empty text,
    // while the whisper in packet 94 tells nothing.
    EXPECT_EQ(Receive(Packet(2, 0, "nick2", "hi")), "4(,0) 96(nick2,hi)");
    EXPECT_EQ(Receive(Packet(94, 1, "nick2", "hi")), "");

    ui.Options().GetValues().allowWhispers = false;
    EXPECT_EQ(Receive(Packet(94, 1, "nick3", "hi")), "");
    EXPECT_EQ(Receive(Packet(147, "nick3", "hi")), "");
    EXPECT_NE(Receive(Packet(94, 0, "nick3", "hi")), "") << "the echo of our own is";
}

TEST_F(LobbyPackets, PostageNeverTakesMoreThanTheUserHas)
{
    game.user.stats.zel = 14;
    // A letter costs 10: 14 becomes 4, and then only the 4 that are left are taken. A plain 4 - 10
    // would wrap to 4294967290, as the amount is unsigned.
    for (const uint32_t left : {4, 0}) {
        Receive(Packet(117, U16{14}, 1, 0));
        EXPECT_EQ(game.user.stats.zel, left);
    }
}

TEST_F(LobbyPackets, ANicknameIsPaidWithAVoucherFirstAndNotCalledChangedUnlessItIs)
{
    OwnedItemRecord voucher;
    voucher.itemId = 0x1A000003;
    voucher.SetCount(1);
    game.inventory.AddItem(voucher);

    // The voucher pays, so it is used up and the 5 in the packet is not taken over: the cookies
    // stay at 0.
    Receive(Packet(20, 0, "Newname", U32{5}));
    EXPECT_EQ(game.user.info.nickname.View(), "Newname");
    EXPECT_THAT(game.inventory.items, IsEmpty());
    EXPECT_EQ(game.user.stats.cookies, 0u);

    // 22 letters do not fit, so the old name stays and no change is announced. With the voucher
    // gone, the 5 in the packet now becomes the user's cookies.
    EXPECT_EQ(Receive(Packet(20, 0, std::string(22, 'x'), U32{5})), "3 35(~) 63(2)");
    EXPECT_EQ(game.user.info.nickname.View(), "Newname");
    EXPECT_EQ(game.user.stats.cookies, 5u);
}

TEST_F(LobbyPackets, ATitleIsWornWhenWonAndTakenOffWhenLost)
{
    Receive(Packet(129, 1, 2, kTitle, kTitle + 1));
    EXPECT_EQ(game.user.selection.titleId, kTitle) << "the tables lack the second";
    // Taking away one title leaves the list empty, so the unknown second one was not stored
    // either.
    Receive(Packet(129, 2, 1, kTitle));
    EXPECT_EQ(game.user.selection.titleId, kNoTitleId);
    EXPECT_THAT(game.inventory.titles, IsEmpty());
}

TEST_F(LobbyPackets, ASecondLogInEndsTheProgramOnceItsNoticeIsAnswered)
{
    Receive(Packet(117, U16{23}));
    ui.Settle();
    EXPECT_FALSE(GetAppState().quitRequested);
    ui.Tap(Key::kEnter);
    // The request lives in the application's state, which outlasts this test, so it is reset while
    // it is read.
    EXPECT_TRUE(std::exchange(GetAppState().quitRequested, false));
}

TEST_F(LobbyPackets, AnAttendanceCountIsShownUnsigned)
{
    // Holds the text of the last message told. Read as signed, the count 0xFFFFFFFF would appear
    // in it as -1.
    std::string notice;
    Lobby().onMessage = [&](const ActorMessage& message) { notice = message.p1.AsText(); };
    EXPECT_EQ(Receive(Packet(255, 3, U32{0xFFFFFFFF}, U32{9})), "35(~)");
    EXPECT_THAT(notice, testing::HasSubstr("4294967295"));
    EXPECT_THAT(notice, testing::Not(testing::HasSubstr("-1")));
}

} // namespace
