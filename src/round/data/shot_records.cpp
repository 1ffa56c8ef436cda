/*
 * Packs shots and swing keys into byte strings, and unpacks the two shot records again. Both
 * records share the same pair of templates.
 */
#include "round/data/shot_records.h"

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "gamedata/basics/wire.h"

#include <algorithm>

namespace {

template <class Record>
Bytes WriteRecord(const Record& record)
{
    // For ShotRecord, eleven four-byte fields and two single bytes make 46.
    static_assert(wire::SizeOf<Record>() == Record::kSize, "the fields do not add up to the record's size");
    ByteWriter out;
    out.Reserve(Record::kSize);
    WriteFields(out, record);
    return out.Take();
}

template <class Record>
std::optional<Record> ReadRecord(ByteSpan bytes)
{
    // Checked before the first field is read, so a short packet never yields a half-filled record.
    if (bytes.size() < Record::kSize)
        return std::nullopt;
    ByteReader in(bytes);
    Record record;
    ReadFields(in, record);
    return record;
}

} // namespace

Bytes ShotRecord::Write() const
{
    return WriteRecord(*this);
}

std::optional<ShotRecord> ShotRecord::Read(ByteSpan bytes)
{
    return ReadRecord<ShotRecord>(bytes);
}

Bytes ShotEndReport::Write() const
{
    return WriteRecord(*this);
}

std::optional<ShotEndReport> ShotEndReport::Read(ByteSpan bytes)
{
    return ReadRecord<ShotEndReport>(bytes);
}

Bytes WriteSwingKeys(std::span<const uint32_t> codes)
{
    // Capped before the count byte is written: 300 codes would otherwise announce 300 mod 256 =
    // 44.
    const size_t count = std::min(codes.size(), kMaxSwingKeys);
    ByteWriter out;
    out.Reserve(1 + 4 * count);
    out.WriteU8(uint8_t(count));
    for (size_t i = 0; i < count; ++i)
        out.WriteU32(codes[i]);
    return out.Take();
}
