/*
 * Exercises the sky's rings, planes, clouds and course animation, and the sun flare, against a
 * video device that records the flags of what is drawn. A SkyRig mounts small pictures under two
 * name stems, Load turns a stem into textured parts, and Render is judged by counting the draws
 * whose flags equal those of a part. Clouds need their own order: SetTexture, then InitClouds,
 * then Update.
 */
#include "base/random.h"
#include "engine/core/files/missing_files.h"
#include "platform/log.h"
#include "round/data/round_document.h"
#include "round/scene/render_flags.h"
#include "round/scene/sky.h"
#include "support/gamedata/game_data_rig.h"
#include "support/model/model_rig.h"
#include "tests/support/round_sim/test_round.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

/// Keeps the flags of every draw.
struct FlagRecorder : NullVideoDevice {
    // These three overrides each add one entry per call, so a part is counted whichever of them
    // draws it.
    void DrawIndexed(std::span<const VVertex* const> v, std::span<const uint16_t> i, uint32_t flags) override
    {
        NullVideoDevice::DrawIndexed(v, i, flags);
        drawn.push_back(flags);
    }
    void DrawPolygon(std::span<const VVertex* const> ring, uint32_t flags) override
    {
        NullVideoDevice::DrawPolygon(ring, flags);
        drawn.push_back(flags);
    }
    void DrawBuffers(const VViewState& view, const VDrawState& draw) override
    {
        NullVideoDevice::DrawBuffers(view, draw);
        drawn.push_back(draw.flags);
    }
    std::vector<uint32_t> drawn;
};

NamedBytes Picture(std::string_view name)
{
    return {std::string("data/") + std::string(name), EncodePng(SolidImage(8, 8, 0xFF4080C0))};
}

// The round stands before the sky in the member list, since the sky is built with its address and
// has to be destroyed first.
struct SkyRig {
    SkyRig()
    {
        // The stem a has plain ring pictures, which wrap twice, and pictures for both planes. The
        // stem b has only ring pictures ending in _1, which wrap once.
        rig.content.Mount({Picture("a_far.png"), Picture("[a_near.png"), Picture("a_up.png"), Picture("a_dn.png"),
                           Picture("b_far_1.png"), Picture("[b_near_1.png"), Picture("a_cloud.png")});
    }
    // Flags are compared whole, texture bits included, because those bits tell one ring or one
    // plane from the other.
    int Draws(uint32_t flags) const { return int(std::count(rig.device.drawn.begin(), rig.device.drawn.end(), flags)); }

    ModelRig<FlagRecorder> rig;
    TestRound round;
    CSky sky{&round};
};

TEST(Sky, WrapsItsRingsTwiceOrOnceAsTheCourseHasThePictures)
{
    SkyRig rig;
    // One sky loads a and then b, so whatever b lacks must be cleared from the first load. The
    // check of the top plane after the loop relies on this.
    for (const auto& [name, repeats] : {std::pair{"a", 2}, {"b", 1}}) {
        rig.sky.Load(name);
        const SkyPart& far = rig.sky.Part(CSky::kFarRing);
        ASSERT_NE(far.texture, 0) << name;
        EXPECT_EQ(far.repeats, repeats) << name;
        // Each repeat runs its texture once from U 1 down to 0.
        const auto ones = std::count_if(far.vertices.begin(), far.vertices.end(),
                                        [](const SkyVertex& vertex) { return vertex.u == 1.0f; });
        // Three vertices of each repeat have U 1, so a gives 6 and b gives 3.
        EXPECT_EQ(ones, 3 * repeats) << name;
        // The top byte of the colour is its alpha: vertex 0 is transparent, while vertex 1 already
        // belongs to an opaque row.
        EXPECT_EQ(far.vertices.front().colour >> 24, 0u) << "the far ring's top row fades out";
        EXPECT_EQ(far.vertices[1].colour >> 24, 0xFFu);
    }
    EXPECT_EQ(rig.sky.Part(CSky::kTopPlane).texture, 0) << "the bay has no planes";
    const std::vector<std::string> missing = MissingFiles();
    EXPECT_EQ(std::count(missing.begin(), missing.end(), "b_far.jpg"), 0) << "the picture to wrap once is enough";
    // A stem without pictures still counts as loaded; its parts just have no texture.
    rig.sky.Load("nothing");
    EXPECT_TRUE(rig.sky.IsLoaded());
    EXPECT_EQ(rig.sky.Part(CSky::kFarRing).texture, 0);
}

TEST(Sky, LeavesOutACourseAnimationWithoutAUsableExtensionAndSaysSo)
{
    SkyRig rig;
    GameDataRig data;
    CourseData course;
    data.game.round.courseData = &course;
    rig.round.TakeGame(data.game);
    // The course is changed in place after TakeGame, and LoadBackgroundAnim has to see the new
    // name. An empty name means no animation and is not worth a log line.
    for (const auto& [name, lines] : {std::pair{"haze", 1}, {"haze.txt", 1}, {"a.sp", 1}, {"", 0}}) {
        course.backgroundAnimation = name;
        // A new recorder for each name keeps the counts from adding up.
        LogRecorder log;
        rig.sky.LoadBackgroundAnim();
        EXPECT_EQ(log.Count("sky animation"), lines) << name;
    }
}

TEST(Sky, KeepsFiftyCloudsAndSpawnsNoneWithoutWind)
{
    SkyRig rig;
    // The seed makes the random placement repeatable, so the limits below hold on each run.
    SeedRandom(7);
    rig.sky.SetTexture("a_cloud.png");
    // Dividing by zero gives infinity in IEEE arithmetic, and adding 1 leaves it there. InitClouds
    // has to take that as still air.
    const float windless = 9.0f / 0.0f + 1.0f;
    // More clouds are asked for than there are slots, so the number is cut to kMaxClouds. Only
    // part of the slots start active: the strict limits below allow 11 to 39.
    rig.sky.InitClouds(80, windless);
    ASSERT_EQ(rig.sky.Clouds().size(), size_t(CSky::kMaxClouds));
    const int placed = rig.sky.ActiveClouds();
    EXPECT_GT(placed, 10);
    EXPECT_LT(placed, 40);
    for (const SkyCloud& cloud : rig.sky.Clouds()) {
        EXPECT_GE(cloud.size, 256.0f);
        EXPECT_LT(cloud.size, 512.0f);
        EXPECT_LE(std::abs(cloud.speedFactor), 0.1f);
        if (cloud.active) {
            EXPECT_EQ(cloud.position.y, rig.sky.cloudHeight);
        }
    }
    // A hundred steps of 10 would show any drift in the number of active clouds.
    for (int i = 0; i < 100; ++i)
        rig.sky.Update(10.0f);
    EXPECT_EQ(rig.sky.ActiveClouds(), placed) << "a still wind neither brings nor takes clouds";

    rig.sky.SetTexture("a_cloud.png");
    EXPECT_EQ(rig.sky.ActiveClouds(), 0) << "a new picture empties the slots until the clouds are placed again";
}

TEST(Sky, OverTheHoleOnlyThePlanesAreDrawn)
{
    SkyRig rig;
    rig.sky.Load("a");
    rig.sky.SetTexture("a_cloud.png");
    rig.sky.InitClouds(CSky::kMaxClouds, 1.0f);
    // Read after Load, because the flags carry the texture of each part.
    const uint32_t top = rig.sky.Part(CSky::kTopPlane).flags, bottom = rig.sky.Part(CSky::kBottomPlane).flags;
    const uint32_t far = rig.sky.Part(CSky::kFarRing).flags, near = rig.sky.Part(CSky::kNearRing).flags;
    EXPECT_EQ(far & ~Prim::kTextureMask, SceneFlags::kSkyRing);
    EXPECT_EQ(top & ~Prim::kTextureMask, SceneFlags::kSkyPlane);

    const struct {
        uint32_t state;
        int rings;
    } cases[] = {{0, 1}, {RS_TOP_VIEW, 0}, {RS_HOLE_OVERVIEW, 1}};
    for (const auto& c : cases) {
        rig.round.stateBits = c.state;
        // The recorder adds up across frames, so each case starts from an empty list.
        rig.rig.device.drawn.clear();
        rig.sky.Render(rig.rig.view);
        EXPECT_EQ(rig.Draws(top), 1) << c.state;
        EXPECT_EQ(rig.Draws(bottom), 1) << c.state;
        EXPECT_EQ(rig.Draws(far), c.rings) << c.state;
        EXPECT_EQ(rig.Draws(near), c.rings) << c.state;
    }
}

TEST(SunFlare, WithoutADirectionIsDimAndDrawsNothing)
{
    SkyRig rig;
    CSunFlare flare;
    flare.Load({0, 0, 0});
    EXPECT_FLOAT_EQ(flare.Brightness(), 0.2f);
    EXPECT_EQ(flare.Direction(), (Vec3{}));
    rig.rig.device.drawn.clear();
    flare.Render(rig.rig.view);
    EXPECT_TRUE(rig.rig.device.drawn.empty());
    // The direction need not have length 1: this one has length 2 and gives a brightness of
    // exactly 1.
    flare.SetDirection({0, 2, 0});
    EXPECT_FLOAT_EQ(flare.Brightness(), 1.0f);
    for (int i = 0; i < 130; ++i)
        flare.Update(1.0f);
    // Even after 130 steps the angle may not pass 120 times pi, about 377.
    EXPECT_LE(flare.RayAngle(), 120 * 3.1415927f);
}

} // namespace
