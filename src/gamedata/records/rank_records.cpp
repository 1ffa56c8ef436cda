#include "gamedata/records/rank_records.h"

#include "base/byte_reader.h"
#include "base/byte_writer.h"

#include <bit>
#include <cmath>

namespace {

/// A nickname is at most this long; a longer one marks a page that cannot be trusted.
constexpr size_t kLongestNickname = 21;
constexpr float kLargestRecord = 9000.0f;

bool HasRowsFor(uint8_t status)
{
    return status == static_cast<uint8_t>(RankStatus::Found) || status == static_cast<uint8_t>(RankStatus::NoRecordTop);
}

bool WithLadderRecord(uint8_t category)
{
    return category == static_cast<uint8_t>(UserCategory::LadderPoints);
}

/// The part of a page that only a page with rows has: their count, the first place's wins and the rows.
template <class Page, class ReadRow>
void ReadRows(ByteReader& in, Page& page, ReadRow readRow)
{
    if (!page.HasRows())
        return;
    const uint8_t count = in.ReadU8();
    page.firstPlaceWins = in.ReadU16();
    for (uint8_t row = 0; row < count && !in.Failed(); ++row)
        page.rows.push_back(readRow(in));
}

template <class Page, class WriteRow>
void WriteRows(ByteWriter& out, const Page& page, WriteRow writeRow)
{
    if (!page.HasRows())
        return;
    out.WriteU8(static_cast<uint8_t>(page.rows.size()));
    out.WriteU16(page.firstPlaceWins);
    for (const auto& row : page.rows)
        writeRow(out, row);
}

} // namespace

std::string RankSearchName(std::string_view digits)
{
    return std::string("\x01\x02mabrek:") + std::string(digits);
}

float RankValue::AsFloat() const
{
    return std::bit_cast<float>(bits);
}

bool RankValue::IsRecord() const
{
    const float value = AsFloat();
    return !std::isnan(value) && value <= kLargestRecord && value >= -kLargestRecord;
}

UserRankEntry UserRankEntry::Read(ByteReader& in, bool withRecord)
{
    UserRankEntry entry;
    entry.rank = in.ReadU32();
    entry.female = in.ReadU8() != 0;
    entry.nickname = in.ReadString();
    entry.previousRank = in.ReadU32();
    entry.level = in.ReadU16();
    entry.experience = in.ReadU32();
    entry.value.bits = in.ReadU32();
    entry.count = in.ReadU32();
    if (withRecord) {
        entry.wins = in.ReadU32();
        entry.losses = in.ReadU32();
        entry.draws = in.ReadU32();
    }
    if (entry.nickname.size() > kLongestNickname)
        in.Fail();
    return entry;
}

void UserRankEntry::Write(ByteWriter& out, bool withRecord) const
{
    out.WriteU32(rank);
    out.WriteU8(female);
    out.WriteString(nickname);
    out.WriteU32(previousRank);
    out.WriteU16(level);
    out.WriteU32(experience);
    out.WriteU32(value.bits);
    out.WriteU32(count);
    if (withRecord) {
        out.WriteU32(wins);
        out.WriteU32(losses);
        out.WriteU32(draws);
    }
}

SchoolRankEntry SchoolRankEntry::Read(ByteReader& in)
{
    SchoolRankEntry entry;
    entry.rank = in.ReadU32();
    entry.schoolId = in.ReadU32();
    entry.previousRank = in.ReadU32();
    entry.count = in.ReadU32();
    entry.wholeValue = in.ReadU32();
    entry.value.bits = in.ReadU32();
    return entry;
}

void SchoolRankEntry::Write(ByteWriter& out) const
{
    out.WriteU32(rank);
    out.WriteU32(schoolId);
    out.WriteU32(previousRank);
    out.WriteU32(count);
    out.WriteU32(wholeValue);
    out.WriteU32(value.bits);
}

RankUserRequestPacket RankUserRequestPacket::Read(ByteReader& in)
{
    RankUserRequestPacket request;
    request.courseIndex = in.ReadU8();
    request.category = in.ReadU8();
    request.name = in.ReadString();
    request.isOwnName = in.ReadU8() != 0;
    request.paging = static_cast<RankPaging>(in.ReadU8());
    request.rows = in.ReadU8();
    return request;
}

void RankUserRequestPacket::Write(ByteWriter& out) const
{
    out.WriteU8(courseIndex);
    out.WriteU8(category);
    out.WriteString(name);
    out.WriteU8(isOwnName);
    out.WriteU8(static_cast<uint8_t>(paging));
    out.WriteU8(rows);
}

RankSchoolRequestPacket RankSchoolRequestPacket::Read(ByteReader& in)
{
    RankSchoolRequestPacket request;
    request.schoolKind = in.ReadU8();
    request.category = in.ReadU8();
    request.key = in.ReadU32();
    request.isOwnSchool = in.ReadU8() != 0;
    request.paging = static_cast<RankPaging>(in.ReadU8());
    request.rows = in.ReadU8();
    return request;
}

void RankSchoolRequestPacket::Write(ByteWriter& out) const
{
    out.WriteU8(schoolKind);
    out.WriteU8(category);
    out.WriteU32(key);
    out.WriteU8(isOwnSchool);
    out.WriteU8(static_cast<uint8_t>(paging));
    out.WriteU8(rows);
}

bool RankUserPagePacket::HasRows() const
{
    return HasRowsFor(status);
}

RankUserPagePacket RankUserPagePacket::Read(ByteReader& in)
{
    RankUserPagePacket page;
    page.status = in.ReadU8();
    page.unused = in.ReadU8();
    page.category = in.ReadU8();
    page.name = in.ReadString();
    page.total = in.ReadU32();
    const bool withRecord = WithLadderRecord(page.category);
    ReadRows(in, page, [withRecord](ByteReader& rows) { return UserRankEntry::Read(rows, withRecord); });
    return page;
}

void RankUserPagePacket::Write(ByteWriter& out) const
{
    out.WriteU8(status);
    out.WriteU8(unused);
    out.WriteU8(category);
    out.WriteString(name);
    out.WriteU32(total);
    const bool withRecord = WithLadderRecord(category);
    WriteRows(out, *this, [withRecord](ByteWriter& rows, const UserRankEntry& row) { row.Write(rows, withRecord); });
}

bool RankSchoolPagePacket::HasRows() const
{
    return HasRowsFor(status);
}

RankSchoolPagePacket RankSchoolPagePacket::Read(ByteReader& in)
{
    RankSchoolPagePacket page;
    page.status = in.ReadU8();
    page.schoolKind = in.ReadU8();
    page.category = in.ReadU8();
    page.schoolId = in.ReadU32();
    page.total = in.ReadU32();
    ReadRows(in, page, SchoolRankEntry::Read);
    return page;
}

void RankSchoolPagePacket::Write(ByteWriter& out) const
{
    out.WriteU8(status);
    out.WriteU8(schoolKind);
    out.WriteU8(category);
    out.WriteU32(schoolId);
    out.WriteU32(total);
    WriteRows(out, *this, [](ByteWriter& rows, const SchoolRankEntry& row) { row.Write(rows); });
}
