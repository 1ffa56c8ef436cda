/*
 * Builds small data archives in memory, loads them into the game data tables and checks what the
 * queries answer, then does the same for school names parsed from text. A DataArchiveWriter
 * collects typed records, Seal turns them into archive bytes, and Load takes those bytes or leaves
 * an error text. Tests that need a damaged or renamed member get its bytes through MemberNamed and
 * seal a new archive around them. Loading through CGameInfo and looking up a school by id read
 * mounted content, so in those tests the order of mounting, loading and forgetting matters.
 */
#include "gamedata/school_names.h"
#include "platform/exception.h"
#include "platform/log.h"
#include "support/common/damage.h"
#include "support/common/temp_folder.h"
#include "support/content/test_content.h"
#include "support/gamedata/game_data_rig.h"

#include <gtest/gtest.h>

namespace {

constexpr ItemTypeId kItem = 0x18000000;

CGameDataTables Loaded(const DataArchiveWriter& writer)
{
    // A failed load is only recorded as a test failure, with the load error printed; the tables
    // are still returned and the test goes on.
    CGameDataTables tables;
    EXPECT_TRUE(tables.Load(writer.Seal())) << tables.GetLoadError();
    return tables;
}

Bytes MemberNamed(const DataArchiveWriter& writer, std::string_view name)
{
    for (const NamedBytes& member : writer.Members())
        if (member.name == name)
            return member.bytes;
    return {};
}

SystemTime May2008(uint16_t day, uint16_t millisecond = 0)
{
    SystemTime time;
    time.year = 2008, time.month = 5, time.day = day, time.millisecond = millisecond;
    // The weekday falls as the milliseconds rise: 0 gives 6 and 1 gives 5. A comparison that
    // looked at the weekday before the time of day would therefore order two moments of the same
    // day wrongly. Keep millisecond within 0 to 6, or the subtraction goes below zero and wraps in
    // 16 bits.
    time.dayOfWeek = static_cast<uint16_t>(6 - millisecond);
    return time;
}

TEST(DataArchive, LoadsFromTheContentAndAddsTheBuiltInCourses)
{
    TestContent content;
    CGameInfo game;
    // Nothing is mounted yet, so loading throws instead of returning false. The same object must
    // then load normally once the archive is there.
    EXPECT_THROW((void)game.LoadGameData(), VAppException);

    content.Mount({{"data/ZelVo_brs.IFF", SampleTables().Seal()}});
    ASSERT_TRUE(game.LoadGameData());
    const CGameDataTables& tables = GetGameDataTables();
    // The table holds two records more than GetCourseCount reports, which matches the two built-in
    // courses looked up below. They can be found by id even though the tutorial's enabled mark is
    // 0.
    EXPECT_EQ(tables.GetCount(ItemType::Course), 6u);
    EXPECT_EQ(tables.GetCourseCount(), 4u);
    EXPECT_EQ(tables.GetName(0x04000001), "girl");
    const CourseData* tutorial = tables.FindCourse(0x280000FD);
    ASSERT_TRUE(tutorial);
    EXPECT_EQ(tutorial->propertyFile.View(), "tuto_property.xml");
    EXPECT_EQ(tutorial->enabled, 0);
    EXPECT_EQ(tables.FindCourse(0x280000FE)->fileStem.View(), "test");
}

TEST(DataArchive, KeepsTheFirstEnabledRecordOfEachIdInIdOrder)
{
    // Of the four items, "off" is disabled and "twin" repeats the id of "first", which leaves
    // "first" and "last". They were added in the order 9, 2, 1, 1, so the result also shows the
    // sorting by id.
    DataArchiveWriter writer;
    writer.Add<ItemData>(kItem + 9, "last");
    writer.Add<ItemData>(kItem + 2, "off").enabled = 0;
    writer.Add<ItemData>(kItem + 1, "first");
    writer.Add<ItemData>(kItem + 1, "twin");
    // The id 0x18000000 is stored in little-endian order as 00 00 00 18. A loader that took the
    // first byte of each record for an enabled mark would drop this description.
    writer.Add<DescData>(kItem, "Its first byte is zero.");
    Bytes items = MemberNamed(writer, "Item.iff");
    // Read as 32 bits, the count of 4 would become 65540, far more records than the member has
    // bytes for.
    items[2] = 1; // The high half of the count word means nothing.

    CGameDataTables tables;
    // Member names are matched without regard to case, and a member that is no table, such as
    // readme.txt, does not fail the load.
    ASSERT_TRUE(tables.Load(
        SealDataArchive({{"readme.txt", "?"}, {"ITEM.IFF", items}, {"desc.iff", MemberNamed(writer, "Desc.iff")}})));
    std::vector<std::string> names;
    for (const ItemData& item : tables.Table<ItemData>())
        names.push_back(item.name.Str());
    EXPECT_EQ(names, (std::vector<std::string>{"first", "last"}));
    EXPECT_FALSE(tables.FindItem(kItem + 2));
    EXPECT_TRUE(tables.FindDesc(kItem));
    EXPECT_EQ(tables.GetCourseCount(), 0u);
}

TEST(DataArchive, SettlesPricesAndMarks)
{
    // A sale price of 0 is replaced by the price, 500. A second price equal to the sale price is
    // cleared, as with 400 and 400, while 300 beside 400 stays. GetSalePrice answers -1 unless the
    // sale price is below the price, so 600 against 500 is no reduction.
    const struct {
        uint32_t sale, second, settledSale, settledSecond;
        int32_t reduced;
    } cases[] = {{0, 0, 500, 0, -1}, {400, 400, 400, 0, 400}, {400, 300, 400, 300, 400}, {600, 0, 600, 0, -1}};
    for (const auto& c : cases) {
        DataArchiveWriter writer;
        ItemData& item = writer.Add<ItemData>(kItem);
        item.price = 500, item.salePrice = c.sale, item.secondPrice = c.second, item.flags = 0x65;
        const CGameDataTables tables = Loaded(writer);
        EXPECT_EQ(tables.FindItem(kItem)->salePrice, c.settledSale);
        EXPECT_EQ(tables.FindItem(kItem)->secondPrice, c.settledSecond);
        EXPECT_EQ(tables.FindItem(kItem)->flags, 0x65);
        EXPECT_EQ(tables.GetSalePrice(kItem), c.reduced);
    }

    // This accessory, which has a sale end date, settles differently from the items above: its
    // sale price stays 0 and the bits 0x60 are taken out of its flags, leaving 0x05 of 0x65.
    DataArchiveWriter writer;
    AuxPartData& accessory = writer.Add<AuxPartData>(0x70000000);
    accessory.price = 500, accessory.flags = 0x65, accessory.saleEnd = May2008(1);
    const CGameDataTables tables = Loaded(writer);
    EXPECT_EQ(tables.FindAuxPart(0x70000000)->salePrice, 0u);
    EXPECT_EQ(tables.FindAuxPart(0x70000000)->flags, 0x05);
}

TEST(DataArchive, AShortTableIsNamedAndChangesNothing)
{
    CGameDataTables tables = Loaded(SampleTables());
    Bytes parts = MemberNamed(SampleTables(), "Part.iff");
    // The first size cuts one byte off the last record; the second leaves a stump of 7 bytes. Both
    // must fail before the tables are touched, so the 10 parts loaded earlier are still counted.
    // The log recorder is made anew on each pass, which is why one message is expected each time.
    for (const size_t size : {parts.size() - 1, size_t{7}}) {
        parts.resize(size);
        const LogRecorder log;
        EXPECT_FALSE(tables.Load(SealDataArchive({{"Part.iff", parts}})));
        EXPECT_EQ(tables.GetLoadError(), "The table Part.iff of ZelVo_brs.IFF is damaged.");
        EXPECT_EQ(log.Count("Part.iff"), 1);
        EXPECT_EQ(tables.GetCount(ItemType::Part), 10u);
    }
}

TEST(DataArchive, TheKeyIsASetting)
{
    const TempGameFolder folder;
    const LogRecorder log;
    // This must be sealed before the settings are written, since Seal follows the setting too: the
    // later call to Seal yields an archive that loads.
    const Bytes withDefaultKey = SampleTables().Seal();
    folder.WriteSettings("data_archive_key = 1 2 3 4\n");

    CGameDataTables tables;
    EXPECT_FALSE(tables.Load(withDefaultKey));
    EXPECT_NE(tables.GetLoadError().find("data_archive_key"), std::string::npos);
    EXPECT_TRUE(tables.Load(SampleTables().Seal()));
}

TEST(DataArchive, SurvivesDamageToTheArchiveAndToTheOutfitTables)
{
    // A damaged archive may still load, but if it does not, there has to be an error text.
    DriveDamage(SampleTables().Seal(), [](const Bytes& archive) {
        CGameDataTables tables;
        EXPECT_TRUE(tables.Load(archive) || !tables.GetLoadError().empty());
    });

    const Bytes characters = MemberNamed(SampleTables(), "Character.iff");
    const Bytes parts = MemberNamed(SampleTables(), "Part.iff");
    const auto dress = [](const Bytes& characterMember, const Bytes& partMember) {
        CGameInfo game;
        // The result of Load is left unchecked on purpose of the test: selecting a character and
        // putting on each part must survive whatever tables came out of the damaged bytes.
        game.GetDataTables().Load(SealDataArchive({{"Character.iff", characterMember}, {"Part.iff", partMember}}));
        SetGameDataTables(&game.GetDataTables());
        game.SelectCurrentCharacter();
        for (const PartData& part : game.GetDataTables().Table<PartData>())
            game.GetCurrentEquip().EquipPart(part.id);
    };
    DriveDamage(
        characters, [&](const Bytes& damaged) { dress(damaged, parts); }, 100);
    DriveDamage(
        parts, [&](const Bytes& damaged) { dress(characters, damaged); }, 100);
}

TEST(DataQueries, AnyIdGoesToTheTableOfItsType)
{
    DataArchiveWriter writer = SampleTables();
    writer.Add<MatchData>(0x2C000000, "Open");
    writer.Add<QuestData>(0x78000000, "Quest");
    writer.Add<EnchantData>(0x34000000);
    writer.Add<DescData>(5, "No table's id.");
    // Skin and ball get the same price kind, 2, yet only the skin counts as special, so the answer
    // depends on the item type as well. Neither is priced in cookies.
    writer.Add<SkinData>(0x38000000, "Skin").priceKind = 2;
    writer.Add<BallData>(0x14000001, "Ball").priceKind = 2;
    const CGameDataTables tables = Loaded(writer);

    // Matches and quests have names but no item head, so GetName finds them while FindAny gives
    // null and GetPrice gives -1. Ids without an item head are reported as priced in cookies.
    const struct {
        ItemTypeId id;
        std::string_view name;
        bool hasItemHead, cookies, special;
    } cases[] = {
        {0x2C000000, "Open", false, true, false},    {0x78000000, "Quest", false, true, false},
        {0x34000000, "", false, true, false},        {5, "", false, true, false},
        {0x38000000, "Skin", true, false, true},     {0x14000001, "Ball", true, false, false},
        {0x28000001, "Course 1", true, true, false}, {0xFFFFFFFF, "", false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(tables.GetName(c.id), c.name);
        EXPECT_EQ(tables.FindAny(c.id) != nullptr, c.hasItemHead);
        EXPECT_EQ(tables.GetPrice(c.id), c.hasItemHead ? 0 : -1);
        EXPECT_EQ(tables.IsCookiePrice(c.id), c.cookies);
        EXPECT_EQ(tables.IsSpecialPriceKind(c.id), c.special);
    }
    EXPECT_EQ(tables.GetCount(ItemType::None), 0u);
}

TEST(DataQueries, SalePeriodsIncludeTheirBounds)
{
    // A default SystemTime as a bound leaves that side of the period open.
    const SystemTime open;
    const struct {
        SystemTime start, end, time;
        bool inside;
    } cases[] = {
        {open, open, open, true},
        {open, May2008(1), May2008(1), true},
        {open, May2008(1), May2008(1, 1), false},
        {May2008(2), open, May2008(1, 5), false},
        {May2008(2), May2008(4), May2008(2), true},
        {May2008(2), May2008(4), May2008(5), false},
    };
    for (const auto& c : cases) {
        DataArchiveWriter writer;
        ItemData& item = writer.Add<ItemData>(kItem);
        item.saleStart = c.start, item.saleEnd = c.end;
        // The streamed pointer difference prints the index of the failing case.
        EXPECT_EQ(Loaded(writer).IsInSalePeriod(kItem, c.time), c.inside) << &c - cases;
    }
}

TEST(Stats, OutfitClubsAndCaddieAddUp)
{
    DataArchiveWriter writer = SampleTables(); // Power starts at 9 and ends at 12.
    PartData& glove = AddPart(writer, 0, 5, 1, SlotBit(5));
    // Only the low byte of the bonus counts: 0x0102 adds 2, not 258. The ring's 99 adds nothing to
    // the bonus sum, though its maxBonus of 4 does raise the maximum.
    glove.statBonus[kStatPower] = 0x0102, glove.maxBonus[kStatPower] = 1;
    AuxPartData& ring = writer.Add<AuxPartData>(0x70000000);
    ring.statBonus[kStatPower] = 99, ring.maxBonus[kStatPower] = 4;
    writer.Add<ClubSetData>(0x10000001).statBonus[kStatPower] = 20;
    CaddieData& caddie = writer.Add<CaddieData>(0x1C000003);
    // The level needed is 20; the high bit is not part of it. The caddie's 100 is therefore
    // missing at level 19 and present at level 20.
    caddie.level = 0x80 | 20, caddie.statBonus[kStatPower] = 100;
    const CGameDataTables tables = Loaded(writer);

    // The maximum grows by (level - 1) / 5 in whole numbers: levels 5, 6 and 50 add 0, 1 and 9 to
    // the 12.
    for (const auto& [level, maximum] : {std::pair{0, 12}, {5, 12}, {6, 13}, {10, 13}, {50, 21}})
        EXPECT_EQ(tables.GetStat(kStatPower, 0x04000000, nullptr, nullptr, static_cast<uint8_t>(level)), maximum);
    EXPECT_EQ(tables.GetStat(kStatControl, 0x04000000, nullptr, nullptr, 50), 14);

    const PartList parts = {glove.id};
    const AuxPartList accessories = {ring.id};
    CharacterUpgrades upgrades = {1};
    const ClubSetUpgrades clubUpgrades = {3};
    EXPECT_EQ(tables.GetStat(kStatPower, 0x04000000, &parts, &accessories, 0), 12 + 1 + 4);
    EXPECT_EQ(tables.SumPartStatBonus(kStatPower, &parts, &accessories), 2);
    EXPECT_EQ(tables.GetStatCap(kStatPower, 0x04000000, &upgrades), 10);

    StatSources sources = {0x04000000, &upgrades, &parts, &accessories, 0x10000001, &clubUpgrades, 0x20600007, 19};
    // The start of 9, the glove's 2 and one upgrade stay under the maximum; clubs add 20 and their
    // upgrades 3.
    EXPECT_EQ(tables.GetStatParts(kStatPower, sources), 9 + 2 + 1 + 23);
    sources.level = 20;
    upgrades[kStatPower] = 50;
    // With 50 upgrades the character's share stops at the maximum, 12 + 3 for level 20 + 1 + 4 =
    // 20, and the glove's 2 comes on top.
    EXPECT_EQ(tables.GetStatParts(kStatPower, sources), (12 + 3 + 2 + 1 + 4) + 23 + 100);
    // Without upgrades given, the result is the maximum 12 and not the start of 9; an unknown
    // character gives 0 at any level.
    EXPECT_EQ(tables.GetStatParts(kStatPower, {.characterId = 0x04000000}), 12);
    EXPECT_EQ(tables.GetStatParts(kStatPower, {.characterId = 0x04000009, .level = 50}), 0);
}

TEST(SchoolNames, TheFirstLineOfAnIdGivesItsNameWithoutTheBranch)
{
    TestContent content;
    // The list outlives a single test, so whatever was read before has to be dropped first. The
    // lookup that follows finds no file, and that empty result is kept as well until the next
    // forget.
    ForgetSchoolList();
    EXPECT_EQ(FindSchoolName(12), "");
    content.Mount({{"data/school.txt", "1 First\r\n\r\n12 Hill School(North)\r\n12 Other\n120 Last"}});
    EXPECT_EQ(FindSchoolName(12), "") << "the file is read once";
    ForgetSchoolList();
    EXPECT_EQ(FindSchoolName(1), "First");
    EXPECT_EQ(FindSchoolName(12), "Hill School");
    EXPECT_EQ(FindSchoolName(120), "Last");
    EXPECT_EQ(FindSchoolName(0), "");
}

TEST(SchoolNames, DamagedLinesArePassedOverAndTheRestIsRead)
{
    const std::string longLine = "7 " + std::string(10000, 'x');
    // Three lines survive: 4, 100001 and 400002. A name of 200 bytes is cut to kLongestName,
    // whereas the line with 10,000 is dropped whole; 99999999999 does not fit in 32 bits, and 3
    // has no name.
    const std::string text = "abc Letters\r\n" + longLine + "\r\n-5 Negative\r\n 9 Leading blank\r\n0 Zero\r\n" +
                             "99999999999 Too large\r\n3\r\n4 " + std::string(200, 'y') + "\r\n100001 Hill\r\n" +
                             "400002 No line end";
    const SchoolList list = SchoolList::Parse(text);
    ASSERT_EQ(list.Entries().size(), 3u);
    EXPECT_EQ(list.Entries()[0].id, 4u);
    EXPECT_EQ(list.Entries()[0].name, std::string(SchoolList::kLongestName, 'y'));
    EXPECT_EQ(list.Find(100001)->name, "Hill");
    EXPECT_EQ(list.Find(400002)->name, "No line end");
    EXPECT_EQ(list.Find(7), nullptr) << "a line of 10,000 bytes is no school";
}

TEST(SchoolNames, SearchStopsOneBeyondTheLimit)
{
    std::string text;
    for (int i = 1; i <= 12; ++i)
        text += std::to_string(i) + " Hill " + std::to_string(i) + "\r\n";
    const SchoolList list = SchoolList::Parse(text + "20 hill small\r\n");
    // The eleventh result tells a caller that a limit of 10 was exceeded. "Hill 1" matches 1, 10,
    // 11 and 12, so the search takes any name containing the text.
    EXPECT_EQ(list.Search("Hill", 10).size(), 11u);
    EXPECT_EQ(list.Search("Hill 1", 10).size(), 4u);
    EXPECT_EQ(list.Search("hill", 10).size(), 1u) << "case counts";
}

} // namespace
