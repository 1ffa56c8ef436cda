#include "devkit/tables/table_compiler.h"

#include "gamedata/tables/game_data_tables.h"
#include "platform/exception.h"
#include "support/common/temp_folder.h"

#include <gtest/gtest.h>

TEST(TableCompiler, RecordsComeBackFromTheGamesLoader)
{
    const TempFolder folder;
    folder.Write("cap.inc", "model $who_cap  # a comment\nbonus 1 2 3 4 0x10\n");
    folder.Write("parts.txt", "let who mia\n"
                              "part 1 5 7 \"Cap #7\"\n"
                              "    include cap.inc\n"
                              "    cookies 30\n"
                              "    text \"One,\"\n"
                              "    text two.\n"
                              "part 1 2 default Shirt\n");
    CGameDataTables tables;
    ASSERT_TRUE(tables.Load(CompileTables(folder.Path()).bytes));

    const PartData* cap = tables.FindPart(0x0804A007);
    ASSERT_NE(cap, nullptr);
    EXPECT_EQ(cap->name.View(), "Cap #7");
    EXPECT_EQ(cap->modelName.View(), "mia_cap");
    EXPECT_EQ(cap->slotMask, 0x20u);
    EXPECT_EQ(cap->statBonus, (PerStat<uint16_t>{1, 2, 3, 4, 16}));
    EXPECT_EQ(tables.GetPrice(cap->id), 30);
    EXPECT_TRUE(tables.IsCookiePrice(cap->id));
    EXPECT_EQ(tables.FindDesc(cap->id)->text.View(), "One, two.");
    EXPECT_NE(tables.FindPart(0x08044400), nullptr);
}

TEST(TableCompiler, NamesTheLineOfAMistake)
{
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
            ADD_FAILURE() << mistake << " was accepted";
        } catch (const VAppException& error) {
            EXPECT_NE(std::string(error.what()).find("bad.txt:3: "), std::string::npos) << error.what();
        }
    }
}
