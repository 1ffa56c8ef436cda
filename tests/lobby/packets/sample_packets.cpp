/*
 * Supplies the lobby packet tests with a known game state, packets to send into it and a way to
 * compare the state afterwards. SetScene puts users, rooms and friends in place, and SamplePackets
 * lists packets that refer to exactly these, each with the messages expected in answer. The
 * expectations therefore hold only for a game on which SetScene has just run. The small builders
 * above them are used for both the scene and the payloads, so an entry in a packet matches its
 * counterpart in the state. SnapshotState flattens the state into bytes, and two equal results
 * mean that nothing it covers has changed.
 */
#include "lobby/packets/sample_packets.h"

#include "base/format.h"
#include "gamedata/state/friend_list.h"

namespace {

// Serves each record type that has these three fields; all others keep their defaults. Number 4
// gives "id4" and "nick4", the names that the packets use to address a user by text.
template <class Record>
Record Named(UserNumber number)
{
    Record record;
    record.userNumber = number;
    record.loginName = FormatText("id%u", number);
    record.nickname = FormatText("nick%u", number);
    return record;
}

// Sets the name alone, which is enough for entries that the samples only need to list.
template <class Record>
Record Titled(std::string_view name)
{
    Record record;
    record.name = name;
    return record;
}

} // namespace

LobbyRoomEntry Room(uint8_t number, GameMode mode)
{
    LobbyRoomEntry room;
    room.roomNumber = number;
    room.mode = mode;
    // All rooms share one title, so only the number tells them apart.
    room.title = "Same title";
    room.maxPlayers = 4;
    room.holeCount = 3;
    room.isWaiting = 1;
    return room;
}

LobbyUserEntry User(UserNumber number)
{
    return Named<LobbyUserEntry>(number);
}

UserListEntry Player(UserNumber number)
{
    auto player = Named<UserListEntry>(number);
    // The seat equals the user number, so the players of one room get different seats as long as
    // the numbers fit into a byte.
    player.seat = static_cast<uint8_t>(number);
    player.characterId = CharacterId(0);
    // Only the own user carries the master flag, so packet 86 for user 2 is a real change of
    // master.
    player.Set(UserListEntry::kMaster, number == kMe);
    return player;
}

UserInfoRecord FullRecord(UserNumber number)
{
    UserInfoRecord record;
    // The record starts outside any room; SetScene puts the own user into one afterwards.
    record.roomNumber = kNoRoom;
    record.info = Named<UserInfoBlock>(number);
    return record;
}

FriendRecord Friend(UserNumber number)
{
    return Named<FriendRecord>(number);
}

EquipmentRecord Character(const CGameInfo& game, uint32_t serial)
{
    EquipmentRecord character;
    character.serial = serial;
    character.characterId = CharacterId(0);
    // The default parts are looked up by character, so characterId has to be set before this call.
    game.GetDataTables().GetDefaultParts(character.characterId, character.parts);
    return character;
}

Bytes Holes(size_t count)
{
    ByteWriter out;
    // Each hole is a seed followed by its number: a count of 2 gives 100, 18 and 101, 17. The
    // count must not exceed kCourseHoles, or the numbers would reach 0 and then wrap around in the
    // byte.
    for (uint32_t i = 0; i < count; ++i)
        WriteFields(out, 100 + i, static_cast<uint8_t>(kCourseHoles - i));
    return out.Take();
}

// Replaces just the parts listed here and leaves the rest of the game as it was, so traces of an
// earlier packet can remain in fields that are not set.
void SetScene(CGameInfo& game)
{
    game.user = FullRecord(kMe);
    // Has to agree with currentRoom below, as FullRecord() has just set the user to no room.
    game.user.roomNumber = kOwnRoom;
    // Needed for the sample in which the end of the log-in server's list leads to message 86.
    game.account.tutorialPending = true;
    game.room.results = {};
    // The friend is kept in two places, by log-in name and in the friend list, and both must hold
    // the same user.
    game.social.friendsByName = {{"id4", Friend(4)}};
    // Without clearing, friends added by an earlier packet would still be in the list when the
    // scene is set again.
    game.social.friends.Clear();
    game.social.friends.AddFriend(Friend(4));

    // The own room is held twice, as the current one and in the list. Room 6 is there to be
    // removed or joined, and 7 is left out so that packets can add it.
    game.lobby.currentRoom = Room(kOwnRoom);
    game.lobby.rooms = {Room(kOwnRoom), Room(6)};
    // User 4 is in the channel but not among the players, which lets a packet bring that user into
    // the room, while user 2 is the one to be changed or removed.
    game.lobby.roomPlayers = {Player(1), Player(2), Player(3)};
    game.lobby.users = {{1, User(1)}, {2, User(2)}, {3, User(3)}, {4, User(4)}};
}

// The game is read only for the default parts of the characters, so its tables must be loaded
// before the call. Each expectation starts from a fresh scene: "another left" and "player removed"
// both take out user 2, and the second would have nobody to remove if they shared one scene.
std::vector<SamplePacket> SamplePackets(const CGameInfo& game)
{
    const auto server = Titled<ServerEntry>("Server");
    const auto channel = Titled<LobbyChannelEntry>("Channel");
    const auto member = Named<LobbyClubMemberEntry>(4);
    // A plain int goes out as a single byte, just as the packet id does, and wider fields have to
    // be wrapped in U16 or U32. Dropping a wrapper shifts everything that follows it in the
    // payload. The same rules are used by "round start" and "watching".
    const Bytes rules = Fields(1, 0, 2, 2, U32{7}, U32{40'000}, U32{0});
    OwnedItemRecord ball;
    ball.itemId = kDefaultBallId;

    // Many lists pair an entry that the scene has with one that it lacks, so the number of
    // messages shows which was acted on. Adding users 2 and 9 tells 5 once, because 2 is already
    // there; removing them tells 6 once, because 9 is not. Adding rooms 5 and 7 tells 8 once for
    // the same reason. Other rows differ in a single count: one item out of one tells 42(4), one
    // out of two tells nothing yet. An empty text means that the packet is handled but no message
    // reaches the main actor, so its effect can only be seen in the state.
    return {
        {"log-in accepted", Packet(251, 0, "ID1", Bytes(18), 9, 0, 1), "30(4)"},
        {"wrong password", Packet(251, 5), "30(7)"},
        {"unknown verdict", Packet(251, 17), "30(12)"},
        {"blocked", Packet(251, 6, U32{48}), "30(10)"},
        {"log-in stopped", Packet(251, 14, "why"), "35(~) 30(19)"},
        {"ticket", Packet(251, 16, "ticket"), ""},
        {"servers from the log-in server", Packet(252, 2, server, server), "25"},
        {"servers from the game server", Packet(128, 1, server), "25"},
        {"log-in server done, a new account waiting for its first lesson", Packet(253), "86"},
        {"minor", Packet(254, 1), ""},
        {"attendance prize", Packet(255, 3, U32{2}, U32{9}), "35(~)"},
        {"no attendance prize", Packet(255, 3, U32{0}, U32{9}), ""},
        {"pending notice", Packet(255, 2), "71(2)"},
        {"no character", Packet(68, 1, "Id1"), "30(13)"},
        {"somebody else has no character", Packet(68, 1, "id2"), "30(12)"},
        {"game log-in", Packet(6, 0, "2.15a", FullRecord(1), Bytes(16), 1), "32(4) 68 71(1)"},
        {"game log-in refused", Packet(6, 3), "32(10)"},
        {"game log-in failed", Packet(6, 9), "32(12)"},
        {"wrong version", Packet(6, 10), "32(11) 36(~)"},
        {"bad packet", Packet(76), "36(~)"},
        {"ranking server", Packet(133, "127.0.0.1", U32{1}), "70"},

        {"channels", Packet(17, 2, channel, channel), "27"},
        {"channel entered", Packet(18, 0), "3 28 4(~,ffff7878)"},
        {"channel full", Packet(18, 1), "3 35(~) 57"},
        {"channel left", Packet(19), "3 0(TOPPAGE) 58 10"},

        {"all rooms", Packet(9, 2, 0, Room(7), Room(5)), "10 8(*) 8(*) 17 11"},
        {"no rooms", Packet(9, 0, 0), "10 11"},
        {"rooms added", Packet(9, 2, 1, Room(5), Room(7)), "17 8(*) 11"},
        {"rooms removed", Packet(9, 2, 2, Room(6), Room(7)), "9(*)"},
        {"rooms changed", Packet(9, 2, 3, Room(5), Room(7)), "11"},
        {"unknown change of rooms", Packet(9, 2, 4), ""},
        {"all users", Packet(8, 4, 2, User(1), User(9)), "7 5(*) 5(*) 50"},
        {"users added", Packet(8, 5, 2, User(2), User(9)), "5(*) 50"},
        {"users added or changed", Packet(8, 1, 2, User(2), User(9)), "5(*)"},
        {"users removed", Packet(8, 2, 2, User(2), User(9)), "6(*)"},
        {"one user changed, whatever the count", Packet(8, 3, 3, User(2)), ""},
        {"users' rooms", Packet(101, U32{2}, U32{4}, 6, U32{9}, 6), ""},
        {"room detail", Packet(98, 2, RoomDetailInfo(), RoomDetailUser(), RoomDetailUser()), "51(0)"},
        {"room gone", Packet(98, 0), "51(1)"},
        {"guild members", Packet(158, 4, 1, member, U16{3}), "85 84(*)"},
        {"no guild members", Packet(158, 4, 0), "85"},

        {"invitation", Packet(93, 6, U32{4}), "48(6,4)"},
        {"joined", Packet(13, 0, 0, Room(6)), "3 0(GAMEROOM)"},
        {"observing a tournament", Packet(13, 0, 1, U32{2}, Room(6, GameMode::Tournament)), "3 46 0(GAMEROOM_EXT)"},
        {"join refused", Packet(13, 2), "3 59(2)"},
        {"settings", Packet(14, 0, 2, 3, 0, 4, 0, 0, U32{1}, U32{2}, U32{3}, "", "T"), "1(*) 23(*) 3 17 18(2) 47"},
        {"banish vote", Packet(91, "nick2", U32{2}), "49(~,2)"},
        {"room left", Packet(16), "later 3 0(ROOMLIST)"},
        {"banished", Packet(88), "later 3 0(ROOMLIST)"},
        {"we left", Packet(92, U32{1}), "later 3 0(ROOMLIST)"},
        {"another left", Packet(92, U32{2}), "13(*)"},
        {"all players", Packet(10, 0, 2, Player(1), Character(game, 1), Player(2), Character(game, 2)),
         "89 90(*,*) 90(*,*) 19(0) 20(0) 21(0) 15 47 16 17"},
        {"player added", Packet(10, 1, Player(4), Character(game, 4)), "12(*,*) 47 16 17"},
        {"player added again", Packet(10, 1, Player(2)), "47 16 17"},
        {"player removed", Packet(10, 2, U32{2}), "13(*) 47 16 17"},
        {"player changed", Packet(10, 3, U32{2}, Player(2)), "14(*) 47 16 17"},
        {"unknown change of players", Packet(10, 9), "47 16 17"},
        {"room emptied", Packet(139, U32{1}), "13(*) 13(*) 47 16 17"},
        {"all spectators", Packet(145, 0, 1, Player(8)), "47 16 17"},
        {"spectator added", Packet(145, 1, Player(9)), "17"},
        {"spectator removed", Packet(145, 2, U32{8}), "17"},
        {"master", Packet(86, U32{2}), "16 95(2)"},
        {"team", Packet(87, U32{2}, 1), "74(2,1) 16"},
        {"a stranger's team", Packet(87, U32{9}, 1), ""},
        {"ready", Packet(79, U32{2}, 0), "39(2,0)"},
        {"away", Packet(108, U32{2}, 1), "60(2,1)"},
        {"caddie chosen", Packet(15, 1, OwnedCaddieRecord()), "78(*)"},
        {"ball chosen", Packet(15, 2, U32{7}), "80(7)"},
        {"clubs chosen", Packet(15, 3, ClubSetRecord()), "79(*)"},
        {"character chosen", Packet(15, 4, U32{2}, Character(game, 2)), "77(2,*)"},
        {"figure turned", Packet(171, U32{2}, 0, 1.5f), "91(2,0,1.5)"},
        {"figure moved", Packet(171, U32{2}, 1, "wave"), "91(2,1,wave)"},
        {"own figure", Packet(171, U32{1}, 1), ""},

        {"automatic start", Packet(170), "41(1) 88"},
        {"start refused", Packet(89, 3), "35(~) 16"},
        {"round preparing", Packet(78, U32{0}), "41(1)"},
        {"records", Packet(77, 0, 2, FullRecord(1), FullRecord(2)), ""},
        {"round start", Packet(30, rules, Holes(18)), "24"},
        {"watching", Packet(161, 0, Room(6), U32{0}, 1, Player(2), FullRecord(2), rules, Holes(2), 1),
         "13(*) 13(*) 13(*) 24"},
        {"nothing to watch", Packet(161, 10), "4(~,ffff7878)"},
        {"match", Packet(120, U32{7}), ""},
        {"results", Packet(80, U32{50}, U32{7}, 1, 0, AwardTable()), "45"},
        {"tournament time up", Packet(105), "40"},
        {"match pairs", Packet(165, 1, 1, U32{2}, U32{3}), ""},
        {"pair standing without pairs", Packet(168, U32{2}, U16{1}, U16{2}, 3, 4), ""},

        {"chat", Packet(2, 0, "nick2", "hi"), "4(nick2 : \bhi,ffffffff) 96(nick2,hi)"},
        {"notice", Packet(3, "soon"), "4(soon,ffff7878)"},
        {"whisper", Packet(94, 1, "nick2", "it\x13s"), "56(nick2) 4(nick2>nick1 : \b'it's',ffa050c8)"},
        {"own whisper", Packet(94, 0, "nick2", "hi"), "4(nick1>nick2 : \b'hi',ffa050c8)"},
        {"team chat", Packet(147, "nick2", "hi"), "4(~,ff00c6ff)"},
        {"whereabouts", Packet(144, "nick2", 0), "4(~,ffff7878)"},
        {"one-line board", Packet(178, U16{2}, U32{60}), "93(2,60)"},
        {"user form", Packet(166, Bytes(28, 1)), ""},
        {"guild of the user form's user", Packet(167, U32{3}), ""},
        {"friends", Packet(117, U16{3}, 2, Friend(4), Friend(9)), "76"},
        {"friend request sent", Packet(117, U16{4}, 1), "35(~)"},
        {"friend request", Packet(117, U16{6}, Friend(9)), "4(~,ffff7878) 76"},
        {"friendship accepted", Packet(117, U16{9}, Friend(4)), "76"},
        {"friend logged in", Packet(117, U16{11}, Friend(4)), "4(~,ffff7878) 76"},
        {"stranger logged in", Packet(117, U16{11}, Friend(99)), ""},
        {"friend logged out", Packet(117, U16{12}, "id4"), ""},
        {"note left", Packet(117, U16{14}, 1, 0), "35(~)"},
        {"friend offline", Packet(117, U16{17}, 3, "nick4"), "4(~,ffff7878) 76"},
        {"friend's server", Packet(117, U16{20}, FriendLocation()), "4(~,ffff7878)"},
        {"second log-in", Packet(117, U16{23}), ""},
        {"memo", Packet(117, U16{24}, 1, "id4", "memo"), ""},
        {"user found", Packet(132, 0, U32{0}, FullRecord(9).info), "3 82(nick9)"},
        {"user not found", Packet(132, 12), "3 35(~)"},

        {"characters", Packet(69, U16{2}, U16{2}, Character(game, 1), Character(game, 2)), "42(1)"},
        {"caddies", Packet(70, U16{1}, U16{1}, OwnedCaddieRecord()), "42(2)"},
        {"items", Packet(72, U16{1}, U16{1}, ball), "42(4)"},
        {"some of the items", Packet(72, U16{2}, U16{1}, ball), ""},
        {"gifts", Packet(81, U16{0}, U16{1}, U16{0}), "42(8) 35(~)"},
        {"selection", Packet(71, Bytes(72, 1)), ""},
        {"quests", Packet(183, U16{1}, U32{5}, 1), ""},
        {"titles", Packet(129, 1, 1, kNoTitleId + 1), "69"},
        {"outfit saved", Packet(63, 4, 0, Character(game, 1)), "3"},
        {"items saved", Packet(63, 4, 2), "52 3"},
        {"skins saved", Packet(63, 4, 4, Bytes(20, 1)), "3"},
        {"character saved", Packet(63, 4, 5), "3"},
        {"nothing saved", Packet(63, 1), "35(~) 3"},
        {"caddie hired", Packet(115, 2, U32{1}, U32{0}), "3 35(~) 92(2)"},
        {"unknown caddie result", Packet(115, 7), "3 92(7)"},
        {"nickname", Packet(20, 0, "Newname", U32{5}), "3 35(~) 63(0)"},
        {"nickname taken", Packet(20, 1), "3 35(~) 63(1)"},
        {"school", Packet(21, 0, U32{5}), "3 35(~)"},
        {"mail", Packet(149, 1, MailEntry()), ""},
        {"shop entry", Packet(118, U32{5}, Bytes(16, 1)), "3"},
    };
}

Bytes SnapshotState(const CGameInfo& game)
{
    ByteWriter out;
    // The fold runs from left to right, so the bytes follow the order of the arguments.
    const auto write = [&](const auto&... fields) { (AppendField(out, fields), ...); };
    const auto writeAll = [&](const auto&... lists) {
        const auto writeList = [&](const auto& list) {
            // The size goes in front of the entries, so that lists written one after another
            // cannot be confused: {a}, {b} and {a, b}, {} would otherwise give the same bytes.
            write(list.size());
            for (const auto& entry : list) {
                // Of a map only the values are written. An entry filed under another key shows up
                // only if this changes the order or the value itself.
                if constexpr (requires { entry.second; })
                    write(entry.second);
                else
                    write(entry);
            }
        };
        (writeList(lists), ...);
    };

    const RoundSettings& round = game.round;
    write(game.user, game.account.isAdult, game.account.isMinor, game.account.blockedHours,
          game.account.tutorialPending);
    write(game.GetServerLoginText(), game.server.version, game.server.time, game.server.ranking.host);
    write(game.room.slots, game.lobby.roomDetail, game.room.results.stats, game.room.results.awards,
          game.social.userFormBlock);
    write(round.course, round.mode, round.holeCount, round.matchId, round.holeOrder, round.holeSeeds, round.watchByte);
    // Chat history and quests count only by their size here: a line added to the chat is noticed,
    // a different text in the same number of lines is not.
    write(game.chat.history.size(), game.inventory.quests.size(), game.lobby.currentRoom, game.lobby.currentChannel);
    writeAll(game.inventory.characters, game.inventory.caddies, game.inventory.balls, game.inventory.titles);
    writeAll(game.social.mail, game.social.friendsByName, game.social.friends.GetMap());
    // Lists that are empty in one state and filled in the other differ already in the size that is
    // written first.
    writeAll(game.lobby.servers, game.lobby.channels, game.lobby.users, game.lobby.clubMembers);
    writeAll(game.lobby.rooms, game.lobby.roomPlayers, game.lobby.gallery, game.lobby.roomDetailUsers);
    return out.Take();
}
