// Every course of the sample tables can be played through all the holes that a room may ask for.
#include "app/mount_archives.h"
#include "base/byte_reader.h"
#include "base/format.h"
#include "devkit/sample_content/sample_content.h"
#include "engine/core/files/file_layer.h"
#include "engine/core/resources/file_stream.h"
#include "engine/core/resources/resource_manager.h"
#include "engine/model/model.h"
#include "engine/model/shared_models.h"
#include "gamedata/tables/game_data_tables.h"
#include "support/gamedata/game_data_rig.h"
#include "support/ui/ui_rig.h"

#include <gtest/gtest.h>

#include <set>

// Probes the course numbers 0 to 127 and opens the hole files by name: hole 3 of the stem "meadow"
// is meadow_03.gbin.
TEST(SampleCourses, EveryCourseHasAHoleFileForEachOfEighteenHolesAndItsProperties)
{
    UiRig ui{""};
    GameDataRig data;
    // Archives that are still mounted could answer for a file that the sample content lacks. The
    // tables are loaded after the new mounting for the same reason.
    VUnmountAllArchives();
    ASSERT_TRUE(InstallSampleContent("."));
    MountArchives();
    ASSERT_TRUE(data.game.GetDataTables().Load());

    int courses = 0;
    for (uint32_t number = 0; number < 128; ++number) {
        const CourseData* course = data.game.GetDataTables().FindCourse(MakeItemId(ItemType::Course, number));
        if (!course)
            continue;
        ++courses;
        const std::string stem = course->fileStem.Str();
        for (int hole = 1; hole <= 18; ++hole) {
            const std::unique_ptr<VStream> file = Resources().OpenFile(FormatText("%s_%02d.gbin", stem, hole));
            ASSERT_TRUE(file) << stem << " hole " << hole;
            // The first two words of a hole file are the check sum length and the version; the
            // version has to be 113.
            uint32_t header[2] = {};
            ASSERT_EQ(file->Read(header, static_cast<int>(sizeof header)), static_cast<int>(sizeof header));
            EXPECT_EQ(header[1], 113u) << stem << " hole " << hole;
        }
        EXPECT_TRUE(Resources().HasFile(FormatText("%s_property.xml", stem))) << stem;
    }
    // Without this count, tables with no courses would pass, as the loop skips each number that it
    // does not find.
    EXPECT_EQ(courses, 12);

    // Number 11 names the stem "meadow" itself, so a variant needs no hole files under a name of
    // its own.
    const CourseData* reversed = data.game.GetDataTables().FindCourse(MakeItemId(ItemType::Course, 11));
    ASSERT_TRUE(reversed);
    EXPECT_EQ(reversed->Kind(), 2) << "the meadow's second variant";
    EXPECT_EQ(reversed->fileStem.View(), "meadow");

    // The courses whose scenery the round draws have a sky: its two rings (wrapped twice, or once with "_1"), its
    // planes and its clouds.
    for (const uint32_t number : {0u, 8u, 9u, 10u, 11u}) {
        const CourseData* course = data.game.GetDataTables().FindCourse(MakeItemId(ItemType::Course, number));
        ASSERT_TRUE(course) << number;
        const std::string stem = course->fileStem.Str();
        for (const char* ring : {"%s_far", "[%s_near"}) {
            const std::string name = FormatText(ring, stem);
            EXPECT_TRUE(Resources().HasFile(name + ".jpg") || Resources().HasFile(name + "_1.jpg")) << name;
        }
        for (const char* part : {"%s_up.jpg", "%s_dn.jpg", "%s_cloud.dds"})
            EXPECT_TRUE(Resources().HasFile(FormatText(part, stem))) << FormatText(part, stem);
    }
    EXPECT_TRUE(Resources().HasFile("meadow_night.seq") && Resources().HasFile("meadow_stars.spr"));
}

TEST(SampleCourses, TheMeadowsObjectsHaveTheirModelsButTheOneThatIsMissingOnPurpose)
{
    UiRig ui{""};
    VUnmountAllArchives();
    ASSERT_TRUE(InstallSampleContent("."));
    MountArchives();

    std::set<std::string> models;
    for (int hole = 1; hole <= 3; ++hole) {
        const std::optional<Bytes> file = Resources().ReadFile(FormatText("meadow_%02d.gbin", hole));
        ASSERT_TRUE(file);
        ByteReader header(*file);
        header.Skip(8);
        int32_t objects = 0;
        // Adds up the three object counts that follow the two skipped words. Records are then
        // addressed from the end of the file, which spares walking the sections of varying length
        // before them. With two objects, the first record starts 344 bytes before the trailer and
        // the second 172; the model name is 8 bytes into each.
        for (int i = 0; i < 3; ++i)
            objects += header.ReadI32();
        // The object records lie right before the 65-byte trailer.
        for (int32_t i = 0; i < objects; ++i)
            models.insert(reinterpret_cast<const char*>(&(*file)[file->size() - 65 - 172 * (objects - i) + 8]));
    }
    // Names are gathered in a set, so a model placed on several holes counts once. The missing
    // statue is one of the nine.
    EXPECT_EQ(models.size(), 9u);
    // Comparing the two truth values checks both directions: the statue's file must be absent, and
    // the other eight must be there.
    for (const std::string& model : models)
        EXPECT_EQ(Resources().HasFile(model), model != "meadow_statue.pet") << model;

    const VModel* rock = LoadModel(Resources(), "meadow_rock.pet");
    ASSERT_TRUE(rock);
    // Three indices make a triangle. The sum runs over the meshes of all the frames, since a model
    // may be split among several.
    size_t triangles = 0;
    rock->RootFrame()->ForEach([&](const VFrame& frame) {
        for (const auto& mesh : frame.meshes)
            triangles += mesh->indices.size() / 3;
    });
    EXPECT_GT(triangles, 511u) << "the rock is to need more than one list of triangles in the collision grid";
    const VModel* tree = LoadModel(Resources(), "meadow_tree.pet");
    ASSERT_TRUE(tree);
    EXPECT_TRUE(tree->FindFrame("abv_crown") && tree->FindFrame("center"));
    // Finding the frame is not enough: one without meshes would draw nothing.
    const VFrame* crown = tree->FindFrame("crown");
    EXPECT_TRUE(crown && !crown->meshes.empty()) << "a crown that is drawn, as the \"abv\" frame never is";
}
