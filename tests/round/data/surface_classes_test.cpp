/*
 * Loads surface classes from an XML text and checks how gaps are filled, how textures find their
 * class and what a failed load leaves behind. A class takes a missing element from the one named
 * default, and FindIndex turns a texture name into an index for Get. The per-hole texts come from
 * the same XML, while the wave and river tables are plain lines of text.
 */
#include "round/data/surface_classes.h"

#include <gmock/gmock.h>

namespace {

// Five classes stand here although the count says 4. Reading ends at the fourth, which has no
// name, so "after" is not loaded either and three remain.
constexpr const char* kProperties = R"(<round>
  <declare count="4">
    <class name="default">
      <bound>0.5</bound><roll>1</roll><min>80</min><max>100</max><min2>60</min2><max2>70</max2>
      <min3>40</min3><max3>50</max3><pass>0</pass><pet>fairway</pet>
      <bound_sound>ball_fairway.wav</bound_sound><roll_sound>roll_fairway.wav</roll_sound>
    </class>
    <class name="bunker">
      <bound>0.1</bound><pet>fairway_bunker</pet><pass>300</pass>
      <textures><item>sand01.dds</item><item>sand02.dds</item></textures>
    </class>
    <class name="odd">
      <pet>nothing</pet><bound_sound></bound_sound>
      <textures><item>sand02.dds</item></textures>
    </class>
    <class>
      <pet>green</pet>
    </class>
    <class name="after">
      <pet>green</pet>
    </class>
  </declare>
  <project>
    <wep><sky>sky01</sky></wep>
    <wep><sky>sky02</sky><sea>sea02</sea></wep>
  </project>
</round>)";

TEST(SurfaceClasses, ClassesTakeWhatTheyLackFromTheDefault)
{
    SurfaceClassTable table;
    ASSERT_TRUE(table.LoadClasses(kProperties));
    EXPECT_EQ(table.Size(), 3u) << "a class without a name ends the list";
    EXPECT_EQ(table.DefaultIndex(), 0);

    const SurfaceClass& bunker = table.Get(table.FindIndex("sand01.dds"));
    EXPECT_FLOAT_EQ(bunker.bound, 0.1f);
    EXPECT_FLOAT_EQ(bunker.roll, 1.0f) << "from the default";
    EXPECT_FLOAT_EQ(bunker.min2, 60.0f);
    EXPECT_EQ(bunker.kind, SurfaceKind::Bunker) << "the last kind word that the text holds";
    EXPECT_EQ(bunker.pass, 44) << "300's low byte";
    EXPECT_EQ(bunker.boundSound, "ball_fairway") << "cut before .wav";

    EXPECT_EQ(table.FindIndex("sand02.dds"), 2) << "a later class takes the texture over";
    EXPECT_EQ(table.Get(2).kind, SurfaceKind::None);
    // The element is there but empty, so it counts as given and the default's sound is not taken.
    EXPECT_EQ(table.Get(2).boundSound, "");
    // A texture that no class lists falls back to the default class, here index 0.
    EXPECT_EQ(table.FindIndex("unlisted.dds"), 0);
    EXPECT_EQ(&table.Get(-1), &table.Get(0));
}

TEST(SurfaceClasses, AClassThatNoDefaultCompletesReadsNothingMissing)
{
    SurfaceClassTable table;
    ASSERT_TRUE(table.LoadClasses("<round><declare><class name=\"a\"><bound>0.3</bound></class></declare></round>"));
    EXPECT_EQ(table.DefaultIndex(), 0) << "without a default, the last class";
    EXPECT_FLOAT_EQ(table.Get(0).roll, 0);
    EXPECT_EQ(table.Get(0).rollSound, "");
}

TEST(SurfaceClasses, ABadFileLeavesTheTableAsItWas)
{
    SurfaceClassTable table;
    ASSERT_TRUE(table.LoadClasses(kProperties));
    std::string error;
    EXPECT_FALSE(table.LoadClasses("<round><declare>", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(table.LoadClasses("<other/>", &error));
    // The parser does not recurse, and a nesting no real file has is refused whole.
    std::string deep = "<round><declare>";
    // None of these elements is closed, so the text is broken in two ways; the message checked
    // below shows that the depth limit stopped it, not the missing end tags.
    for (int i = 0; i < 100'000; ++i)
        deep += "<class name=\"a\">";
    EXPECT_FALSE(table.LoadClasses(deep, &error));
    EXPECT_THAT(error, testing::HasSubstr("nest deeper"));
    EXPECT_EQ(table.Size(), 3u);
    EXPECT_TRUE(table.LoadClasses("<round/>")) << "no declare: nothing more";
    EXPECT_EQ(table.Size(), 3u);

    SurfaceClassTable empty;
    EXPECT_EQ(empty.FindIndex("a.dds"), -1);
    EXPECT_FLOAT_EQ(empty.Get(-1).bound, 0) << "a neutral class while nothing is loaded";
}

TEST(SurfaceClasses, EachHoleHasItsOwnTexts)
{
    std::map<std::string, std::string> texts;
    ASSERT_TRUE(ReadHoleTexts(kProperties, 1, texts));
    EXPECT_EQ(texts, (std::map<std::string, std::string>{{"sea", "sea02"}, {"sky", "sky02"}}));
    // The map still holds hole 1's texts. Hole 0 has no sea, so the old entry must be gone and not
    // show through.
    ASSERT_TRUE(ReadHoleTexts(kProperties, 0, texts));
    EXPECT_EQ(texts.at("sky"), "sky01");
    EXPECT_EQ(texts.count("sea"), 0u);
}

TEST(SurfaceClasses, TextTablesKeepTheFirstLineOfAnIdAndSkipTheRest)
{
    WaveTable waves;
    // Id 5 keeps its first line, the line for 6 lacks a number and is dropped, and the period is
    // divided by 1,000: 2500 becomes 2.5.
    ReadWaveTable("// id name distance period\n5 wave_a.dds 10 2500\n5 wave_b.dds 20 100\n6 short 1\n7 c 3 500", waves);
    ASSERT_EQ(waves.size(), 2u);
    EXPECT_EQ(waves.at(5).name, "wave_a.dds");
    EXPECT_FLOAT_EQ(waves.at(5).period, 2.5f);
    EXPECT_FLOAT_EQ(waves.at(7).distance, 3);

    RiverTable rivers;
    // The result counts refused lines: only the one for id 2. The repeated id 1 and the blank line
    // are passed over without being counted.
    EXPECT_EQ(ReadRiverTable("1 0.5 2 3 4\n2 1 2 3\n1 9 9 9 9\n\n", rivers), 1u);
    ASSERT_EQ(rivers.size(), 1u) << "a line of three numbers is skipped";
    EXPECT_FLOAT_EQ(rivers.at(1).depthFactor, 4);

    // A name of 32 bytes and a line of 1,024 are refused, and counted; a name of 31 and a line of 1,023 are not.
    const std::string name31(31, 'n'), name32(32, 'n');
    // The entry itself has 9 characters, and spaces fill the line up to the wanted length.
    const std::string line1023 = "8 a 1 500" + std::string(1023 - 9, ' ');
    const std::string line1024 = "9 a 1 500" + std::string(1024 - 9, ' ');
    const std::string text = "1 " + name31 + " 1 1\n2 " + name32 + " 1 1\n" + line1023 + "\n" + line1024 + "\n";
    EXPECT_EQ(ReadWaveTable(text, waves), 2u);
    EXPECT_EQ(waves.count(1), 1u);
    EXPECT_EQ(waves.count(2), 0u);
    EXPECT_EQ(waves.count(8), 1u);
    EXPECT_EQ(waves.count(9), 0u);
}

} // namespace
