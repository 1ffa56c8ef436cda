/*
 * Turns each table of records into a named member, zips the members, and enciphers the zip as one
 * buffer. Records are serialized when Members or Seal is called, so changes made to them before
 * then are included.
 */
#include "devkit/formats/gamedata/data_archive_writer.h"

#include "base/format.h"
#include "devkit/formats/zip_writer.h"
#include "platform/exception.h"

#include <limits>

namespace {

template <class Record>
NamedBytes MemberOf(const std::deque<Record>& records)
{
    const std::string_view name = kDataTableOf<Record>.memberName;
    DataMemberHeader header;
    // Checked before the cast below, which would wrap the count and leave it at odds with the
    // records that follow.
    if (records.size() > std::numeric_limits<decltype(header.recordCount)>::max())
        throw VAppException(FormatText("%s cannot hold %d records.", name, records.size()));
    header.recordCount = static_cast<uint16_t>(records.size());

    ByteWriter out;
    header.Write(out);
    for (const Record& record : records)
        record.Write(out);
    return {name, out.Take()};
}

} // namespace

std::vector<NamedBytes> DataArchiveWriter::Members() const
{
    return std::apply([](const auto&... table) { return std::vector<NamedBytes>{MemberOf(table)...}; }, m_tables);
}

Bytes DataArchiveWriter::Seal() const
{
    return SealDataArchive(Members());
}

Bytes SealDataArchive(const std::vector<NamedBytes>& members)
{
    // The cipher loses what does not fill a block.
    constexpr size_t kBlock = sizeof(XteaBlock);
    // Rounds the size up to whole blocks: with 8-byte blocks, 21 bytes become 24 and 24 stay 24.
    Bytes archive = MakeZip(members);
    archive.resize((archive.size() + kBlock - 1) / kBlock * kBlock);
    XteaEncipherBuffer(archive, DataArchiveKey());
    return archive;
}
