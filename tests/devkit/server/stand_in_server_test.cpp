#include "base/crypto/md5.h"
#include "base/random.h"
#include "gamedata/levels.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "tests/devkit/server/visitor.h"

#include <gtest/gtest.h>

namespace {

using Payloads = std::vector<Bytes>;
using u8 = uint8_t;

// Each test gets a fresh server, so rooms, nicknames and balances changed in one test do not reach
// the next.
class StandIn : public testing::Test {
protected:
    // The clock moves first and the server is polled after it, so work that has come due is done
    // before this returns. A single large step is one poll, not many small ones.
    void Pass(uint32_t ms)
    {
        clock.Advance(ms);
        server.Poll();
    }

    // Declared before the server, so the clock exists when the server is built and is destroyed
    // after it.
    ManualClock clock;
    StandInServer server;
};

// Reads just the first entry of a room list payload, which starts after two leading bytes. Where
// several lists have been collected, the caller picks the payload, often the last for the newest
// state.
LobbyRoomEntry RoomOf(const Bytes& roomNews)
{
    ByteReader in(roomNews);
    in.Skip(2);
    return LobbyRoomEntry::Read(in);
}

TEST_F(StandIn, BothLogInPortsCheckThePassword)
{
    // ALEX is accepted with alex's password, so the case of a name does not matter. A known name
    // with a wrong password gives 5, an unknown name 1.
    const struct {
        const char *name, *password;
        int verdict;
    } cases[] = {{"ALEX", "birdie", 0}, {"alex", "bogey", 5}, {"nobody", "birdie", 1}, {"daisy", "", 1}};
    for (const uint16_t port : {server.Ports().first, server.Ports().second}) {
        for (const auto& c : cases) {
            Visitor visitor(server, Link::Login, port);
            // The link carries the MD5 of the password as hex text, and not the password itself.
            visitor.Send(ToLogin::LogIn, c.name, Md5HexString(c.password));
            EXPECT_EQ(visitor.Await(FromLogin::LogInResult).ReadU8(), c.verdict) << c.name << ' ' << c.password;
        }
    }
}

TEST_F(StandIn, GameServerWantsTheUsersOwnTicketAndTheRightVersion)
{
    Visitor login = KnockAtLogin(server, "alex");
    const Admission admission = Admission::Await(login);
    // Takes the visitor by value, so every attempt has a connection of its own that is gone once
    // its result has been read.
    const auto verdict = [](Visitor visitor) { return visitor.Await(FromGame::LogInResult).ReadU8(); };

    EXPECT_EQ(verdict(KnockAtGame(server, "robin", admission)), 2);
    EXPECT_EQ(verdict(KnockAtGame(server, "robin", {"", admission.servers})), 2);
    EXPECT_EQ(verdict(KnockAtGame(server, "alex", admission, "2.14")), 10);
    // The same admission has already been refused for robin and for the version. That it still
    // works shows that failed attempts do not use up the ticket.
    EXPECT_EQ(verdict(KnockAtGame(server, "alex", admission)), 0);

    login.Send(ToLogin::GameServerChosen, admission.servers[0].serverId);
    login.Await(FromLogin::Finished);
}

TEST_F(StandIn, NewAccountKeepsTheCharacterThatItMakes)
{
    Visitor login = KnockAtLogin(server, "casey");
    // The ticket first, then only the servers once the character is made: no verdict after it calls off the first
    // lesson.
    CPacketReader& ticket = login.Await(FromLogin::LogInResult);
    EXPECT_EQ(ticket.ReadU8(), 16);
    EXPECT_FALSE(ticket.ReadString().empty());
    login.Await(FromLogin::CharacterNeeded);
    // One byte holds both colours: 0x12 has the hair, 2, in its low four bits and the shirt, 1, in
    // its high four.
    login.Send(ToLogin::CreateCharacter, CharacterId(1), u8{0x12});
    login.Await(FromLogin::ServerList);

    // Logs in afresh, so the record is what the server kept and not what was sent. It is copied
    // out because the Player is a temporary that ends with this statement.
    const UserInfoRecord record = Player(server, "casey").record;
    EXPECT_EQ(record.character.characterId, CharacterId(1));
    EXPECT_EQ(record.character.HairColour(), 2);
    EXPECT_EQ(record.character.ShirtColour(), 1);
    EXPECT_EQ(record.selection.characterSerial, record.character.serial);
}

TEST_F(StandIn, SecondLogInEndsTheFirstOnlyWhenAskedTo)
{
    Player first(server, "alex");
    Visitor login = KnockAtLogin(server, "alex");
    // The result 3 reports that the user is already in. The first session must have heard nothing
    // until the second asks for its end.
    EXPECT_EQ(login.Await(FromLogin::LogInResult).ReadU8(), 3);
    EXPECT_EQ(first.Collect(FromGame::Friends), Payloads{});

    login.Send(ToLogin::EndOtherSession);
    Visitor second = KnockAtGame(server, "alex", Admission::Await(login));
    // The first session learns of its end through a Friends packet that begins with 23.
    EXPECT_EQ(first.Await(FromGame::Friends).ReadU16(), 23);
    second.Await(FromGame::ChannelList);

    // The old link closes only once the new session is in. A server that dropped the user by name
    // at this point would take the second session down too.
    first.Disconnect();
    second.Send(ToGame::EnterChannel, u8{1});
    EXPECT_EQ(second.Collect(FromGame::EnterChannelResult), Payloads{{0}}) << "the old link took the user with it";
}

TEST_F(StandIn, TalkReachesThoseInTheSamePlaceUnderTheTrueName)
{
    Player alex(server, "alex"), robin(server, "robin");
    // The request claims to come from Daisy, yet everyone, the sender included, receives it under
    // the nickname of the session.
    alex.Send(ToGame::Chat, "Daisy", "hello");
    const Payloads hello = {Payload(u8{0}, "Alex", "hello")};
    EXPECT_EQ(alex.Collect(FromGame::Chat), hello);
    EXPECT_EQ(robin.Collect(FromGame::Chat), hello);

    alex.OpenRoom(4);
    alex.Send(ToGame::Chat, "Alex", "hello");
    EXPECT_EQ(alex.Collect(FromGame::Chat), hello);
    EXPECT_EQ(robin.Collect(FromGame::Chat), Payloads{});

    alex.Send(ToGame::Whisper, "robin", "psst");
    // A whisper goes to both ends with a different name: the sender's copy has 0 and the
    // receiver's nickname, the receiver's has 1 and the sender's.
    EXPECT_EQ(alex.Collect(FromGame::Whisper), Payloads{Payload(u8{0}, "Robin", "psst")});
    EXPECT_EQ(robin.Collect(FromGame::Whisper), Payloads{Payload(u8{1}, "Alex", "psst")});
    // Casey is not logged in, so the answer comes as Chat of kind 6 and not as a Whisper.
    alex.Send(ToGame::Whisper, "Casey", "psst");
    EXPECT_EQ(alex.Collect(FromGame::Chat), Payloads{Payload(u8{6}, "Casey", "")});
}

TEST_F(StandIn, ARoomWhoseRoundHasBegunIsListedAsPlayingAndSeatsNobodyMore)
{
    Player alex(server, "alex"), robin(server, "robin"), jordan(server, "jordan");
    const u8 room = alex.OpenRoom(4);
    ASSERT_EQ(robin.Join(room), 0);
    robin.Send(ToGame::SetReady, u8{0});
    // Robin and Alex have separate links, so robin's readiness has to be settled before Alex
    // starts the round; otherwise the start could arrive first.
    robin.Settle();
    alex.Send(ToGame::StartRound, alex.record.info.userNumber);
    alex.Await(FromGame::RoundPreparing);

    const Payloads news = jordan.Collect(FromGame::RoomList);
    // The last list is the one that counts, since earlier ones may still show the room waiting.
    ASSERT_FALSE(news.empty());
    EXPECT_FALSE(RoomOf(news.back()).isWaiting);
    EXPECT_EQ(jordan.Join(room), 7) << "the round is being played";
}

TEST_F(StandIn, TwoPlayersShareARoom)
{
    Player alex(server, "alex"), robin(server, "robin");
    const UserNumber alexNumber = alex.record.info.userNumber, robinNumber = robin.record.info.userNumber;
    const u8 room = alex.OpenRoom(4, "secret");

    const LobbyRoomEntry listed = RoomOf(robin.Collect(FromGame::RoomList).at(0));
    EXPECT_EQ(listed.roomNumber, room);
    EXPECT_FALSE(listed.isPublic);
    // The lobby learns that the room is closed to the public but not its password, although the
    // room was opened with one.
    EXPECT_TRUE(listed.password.Empty());
    ASSERT_EQ(robin.Join(room, "secret"), 0);

    robin.Send(ToGame::SetReady, u8{0});
    // After the user come the number of changes and then pairs of setting and value: one change
    // here, setting 3 to 9. The byte at index 1 of the answer would be 9 had it been accepted.
    robin.Send(ToGame::ChangeRoomSettings, robinNumber, u8{1}, u8{3}, u8{9});
    EXPECT_EQ(robin.Collect(FromGame::RoomSettings).at(0).at(1), 0) << "only the master chooses the course";
    EXPECT_EQ(alex.Collect(FromGame::ReadyChanged), Payloads{Payload(robinNumber, u8{0})});

    // Three changes in one request: setting 3 to 9, setting 6 to 90 and setting 0 to the name. In
    // the payload below they appear as the second byte, as 90,000 (the value times a thousand) and
    // as the last string, while the password stays as it was.
    alex.Send(ToGame::ChangeRoomSettings, alexNumber, u8{3}, u8{3}, u8{9}, u8{6}, u8{90}, u8{0}, "New");
    alex.Settle();
    const Bytes small = {0, 9, 3, 0, 4, 0, 0};
    EXPECT_EQ(robin.Collect(FromGame::RoomSettings),
              Payloads{Payload(small, uint32_t{90'000}, uint32_t{0}, uint32_t{0}, "secret", "New")});

    alex.Disconnect();
    EXPECT_EQ(robin.Await(FromGame::MasterChanged).ReadU32(), robinNumber);
    EXPECT_EQ(server.IgnoredRequests(), 0);
}

TEST_F(StandIn, JoiningIsRefusedWithItsReason)
{
    Player alex(server, "alex");
    EXPECT_EQ(alex.Join(5), 1) << "full";
    EXPECT_EQ(alex.Join(99), 2) << "no such room";
    EXPECT_EQ(alex.Join(4, "4321"), 3) << "wrong password";
    EXPECT_EQ(alex.Join(3), 7) << "playing";
    // Comes last because it succeeds and seats Alex; the refusals before it need him outside a
    // room.
    EXPECT_EQ(alex.Join(kNoRoom), 0) << "any room";
}

TEST_F(StandIn, GuestJoinsGetsReadyAndLeavesWithTheHost)
{
    Player alex(server, "alex");
    const u8 room = alex.OpenRoom(4);
    // One millisecond short and then the last one pin the guest's arrival to exactly 2,000 ms
    // after the room was opened.
    Pass(1'999);
    EXPECT_EQ(alex.Collect(FromGame::RoomPlayers), Payloads{});
    Pass(1);
    CPacketReader& arrival = alex.Await(FromGame::RoomPlayers);
    ASSERT_EQ(arrival.ReadU8(), 1);
    const UserListEntry guest = UserListEntry::Read(arrival);
    EXPECT_EQ(guest.seat, 2);
    // The guest's equipment follows the list entry in the same packet, so the entry must be read
    // in full first.
    EXPECT_EQ(EquipmentRecord::Read(arrival).characterId, guest.characterId);

    alex.Send(ToGame::StartRound, alex.record.info.userNumber);
    // The guest is seated but not ready, which refuses the start with 3. Readiness comes a further
    // 2,000 ms after the arrival.
    EXPECT_EQ(alex.Collect(FromGame::StartRefused), Payloads{{3}});
    Pass(2'000);
    EXPECT_EQ(alex.Collect(FromGame::ReadyChanged), Payloads{Payload(guest.userNumber, u8{0})});

    alex.Send(ToGame::LeaveRoom, u8{0});
    alex.Await(FromGame::RoomLeft);
    // The guest does not keep the room alive: with the host gone, joining gives 2, the result for
    // a room that does not exist.
    EXPECT_EQ(alex.Join(room), 2);
}

TEST_F(StandIn, GuestGivesUpTheLastSeat)
{
    Player alex(server, "alex"), robin(server, "robin");
    const u8 room = alex.OpenRoom(2);
    Pass(2'000);
    const LobbyRoomEntry listed = RoomOf(robin.Collect(FromGame::RoomList).back());
    EXPECT_LT(listed.players, listed.maxPlayers) << "the guest's seat is free for a real player";
    Pass(2'000);
    EXPECT_EQ(alex.Collect(FromGame::Whisper).size(), 1u) << "the guest greets his host";
    EXPECT_EQ(robin.Collect(FromGame::Chat), Payloads{}) << "and nobody else hears it";
    EXPECT_EQ(robin.Join(room), 0);
    EXPECT_EQ(RoomOf(alex.Collect(FromGame::RoomList).back()).players, 2) << "counted in full inside the room";
    // With robin in the seat, the time in which a guest would get ready passes without any such
    // news.
    Pass(2'000);
    EXPECT_EQ(alex.Collect(FromGame::ReadyChanged), Payloads{});
}

TEST_F(StandIn, EveryRequestThatTheLobbyWaitsForIsAnswered)
{
    Player alex(server, "alex");
    const SelectionBlock& chosen = alex.record.selection;
    const struct {
        ToGame request;
        Bytes payload;
        FromGame answer;
    } cases[] = {
        {ToGame::EnterShop, {}, FromGame::ShopEntry},
        {ToGame::Friends, {25, 0}, FromGame::Friends},
        {ToGame::Friends, Payload(uint16_t{9}, "marco"), FromGame::Friends},
        {ToGame::RequestRoomDetail, {1, 0}, FromGame::RoomDetail},
        {ToGame::RequestRoomDetail, {99, 0}, FromGame::RoomDetail},
        {ToGame::WatchRoom, Payload(u8{1}, ""), FromGame::WatchResult}, // no round in play to watch
        {ToGame::CreateRoom, Bytes(15, 0), FromGame::JoinResult},
        {ToGame::JoinRoom, Payload(u8{1}, ""), FromGame::JoinResult},
        {ToGame::ChangeRoomEquipment, Payload(u8{4}, chosen.characterSerial), FromGame::RoomEquipment},
        {ToGame::LeaveRoom, {0}, FromGame::RoomLeft},
        {ToGame::BackInChannel, {}, FromGame::RoomList},
        {ToGame::LeaveChannel, {}, FromGame::ChannelList},
        {ToGame::EnterChannel, {99}, FromGame::EnterChannelResult},
    };
    // The cases share one session, so their order matters: the room requests come before
    // LeaveRoom, and LeaveChannel before EnterChannel. Exactly one answer is wanted, even where
    // the request cannot succeed, as with room 99.
    for (const auto& c : cases) {
        alex.Send(c.request, c.payload);
        EXPECT_EQ(alex.Collect(c.answer).size(), 1u) << "request " << int{static_cast<u8>(c.request)};
    }
    EXPECT_EQ(server.IgnoredRequests(), 0);
}

TEST_F(StandIn, ANicknameCostsFifteenCookiesAndAlexChoosesBetweenTwoTitles)
{
    Player alex(server, "alex"), robin(server, "robin");
    const uint32_t cookies = alex.record.stats.cookies;
    alex.Send(ToGame::ChangeNickname, "Alexander");
    alex.Send(ToGame::ChangeNickname, "Robin");
    alex.Send(ToGame::ChangeNickname, "Al");
    // The outer parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(alex.Collect(FromGame::NicknameResult), (Payloads{Payload(u8{0}, "Alexander", cookies - 15), {1}, {2}}));
    const uint32_t robinsCookies = robin.record.stats.cookies;
    // Two changes succeed and the third fails for want of cookies, so robin must start with at
    // least 30 and fewer than 45.
    for (const char* nickname : {"Robina", "Robinette", "Robyn"})
        robin.Send(ToGame::ChangeNickname, nickname);
    EXPECT_EQ(
        robin.Collect(FromGame::NicknameResult),
        (Payloads{Payload(u8{0}, "Robina", robinsCookies - 15), Payload(u8{0}, "Robinette", robinsCookies - 30), {3}}))
        << "no cookies";

    alex.Send(ToGame::ChangeSchool, uint32_t{300001});
    alex.Send(ToGame::ChangeSchool, uint32_t{0});
    EXPECT_EQ(alex.Collect(FromGame::SchoolResult), (Payloads{Payload(u8{0}, uint32_t{300001}), {1}}));

    const ItemTypeId captain = MakeItemId(ItemType::Title, 6), vice = MakeItemId(ItemType::Title, 7);
    alex.Send(ToGame::RequestTitles);
    EXPECT_EQ(alex.Collect(FromGame::Titles), Payloads{Payload(u8{0}, u8{2}, captain, vice)});
    alex.Send(ToGame::ChooseTitle, vice);
    alex.Send(ToGame::ChooseTitle, MakeItemId(ItemType::Title, 9));
    alex.Settle();
    EXPECT_EQ(server.IgnoredRequests(), 0);
}

TEST_F(StandIn, ItemsAreSavedOnlyAsOftenAsTheyAreOwned)
{
    Player alex(server, "alex");
    const ItemTypeId clover = MakeItemId(ItemType::Item, 2);
    // Alex holds two clovers: two slots are accepted, and a third slot with the same item refuses
    // the request.
    alex.Send(ToGame::ChangeEquipment, u8{2}, ItemSlots{clover, clover});
    alex.Send(ToGame::ChangeEquipment, u8{2}, ItemSlots{clover, clover, clover});
    EXPECT_EQ(alex.Collect(FromGame::EquipmentResult), (Payloads{{4, 2}, {0}}));
}

TEST_F(StandIn, AFamilyRoundEarnsItsExperienceAWhileAfterItsStartAndAPracticeNone)
{
    Player alex(server, "alex");
    const RoundStatsRecord& before = alex.record.stats;
    // Worked out beforehand, since the 12 points may just reach what the level needs; the news
    // then carries the next level.
    const bool risesALevel = before.experience + 12 >= GetPlayerLevel(before.level).needed;
    alex.Send(ToGame::StartPractice, u8{0});
    alex.Send(ToGame::StartPractice, u8{1});
    // The server must have taken both starts before the clock moves, or the wait would be counted
    // from a later moment.
    alex.Settle();
    Pass(44'000);
    EXPECT_TRUE(alex.Collect(FromGame::FamilyExperience).empty()) << "the round is still being played";
    Pass(2'000);
    EXPECT_EQ(alex.Collect(FromGame::FamilyExperience),
              (Payloads{Payload(u8(before.level + risesALevel), uint32_t{12})}));

    // A new family round before the last was paid is paid once, after its own start.
    alex.Send(ToGame::StartPractice, u8{1});
    alex.Settle();
    Pass(30'000);
    alex.Send(ToGame::StartPractice, u8{1});
    alex.Settle();
    // By now 60,000 ms have passed since the first start but only 30,000 since the second. The
    // first would have been paid by about 46,000, so silence means that the second start replaced
    // it.
    Pass(30'000);
    EXPECT_TRUE(alex.Collect(FromGame::FamilyExperience).empty()) << "the first of the two is not paid";
    Pass(60'000);
    EXPECT_EQ(alex.Collect(FromGame::FamilyExperience).size(), 1u);
    EXPECT_EQ(server.IgnoredRequests(), 0);
}

TEST_F(StandIn, NeverFallsSilentAndLeavesChanceAlone)
{
    // Draws the first number of this seed and seeds again. Had the server drawn from the shared
    // generator meanwhile, the last check would get a later number.
    SeedRandom(7);
    const int expected = Random();
    SeedRandom(7);

    Player alex(server, "alex");
    Pass(1'000);
    alex.Settle();
    Pass(2'000);
    // Nobody asked for the balance; it comes by itself as the clock runs.
    EXPECT_EQ(alex.Collect(FromGame::CookieBalance), Payloads{Payload(uint32_t{1}, alex.record.stats.cookies)});
    EXPECT_EQ(Random(), expected);
}

TEST_F(StandIn, SurvivesEveryRequestWithAnyPayloadAnywhere)
{
    const LogRecorder quiet;
    Player alex(server, "alex");
    // The places are outside any channel, in a channel and in a room, since the same request can
    // take another path in each.
    for (const int place : {0, 1, 2}) {
        for (int id = 0; id < 256; ++id) {
            if (id == static_cast<int>(ToGame::RequestServerList))
                continue;
            // Nothing, a single byte and three fills of 40 bytes cover payloads that end too early
            // as well as the lowest and highest counts and numbers.
            for (const Bytes& payload : {Bytes(), Bytes(1, 1), Bytes(40, 0), Bytes(40, 1), Bytes(40, 0xFF)}) {
                // The request before may have moved Alex anywhere, so every payload starts again
                // from outside the channel.
                alex.Send(ToGame::LeaveChannel);
                if (place >= 1)
                    alex.Send(ToGame::EnterChannel, u8{1});
                if (place == 2)
                    alex.Send(ToGame::CreateRoom, uint64_t{0}, u8{4}, GameMode::Stroke, u8{3}, "", "");
                alex.Send(static_cast<ToGame>(id), payload);
                // Lets timed work come due between the requests, so it runs amid whatever state
                // they left.
                clock.Advance(700);
                alex.Settle();
            }
        }
    }
    EXPECT_GT(server.IgnoredRequests(), 0);
}

} // namespace
