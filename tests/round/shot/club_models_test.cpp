// The club sets' models: loaded once per set from the sample content, with the pose and light of each club.
#include "engine/core/files/file_layer.h"
#include "engine/core/resources/resource_manager.h"
#include "engine/model/model.h"
#include "gamedata/tables/game_data_tables.h"
#include "platform/files.h"
#include "round/shot/club_models.h"
#include "support/device/null_video_device.h"
#include "support/gamedata/game_data_rig.h"
#include "support/sample/sample_folder.h"

#include <gtest/gtest.h>

namespace {

void ExpectNear(const Vec3& a, const Vec3& b)
{
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

TEST(ClubModels, AViewPoseLooksFromTheCameraAtTheTargetRolledByItsAngle)
{
    Matrix43 pose;
    VLight light;
    ClubViewPose({0, 0, -5}, {0, 0, 5}, 0, pose, light);
    ExpectNear(pose.xAxis, {1, 0, 0});
    ExpectNear(pose.yAxis, {0, 1, 0});
    ExpectNear(pose.zAxis, {0, 0, 1});
    ExpectNear(pose.translation, {0, 0, -5});
    // From ten units above the camera down at the target.
    ExpectNear(light.vector, Vec3{0, -10, 10}.Normalized());
    EXPECT_EQ(light.kind, VLightKind::Directional);
    EXPECT_EQ(light.ambient, 0x808080u);

    // Looking along +x, a quarter turn of roll lays the first axis on the vertical.
    ClubViewPose({0, 0, 0}, {4, 0, 0}, 0, pose, light);
    ExpectNear(pose.xAxis, {0, 0, -1});
    ExpectNear(pose.yAxis, {0, 1, 0});
    ClubViewPose({0, 0, 0}, {4, 0, 0}, 90, pose, light);
    ExpectNear(pose.xAxis, {0, 1, 0});
    ExpectNear(pose.yAxis, {0, 0, 1});
}

/// The sample content installed and mounted before a device that draws nothing, its tables in the game state.
struct SampleClubs {
    SampleClubs()
    {
        resources.SetVideoDevice(&device);
        ok = sample.Installed() && data.game.GetDataTables().Load();
    }
    ~SampleClubs() { models.ReleaseClubModels(); }

    NullVideoDevice device;
    VResourceManager resources;
    SampleFolder sample; ///< After the resources, which its archives are mounted into.
    GameDataRig data;
    CClubModels models;
    bool ok = false;
};

TEST(ClubModels, ASetLoadsEachClubTwiceOnceAndIsLookedAtFromItsCameraFrame)
{
    SampleClubs sample;
    ASSERT_TRUE(sample.ok);
    const ItemTypeId starter = MakeItemId(ItemType::ClubSet, 0);
    const ClubModelEntry* entry = sample.models.LoadClubModel(starter, &sample.data.game, sample.resources);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->clubSet, starter);
    for (size_t i = 0; i < ClubModelEntry::kClubs; ++i) {
        const auto& [hand, readout] = entry->models[i];
        ASSERT_NE(hand, nullptr) << i;
        ASSERT_NE(readout, nullptr) << i;
        EXPECT_NE(hand, readout) << "one model serves both";
        const Vec3 camera = hand->FindFrame("camera")->GetRestWorld().translation;
        const Vec3 target = hand->FindFrame("target")->GetRestWorld().translation;
        ExpectNear(entry->viewPose[i].translation, camera);
        ExpectNear(entry->viewPose[i].zAxis, (target - camera).Normalized());
    }
    EXPECT_EQ(sample.models.LoadClubModel(starter, &sample.data.game, sample.resources), entry) << "loaded twice";
    EXPECT_EQ(sample.models.FindClubModel(starter), entry);

    EXPECT_EQ(sample.models.LoadClubModel(MakeItemId(ItemType::ClubSet, 99), &sample.data.game, sample.resources),
              nullptr);
    sample.models.ReleaseClubModels();
    EXPECT_EQ(sample.models.FindClubModel(starter), nullptr);
}

} // namespace
