/*
 * Writes small hole files and models in memory, loads them through CCourseData and checks the
 * objects, collision, textures, sounds, effects and statistics that come out. CourseRig mounts the
 * files and hands their resource manager to the course data; a test changes the sketch before the
 * rig is made, or mounts replacement files before it calls Load. CourseInRound adds a round with a
 * course record, and then Load needs the course's property file as well. The last test calls
 * LoadWaterTables on a round directly.
 */
#include "round/course/course_data.h"

#include "gamedata/game_info.h"
#include "gamedata/tables/golf_data.h"
#include "particles/fx_manager.h"
#include "platform/log.h"
#include "round/course/water_tables.h"
#include "round/data/round_document.h"

#include "round/sim/ball_state.h"
#include "round/sim/course_collision.h"
#include "support/common/temp_folder.h"
#include "support/model/model_rig.h"
#include "tests/round/course/hole_file_sketch.h"

#include "base/encoding.h"
#include "base/format.h"
#include "tests/support/round_sim/test_round.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

/// A flat square of two triangles, six corners: as many as the sketch's hole file colours; `stack` more squares
/// above it.
NamedBytes LandFile(std::string_view name, int stack = 0)
{
    ModelSource land;
    land.textures = {{"red.tga", true}};
    land.bones = {{"land"}};
    // Pushes a new vertex for each corner, even where two triangles meet, so the vertex count is
    // three times the face count. The hole file's colours have to match that count.
    const auto corner = [&](Vec3 position) {
        land.mesh.vertices.push_back({position, {{0}}});
        return ModelCorner{static_cast<uint32_t>(land.mesh.vertices.size() - 1), {0, 1, 0}, {0, 0}};
    };
    // The corners are ordered so that the cross product of a triangle's first two edges points to
    // +y, the same way as the normals given in `corner`. Keep that order when changing the square.
    land.mesh.faces.push_back({{corner({-100, 0, -100}), corner({-100, 0, 100}), corner({100, 0, -100})}, 0});
    land.mesh.faces.push_back({{corner({100, 0, -100}), corner({-100, 0, 100}), corner({100, 0, 100})}, 0});
    // Two more triangles for each level: a stack of 2 gives 2 + 2 x 2 = 6 in all, the number that
    // the statistics test counts on.
    for (int i = 1; i <= stack; ++i) {
        const float y = float(i);
        land.mesh.faces.push_back({{corner({-1, y, -1}), corner({-1, y, 1}), corner({1, y, -1})}, 0});
        land.mesh.faces.push_back({{corner({1, y, -1}), corner({-1, y, 1}), corner({1, y, 1})}, 0});
    }
    // The corners are given in the model's space, so this comes after the last face and before the
    // file is made.
    MoveIntoBoneSpaces(land, ModelKind::Whole);
    return ModelFileOf(name, land);
}

/// A rock whose frames carry every option: wind and collision on "center", a lamp that only night shows, a sun that
/// only day shows, a brook's sound, and a crown that the ball hits but nobody sees.
NamedBytes OptionsRock(std::string_view name, std::vector<ModelBoxRecord> moreBoxes = {})
{
    ModelSource rock;
    rock.textures = {{"red.tga", true}};
    const char* bones[] = {"rock", "center", "night_only", "lamp", "day_only", "sun", "sound_brook", "abv_crown"};
    // Indices into `bones`: the lamp (3) hangs under "night_only" (2) and the sun (5) under
    // "day_only" (4), the rest directly under the rock. Adding a bone in the middle shifts these
    // numbers, and the 6 in the loop below with them.
    const int parents[] = {-1, 0, 0, 2, 0, 4, 0, 0};
    for (int i = 0; i < 8; ++i) {
        ModelBoneRecord bone{bones[i], parents[i]};
        // Lifts the brook's bone by one, so that a sound placed at the rock's own origin would be
        // told from one placed at its frame.
        if (i == 6)
            bone.rest = Matrix43::Translation({0, 1, 0});
        rock.bones.push_back(bone);
    }
    const auto corner = [&](Vec3 position) {
        rock.mesh.vertices.push_back({position, {{0}}});
        return ModelCorner{static_cast<uint32_t>(rock.mesh.vertices.size() - 1), {0, 1, 0}, {0, 0}};
    };
    rock.mesh.faces.push_back({{corner({-1, 0, -1}), corner({-1, 0, 1}), corner({1, 0, -1})}, 0});
    // The options travel as text in the box records. The test reads the first back as a wind of
    // 2.5 and a noCollision of 3, the second as a sound's name, range and level.
    rock.boxes = {{"center", "center", {{-1, -1, -1}, {1, 1, 1}}, "*wind 2.5 *nocol 3", ""},
                  {"sound_brook", "sound_brook", {{-1, -2, -3}, {1, 2, 3}}, "brook.wav 90 0.5", ""}};
    rock.boxes.insert(rock.boxes.end(), moreBoxes.begin(), moreBoxes.end());
    MoveIntoBoneSpaces(rock, ModelKind::Whole);
    return ModelFileOf(name, rock);
}

// One hole file with the models it needs, mounted but not yet loaded. `data` is declared last and
// so destroyed first, while the resources and the effects it was given still exist.
struct CourseRig {
    explicit CourseRig(HoleFileSketch sketch = {}, std::string_view tree = "missing.pet",
                       RoundDocument* round = nullptr, bool withEffects = false)
        : effects(withEffects ? std::make_unique<CFxManager>() : nullptr), data(round, effects.get())
    {
        // Objects that the sketch calls "tree.pet" take the caller's model instead. The default
        // "missing.pet" is mounted nowhere, so a plain rig has an object without a model;
        // "big.pet" gives that object six triangles.
        for (HoleFileSketch::Object& object : sketch.objects)
            object.model = object.model == "tree.pet" ? std::string(tree) : object.model;
        models.content.Mount({{"meadow_01.gbin", sketch.Write()},
                              LandFile("terrain.pet"),
                              LandFile("rock.pet"),
                              LandFile("mill.pet"),
                              LandFile("gate.pet"),
                              LandFile("big.pet", 2)});
        data.SetOwner(&models.content.Manager());
    }

    ModelRig<> models;
    std::unique_ptr<CFxManager> effects; ///< Made after the models' resources, and gone before them.
    CCourseData data;
};

TEST(CourseData, LoadsAHoleAndGivesItToTheCollisionWorld)
{
    CourseRig rig;
    ASSERT_TRUE(rig.data.Load("meadow_01.gbin", nullptr));
    EXPECT_EQ(rig.data.FileName(), "meadow_01.gbin");
    EXPECT_NE(rig.data.FindPlacement("카메라1"_ko), nullptr);
    EXPECT_NE(rig.data.FindArea("extra"), nullptr);
    EXPECT_NE(rig.data.FindPath("OUTLINE"), nullptr);
    EXPECT_TRUE(rig.data.cameraPath);
    EXPECT_EQ(rig.data.materials.size(), 2u);
    EXPECT_EQ(rig.data.Light().diffuse, 0xffffffu);
    EXPECT_EQ(rig.data.Light().ambient, 0x808080u);
    ASSERT_NE(rig.data.TerrainModel(), nullptr);

    // Kind 0 keeps the common objects, in the order of their names.
    ASSERT_EQ(rig.data.Objects().size(), 2u);
    // An object whose model is missing does not fail the load. It keeps its place in the list with
    // a null model, and its name is reported in MissingModels.
    EXPECT_EQ(rig.data.Objects()[0].record.modelName.View(), "missing.pet");
    EXPECT_EQ(rig.data.Objects()[0].model, nullptr);
    EXPECT_EQ(rig.data.Objects()[1].record.modelName.View(), "rock.pet");
    EXPECT_NE(rig.data.Objects()[1].model, nullptr);
    EXPECT_EQ(rig.data.MissingModels(), (std::vector<std::string>{"missing.pet"}));

    CBallState ball;
    CCourseCollision world(ball);
    rig.data.AttachCollision(world);
    EXPECT_EQ(world.Layout(), &rig.data);
    // One matrix is enough, since the rock here is a land file with a single bone.
    std::vector<Matrix43> frames(1);
    rig.data.poser.PoseMover(1, false, 0, Matrix43::Translation({1, 2, 3}), frames); // the rock's model
    EXPECT_EQ(frames[0].translation, (Vec3{1, 2, 3}));
    // Two triangles are the terrain's alone; the rock's two are not among them.
    EXPECT_EQ(world.TerrainTriangles().size(), 2u);
    const Vec3 ground = world.GetGroundHeight(10, 50, 10, false);
    EXPECT_NEAR(ground.y, 6, 1e-4f); // the terrain record places the land six up

    rig.data.Clear();
    EXPECT_TRUE(rig.data.Objects().empty());
    EXPECT_EQ(rig.data.TerrainModel(), nullptr);
    EXPECT_EQ(rig.data.FindPlacement("카메라1"_ko), nullptr);
}

TEST(CourseData, TheTexturesOfAHoleStayUntilTheNextHoleIsReleased)
{
    HoleFileSketch sketch;
    sketch.textures = {"red.tga"}; // the land's own texture too
    CourseRig rig(sketch);
    const VResourceManager& resources = rig.models.content.Manager();
    ASSERT_TRUE(rig.data.Load("meadow_01.gbin", nullptr));
    // Empties the hole but lets its textures stay, which is why the record can still be found
    // below.
    rig.data.Release(false);
    const TextureRecord* red = resources.FindTexture("red.tga");
    ASSERT_NE(red, nullptr);
    // Taken after the release, so it counts what the emptied hole still holds. The later counts
    // are compared with it: one more while the second hole is loaded too, and the same again once
    // that one is released.
    const int held = red->referenceCount;

    // The next hole wears it too: loading it never lets go of it, and its release gives the old hole's back.
    ASSERT_TRUE(rig.data.Load("meadow_01.gbin", nullptr));
    ASSERT_EQ(resources.FindTexture("red.tga"), red);
    EXPECT_EQ(red->referenceCount, held + 1);
    rig.data.Release(false);
    EXPECT_EQ(red->referenceCount, held);
}

TEST(CourseData, AHoleThatDoesNotHoldLeavesNothingLoaded)
{
    struct Case {
        const char* what;
        void (*spoil)(HoleFileSketch&);
    };
    // Each entry breaks one thing. The land has six corners, so 5 and 7 colour words miss by one
    // on either side. The terrain case drops the objects and sets their counts to zero together,
    // so that the file still agrees with itself and the broken model is what fails.
    const Case cases[] = {
        {"version 112", [](HoleFileSketch& s) { s.version = 112; }},
        {"a colour short", [](HoleFileSketch& s) { s.colourWords = 5; }},
        {"a colour too many", [](HoleFileSketch& s) { s.colourWords = 7; }},
        {"a terrain that does not load",
         [](HoleFileSketch& s) { s.objects.clear(), s.counts[0] = s.counts[1] = s.counts[2] = 0, s.colourWords = 6; }},
        {"variants against the counts", [](HoleFileSketch& s) { s.counts[0] = 3, s.counts[1] = 0; }},
    };
    for (const Case& c : cases) {
        HoleFileSketch sketch;
        c.spoil(sketch);
        CourseRig rig(sketch);
        // Mounting the name again puts the broken file in place of the rig's good terrain, which
        // works because nothing has been loaded yet.
        if (std::string_view(c.what) == "a terrain that does not load")
            rig.models.content.Mount({{"terrain.pet", std::string_view("not a model")}});
        // Made anew for each case just before Load, so the counts below hold this load's lines and
        // no earlier case's.
        const LogRecorder log;
        EXPECT_FALSE(rig.data.Load("meadow_01.gbin", nullptr)) << c.what;
        // The message box, which goes to the log too, and one line naming the file and what is wrong with it.
        EXPECT_EQ(log.Count(Cp949ToUtf8("배경 파일"_ko)), 1) << c.what;
        EXPECT_EQ(log.Count("meadow_01.gbin: "), 1) << c.what;
        EXPECT_TRUE(rig.data.Objects().empty()) << c.what;
        EXPECT_EQ(rig.data.TerrainModel(), nullptr) << c.what;
        EXPECT_TRUE(rig.data.placements.empty()) << c.what;
    }
    // A hole file that is not mounted at all fails as well, by returning false.
    CourseRig rig;
    EXPECT_FALSE(rig.data.Load("meadow_09.gbin", nullptr));
}

TEST(CourseData, StatisticsCountTheObjectsTrianglesAndAreWrittenWhole)
{
    CourseRig rig;
    ASSERT_TRUE(rig.data.Load("meadow_01.gbin", nullptr));
    // The rock's two triangles; the missing model is left out.
    std::string expected = "*[meadow_01]의 오브젝트 메쉬 분포도\n\n"_ko;
    // One star for each object in the range, then their number. The nine ranges up to 1000 and the
    // open one after them are written even when they are empty.
    expected += "  0~100 : *(1)\n";
    for (int i = 1; i < 10; ++i)
        expected += FormatText("%3d~%3d : (0)\n", i * 100, i * 100 + 100);
    expected += "1000~    : (0)\n";
    // The sum of 4 is the rock's two triangles and the terrain's two, while the count in brackets,
    // the mean and the extremes take the rock alone. With one object the deviation is written as
    // 0, where dividing by n - 1 would divide by zero.
    expected += "\n합계   : 4(1)\n평균값 : 2\n최소값 : 2\n최대값 : 2\n표준편차 : 0\n텍스쳐갯수 : 2\n"_ko;
    EXPECT_EQ(rig.data.StatisticsText("meadow", 1), expected);

    TempFolder folder;
    ASSERT_TRUE(rig.data.WriteStatistics(folder.Path(), "meadow", 1));
    EXPECT_EQ(folder.ReadText("statistics/meadow_01_stat.txt"), expected);
    // A plain file stands where the folder would have to be, so the statistics cannot be written
    // and the call must return false.
    folder.Write("blocked", "a file where the folder would be");
    EXPECT_FALSE(rig.data.WriteStatistics(folder.Path("blocked"), "meadow", 1));

    // Two objects of 2 and 6 triangles: mean 4, deviation sqrt((4 + 36 - 2 x 16) / 1), about 3.
    CourseRig two({}, "big.pet");
    ASSERT_TRUE(two.data.Load("meadow_01.gbin", nullptr));
    const std::string text = two.data.StatisticsText("meadow", 1);
    EXPECT_NE(text.find("  0~100 : **(2)\n"), std::string::npos) << text;
    // Again the terrain's two are in the sum: 2 + 6 + 2 = 10. The mean is 8 / 2 = 4 without them,
    // and the deviation of about 2.83 is rounded to 3, not cut to 2.
    EXPECT_NE(text.find("합계   : 10(2)\n"_ko), std::string::npos) << text;
    EXPECT_NE(text.find("평균값 : 4\n최소값 : 2\n최대값 : 6\n표준편차 : 3\n"_ko), std::string::npos) << text;
}

TEST(CourseData, AnObjectsFramesHideByDayOrNightAndCarryItsWindAndSounds)
{
    for (const bool night : {false, true}) {
        HoleFileSketch sketch;
        sketch.areaTypes = {HoleArea::kSound};
        sketch.areas[0].first = "creek.wav 30 0.7";
        // The third marker's type is what makes this a night hole; everything else is the same in
        // both runs.
        if (night)
            sketch.markerTypes = {0, 1, HoleMarker::kNight};
        CourseRig rig(sketch);
        // Takes the place of the rig's plain rock, so it has to be mounted before Load.
        rig.models.content.Mount({OptionsRock("rock.pet")});
        ASSERT_TRUE(rig.data.Load("meadow_01.gbin", nullptr));
        ASSERT_EQ(rig.data.NightHole(), night);
        // Index 1, because the objects are sorted by name and "missing.pet" comes before
        // "rock.pet".
        const VModel& rock = *rig.data.Objects()[1].model;
        // The option on a frame hides the frames below it: the lamp or the sun is excluded, while
        // "night_only" itself never is. The crown is excluded in both runs.
        EXPECT_EQ(rock.FindFrame("lamp")->HasFlag(FrameFlag::kExcluded), !night) << night;
        EXPECT_EQ(rock.FindFrame("sun")->HasFlag(FrameFlag::kExcluded), night) << night;
        EXPECT_FALSE(rock.FindFrame("night_only")->HasFlag(FrameFlag::kExcluded));
        EXPECT_TRUE(rock.FindFrame("abv_crown")->HasFlag(FrameFlag::kExcluded));
        EXPECT_FALSE(rock.FindFrame("rock")->HasFlag(FrameFlag::kExcluded));

        EXPECT_FLOAT_EQ(rig.data.GetObjectWind(1), 2.5f);
        EXPECT_EQ(rig.data.Objects()[1].noCollision, 3);
        EXPECT_FLOAT_EQ(rig.data.GetObjectWind(0), 1.0f) << "a missing model has the plain wind";
        // The terrain is no entry of Objects, but these getters accept its special index: it has
        // the plain wind and a shade of 255, where the rock has 0.
        EXPECT_FLOAT_EQ(rig.data.GetObjectWind(CCourseData::kTerrainIndex), 1.0f);
        EXPECT_EQ(rig.data.GetObjectShade(CCourseData::kTerrainIndex), 255);
        EXPECT_EQ(rig.data.GetObjectShade(1), 0);
        EXPECT_EQ(rig.data.FindObject("rock.pet"), &rig.data.Objects()[1].record);
        // An empty name means the terrain's record, while an unknown name gives null.
        EXPECT_EQ(rig.data.FindObject(""), &rig.data.Terrain());
        EXPECT_EQ(rig.data.FindObject("nothing.pet"), nullptr);

        // The sound area first, then the rock's brook, one up from the rock at (5, 6, 7).
        const std::vector<HoleSoundSource>& sounds = rig.data.SoundSources();
        ASSERT_EQ(sounds.size(), 2u);
        EXPECT_EQ(sounds[0].name, "creek.wav");
        EXPECT_FLOAT_EQ(sounds[0].range, 30);
        EXPECT_FLOAT_EQ(sounds[0].level, 0.7f);
        // The centre and the half axes of 5 fit a box from 0 to 10 along each axis.
        EXPECT_EQ(sounds[0].centre, (Vec3{5, 5, 5}));
        EXPECT_EQ(sounds[0].halfAxes[0], (Vec3{5, 0, 0}));
        EXPECT_EQ(sounds[0].halfAxes[2], (Vec3{0, 0, 5}));
        EXPECT_EQ(sounds[1].name, "brook.wav");
        EXPECT_FLOAT_EQ(sounds[1].range, 90);
        EXPECT_FLOAT_EQ(sounds[1].level, 0.5f);
        EXPECT_NEAR(sounds[1].centre.y, 7, 1e-5f);
        // Half the box's size along each axis: -2 to 2 gives 2, and -3 to 3 gives 3.
        EXPECT_NEAR(sounds[1].halfAxes[1].y, 2, 1e-5f);
        EXPECT_NEAR(sounds[1].halfAxes[2].z, 3, 1e-5f);

        rig.data.Clear();
        EXPECT_TRUE(rig.data.SoundSources().empty());
    }
}

TEST(CourseData, EffectAreasAndFramesStartTheirEffectsButTheCannonsIsTheWinds)
{
    constexpr std::string_view kHaze =
        "source = sparkle.png, 32, 32\nadd_generation = 0, 1000, 2\nlifetime = 3000, 5000\n";
    HoleFileSketch sketch;
    // Two areas of the same type, so it is the text of the second, which begins with the cannon's
    // word, that keeps it from getting a slot.
    sketch.areaTypes = {HoleArea::kEffect, HoleArea::kEffect};
    sketch.areas[0].first = "*fx haze.spr 0 90 0";
    sketch.areas[1].first = "sorvelcannon *fx SorvelCannon.seq 0 90 0";
    CourseRig rig(sketch, "missing.pet", nullptr, /*withEffects=*/true);
    CFxManager& effects = *rig.effects;
    // By day the lamp is hidden, so the night's effect does not start; the day's starts at every frame below it.
    const BoundingBox box{{-1, -1, -1}, {1, 1, 1}};
    // The sprite file names its picture, so both are mounted, and all of it before Load, which
    // starts the effects.
    rig.models.content.Mount({{"haze.spr", kHaze},
                              {"sparkle.png", EncodePng(SolidImage(4, 4, 0xFFFFFFFF))},
                              OptionsRock("rock.pet", {{"lamp", "lamp", box, "*fx haze.spr", ""},
                                                       {"day", "day_only", box, "*fx haze.spr tree", ""}})});
    ASSERT_TRUE(rig.data.Load("meadow_01.gbin", nullptr));

    const std::vector<HoleEffectSlot>& slots = rig.data.EffectSlots();
    ASSERT_EQ(slots.size(), 1u) << "the cannon's area takes no slot";
    EXPECT_EQ(slots[0].area, 0);
    EXPECT_EQ(*slots[0].position, (Vec3{5, 5, 5})) << "not at the box's centre";
    // A slot has a handle for either kind of effect; a .spr file fills the sprite's and leaves the
    // sequence's empty.
    EXPECT_FALSE(slots[0].sprite.expired());
    EXPECT_TRUE(slots[0].sequence.expired());
    ASSERT_EQ(rig.data.Objects()[1].effects.size(), 1u) << "not the day's alone";
    // Two emitters: one from the first area and one from the rock's sun. The hidden lamp adds
    // none, and neither does the cannon's area.
    EXPECT_EQ(effects.Particles().LiveEmitters().size(), 2u);

    rig.data.Clear();
    EXPECT_TRUE(rig.data.EffectSlots().empty());
    EXPECT_TRUE(effects.Particles().LiveEmitters().empty()) << "an effect outlives its hole";
}

} // namespace

namespace {

// "sand" is the second class and lists red.tga, so that texture must resolve to index 1. The <wep>
// entries follow the holes in order: hole 1 reads "one" and hole 2 reads "two".
constexpr std::string_view kProperties = R"(<round><declare count="2">
  <class name="default"><bound>0.5</bound><pet>fairway</pet></class>
  <class name="sand"><pet>bunker</pet><textures><item>red.tga</item></textures></class>
</declare><project><wep><hole>one</hole></wep><wep><hole>two</hole></wep></project></round>)";

/// A hole of a course record whose property file is the stem's, in a round.
/// Made before the course data, which is made for it.
struct RoundFirst {
    TestRound round;
};

// RoundFirst has to stay the first base, because CourseRig's constructor is given the round's
// address. `game` and `record` are members and are made after both bases, so the round receives
// them in the constructor's body, before a test can call Load.
struct CourseInRound : RoundFirst, CourseRig {
    CourseInRound() : CourseRig({}, "missing.pet", &round)
    {
        // The stem gives the property file's name: "meadow" becomes "meadow_property.xml", the
        // name the test mounts.
        record.fileStem = "meadow";
        game.round.courseData = &record;
        round.TakeGame(game);
    }
    CGameInfo game;
    CourseData record;
};

} // namespace

TEST(CourseData, AHoleLoadsOnlyWithItsPropertyFileWhoseClassesItReadsOnce)
{
    // Three ways to fail: no property file mounted, text that is no XML, and XML that parses but
    // has none of the expected elements. Each one must leave the hole empty.
    for (const std::string_view bad : {std::string_view{}, std::string_view("not xml <"), std::string_view("<x/>")}) {
        CourseInRound rig;
        if (!bad.empty())
            rig.models.content.Mount({{"meadow_property.xml", bad}});
        EXPECT_FALSE(rig.data.Load("meadow_01.gbin", nullptr)) << bad;
        EXPECT_EQ(rig.data.TerrainModel(), nullptr) << bad;
        EXPECT_TRUE(rig.data.Objects().empty()) << bad;
    }

    CourseInRound rig;
    rig.models.content.Mount({{"meadow_property.xml", kProperties}});
    ASSERT_TRUE(rig.data.Load("meadow_01.gbin", nullptr));
    ASSERT_EQ(rig.round.surfaceClasses.Size(), 2u);
    EXPECT_EQ(rig.round.surfaceClasses.FindIndex("red.tga"), 1);
    EXPECT_EQ(rig.round.propertyFile, "meadow_property.xml");
    EXPECT_EQ(rig.round.holeTextNames.at("hole"), "one");

    rig.round.surfaceClasses.Add({}); // a class that a second reading would drop
    rig.round.holeNumber = 2;
    ASSERT_TRUE(rig.data.Load("meadow_01.gbin", nullptr));
    // Still three, so the added class survived and the classes were not read again. The hole's
    // texts are another matter: they follow the hole number at each load, so "hole" changes from
    // "one" to "two".
    EXPECT_EQ(rig.round.surfaceClasses.Size(), 3u);
    EXPECT_EQ(rig.round.holeTextNames.at("hole"), "two");
}

TEST(CourseData, ACourseWithoutWaterTablesKeepsTheTablesItHas)
{
    // The first number of a line is its key in the table, 5 for the wave and 3 for the river. The
    // bracket before the wave's name is kept as part of it.
    TestContent content({{"lake_wave.txt", std::string_view("5 [wave.dds 40 5000\n")},
                         {"lake_river.txt", std::string_view("3 1.5 2 3 1\n")}});
    TestRound round;
    LoadWaterTables(round, "lake");
    ASSERT_EQ(round.waveTable.size(), 1u);
    ASSERT_EQ(round.riverTable.size(), 1u);
    // No tables are mounted for "dry". The entries are looked up by key afterwards, since what
    // they hold has to survive, not just their number.
    LoadWaterTables(round, "dry");
    EXPECT_EQ(round.waveTable.at(5).name, "[wave.dds");
    EXPECT_EQ(round.riverTable.at(3).speed, 1.5f);
}
