// The ranking server's wire records: sizes, the exact bytes of the requests, and pages that cannot be read.
#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "gamedata/records/rank_records.h"

#include <gtest/gtest.h>

namespace {

// Writes ranking requests, rows and pages with ByteWriter, then compares the bytes with literals
// or reads them back with ByteReader. Written serves the records whose Write takes just the
// writer; a user row also needs a flag for the ladder record, so its tests call Write themselves.
// Read returns a record even when the input is bad, and the failure is kept in the reader. A good
// read is therefore one where the reader has not failed and also stands at the end of the bytes.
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
        // The fixed part is 4 + 1 + 2 + 4 + 2 + 4 + 4 + 4 = 25 bytes, with the 2 being the
        // nickname's length; wins, losses and draws add 3 * 4 = 12 for 37.
        EXPECT_EQ(out.Size(), (withRecord ? 37u : 25u) + entry.nickname.size());
    }

    // A page reads the three numbers after the count when its category is 7, and not in the others.
    for (const uint8_t category : {0, 4, 7}) {
        RankUserPagePacket page;
        page.category = category;
        page.rows.resize(2);
        // Outside category 7 the wins do not travel, so they stay 0 here to match what the reader
        // leaves in a row.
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
    // The name goes out as a two-byte length, low byte first, then its characters; the own-name
    // flag comes before the paging byte.
    EXPECT_EQ(Written(users), (Bytes{2, 7, 2, 0, 'A', 'l', 1, 2, 22}));

    RankSchoolRequestPacket schools;
    schools.schoolKind = 3;
    schools.category = 1;
    schools.key = kSchoolRankKey | 12;
    schools.paging = RankPaging::After;
    // The key is four bytes with the lowest first, so the 12 leads and the marker of a search by
    // rank lands in the fourth byte as 0xFF.
    EXPECT_EQ(Written(schools), (Bytes{3, 1, 12, 0, 0, 0xFF, 0, 0, 22}));

    EXPECT_EQ(RankSearchName("12"), std::string("\x01\x02mabrek:12"));
}

TEST(RankRecords, RowsGoOutFieldByFieldInTheServersOrderAndComeBackTheSame)
{
    UserRankEntry user{.rank = 1,
                       .female = true,
                       .nickname = "Al",
                       .previousRank = 2,
                       .level = 3,
                       .experience = 4,
                       .value = {5},
                       .count = 6,
                       .wins = 7,
                       .losses = 8,
                       .draws = 9};
    ByteWriter out;
    user.Write(out, true);
    const Bytes userBytes{1, 0, 0, 0, 1, 2, 0, 'A', 'l', 2, 0, 0, 0, 3, 0, 4, 0, 0, 0, 5,
                          0, 0, 0, 6, 0, 0, 0, 7,   0,   0, 0, 8, 0, 0, 0, 9, 0, 0, 0};
    EXPECT_EQ(out.Data(), userBytes);
    ByteReader userIn(userBytes);
    const UserRankEntry readUser = UserRankEntry::Read(userIn, true);
    EXPECT_TRUE(userIn.AtEnd() && !userIn.Failed());
    EXPECT_EQ(readUser.nickname, "Al");
    EXPECT_TRUE(readUser.female);
    EXPECT_EQ(readUser.experience, 4u);
    EXPECT_EQ(readUser.draws, 9u);

    const SchoolRankEntry school{
        .rank = 1, .schoolId = 2, .previousRank = 3, .count = 4, .wholeValue = 5, .value = {6}};
    const Bytes schoolBytes = Written(school);
    // Six four-byte numbers make 24 bytes; the entry's name has no place among them.
    EXPECT_EQ(schoolBytes, (Bytes{1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0, 5, 0, 0, 0, 6, 0, 0, 0}));
    ByteReader schoolIn(schoolBytes);
    EXPECT_EQ(SchoolRankEntry::Read(schoolIn).wholeValue, 5u);
}

TEST(RankRecords, PagesThatAreCutShortOrWildFailToRead)
{
    RankUserPagePacket page;
    page.rows.resize(3);
    page.rows[0].nickname = "Fine";
    const Bytes whole = Written(page);

    Bytes countSays255 = whole;
    // Three rows follow the count, so the reader runs out of bytes while it looks for a fourth.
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
    // Two rows are set although the status rules them out; reading must still end exactly at the
    // last byte.
    missing.rows.resize(2);
    const Bytes bytes = Written(missing);
    ByteReader in(bytes);
    EXPECT_TRUE(RankUserPagePacket::Read(in).rows.empty());
    EXPECT_TRUE(in.AtEnd() && !in.Failed());

    const Bytes schools = Written(RankSchoolPagePacket{.rows = {SchoolRankEntry{}, SchoolRankEntry{}}});
    // Three bytes less leave one byte of the last row's final number, so the cut falls inside a
    // field and not between rows.
    ByteReader shortSchools(ByteSpan(schools).first(schools.size() - 3));
    RankSchoolPagePacket::Read(shortSchools);
    EXPECT_TRUE(shortSchools.Failed());
}

} // namespace
