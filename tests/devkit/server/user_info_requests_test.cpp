// What the stand-in tells about users: their records for the information form, the look-up and the friend request.
#include "devkit/server/world/world.h"
#include "gamedata/loadout.h"
#include "gamedata/records/server_records.h"
#include "gamedata/records/social_records.h"
#include "gamedata/records/user_record.h"
#include "net/packet_kinds.h"
#include "tests/devkit/server/visitor.h"

#include <gtest/gtest.h>

namespace {

using u8 = uint8_t;

// Keeps one logged-in user, alex, who asks about everybody, himself included.
class UserInfoRequests : public testing::Test {
protected:
    UserInfoRequests() : alex(server, "alex") {}

    // Adds the list whose length the fixed part gives in trophyCount, so the two can be handed
    // back together.
    struct Answer : UserInfoAnswer {
        std::vector<SpecialTrophyEntry> specials;
    };

    // Asks for one user and reads the answer to its last byte. The fixed part has to come first,
    // because its trophyCount says how many special trophies follow.
    Answer Ask(UserNumber user)
    {
        alex.Send(ToGame::RequestUserInfo, user);
        CPacketReader& in = alex.Await(FromGame::UserInfo);
        Answer answer{UserInfoAnswer::Read(in)};
        answer.specials = ReadRecords<SpecialTrophyEntry>(in, answer.trophyCount);
        // These are EXPECT and not ASSERT because an ASSERT returns without a value, which a
        // function that returns an Answer cannot do. Leftover bytes would mean that reader and
        // server disagree about the layout.
        EXPECT_FALSE(in.Failed());
        EXPECT_EQ(in.Remaining(), 0u);
        return answer;
    }

    // Must stay above alex, who logs in to this server while the fixture is being constructed.
    StandInServer server;
    Player alex;
};

} // namespace

TEST_F(UserInfoRequests, EveryUserHasARecordThatReachesThePages)
{
    // Gathered over all twelve users, so the test does not depend on which of them lacks a guild
    // or has trophies, only on there being one of each.
    bool someoneWithoutAGuild = false, someoneWithSpecials = false, someoneWithMedals = false;
    for (UserNumber user = 1; user <= 12; ++user) {
        const Answer answer = Ask(user);
        EXPECT_EQ(answer.record.info.userNumber, user);
        someoneWithoutAGuild |= answer.record.info.guild.id == 0;
        someoneWithSpecials |= !answer.specials.empty();
        someoneWithMedals |= answer.record.trophies.medals[0][TrophyTable::kBronze] != 0;
        // Compares two conditions: points without a guild fail, and so does a guild without
        // points.
        EXPECT_EQ(answer.guildPoints != 0, answer.record.info.guild.id != 0) << user;
        EXPECT_LE(answer.contribution, answer.guildPoints) << "a member's share of the guild's points";
    }
    EXPECT_TRUE(someoneWithoutAGuild);
    EXPECT_TRUE(someoneWithSpecials);
    EXPECT_TRUE(someoneWithMedals);

    // The record from the log-in and the one from the information form must tell the same about
    // one user.
    const Answer own = Ask(alex.record.info.userNumber);
    EXPECT_EQ(own.record.info.nickname, alex.record.info.nickname);
    EXPECT_EQ(own.record.info.guild.id, alex.record.info.guild.id) << "the guild of the lists and of the emblem";
    EXPECT_EQ(own.record.info.guild.emblemVersion, alex.record.info.guild.emblemVersion);
    EXPECT_EQ(own.record.info.guildName, alex.record.info.guildName);
    EXPECT_NE(own.record.info.guild.id, 0u);
    EXPECT_NE(own.record.courseRecords[0].bestScore, kNoBestScore) << "a course played";
}

TEST_F(UserInfoRequests, ALookUpFindsALogInNameAndAFriendRequestIsAnswered)
{
    alex.Send(ToGame::LookUpUser, "casey");
    CPacketReader& found = alex.Await(FromGame::UserLookup);
    EXPECT_EQ(found.ReadU8(), 0);
    // A number stands between the result and the block and has to be passed over.
    found.ReadU32();
    EXPECT_EQ(UserInfoBlock::Read(found).nickname, "Casey");
    alex.Send(ToGame::LookUpUser, "nobody");
    EXPECT_NE(alex.Await(FromGame::UserLookup).ReadU8(), 0);

    // The order counts: the first request for casey gives 1, and the same request again gives 4.
    // Asking for oneself gives 2, an unknown name 3.
    const struct {
        const char* name;
        u8 result;
    } cases[] = {{"casey", 1}, {"casey", 4}, {"alex", 2}, {"nobody", 3}};
    for (const auto& c : cases) {
        alex.Send(ToGame::Friends, FriendRequest::Add, c.name);
        // A pointer, because each turn of the loop takes another packet and a reference could not
        // be moved on. Reading the kind in the condition leaves the reader at the result byte.
        CPacketReader* answer = nullptr;
        do
            answer = &alex.Await(FromGame::Friends);
        while (answer->Read<FriendNews>() != FriendNews::RequestResult); // the new list comes with it
        EXPECT_EQ(answer->ReadU8(), c.result) << c.name;
    }
}

TEST_F(UserInfoRequests, StaffAreMarkedInTheirRecordsAndTheListsAndARegularWearsThreeSkins)
{
    const stand_in::World& world = server.GetWorld();
    // An unknown nickname is recorded as a failure and gives 0, so the test goes on and its later
    // checks run too.
    const auto numberOf = [&](std::string_view nickname) {
        for (const stand_in::User& user : world.users)
            if (user.info.nickname == nickname)
                return user.Number();
        ADD_FAILURE() << nickname;
        return UserNumber{0};
    };
    EXPECT_TRUE(Ask(numberOf("Otto")).record.info.flags.IsPrivileged());
    // Being concealed is a mark of its own and does not bring privileges with it.
    const UserFlags heather = Ask(numberOf("Heather")).record.info.flags;
    EXPECT_TRUE(heather.HasFlags(UserFlags::kConcealed));
    EXPECT_FALSE(heather.IsPrivileged());

    const SkinList skins = Ask(numberOf("Juniper")).record.selection.skins;
    for (const size_t slot : {kSkinBackground, kSkinFrame, kSkinSticker}) {
        EXPECT_EQ(ItemTypeOf(skins[slot]), ItemType::Skin) << slot;
        // The slot is also part of the skin's id, so a skin put at the wrong index would show
        // here.
        EXPECT_EQ(SkinSlotOf(skins[slot]), slot);
    }

    // The first channel's list marks Otto, and nobody else there.
    alex.Send(ToGame::RequestChannelUsers);
    CPacketReader& users = alex.Await(FromGame::ChannelUsers);
    users.Skip(1);
    const u8 listed = users.ReadU8();
    // Every entry is read, staff or not, because reading is what moves on to the next. Comparing
    // the whole list then catches a missing mark as well as one too many.
    std::vector<std::string> staff;
    for (u8 i = 0; i < listed; ++i)
        if (const LobbyUserEntry user = LobbyUserEntry::Read(users); user.flags.IsStaff())
            staff.emplace_back(user.nickname.View());
    EXPECT_EQ(staff, std::vector<std::string>{"Otto"});
}
