// What the ranking server and the client say to each other: the two page requests, the pages with their rows, and the
// categories that they rank by.
#pragma once

#include "base/bytes.h"
#include "gamedata/basics/wire.h"

#include <cstdint>
#include <string>
#include <vector>

class ByteReader;
class ByteWriter;

/// What users are ranked by. 5 and 6 are the server's own.
enum class UserCategory : uint8_t {
    Experience = 0,
    AverageStrokes = 1,
    FairwayRate = 2,
    PuttingRate = 3,
    BestScore = 4,
    LadderPoints = 7,
};

/// What schools are ranked by.
enum class SchoolCategory : uint8_t {
    Experience = 0,
    HolesPlayed = 1,
    AverageStrokes = 2,
    LongestDrive = 3,
    HolesInOne = 4,
};

/// 0 all schools, 1 to 4 one kind of school.
constexpr uint32_t kSchoolKinds = 5;
constexpr uint32_t SchoolKindOf(uint32_t schoolId)
{
    return schoolId / 100'000;
}

/// Where a requested page lies.
enum class RankPaging : uint8_t {
    After = 0,  ///< the page after the named row; also a search by rank
    Around = 1, ///< the page that holds the named row
    Before = 2, ///< the page before the named row
};

constexpr uint8_t kRowsPerPage = 22;

/// A school key that asks for a rank: this OR'ed with the rank.
constexpr uint32_t kSchoolRankKey = 0xFF000000;

/// The name that asks the server for a rank, as typed: "\x01\x02mabrek:" and the digits.
std::string RankSearchName(std::string_view digits);

/// 32 bits that are a float in some categories and a whole number in others.
struct RankValue {
    uint32_t bits = 0;

    static constexpr void Layout(auto& r, auto& io) { io(r.bits); }

    float AsFloat() const;
    int32_t AsInt() const { return static_cast<int32_t>(bits); }
    /// Within +-9000, and a number.
    bool IsRecord() const;
};

struct UserRankEntry {
    uint32_t rank = 0; ///< 1 is first
    bool female = false;
    std::string nickname;
    uint32_t previousRank = 0; ///< 0: not ranked before
    uint16_t level = 0;        ///< from 0
    uint32_t experience = 0;   ///< within the level
    RankValue value;
    uint32_t count = 0; ///< the ladder points in the ladder's category
    uint32_t wins = 0, losses = 0, draws = 0;

    /// The fields in their order on the wire, up to the ladder's record, which only its category carries after them.
    static constexpr void Layout(auto& r, auto& io)
    {
        io(r.rank, r.female, r.nickname, r.previousRank, r.level, r.experience, r.value, r.count);
    }
    /// The ladder's record is on the wire only in its category.
    static UserRankEntry Read(ByteReader& in, bool withRecord);
    void Write(ByteWriter& out, bool withRecord) const;
};

struct SchoolRankEntry {
    uint32_t rank = 0;
    uint32_t schoolId = 0;
    uint32_t previousRank = 0;
    uint32_t count = 0;
    uint32_t wholeValue = 0; ///< the value of the experience category
    RankValue value;         ///< the value of the other categories
    std::string name;        ///< not on the wire: the client's from "school.txt"

    static constexpr void Layout(auto& r, auto& io)
    {
        io(r.rank, r.schoolId, r.previousRank, r.count, r.wholeValue, r.value);
    }

    static SchoolRankEntry Read(ByteReader& in);
    void Write(ByteWriter& out) const;
};

/// Request 0.
struct RankUserRequestPacket {
    uint8_t courseIndex = 0; ///< 0 all courses, n the n-th of the per-course page's list
    uint8_t category = 0;
    std::string name; ///< a nickname or a RankSearchName
    bool isOwnName = false;
    RankPaging paging = RankPaging::Around;
    uint8_t rows = kRowsPerPage;

    static constexpr void Layout(auto& r, auto& io)
    {
        io(r.courseIndex, r.category, r.name, r.isOwnName, r.paging, r.rows);
    }
    static RankUserRequestPacket Read(ByteReader& in);
    void Write(ByteWriter& out) const;
};

/// Request 1.
struct RankSchoolRequestPacket {
    uint8_t schoolKind = 0;
    uint8_t category = 0;
    uint32_t key = 0; ///< a school id, or kSchoolRankKey | rank
    bool isOwnSchool = false;
    RankPaging paging = RankPaging::Around;
    uint8_t rows = kRowsPerPage;

    static constexpr void Layout(auto& r, auto& io)
    {
        io(r.schoolKind, r.category, r.key, r.isOwnSchool, r.paging, r.rows);
    }
    static RankSchoolRequestPacket Read(ByteReader& in);
    void Write(ByteWriter& out) const;
};

/// The status of a page.
enum class RankStatus : uint8_t {
    Found = 0,
    NoRecord = 1,    ///< and no rows
    NoRecordTop = 2, ///< no record of the name; the rows are the top of the ranking
};

/// Packet 251. Without rows unless the status has them.
struct RankUserPagePacket {
    uint8_t status = 0;
    uint8_t unused = 0;
    uint8_t category = 0;
    std::string name; ///< as asked for
    uint32_t total = 0;
    uint16_t firstPlaceWins = 0;
    std::vector<UserRankEntry> rows;

    /// The page's head; the rows follow it on a page that has them.
    static constexpr void Layout(auto& r, auto& io) { io(r.status, r.unused, r.category, r.name, r.total); }
    bool HasRows() const;
    static RankUserPagePacket Read(ByteReader& in);
    void Write(ByteWriter& out) const;
};

/// Packet 252.
struct RankSchoolPagePacket {
    uint8_t status = 0;
    uint8_t schoolKind = 0;
    uint8_t category = 0;
    uint32_t schoolId = 0; ///< the key that was asked for
    uint32_t total = 0;
    uint16_t firstPlaceWins = 0;
    std::vector<SchoolRankEntry> rows;

    /// The page's head; the rows follow it on a page that has them.
    static constexpr void Layout(auto& r, auto& io) { io(r.status, r.schoolKind, r.category, r.schoolId, r.total); }
    bool HasRows() const;
    static RankSchoolPagePacket Read(ByteReader& in);
    void Write(ByteWriter& out) const;
};
