/*
 * Reads and writes the packets of the ranking pages and judges the values in them. A page's fixed
 * fields come first, because their status decides whether a count, the first place's wins and rows
 * follow, and on a user page their category decides whether each row also carries wins, losses and
 * draws. Each Read mirrors its Write, so the two must change together. A page is returned even
 * when the reader has failed, so a caller has to check the reader before using it.
 */
#include "gamedata/records/rank_records.h"

#include "base/byte_reader.h"
#include "base/byte_writer.h"

#include <bit>
#include <cmath>

namespace {

/// A nickname is at most this long; a longer one marks a page that cannot be trusted.
constexpr size_t kLongestNickname = 21;
constexpr float kLargestRecord = 9000.0f;

// Takes the raw byte from the packet, so a value outside RankStatus simply means a page without
// rows.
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
    // A failed reader ends the loop early, whatever count was announced. The row in which it
    // failed has still been added.
    for (uint8_t row = 0; row < count && !in.Failed(); ++row)
        page.rows.push_back(readRow(in));
}

template <class Page, class WriteRow>
void WriteRows(ByteWriter& out, const Page& page, WriteRow writeRow)
{
    // Rows held by a page with any other status are not sent, since ReadRows would not look for
    // them.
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
    // The second hex escape ends at the 'm' only because that is no hex digit; a letter from a to
    // f there would become part of it.
    return std::string("\x01\x02mabrek:") + std::string(digits);
}

float RankValue::AsFloat() const
{
    // Reinterprets the bit pattern instead of converting the number: 0x3F800000 becomes 1.0.
    return std::bit_cast<float>(bits);
}

bool RankValue::IsRecord() const
{
    const float value = AsFloat();
    // Both bounds count as records, so 9000 passes and 9000.5 does not; NaN and the infinities
    // fail as well.
    return !std::isnan(value) && value <= kLargestRecord && value >= -kLargestRecord;
}

UserRankEntry UserRankEntry::Read(ByteReader& in, bool withRecord)
{
    UserRankEntry entry;
    ReadFields(in, entry);
    if (withRecord)
        ReadFields(in, entry.wins, entry.losses, entry.draws);
    // A size of 21 passes; 22 fails the reader, which also stops the loop in ReadRows.
    if (entry.nickname.size() > kLongestNickname)
        in.Fail();
    return entry;
}

void UserRankEntry::Write(ByteWriter& out, bool withRecord) const
{
    WriteFields(out, *this);
    if (withRecord)
        WriteFields(out, wins, losses, draws);
}

SchoolRankEntry SchoolRankEntry::Read(ByteReader& in)
{
    SchoolRankEntry entry;
    ReadFields(in, entry);
    return entry;
}

void SchoolRankEntry::Write(ByteWriter& out) const
{
    WriteFields(out, *this);
}

RankUserRequestPacket RankUserRequestPacket::Read(ByteReader& in)
{
    RankUserRequestPacket request;
    ReadFields(in, request);
    return request;
}

void RankUserRequestPacket::Write(ByteWriter& out) const
{
    WriteFields(out, *this);
}

RankSchoolRequestPacket RankSchoolRequestPacket::Read(ByteReader& in)
{
    RankSchoolRequestPacket request;
    ReadFields(in, request);
    return request;
}

void RankSchoolRequestPacket::Write(ByteWriter& out) const
{
    WriteFields(out, *this);
}

bool RankUserPagePacket::HasRows() const
{
    return HasRowsFor(status);
}

RankUserPagePacket RankUserPagePacket::Read(ByteReader& in)
{
    RankUserPagePacket page;
    ReadFields(in, page);
    // A row does not say whether it has a ladder record, so the page's category, read just before,
    // has to tell each row.
    const bool withRecord = WithLadderRecord(page.category);
    ReadRows(in, page, [withRecord](ByteReader& rows) { return UserRankEntry::Read(rows, withRecord); });
    return page;
}

void RankUserPagePacket::Write(ByteWriter& out) const
{
    WriteFields(out, *this);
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
    ReadFields(in, page);
    ReadRows(in, page, SchoolRankEntry::Read);
    return page;
}

void RankSchoolPagePacket::Write(ByteWriter& out) const
{
    WriteFields(out, *this);
    WriteRows(out, *this, [](ByteWriter& rows, const SchoolRankEntry& row) { row.Write(rows); });
}
