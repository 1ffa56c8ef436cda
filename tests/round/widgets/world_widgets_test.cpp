// The ring, the swing's light trail and the out-of-bounds posts, drawn into the world of a real device.
#include "engine/core/render/render_view.h"
#include "round/widgets/ob_counter.h"
#include "round/widgets/ring_effect.h"
#include "round/widgets/swing_light_trail.h"
#include "tests/round/widgets/widget_pictures.h"
#include "tests/support/round_sim/sim_course.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Uses the same view as the draws, so the tests can name world points and need no fixed screen
// positions.
Vec2 ScreenOf(VRenderView& view, const Vec3& point)
{
    VVertex vertex;
    view.ProjectWorldPoint(vertex, point);
    return {vertex.x, vertex.y};
}

uint32_t PixelAt(EngineRig& rig, const Vec3& point)
{
    const Vec2 place = ScreenOf(rig.View(), point);
    return rig.Pixel(static_cast<int>(place.x), static_cast<int>(place.y));
}

int Brightness(uint32_t rgb)
{
    // The strongest channel counts, so a glow is measured whatever its tint.
    return std::max({rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF});
}

std::vector<NamedBytes> WhiteTexture(std::string_view name)
{
    return {{"data/" + std::string(name), EncodeBmp(SolidImage(64, 64, 0xFFFFFFFF, 24))}};
}

void ExpectNear(const Vec3& seen, const Vec3& wanted, const char* what)
{
    EXPECT_NEAR(seen.x, wanted.x, 1e-4f) << what;
    EXPECT_NEAR(seen.y, wanted.y, 1e-4f) << what;
    EXPECT_NEAR(seen.z, wanted.z, 1e-4f) << what;
}

TEST(RingEffect, TheBandsTurnOppositeWaysAtFourFifthsOfPiASecond)
{
    CRingEffect ring("ring.bmp");
    ring.SetPosition({1, 2, 3});
    ring.Update(1.25f);
    EXPECT_EQ(ring.Phase(), 0) << "still while switched off";

    ring.SetActive(true);
    ring.Update(1.25f);
    // 1.25 seconds at 0.8 pi a second make exactly pi, half a turn.
    EXPECT_NEAR(ring.Phase(), kPi, 1e-5f);
    // The outer radius is 2 and the inner 1.96, so the first outer point goes from x = 3 to x = -1
    // around the centre at x = 1.
    ExpectNear(ring.OuterPoints()[0], {-1, 2, 3}, "the outer band has turned by half a turn");
    ExpectNear(ring.InnerPoints()[0], {1 - 1.96f, 2, 3}, "and the inner one the other way");
    // Four points make a quarter turn, so sixteen go round the ring. Half a turn on, the point
    // that began at z = 5 is at z = 1.
    ExpectNear(ring.OuterPoints()[4], {1, 2, 1}, "a quarter on from the first point");
    ExpectNear(ring.InnerPoints()[4], {1, 2, 3 - 1.96f}, "a quarter on, turned back by half a turn");
}

TEST(RingEffect, ItGlowsAroundItsCentreOnlyOnceSwitchedOn)
{
    EngineRig rig(WhiteTexture("ring.bmp"));
    CRingEffect ring("ring.bmp");
    const Vec3 centre{0, -3, 14}; // beyond the near plane at 6.4
    ring.SetPosition(centre);
    ring.Update(0.01f);
    ring.Render(rig.View());
    EXPECT_EQ(PixelAt(rig, centre - Vec3{0, 0, 2}), 0u) << "a ring that is off draws nothing";

    ring.SetActive(true);
    // The phase is still 0 here: the earlier update ran while the ring was off, and this one adds
    // no time.
    ring.Update(0);
    ring.Render(rig.View());
    const VDib screen = rig.Capture();
    KeepPicture(rig, "ring");
    const Vec2 front = ScreenOf(rig.View(), centre - Vec3{0, 0, 2});
    // The bands form a hollow wall, so the line of sight through the centre has to stay black.
    const Vec2 middle = ScreenOf(rig.View(), centre);
    EXPECT_GT(Brightness(RgbAt(screen, int(front.x), int(front.y))), 40) << "both bands at the front";
    EXPECT_EQ(RgbAt(screen, int(middle.x), int(middle.y)), 0u) << "nothing inside the ring";
}

/// Samples of a club that moves one unit along x each frame, its points a unit apart.
void Swing(CSwingLightTrail& trail, int samples)
{
    // The samples start at x = -2, so four of them reach from -2 to 1 and thirty from -2 to 27.
    // The expected places below follow from this.
    for (int s = 0; s < samples; ++s)
        trail.AddSegment({float(s) - 2, 0, 8}, {float(s) - 2, 1, 8});
}

TEST(SwingLightTrail, FourSamplesMakeFiveSegmentsAndThirtyKeepTheNewestThirty)
{
    CSwingLightTrail trail("trail.bmp");
    // A span needs a sample on either side of it, so three samples give none. The fourth completes
    // the span from -1 to 0, which is cut into five steps of 0.2.
    Swing(trail, 3);
    EXPECT_EQ(trail.Count(), 0);
    trail.AddSegment({1, 0, 8}, {1, 1, 8});
    EXPECT_EQ(trail.Count(), 5);
    ExpectNear(trail.Segment(0).a, {-1, 0, 8}, "the spline starts between the first samples");
    trail.AddSegment({1, 0, 8}, {1, 1, 8});
    EXPECT_EQ(trail.SampleCount(), 4) << "the same points again add nothing";

    trail.Clear();
    Swing(trail, 30);
    // Thirty samples have 27 inner spans of five segments each, 135 in all. The newest 30 are the
    // last six spans, which start at x = 20 to 25, so the last step is at 25.8.
    EXPECT_EQ(trail.Count(), 30) << "of 135 segments, the newest 30";
    ExpectNear(trail.Segment(29).a, {25.8f, 0, 8}, "the newest is the last span's fifth step");
    ExpectNear(trail.Segment(0).a, {20, 0, 8}, "the oldest kept is the first step of the sixth span from the end");
    // This sample differs from the last one, so it is the limit and not the check for repeated
    // points that turns it away.
    trail.AddSegment({99, 0, 8}, {99, 1, 8});
    EXPECT_EQ(trail.SampleCount(), 30) << "no more than thirty samples";

    // The segments were made without time passing between them, so they expire together once 0.2 +
    // 0.11 passes 0.3.
    trail.Update(0.2f);
    EXPECT_EQ(trail.Count(), 30);
    trail.Update(0.11f);
    EXPECT_EQ(trail.Count(), 0) << "every segment has lived its 0.3 s";
    EXPECT_EQ(trail.SampleCount(), 0) << "and the trail has cleared itself";
}

TEST(SwingLightTrail, AClubThatAgesTheTrailBeforeEachSampleStillGathersOne)
{
    // The golfer ages the trail and then adds the club's points, once a frame.
    CSwingLightTrail trail("trail.bmp");
    // The early updates find samples but no segments yet. If an empty ring cleared the samples
    // then, each frame would start again from nothing and the four needed for a span would never
    // come together.
    for (int frame = 0; frame < 4; ++frame) {
        trail.Update(1 / 60.0f);
        trail.AddSegment({float(frame), 0, 8}, {float(frame), 1, 8});
    }
    EXPECT_EQ(trail.SampleCount(), 4) << "an empty ring keeps the samples it waits on";
    EXPECT_EQ(trail.Count(), 5);
    trail.Update(0.31f);
    EXPECT_EQ(trail.Count(), 0);
    EXPECT_EQ(trail.SampleCount(), 0) << "an expired ring still clears the trail";
}

TEST(SwingLightTrail, TheBandFadesInFromItsOldestSegment)
{
    EngineRig rig(WhiteTexture("trail.bmp"));
    CSwingLightTrail trail("trail.bmp");
    Swing(trail, 4); // segments at x -1, -0.8 ... -0.2: four quads of alpha 0, 51, 102 and 153
    trail.Draw(rig.View());
    const VDib screen = rig.Capture();
    KeepPicture(rig, "trail");
    // Measures halfway up the band, which reaches from y = 0 to y = 1, away from its edges.
    const auto at = [&](float x) {
        const Vec2 place = ScreenOf(rig.View(), {x, 0.5f, 8});
        return Brightness(RgbAt(screen, int(place.x), int(place.y)));
    };
    // The points -0.9, -0.7, -0.5 and -0.3 are the middles of the four quads, whose alpha grows by
    // 255 / 5 = 51 from one to the next.
    EXPECT_EQ(at(-0.9f), 0) << "the oldest quad is clear";
    EXPECT_GT(at(-0.3f), at(-0.5f)) << "each quad brighter than the one before";
    EXPECT_GT(at(-0.5f), at(-0.7f));
    EXPECT_GT(at(-0.7f), 0);
    EXPECT_EQ(at(0.2f), 0) << "nothing beyond the newest segment";
}

TEST(CourseMarkers, CourseNineHasItsOwnPosts)
{
    EXPECT_EQ(MarkerPicture(9), "ob_counter03.jpg");
    // 137 is 9 + 128 and has the posts of course 9, while 129, which is 1 + 128, has those of
    // course 1.
    EXPECT_EQ(MarkerPicture(137), "ob_counter03.jpg");
    EXPECT_EQ(MarkerPicture(1), "ob_counter01.jpg");
    EXPECT_EQ(MarkerPicture(253), "ob_counter01.jpg");
    EXPECT_EQ(MarkerPicture(129), "ob_counter01.jpg");
}

TEST(CourseMarkers, PostsStandOnTheGroundInABatchOrOneBillboardMovedAlong)
{
    SimCourse course;
    // The ground lies at -1 and the points are given at 5, so a post's height shows that it was
    // dropped onto the ground.
    const auto low = [](float, float) { return -1.0f; };
    // The two pieces of ground leave a gap from x = 0 to x = 4, where the point at x = 2 finds
    // nothing to stand on.
    course.SetTerrain(
        {GridMesh(-20, -20, 0, 40, 2, 2, low, kFairwayTexture), GridMesh(4, -20, 24, 40, 2, 2, low, kFairwayTexture)});

    // The batch and the single moved billboard have to give the same picture, so both go through
    // the same checks.
    for (const bool buffered : {true, false}) {
        EngineRig rig({{"data/ob_counter01.jpg", EncodeJpeg(SolidImage(32, 64, 0xFFFF0000, 24), 95)}});
        CObCounter posts;
        const std::vector<Vec3> points{{-2, 5, 8}, {2, 5, 8}, {-1, 5, 12}};
        posts.AddPoints(*course.world, points);
        ASSERT_EQ(posts.Points().size(), 2u) << "the post over the gap in the ground is left out";
        EXPECT_FLOAT_EQ(posts.Points()[0].y, -1.0f);
        // Rendering before CreateSprites has to be harmless, as there are points by now but no
        // sprites.
        posts.Render(rig.View());
        posts.CreateSprites(1, buffered);
        EXPECT_EQ(posts.IsBatched(), buffered);
        posts.Render(rig.View());
        const VDib screen = rig.Capture();
        KeepPicture(rig, buffered ? "posts_batch" : "posts_billboard");
        // Height 0 is one unit above the foot of the posts, so the pixel falls on the picture and
        // not on its lower edge.
        for (const Vec3& post : {Vec3{-2, 0, 8}, Vec3{-1, 0, 12}}) {
            const Vec2 place = ScreenOf(rig.View(), post);
            EXPECT_LT(ColourDistance(RgbAt(screen, int(place.x), int(place.y)), 0xFF0000), 40) << buffered;
        }
        // The left out post would have stood here, at the same depth as the first one, so black
        // shows that it was not drawn at all.
        const Vec2 gap = ScreenOf(rig.View(), {2, 0, 8});
        EXPECT_EQ(RgbAt(screen, int(gap.x), int(gap.y)), 0u);

        posts.Clear();
        EXPECT_TRUE(posts.Points().empty());
        // Without a new frame the posts drawn earlier would still be on the screen.
        rig.NextFrame();
        posts.Render(rig.View());
        EXPECT_EQ(PixelAt(rig, {-2, 0, 8}), 0u) << "cleared with the scene";
    }
}

} // namespace
