/*
 * Drives CGameInfo through the stages of a session and checks what each step keeps, clears or
 * corrects. Tables() adds item data to the sample tables, and the GameState fixture builds a fresh
 * game from it for each of its tests. The tests write straight into the game's state, call the
 * operation and read the state back. In the room tests slotOfUser maps a user to a slot and the
 * slot indexes the player records, so both must be filled in step.
 */
#include "base/encoding.h"
#include "gamedata/levels.h"
#include "support/gamedata/game_data_rig.h"

#include <gtest/gtest.h>

namespace {

constexpr ItemTypeId kHiredCaddie = 0x1C000001, kSeniorCaddie = 0x1C000002, kProClubs = 0x10000001;
constexpr ItemTypeId kQuest = 0x78000000, kDrop = 0x74000000, kRing = 0x70000000;

DataArchiveWriter Tables()
{
    DataArchiveWriter tables = SampleTables();
    tables.Add<CaddieData>(kHiredCaddie).rehireFee = 100;
    tables.Add<CaddieData>(kSeniorCaddie).level = 20;
    tables.Add<ClubSetData>(kProClubs).level = 20;
    QuestData& quest = tables.Add<QuestData>(kQuest);
    // The first pair is an empty place, item 0 with a count of 9. HasQuestItems must pass over it,
    // or three drops could not satisfy the quest.
    quest.requiredItems = {0, kDrop}, quest.requiredCounts = {9, 3};
    AuxPartData& first = tables.Add<AuxPartData>(kRing);
    // Two rings show how accessories combine: distances add, 3 - 1 = 2, while percentages
    // multiply, 1.10 * 1.20 = 1.32.
    first.distanceBonus = 3, first.itemDropPercent = 110;
    AuxPartData& second = tables.Add<AuxPartData>(kRing + 1);
    second.distanceBonus = -1, second.itemDropPercent = 120, second.zelPercent = 200;
    return tables;
}

class GameState : public testing::Test {
protected:
    // Looks the item up again after adding it, because the local record ends with this call and
    // callers need the inventory's own record to change.
    OwnedItemRecord& Own(ItemTypeId id, uint32_t serial)
    {
        OwnedItemRecord record;
        record.itemId = id, record.serial = serial;
        EXPECT_TRUE(game.inventory.AddItem(record));
        return *game.inventory.FindItemBySerial(ItemTypeOf(id), serial);
    }

    void OwnCaddie(uint32_t serial, ItemTypeId id, uint8_t contract = 0)
    {
        OwnedCaddieRecord caddie;
        caddie.serial = serial, caddie.caddieId = id, caddie.contract = contract;
        game.AddOwnedRecord(caddie);
    }

    // Must stay declared before game, which refers into it, as members are initialised in this
    // order.
    GameDataRig rig{Tables()};
    CGameInfo& game = rig.game;
};

TEST(Levels, TablesAndNames)
{
    EXPECT_EQ(GetPlayerLevel(5).needed, 168u);
    EXPECT_EQ(GetPlayerLevel(5).cumulative, 418u);
    EXPECT_EQ(GetPlayerLevel(255).needed, 21444u);
    EXPECT_EQ(GetCaddieLevel(2).cumulative, 2040u);
    EXPECT_EQ(GetLevelName(0), "루키F"_ko);
    EXPECT_EQ(GetLevelName(6), "비기너E"_ko);
    EXPECT_EQ(GetLevelName(50), "마스터A"_ko);
    EXPECT_EQ(GetLevelName(51), "");
}

TEST_F(GameState, TheEndOfASessionLeavesNothingOfItButTheKindOfServerLastChosen)
{
    game.user.info.nickname = std::string_view("Alexis");
    game.account.passwordDigest = "90DAD17FCFF9DC007EECF3757E79146E";
    game.account.blockedHours = 3;
    game.server.eventRate = 2;
    Own(kDrop, 7);
    game.chat.history.push_back({"hello", 0});
    game.social.mail.emplace_back();
    FriendRecord ann;
    ann.loginName = std::string_view("ann");
    game.social.friends.AddFriend(ann);
    game.lobby.avatars[7].angel = true;
    game.lobby.currentServer.name = std::string_view("Meadow");
    game.lobby.currentServer.flags = ServerEntry::kLadder;
    game.lobby.channels.emplace_back();
    game.SetServerLoginText("ticket");
    ASSERT_TRUE(game.SetCurrentCharacterById(CharacterId(1)));
    const RoomState* room = &game.room;
    game.round.holeCount = 9;

    // The old state comes back by value: chat history and channels arrive with their one entry
    // each, while the password digest is blanked on both sides.
    const Session ended = game.EndSession();
    EXPECT_EQ(ended.account.passwordDigest, "") << "the ended session keeps no secret";
    EXPECT_TRUE(ended.chat.history.size() == 1 && ended.lobby.channels.size() == 1) << "the caller lets them go";
    EXPECT_TRUE(game.user.info.nickname.Empty());
    EXPECT_EQ(game.account.passwordDigest, "");
    EXPECT_EQ(game.account.blockedHours, 0u);
    EXPECT_EQ(game.server.eventRate, 1);
    EXPECT_EQ(game.inventory.FindItemBySerial(ItemTypeOf(kDrop), 7), nullptr);
    EXPECT_TRUE(game.chat.history.empty());
    EXPECT_TRUE(game.social.mail.empty());
    EXPECT_EQ(game.social.friends.GetCount(), 0u) << "the next account has friends of its own";
    EXPECT_TRUE(game.lobby.avatars.empty()) << "and no figure of this one's session";
    EXPECT_TRUE(game.lobby.channels.empty());
    EXPECT_TRUE(game.lobby.currentServer.name.Empty());
    EXPECT_EQ(game.lobby.currentServer.flags, uint32_t{ServerEntry::kLadder}) << "the next list opens at its tab";
    EXPECT_EQ(game.GetServerLoginText(), "");
    EXPECT_EQ(game.GetCurrentEquip().characterId, ItemTypeId{0}) << "no character is shown";
    EXPECT_EQ(&game.room, room);
    EXPECT_EQ(game.round.holeCount, 9) << "the room's settings are not the session's";
}

TEST_F(GameState, AGameServersLogInForgetsWhatTheLastServerToldButNotTheSession)
{
    game.account.passwordDigest = "90DAD17FCFF9DC007EECF3757E79146E";
    game.account.blockedHours = 3;
    Own(kDrop, 7);
    UserInfoCacheEntry met;
    met.record.info.userNumber = 42;
    game.social.userCache.Store(met);
    FriendRecord ann;
    ann.loginName = std::string_view("ann");
    game.social.friends.AddFriend(ann);
    game.round.playType = PlayType::Practice;
    game.chat.history.push_back({"hello", 0});
    game.lobby.channels.emplace_back();

    // Narrower than EndSession, since chat and channels stay. The account is split, blockedHours
    // being dropped while the digest remains, so it cannot be replaced as a whole.
    game.BeginGameServerLogIn();
    EXPECT_EQ(game.inventory.FindItemBySerial(ItemTypeOf(kDrop), 7), nullptr);
    EXPECT_EQ(game.social.userCache.Find(42), nullptr);
    EXPECT_EQ(game.social.friends.GetCount(), 0u);
    EXPECT_EQ(game.account.blockedHours, 0u);
    EXPECT_EQ(game.round.playType, PlayType::Online);
    EXPECT_EQ(game.account.passwordDigest, "90DAD17FCFF9DC007EECF3757E79146E") << "the account goes on";
    EXPECT_EQ(game.chat.history.size(), 1u);
    EXPECT_EQ(game.lobby.channels.size(), 1u);
}

TEST_F(GameState, RoundSettings)
{
    EXPECT_EQ(game.GetTimeLimit(), 40000u);
    for (size_t i = 0; i < 18; ++i)
        EXPECT_EQ(game.round.holeVariants[i], game.round.holeSeeds[i] % 3);
    // An entry 19 follows hole 18 in the order, and a hole that is not found, such as 77, is
    // answered with 19 too. A count of 200 runs past the order and must also end at 19.
    EXPECT_EQ(game.GetLastHoleEntry(), 18);
    EXPECT_EQ(game.GetHoleAt(game.FindSlot18(18) + 1u), 19);
    EXPECT_EQ(game.FindSlot18(77), 19);
    game.SetHoleCount(200);
    EXPECT_EQ(game.GetLastHoleEntry(), 19);

    ASSERT_TRUE(game.SetCourse(253));
    // 0x83 is 0x80 + 3: the round keeps the whole byte, while the table row is that of course 3.
    // The refused course 9 must leave both as they were.
    ASSERT_TRUE(game.SetCourse(0x83));
    EXPECT_FALSE(game.SetCourse(9));
    EXPECT_EQ(game.round.course, 0x83);
    EXPECT_EQ(game.round.courseData->name.View(), "Course 3");

    game.SetGameMode(GameMode::GuildBattle);
    EXPECT_TRUE(IsTournamentMode(game.round.mode));
    game.SetGameMode(static_cast<GameMode>(9));
    EXPECT_EQ(game.round.modeName, "길드 대전"_ko);
}

TEST_F(GameState, SelectionFallsBackOnWhatIsOwned)
{
    EquipmentRecord broken;
    // The part is corrected when the character is added: 0x08040400 is stored as 0x08000400, which
    // differs in bit 18 alone.
    broken.characterId = 0x04000000, broken.serial = 5, broken.parts = {0x08040400}, broken.accessories = {kRing};
    game.AddOwnedCharacter(broken);
    EXPECT_EQ(game.inventory.FindCharacter(5)->parts[0], 0x08000400u);
    OwnCaddie(9, kSampleCaddieId);
    OwnCaddie(3, kSampleCaddieId);

    SelectionBlock selection;
    selection.characterSerial = 5;
    game.SetSelection(selection);
    // A caddie serial of 0 is kept as it is, even though two caddies are owned.
    EXPECT_EQ(game.user.selection.caddieSerial, 0u);
    EXPECT_EQ(game.GetCurrentAuxParts()[0], kRing);

    game.user.info.appearance = 0x02;
    // Neither serial was added. The caddie becomes 3, although 9 came first, and the character
    // becomes 0x04000001, without the ring of character 5.
    selection.characterSerial = 6, selection.caddieSerial = 7;
    game.SetSelection(selection);
    EXPECT_EQ(game.user.selection.caddieSerial, 3u);
    EXPECT_EQ(game.GetCurrentEquip().characterId, 0x04000001u);
    EXPECT_TRUE(game.GetCurrentEquip().IsValid());
    EXPECT_EQ(game.GetCurrentAuxParts()[0], 0u);
}

TEST_F(GameState, SortingIsStableAndMovesNoRecord)
{
    // Pointers to items must survive SortLists, so the test holds the address of the item that is
    // added first and ends last. Equal ids keep their order of adding, serial 3 before 2.
    const OwnedItemRecord* high = &Own(0x18000002, 1);
    Own(0x18000001, 3);
    Own(0x18000001, 2);
    game.SortLists();
    EXPECT_EQ(game.inventory.items.front().serial, 3u);
    EXPECT_EQ(&game.inventory.items.back(), high);
}

TEST_F(GameState, AQuestNeedsEnoughOfEachDrop)
{
    OwnedItemRecord& drop = Own(kDrop, 1);
    // Own returns the stored record, so this changes what HasQuestItems reads: 2 of 3 is too few,
    // 3 is enough. A quest that Tables() does not add counts as unmet.
    drop.SetCount(2);
    EXPECT_FALSE(game.HasQuestItems(kQuest));
    drop.SetCount(3);
    EXPECT_TRUE(game.HasQuestItems(kQuest));
    EXPECT_FALSE(game.HasQuestItems(kQuest + 1));
}

TEST_F(GameState, TheOwnSlotHoldsOnlyWhatMayBeUsed)
{
    // Days left sit above the two lowest bits: 0x03 >> 2 is 0 and 0x06 >> 2 is 1. With a rehire
    // fee, no days means no use, so caddie 1 is refused and caddie 2 kept. The sample caddie is
    // kept without days.
    OwnCaddie(1, kHiredCaddie, 0x03);
    OwnCaddie(2, kHiredCaddie, 0x06);
    OwnCaddie(3, kSampleCaddieId, 0x02);
    OwnCaddie(4, kSeniorCaddie);
    Own(kDefaultClubSetId, 10);
    Own(kProClubs, 11).values = {1, 2, 3, 4, 5};
    game.user.selection.clubSetId = kProClubs;

    // Caddie and clubs are judged apart. Level 19 refuses both the senior caddie and kProClubs,
    // which need 20, leaving no caddie and the default set with serial 10. Serial 5 is no owned
    // caddie, so that row has none but keeps the clubs, serial 11.
    const struct {
        uint32_t caddieSerial;
        uint8_t level;
        ItemTypeId caddie;
        uint32_t clubSetSerial;
    } cases[] = {
        {1, 0, 0, 10},  {2, 0, kHiredCaddie, 10}, {3, 0, kSampleCaddieId, 10},
        {4, 19, 0, 10}, {5, 20, 0, 11},           {4, 20, kSeniorCaddie, 11},
    };
    for (const auto& c : cases) {
        game.user.selection.caddieSerial = c.caddieSerial;
        game.user.stats.level = c.level;
        game.CopyRoomPlayerInfo();
        EXPECT_EQ(game.room.slots[0].caddie.caddieId, c.caddie) << &c - cases;
        EXPECT_EQ(game.room.slots[0].clubSet.serial, c.clubSetSerial) << &c - cases;
    }
    EXPECT_EQ(game.room.slots[0].clubSet.upgrades[kStatCurve], 5);
}

TEST_F(GameState, SlotsGoInOrderOfArrivalAndRunOut)
{
    game.user.info.userNumber = 300;
    game.SetGameMode(GameMode::Tournament);
    // User 300 comes twice but holds one slot. The map gives him slot 1, yet as the local player
    // his information stands in record 0 in this mode.
    for (const UserNumber user : {500u, 300u, 900u, 300u})
        game.AssignPlayerSlot(user, true);
    EXPECT_EQ(game.room.slotOfUser, (std::map<UserNumber, uint8_t>{{300, 1}, {500, 0}, {900, 2}}));
    EXPECT_EQ(game.room.slots[0].info.userNumber, 300u);

    // Three slots are taken, so 27 more users fit and the map stops at 30.
    for (UserNumber user = 0; user < 300; ++user)
        game.AssignPlayerSlot(user, true);
    EXPECT_EQ(game.room.slotOfUser.size(), 30u);

    game.room.results.stats[0].experience = 7;
    game.ResetRoom();
    EXPECT_FALSE(game.room.results.HasArrived());
    EXPECT_EQ(game.GetSlotOfUser(500, kNoPlayerSlot, true), 255);
}

TEST_F(GameState, ARoomLeftTakesItsSeatsResultsAndScoresWithItWhileARoundKeepsTheScores)
{
    const auto fill = [&] {
        game.room.slots[1].info.userNumber = 42;
        game.room.slotOfUser = {{42, 1}};
        game.room.results.stats[0].experience = 7;
        game.room.guildBattle.scores = {3, 4};
        game.room.familyItems[2][0] = 9;
        game.lobby.avatars[42].angel = true;
    };
    fill();
    // The pair of resets used between rounds. Neither touches the guild battle's scores; ClearRoom
    // below does.
    game.ResetRoom();
    game.ResetRoomSlots();
    EXPECT_EQ(game.room.slots[1].info.userNumber, 0u) << "a round seats its players afresh";
    EXPECT_FALSE(game.room.results.HasArrived());
    EXPECT_EQ(game.room.guildBattle.scores[1], 4) << "but plays on in the room";

    fill();
    game.ClearRoom();
    EXPECT_EQ(game.room.slots[1].info.userNumber, 0u);
    EXPECT_TRUE(game.room.slotOfUser.empty());
    EXPECT_FALSE(game.room.results.HasArrived());
    EXPECT_EQ(game.room.guildBattle.scores[1], 0) << "the next room's battle starts at nil";
    EXPECT_EQ(game.room.familyItems[2][0], 0u);
    EXPECT_TRUE(game.lobby.avatars.at(42).angel) << "the lobby's figures outlive the room";
}

TEST_F(GameState, TheLocalSlotDependsOnSessionAndRole)
{
    // In a round it is the turn of slot 1.
    game.user.info.userNumber = 7, game.user.info.observedUserNumber = 8;
    game.room.slotOfUser = {{7, 2}, {8, 3}};

    const SessionStatus round = {true, false, true}, lobby = {true, true, false};
    // User 7 is the local player, in slot 2, and user 8 the one observed, in slot 3. An observer
    // follows the turn in stroke play but the observed user in a tournament. A family round
    // follows the turn as well, yet the same play type in the lobby gives the own slot. With
    // neither session nor round there is no turn to fall back on, hence 255.
    const struct {
        SessionStatus session;
        GameMode mode;
        PlayType playType;
        bool observer;
        int slot;
    } cases[] = {
        {round, GameMode::Stroke, PlayType::Online, false, 2},
        {round, GameMode::Stroke, PlayType::Online, true, 1},
        {round, GameMode::Tournament, PlayType::Online, true, 3},
        {round, GameMode::Tournament, PlayType::Online, false, 0}, // the one record, whichever card is the own
        {round, GameMode::Stroke, PlayType::Family, false, 1},
        {round, GameMode::CaddieLessons, PlayType::Online, false, 1},
        {lobby, GameMode::Stroke, PlayType::Family, false, 2},
        {{false, false, true}, GameMode::Stroke, PlayType::Online, false, 1},
        {{false, true, false}, GameMode::Stroke, PlayType::Online, false, 255},
    };
    for (const auto& c : cases) {
        // Mode and play type go in first, because IsOnlineSession is given the round too.
        game.round.mode = c.mode, game.round.playType = c.playType;
        game.user.info.flags.bits = c.observer ? 2 : 0;
        const bool online = IsOnlineSession(c.session, game.round);
        EXPECT_EQ(game.GetLocalPlayerSlot(c.session.inRound ? 1 : kNoPlayerSlot, online), c.slot) << &c - cases;
    }
}

TEST_F(GameState, PlayersAndTheirOpponents)
{
    game.room.players.emplace_back().userNumber = 100;
    EXPECT_FALSE(game.IsPlayerInRoom(100)) << "outside the thirty-player modes only the round knows its players";
    game.room.players.clear();

    game.SetGameMode(GameMode::GuildBattle);
    for (const UserNumber user : {1u, 2u}) {
        game.AssignPlayerSlot(user, true);
        game.room.players.emplace_back().userNumber = user;
    }
    game.AssignPlayerSlot(4, true); // A slot without a record.
    game.room.players[1].status = RoomPlayerStatus::Left;
    // User 1 plays 2, and 3 plays 4. In a guild battle FindRoomUser returns the opponent's record,
    // not the user's own, and does so even when that opponent has left.
    game.room.guildBattle.pairs = {{{}, 1, 1, 2}, {{}, 2, 3, 4}};
    EXPECT_TRUE(game.IsPlayerInRoom(1));
    EXPECT_FALSE(game.IsPlayerInRoom(2));
    EXPECT_FALSE(game.IsPlayerInRoom(100));
    EXPECT_EQ(game.FindRoomUser(1, true), &game.room.players[1]);
    EXPECT_EQ(game.FindRoomUser(2, true), &game.room.players[0]);
    // User 3 faces 4, who has a slot but no record; 4 faces 3, who has no slot; 5 is in no pair.
    for (const UserNumber user : {3u, 4u, 5u})
        EXPECT_EQ(game.FindRoomUser(user, true), nullptr);
}

TEST_F(GameState, ARoomPlayerIsFoundThroughTheRoomsMapOnlineOrNot)
{
    for (const UserNumber user : {1u, 2u}) {
        // The size is read before the record is added, which makes it that record's index; the
        // other way round the slot would point one too far.
        game.room.slotOfUser[user] = static_cast<uint8_t>(game.room.players.size());
        game.room.players.emplace_back().userNumber = user;
    }
    game.room.players[1].status = RoomPlayerStatus::Left;
    game.room.slotOfUser[4] = 2;             // a slot beyond the records
    game.room.slotOfUser[6] = kNoPlayerSlot; // as the server may send it

    // In the round it is the turn of slot 1; the lobby knows no turn.
    for (const uint8_t turn : {uint8_t{1}, kNoPlayerSlot}) {
        EXPECT_EQ(game.FindRoomPlayer(1, turn), &game.room.players[0]);
        EXPECT_EQ(game.FindRoomPlayer(2, turn), &game.room.players[1]) << "who left keeps his record";
        for (const UserNumber user : {4u, 5u, 6u})
            EXPECT_EQ(game.FindRoomPlayer(user, turn), nullptr) << user;
    }
    // SlotOf reports what the map says without checking it against the records: 2 for user 4,
    // though just records 0 and 1 exist. FindRoomPlayer makes that check.
    EXPECT_EQ(game.room.SlotOf(4), 2);
    EXPECT_EQ(game.room.SlotOf(5), kNoPlayerSlot);
    EXPECT_EQ(game.room.SlotOf(kNoUser), kNoPlayerSlot);
    EXPECT_EQ(game.room.PlayerOf(kNoUser), nullptr) << "the map knows nothing of whose turn it is";

    EXPECT_EQ(game.FindRoomPlayer(kNoUser, 1), &game.room.players[1]) << "the player whose turn it is";
    EXPECT_EQ(game.FindRoomPlayer(kNoUser, kNoPlayerSlot), nullptr) << "no round, no turn";
}

TEST_F(GameState, ItemsAndAccessoriesOfASlot)
{
    // Compacting closes the gaps and keeps the order, so 5, 7 and 9 move to the first three
    // places.
    game.room.slots[2].selection.items = {0, 5, 0, 7, 0, 0, 9, 0};
    EXPECT_EQ(game.CompactSlotItems(2), 3u);
    EXPECT_EQ(game.room.slots[2].selection.items, (ItemSlots{5, 7, 9}));
    EXPECT_EQ(game.CompactSlotItems(4), 0u);

    // The empty place and kRing + 9 contribute nothing. A kind that neither ring sets gives the
    // neutral factor 1, and so does slot 255.
    game.room.slots[2].character.accessories = {kRing, 0, kRing + 1, kRing + 9};
    EXPECT_FLOAT_EQ(game.GetAuxPartBonus(2, AuxBonusKind::Distance), 2);
    EXPECT_FLOAT_EQ(game.GetAuxPartBonus(2, AuxBonusKind::ItemDrop), 1.32f);
    EXPECT_FLOAT_EQ(game.GetAuxPartBonus(2, AuxBonusKind::ComboGauge), 1);
    EXPECT_FLOAT_EQ(game.GetAuxPartBonus(255, AuxBonusKind::Zel), 1);
}

} // namespace
