// The ranking server's wire records: sizes, the exact bytes of the requests, and pages that cannot be read.
#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "gamedata/records/rank_records.h"

#include <gtest/gtest.h>

namespace {

Bytes Written(const auto& record)
{
    ByteWriter out;
    record.Write(out);
    return out.Take();
}

TEST(RankRecords, AUserRowCarriesTheLadderRecordOnlyInTheLadderCategory)
{
    UserRankEntry entry;
    entry.nickname = "Robin";
    for (const bool withRecord : {false, true}) {
        ByteWriter out;
        entry.Write(out, withRecord);
        EXPECT_EQ(out.Size(), (withRecord ? 37u : 25u) + entry.nickname.size());
    }

    // A page reads the three numbers after the count when its category is 7, and not in the others.
    for (const uint8_t category : {0, 4, 7}) {
        RankUserPagePacket page;
        page.category = category;
        page.rows.resize(2);
        page.rows[1].wins = category == 7 ? 9 : 0;
        const Bytes bytes = Written(page);
        ByteReader in(bytes);
        const RankUserPagePacket read = RankUserPagePacket::Read(in);
        EXPECT_TRUE(in.AtEnd() && !in.Failed()) << int{category};
        EXPECT_EQ(read.rows.size(), 2u);
        EXPECT_EQ(read.rows[1].wins, page.rows[1].wins);
    }
}

TEST(RankRecords, RequestsGoOutByteForByte)
{
    RankUserRequestPacket users;
    users.courseIndex = 2;
    users.category = 7;
    users.name = "Al";
    users.isOwnName = true;
    users.paging = RankPaging::Before;
    EXPECT_EQ(Written(users), (Bytes{2, 7, 2, 0, 'A', 'l', 1, 2, 22}));

    RankSchoolRequestPacket schools;
    schools.schoolKind = 3;
    schools.category = 1;
    schools.key = kSchoolRankKey | 12;
    schools.paging = RankPaging::After;
    EXPECT_EQ(Written(schools), (Bytes{3, 1, 12, 0, 0, 0xFF, 0, 0, 22}));

    EXPECT_EQ(RankSearchName("12"), std::string("\x01\x02mabrek:12"));
}

TEST(RankRecords, PagesThatAreCutShortOrWildFailToRead)
{
    RankUserPagePacket page;
    page.rows.resize(3);
    page.rows[0].nickname = "Fine";
    const Bytes whole = Written(page);

    Bytes countSays255 = whole;
    countSays255[3 + 2 + 4] = 255; // status, unused, category, empty name, total, then the count
    Bytes cutShort(whole.begin(), whole.end() - 1);
    RankUserPagePacket longName = page;
    longName.rows[2].nickname = std::string(22, 'x');

    for (const Bytes& bytes : {countSays255, cutShort, Written(longName)}) {
        ByteReader in(bytes);
        RankUserPagePacket::Read(in);
        EXPECT_TRUE(in.Failed());
    }

    // Without a record there are no rows to read, whatever follows.
    RankUserPagePacket missing;
    missing.status = static_cast<uint8_t>(RankStatus::NoRecord);
    missing.rows.resize(2);
    const Bytes bytes = Written(missing);
    ByteReader in(bytes);
    EXPECT_TRUE(RankUserPagePacket::Read(in).rows.empty());
    EXPECT_TRUE(in.AtEnd() && !in.Failed());

    const Bytes schools = Written(RankSchoolPagePacket{.rows = {SchoolRankEntry{}, SchoolRankEntry{}}});
    ByteReader shortSchools(ByteSpan(schools).first(schools.size() - 3));
    RankSchoolPagePacket::Read(shortSchools);
    EXPECT_TRUE(shortSchools.Failed());
}

} // namespace
