// From the enciphered archive to the tables.
#include "gamedata/tables/game_data_tables.h"

#include "base/bits.h"
#include "base/text.h"
#include "engine/core/files/zip_reader.h"
#include "engine/core/resources/file_stream.h"
#include "platform/log.h"
#include "platform/settings.h"

namespace {

constexpr XteaKey kDefaultKey = {0x5A656C76, 0x6F206461, 0x74612074, 0x61626C65};

constexpr uint8_t kBuiltInCourseDifficulty = 1;
constexpr float kBuiltInCourseSlope = 1.1f;

/// Accessories and quest drops keep their prices as the file has them.
template <class Record>
constexpr bool kHasSettledPrices = !std::is_same_v<Record, AuxPartData> && !std::is_same_v<Record, QuestDropData>;

// The sale price must be settled first, since the second price is measured against it. Price 100,
// sale price 0 and second price 80 become 100, 100 and 80; a second price of 100 or more is
// dropped to 0. In the other order the 80 would be compared with 0 and lost.
void SettlePrices(ItemBaseData& item)
{
    if (item.salePrice == 0)
        item.salePrice = item.price;
    if (item.secondPrice >= item.salePrice)
        item.secondPrice = 0;
}

// One end of a sale period is enough to take both marks off.
void SettleMarks(ItemBaseData& item)
{
    if (item.saleStart.IsSet() || item.saleEnd.IsSet())
        ClearBits(item.flags, ItemBaseData::kMarkNew | ItemBaseData::kMarkHot);
}

template <class Record>
bool IsEnabled(const Record& record)
{
    // A description has no enabled field, so the test has to be left out at compile time.
    if constexpr (std::is_same_v<Record, DescData>)
        return true;
    else
        return record.enabled != 0;
}

/// It stays disabled, so that no list offers it.
CourseData BuiltInCourse(uint8_t number, std::string_view name, std::string_view fileStem)
{
    CourseData course;
    course.id = CourseId(number);
    course.name = name;
    course.fileStem = fileStem;
    // The stem "tuto" gives "tuto_property.xml".
    course.propertyFile = FormatText("%s_property.xml", fileStem);
    course.kindAndDifficulty = kBuiltInCourseDifficulty;
    course.slopeFactor = kBuiltInCourseSlope;
    return course;
}

/// False if the member is shorter than its count says.
template <class Record>
bool LoadRecords(ByteSpan member, DataTable<Record>& table)
{
    ByteReader in(member);
    const size_t count = DataMemberHeader::Read(in).recordCount;
    // Checked before the reserve, so that a wrong count in the header neither asks for memory nor
    // starts a read beyond the member's end.
    if (!in.Expect(count, Record::kWireSize))
        return false;

    std::vector<Record> records;
    records.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        Record record = Record::Read(in);
        if constexpr (std::is_base_of_v<ItemBaseData, Record>) {
            if (kHasSettledPrices<Record>)
                SettlePrices(record);
            SettleMarks(record);
        }
        // Disabled records never reach the table, so a search for their id finds nothing from this
        // member.
        if (IsEnabled(record))
            records.push_back(record);
    }
    // Added after the loop because these two are disabled and IsEnabled would drop them.
    if constexpr (std::is_same_v<Record, CourseData>) {
        records.push_back(BuiltInCourse(kTutorialCourse, "TUTORIAL", "tuto"));
        records.push_back(BuiltInCourse(kTestCourse, "TEST", "test"));
    }
    table.Add(std::move(records));
    return true;
}

/// A member that is no table's is passed over.
bool LoadMember(ZipReader& zip, size_t index, PerDataTable<DataTable>& tables)
{
    // True means "go on", also for a table of another name. False is kept for a member that
    // belongs to the table but cannot be extracted or is too short.
    const auto loadIfNamed = [&]<class Record>(DataTable<Record>& table) {
        if (!EqualsNoCase(zip.Members()[index].name, kDataTableOf<Record>.memberName))
            return true;
        const std::optional<Bytes> member = zip.Extract(index);
        return member && LoadRecords(*member, table);
    };
    // Offers the member to one table after another; the fold stops at the first failure.
    return std::apply([&](auto&... table) { return (loadIfNamed(table) && ...); }, tables);
}

} // namespace

XteaKey DataArchiveKey()
{
    return Settings::GetKey("data_archive_key", kDefaultKey);
}

bool CGameDataTables::Load()
{
    return Load(CFileStream(kDataArchiveName).ReadAll());
}

// Takes the archive by value because it is deciphered in place and then handed to the reader. A
// wrong key shows up only as a ZIP that does not open, which is why the message names both causes.
bool CGameDataTables::Load(Bytes archive)
{
    XteaDecipherBuffer(archive, DataArchiveKey());
    const std::unique_ptr<ZipReader> zip = ZipReader::Open(std::move(archive), kDataArchiveName);
    if (!zip)
        return FailLoad(FormatText("%s is damaged, or data_archive_key in %s is not its key.", kDataArchiveName,
                                   Settings::kFileName));

    // Filled aside and moved into m_tables once every member has passed, so a failed load leaves
    // the earlier tables as they were. A table whose member is not in the archive stays empty, and
    // that is no failure.
    PerDataTable<DataTable> tables;
    for (size_t index = 0; index < zip->Members().size(); ++index)
        if (!LoadMember(*zip, index, tables))
            return FailLoad(FormatText("The table %s of %s is damaged.", zip->Members()[index].name, kDataArchiveName));

    m_tables = std::move(tables);
    m_loadError.clear();
    return true;
}

// Returns false so that Load can report and leave in one statement.
bool CGameDataTables::FailLoad(std::string reason)
{
    m_loadError = std::move(reason);
    LogLine(m_loadError);
    return false;
}
