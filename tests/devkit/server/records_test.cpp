// The caddie and club set that a user's full record carries into a round.
#include "devkit/server/world/records.h"
#include "gamedata/basics/item_id.h"
#include "net/packet_kinds.h"
#include "platform/clock.h"
#include "tests/devkit/server/visitor.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using u32 = uint32_t;

constexpr ItemTypeId kSunriseSet = MakeItemId(ItemType::ClubSet, 1); // level 2
constexpr ItemTypeId kMeadowSet = MakeItemId(ItemType::ClubSet, 3);  // level 5
constexpr ItemTypeId kPip = MakeItemId(ItemType::Caddie, 0);
constexpr ItemTypeId kPoppy = MakeItemId(ItemType::Caddie, 1);   // level 3
constexpr ItemTypeId kBramble = MakeItemId(ItemType::Caddie, 2); // level 5, rests when the month is over

/// Its first upgrade is its serial, so that the record shows whose upgrades it took.
OwnedItemRecord ClubSet(uint32_t serial, ItemTypeId id)
{
    OwnedItemRecord item;
    item.serial = serial;
    item.itemId = id;
    item.values[0] = static_cast<int16_t>(serial);
    return item;
}

// Resting and working caddies are both under contract and differ only in the days left, so a
// resting one tests the days and nothing else.
OwnedCaddieRecord Caddie(uint32_t serial, ItemTypeId id, bool resting = false)
{
    OwnedCaddieRecord caddie;
    caddie.serial = serial;
    caddie.caddieId = id;
    caddie.contract = OwnedCaddieRecord::kUnderContract;
    caddie.SetContractDaysLeft(resting ? 0 : 20);
    return caddie;
}

// Builds a user by hand and checks the record made from it, without a server. A set above the
// user's level is replaced by the basic one if that is owned, but a set that is not owned gives
// none at all, even when the basic set is there. A caddie who may not come is never replaced.
TEST(FullRecord, CarriesTheClubSetAndCaddieThatTheUserMayTakeIntoARound)
{
    struct Case {
        const char* name;
        uint8_t level;
        ItemTypeId chosenSet;
        bool ownsBasicSet;
        uint32_t caddieSerial;
        ItemTypeId expectedSet; // 0: none
        uint32_t expectedSetSerial;
        ItemTypeId expectedCaddie;
    } cases[] = {
        {"chosen set and caddie", 6, kSunriseSet, true, 21, kSunriseSet, 11, kPip},
        {"a set above the level gives way to the basic one", 4, kMeadowSet, true, 21, kDefaultClubSetId, 10, kPip},
        {"nor is there one when the basic set is not owned", 4, kMeadowSet, false, 21, 0, 0, kPip},
        {"a set not owned is none", 6, MakeItemId(ItemType::ClubSet, 9), true, 21, 0, 0, kPip},
        {"a ball's id is no club set", 6, MakeItemId(ItemType::Ball, 1), true, 21, 0, 0, kPip},
        {"a caddie above the level stays at home", 2, kDefaultClubSetId, true, 22, kDefaultClubSetId, 10, 0},
        {"and one who rests", 12, kDefaultClubSetId, true, 23, kDefaultClubSetId, 10, 0},
        {"the caddie of the right level comes", 3, kDefaultClubSetId, true, 22, kDefaultClubSetId, 10, kPoppy},
        {"no caddie chosen", 6, kSunriseSet, true, 0, kSunriseSet, 11, 0},
    };
    for (const Case& c : cases) {
        // A new user for each case, so that nothing carries over.
        stand_in::User user;
        user.stats.level = c.level;
        if (c.ownsBasicSet)
            user.items.push_back(ClubSet(10, kDefaultClubSetId));
        user.items.push_back(ClubSet(11, kSunriseSet));
        user.items.push_back(ClubSet(12, kMeadowSet));
        // The ball is among the user's items on purpose: the case that chooses it fails for the
        // kind of item, not for want of owning it.
        user.items.push_back(ClubSet(13, MakeItemId(ItemType::Ball, 1)));
        user.caddies = {Caddie(21, kPip), Caddie(22, kPoppy), Caddie(23, kBramble, /*resting=*/true)};
        user.selection.clubSetId = c.chosenSet;
        user.selection.caddieSerial = c.caddieSerial;

        // Take level 4 with the Meadow set, which needs 5: the record carries the basic set with
        // serial 10 and its upgrade 10, while the selection still names the Meadow set.
        const UserInfoRecord record = stand_in::FullRecord(user);
        EXPECT_EQ(record.clubSet.clubSetId, c.expectedSet) << c.name;
        EXPECT_EQ(record.clubSet.serial, c.expectedSetSerial) << c.name;
        // The helper stored each set's serial as its first upgrade, so 11 here proves that the
        // upgrades came from set 11. Without a set both are 0.
        EXPECT_EQ(record.clubSet.upgrades[0], static_cast<int16_t>(c.expectedSetSerial)) << c.name << ": its upgrades";
        EXPECT_EQ(record.caddie.caddieId, c.expectedCaddie) << c.name;
        // At level 2 the caddie with serial 22 stays away: the id is 0 but the serial is still 22.
        // So a reader must go by the id to see whether a caddie comes.
        EXPECT_EQ(record.caddie.serial, c.caddieSerial) << c.name << ": the serial stays with one left at home";
        EXPECT_EQ(record.selection.clubSetId, c.chosenSet) << c.name << ": the selection is as chosen";
    }
}

// Sends the whole set of choices as a real player would, through a room and a starting round, and
// reads the result from the records that the server sends to the players.
TEST(FullRecord, EveryPlayerOfARoundBringsWhatTheyOwn)
{
    // Each case changes one of the four choices that a player sends at once when a round is about to start.
    enum Choice : size_t { kCharacter, kCaddie, kClubSet, kBall };
    constexpr uint32_t kNotOwned = 999'999;
    // The taken flag says whether the sent value must replace the choice made before or leave it
    // as it was.
    const struct {
        const char* name;
        Choice choice;
        uint32_t sent;
        bool taken;
    } cases[] = {
        {"an owned set is taken", kClubSet, kSunriseSet, true},
        {"one not owned is refused and the set chosen before stays", kClubSet, MakeItemId(ItemType::ClubSet, 9), false},
        {"and so is no set at all", kClubSet, 0, false},
        {"an owned ball is taken", kBall, MakeItemId(ItemType::Ball, 1), true},
        {"one not owned is refused", kBall, MakeItemId(ItemType::Ball, 9), false},
        {"and so is a club set's id", kBall, kSunriseSet, false},
        {"no caddie may be chosen", kCaddie, 0, true},
        {"a caddie not owned is refused", kCaddie, kNotOwned, false},
        {"and so is a character", kCharacter, kNotOwned, false},
    };
    // Each case gets its own server, so a choice taken in one does not become the starting point
    // of the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ManualClock clock;
        StandInServer server;
        const auto pass = [&](uint32_t ms) {
            clock.Advance(ms);
            server.Poll();
        };
        Player alex(server, "alex");
        EXPECT_EQ(alex.record.clubSet.clubSetId, kDefaultClubSetId) << "the log-in's record";
        EXPECT_EQ(alex.record.caddie.caddieId, kPip);
        const SelectionBlock& before = alex.record.selection;
        // The order is that of the Choice enumerators, which serve as indexes into both arrays.
        std::array<u32, 4> sent = {before.characterSerial, before.caddieSerial, before.clubSetId, before.ballId};
        std::array<u32, 4> expected = sent;
        // One choice changes and the other three are sent as they were. For the set not owned, the
        // third value becomes its id here, but the expected one stays the default set.
        sent[c.choice] = c.sent;
        if (c.taken)
            expected[c.choice] = c.sent;

        alex.OpenRoom(4, "", GameMode::Stroke, 0);
        // Two passes and not one of 4,000, because each pass polls the server only once.
        pass(2'000);
        pass(2'000); // a guest comes and is ready
        alex.Settle();
        alex.Send(ToGame::StartRound, alex.record.info.userNumber);
        // The equipment is sent only after the server has announced the round.
        alex.Await(FromGame::RoundPreparing);
        alex.Send(ToGame::ChangeRoomEquipment, RoomEquipment::All, sent[kCharacter], sent[kCaddie], sent[kClubSet],
                  sent[kBall]);
        CPacketReader& in = alex.Await(FromGame::PlayerRecords);
        in.ReadU8();
        const std::vector<UserInfoRecord> records = ReadRecords<UserInfoRecord>(in, in.ReadU8());
        // Both checks end the test, since the records are used by index below: alex is the first,
        // the guest the second.
        ASSERT_FALSE(in.Failed());
        ASSERT_EQ(records.size(), 2u);
        const SelectionBlock& chosen = records[0].selection;
        EXPECT_EQ((std::array<u32, 4>{chosen.characterSerial, chosen.caddieSerial, chosen.clubSetId, chosen.ballId}),
                  expected);
        // Beyond the selection, the character, club set and caddie in the record must agree with
        // it, or a round would start with other equipment than was chosen.
        EXPECT_EQ(records[0].character.serial, expected[kCharacter]);
        EXPECT_EQ(records[0].clubSet.clubSetId, expected[kClubSet]);
        // A serial other than 0 shows that an owned set stands behind the id.
        EXPECT_NE(records[0].clubSet.serial, 0u);
        // No case has another caddie accepted, so it is either none or the one from the log-in.
        EXPECT_EQ(records[0].caddie.caddieId, expected[kCaddie] == 0 ? 0u : kPip);
        EXPECT_EQ(records[1].clubSet.clubSetId, kDefaultClubSetId) << "the guest's basic set";
        EXPECT_NE(records[1].clubSet.serial, 0u);
        EXPECT_EQ(records[1].caddie.caddieId, 0u) << "the guest has no caddie";
    }
}

} // namespace
