/*
 * Checks the table compiler against the game's own loader: a test writes small text tables into a
 * temporary folder, compiles the folder to bytes, loads these and looks the records up by id.
 * Several ids are spelled out as hexadecimal numbers, so the packing of an id from its parts is
 * tested as well as the fields. Mistakes end earlier, in an exception from the compiler that must
 * name the file and line.
 */
#include "devkit/tables/table_compiler.h"

#include "gamedata/tables/game_data_tables.h"
#include "platform/exception.h"
#include "support/common/temp_folder.h"

#include <gtest/gtest.h>

TEST(TableCompiler, RecordsComeBackFromTheGamesLoader)
{
    const TempFolder folder;
    // The entry that includes this file receives its fields, and the `let` made there reaches in
    // here: `$who_cap` becomes mia_cap. The # starts a comment here, but not inside the quotes of
    // "Cap #7".
    folder.Write("cap.inc", "model $who_cap  # a comment\nbonus 1 2 3 4 0x10\n");
    folder.Write("parts.txt", "let who mia\n"
                              "part 1 5 7 \"Cap #7\"\n"
                              "    include cap.inc\n"
                              "    cookies 30\n"
                              "    text \"One,\"\n"
                              "    text two.\n"
                              "part 1 2 default Shirt\n"
                              "part 1 2 8 Coat\n"
                              "    covers 3 4\n");
    CGameDataTables tables;
    ASSERT_TRUE(tables.Load(CompileTables(folder.Path()).bytes));

    // "part 1 5 7" packs as 1 << 18, 5 << 13 and 7 below the type's bits: 0x40000 + 0xA000 + 7 =
    // 0x4A007.
    const PartData* cap = tables.FindPart(0x0804A007);
    ASSERT_NE(cap, nullptr);
    EXPECT_EQ(cap->name.View(), "Cap #7");
    EXPECT_EQ(cap->modelName.View(), "mia_cap");
    // Slot 5 alone: 1 << 5.
    EXPECT_EQ(cap->slotMask, 0x20u);
    EXPECT_EQ(cap->statBonus, (PerStat<uint16_t>{1, 2, 3, 4, 16}));
    EXPECT_EQ(tables.GetPrice(cap->id), 30);
    EXPECT_TRUE(tables.IsCookiePrice(cap->id));
    // Two text lines join with one space.
    EXPECT_EQ(tables.FindDesc(cap->id)->text.View(), "One, two.");
    // The word `default` stands for the number 0x400.
    EXPECT_NE(tables.FindPart(0x08044400), nullptr);
    // A coat takes its own slot and those that it covers.
    EXPECT_EQ(tables.FindPart(0x08044008)->slotMask, 0x1Cu);
}

TEST(TableCompiler, KeepsACoursesKindAndDifficultyInTheirOwnBitsOfOneByte)
{
    const TempFolder folder;
    // The two courses give kind and difficulty in opposite orders, so neither field may wipe out
    // the other's bits when it is written second.
    folder.Write("courses.txt", "course 3 Hills\n    kind 2\n    difficulty 3\n    stem hills\n"
                                "course 4 Dale\n    difficulty 15\n    kind 1\n    properties dale_p.xml\n");
    CGameDataTables tables;
    ASSERT_TRUE(tables.Load(CompileTables(folder.Path()).bytes));
    const CourseData* hills = tables.FindCourse(0x28000003);
    const CourseData* dale = tables.FindCourse(0x28000004);
    ASSERT_TRUE(hills && dale);
    // The kind fills the upper four bits and the difficulty the lower: 2 * 16 + 3. For Dale, 1 *
    // 16 + 15 fills the lower half without spilling into the kind.
    EXPECT_EQ(hills->kindAndDifficulty, 0x23);
    EXPECT_EQ(hills->fileStem.View(), "hills");
    EXPECT_EQ(dale->kindAndDifficulty, 0x1F);
    EXPECT_EQ(dale->propertyFile.View(), "dale_p.xml");
}

TEST(TableCompiler, NumbersACostumeByItsCaddieAndKeepsAnEmptyPictureEmpty)
{
    const TempFolder folder;
    folder.Write("costumes.txt",
                 "costume 1 3 Dress\n    face f.png\n    body b.png\ncostume 2 1 Hat\n    face h.png\n");
    CGameDataTables tables;
    ASSERT_TRUE(tables.Load(CompileTables(folder.Path()).bytes));
    // Caddie 1 and costume 3: 1 << 21 is 0x200000, plus 3.
    const CaddieItemData* dress = tables.FindCaddieItem(0x20200003);
    const CaddieItemData* hat = tables.FindCaddieItem(0x20400001);
    ASSERT_TRUE(dress && hat) << "bits 21 to 25 of the number name the caddie";
    EXPECT_EQ(dress->faceTexture.View(), "f.png");
    EXPECT_EQ(dress->bodyTexture.View(), "b.png");
    EXPECT_EQ(hat->bodyTexture.View(), "") << "the caddie keeps its own body";
}

TEST(TableCompiler, AMatchNameTakesItsFurtherLinesAfterLineBreaks)
{
    const TempFolder folder;
    folder.Write("matches.txt", "match 0x200000 \"Spring Classic\"\n    line Champion\n    trophies a b c\n"
                                "match 0x10000 Club\n");
    CGameDataTables tables;
    ASSERT_TRUE(tables.Load(CompileTables(folder.Path()).bytes));
    const MatchData* special = tables.FindMatch(0x2C200000);
    const MatchData* club = tables.FindMatch(0x2C010000);
    ASSERT_TRUE(special && club);
    EXPECT_EQ(special->name.View(), "Spring Classic\nChampion");
    EXPECT_EQ(special->trophyNames[2].View(), "c");
    // With no further line, no break is added at the end.
    EXPECT_EQ(club->name.View(), "Club");
}

TEST(TableCompiler, NamesTheLineOfAMistake)
{
    // Among them are an id already taken by the first line, a level one above what a byte holds, a
    // field that a ball lacks, a variable never set, a wrong indent, and a file that includes
    // itself.
    const char* const mistakes[] = {
        "bal 1 Other",   "ball 0 Twin",     "ball 1 \"Open", "ball 1 AVeryLongNameThatTheFieldHasNoRoomForAtAll",
        "    level 256", "    level 3x",    "    level",     "    level 1 2",
        "    slope 1",   "    icon $unset", "  level 1",     "include bad.txt",
    };
    for (const std::string mistake : mistakes) {
        const TempFolder folder;
        folder.Write("bad.txt", "ball 0 Ball\n    pack 5\n" + mistake);
        try {
            CompileTables(folder.Path());
            // Records the failure without leaving the loop, so the other mistakes are still tried.
            ADD_FAILURE() << mistake << " was accepted";
        } catch (const VAppException& error) {
            EXPECT_NE(std::string(error.what()).find("bad.txt:3: "), std::string::npos) << error.what();
        }
    }
}

TEST(TableCompiler, UpgradePricesAccessoriesAndQuests)
{
    const TempFolder folder;
    // 2097153 is 1 << 21 | 1, the number looked up below. The quest also needs drop 2, which no
    // line defines: a need may name an item without a record.
    folder.Write("room.txt", "enchant 2 3 1800\n"
                             "auxpart 2097153 Charm\n    pack 3\n    bonus 0 0 0 1 99\n    distance 5\n    zel 110\n"
                             "questdrop 1 Feather\n"
                             "quest 1 Hunt\n    needs 1 3\n    needs 2 5\n    direct\n");
    CGameDataTables tables;
    ASSERT_TRUE(tables.Load(CompileTables(folder.Path()).bytes));

    const EnchantData* step = tables.FindEnchant(EnchantId(2, 3));
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->price, 1800u);
    // The two numbers of an enchant are not interchangeable.
    EXPECT_EQ(tables.FindEnchant(EnchantId(3, 2)), nullptr);

    const AuxPartData* charm = tables.FindAuxPart(MakeItemId(ItemType::AuxPart, 1u << 21 | 1));
    ASSERT_NE(charm, nullptr);
    EXPECT_EQ(charm->packSize, 3);
    EXPECT_EQ(charm->statBonus, (PerStat<uint8_t>{0, 0, 0, 1, 99}));
    EXPECT_EQ(charm->distanceBonus, 5);
    EXPECT_EQ(charm->zelPercent, 110);

    const QuestData* hunt = tables.FindQuest(MakeItemId(ItemType::Quest, 1));
    ASSERT_NE(hunt, nullptr);
    EXPECT_EQ(hunt->requiredItems[0], MakeItemId(ItemType::QuestDrop, 1));
    EXPECT_EQ(hunt->requiredCounts[1], 5);
    // Needs that are not given stay 0.
    EXPECT_EQ(hunt->requiredItems[2], 0u);
    EXPECT_EQ(hunt->kind, QuestKind::Direct);
    EXPECT_NE(tables.FindQuestDrop(MakeItemId(ItemType::QuestDrop, 1)), nullptr);
}
