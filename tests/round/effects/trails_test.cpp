/*
 * Runs the shot's trail effects against a recorded flight and looks at what they hold and draw.
 * The fixture fills a ball with samples and points the effects at that ball and at a stub world.
 * Messages start and stop the trails, and a replay moves the ball's replay index along the samples
 * while the effects update. Some tests go through the trajectory object and its slots, others
 * start one effect directly with the same context. Drawn polygons are read back from the recording
 * rig, which hands over the draws gathered since they were last taken.
 */
#include "round/effects/trajectory.h"

#include "round/effects/effect_flags.h"
#include "round/effects/effect_world.h"
#include "round/effects/round_effect.h"
#include "round/scene/world_polygon.h"
#include "round/sim/ball_state.h"
#include "support/engine/recording_rig.h"

#include <gtest/gtest.h>

namespace {

// A flat world at height 0 without water. The course number and the surface under the ball stay
// open to change, because the marked trace test depends on both.
struct CourseWorld : IEffectWorld {
    int course = 0;
    uint8_t surface = kGroundFairway;
    float GroundHeight(const Vec3&) override { return 0; }
    bool IsWater(const Vec3&) override { return false; }
    uint8_t SurfaceKind(const Vec3&) override { return surface; }
    std::string CourseStem() const override { return "meadow"; }
    Matrix43 Camera() const override { return {}; }
    int CourseNumber() const override { return course; }
};

// The ball and the world are declared before the trajectory, whose context points at them, so they
// are destroyed after it.
struct TrailsTest : testing::Test {
    RecordingRig rig;
    CBallState ball;
    CourseWorld world;
    CTrajectory trails;

    void SetUp() override
    {
        trails.context = {&ball, &world};
        trails.CreateTrails();
        Putt(40);
    }

    /// A putt that rolls along z.
    void Putt(int samples)
    {
        // The reset leaves sample 0 in place, so 40 appended samples make 41 in all and
        // sampleCount is 40, the index of the last one. Loops over the flight therefore run up to
        // and including sampleCount.
        ball.ResetShot({});
        for (int i = 1; i <= samples; ++i) {
            BallSample* sample = ball.AppendSample();
            // Samples lie 0.5 apart, so sample 40 of the usual putt ends at z = 20.
            sample->position = {0, 0, 0.5f * static_cast<float>(i)};
            sample->velocity = {0, 0, 25};
            sample->motion = kBallRolling;
        }
        // The roll starts at step 0: the whole path counts as rolling, with no flight before it.
        ball.rollStartStep = 0;
        ball.replayIndex = 0;
        ball.motion = kBallRolling;
    }

    template <TrajectoryMessage Code>
    void Send()
    {
        trails.OnMessage(MakeMessage<Code>());
    }

    // Steps the replay through samples 0 to sampleCount with one update of 0.02 s for each, which
    // is 41 updates for the usual putt. The index has to be moved by hand, as the ball itself is
    // not simulated here.
    void Replay()
    {
        for (int i = 0; i <= ball.sampleCount; ++i) {
            ball.replayIndex = i;
            trails.Update(0.02f);
        }
    }
};

TEST_F(TrailsTest, AtMostTwoTrailsRunUntilTheShotEnds)
{
    // Three trails are asked for, but there are just two running slots, and both must end up
    // holding different effects.
    Send<TM_BALL_RIBBON>();
    Send<TM_SKID_MARK>();
    Send<TM_RINGS>();
    EXPECT_NE(trails.Running()[0], nullptr);
    EXPECT_NE(trails.Running()[1], nullptr);
    EXPECT_NE(trails.Running()[0], trails.Running()[1]);
    // Kept for comparing addresses: the rings started after the shot end must not be the effect
    // that held the second slot before it.
    const CTrailEffect* second = trails.Running()[1];
    Send<TM_SHOT_END>();
    EXPECT_EQ(trails.Running()[0], nullptr);
    Send<TM_RINGS>();
    EXPECT_NE(trails.Running()[0], second);
}

TEST_F(TrailsTest, ShotEndForgetsTheLatestTrace)
{
    // A plain putt's trace has no marks: the shot end deletes it, and later shot ends must not touch it again.
    Send<TM_SHOT_TRACE>();
    // An assertion that ends the test, since the next line reads through the pointer.
    ASSERT_NE(trails.LatestTrace(), nullptr);
    EXPECT_EQ(trails.LatestTrace()->points.size(), 41u) << "one point for each of the samples 0 to 40";
    Replay();
    Send<TM_SHOT_END>();
    EXPECT_EQ(trails.LatestTrace(), nullptr);
    EXPECT_EQ(trails.KeptTrace(0), nullptr);
    Send<TM_SHOT_END>();
    Send<TM_SHOT_END>();
}

TEST_F(TrailsTest, MarkedTracesAreKeptAndTheOldestMakesRoom)
{
    // This course number together with a bunker under the ball gives the replayed trace marked
    // pieces. That is what makes the shot end keep it, while the plain putt on course 0 and
    // fairway is deleted.
    world.course = 10;
    world.surface = kGroundBunker;
    // With 32 places the loop ends with place 0 empty and places 1 to 31 filled, so one place
    // stays free for the next trace.
    for (int shot = 0; shot < CTrajectory::kKeptTraces; ++shot) {
        Send<TM_SHOT_TRACE>();
        Replay();
        Send<TM_SHOT_END>();
    }
    // The 32nd shot end filled the last place and so deleted the oldest.
    EXPECT_EQ(trails.KeptTrace(0), nullptr);
    for (int i = 1; i < CTrajectory::kKeptTraces; ++i) {
        ASSERT_NE(trails.KeptTrace(i), nullptr) << i;
        EXPECT_TRUE(trails.KeptTrace(i)->HasMarkers());
    }
    Send<TM_SHOT_TRACE>();
    EXPECT_EQ(trails.LatestTrace(), trails.KeptTrace(0)) << "a new trace always finds a place";
    Send<TM_SHOT_END>();
    Send<TM_CLEAR>();
    for (int i = 0; i < CTrajectory::kKeptTraces; ++i)
        EXPECT_EQ(trails.KeptTrace(i), nullptr);
}

TEST_F(TrailsTest, CometTailJoinsOnlyTheEntriesItHolds)
{
    // The tail's quads join neighbouring entries of its ring: n entries make n - 1 quads, and a full ring never joins
    // its oldest entry back to its newest.
    CBallStraightTrail comet;
    comet.context = trails.context;
    // The ball starts at x = -10 in front of the eye and is moved sideways below, so neighbouring
    // entries lie apart on the screen.
    ball.position = {-10, 0, 30};
    ball.velocity = {5, 2, 0};
    comet.Start();
    // Drops the draws recorded so far, so that the next count belongs to this render alone.
    rig.TakeDraws();
    comet.Render(rig.view);
    EXPECT_EQ(rig.TakeDraws().size(), 0u) << "one entry and no live pair";
    // 25 steps carry the ball from x = -10 to x = 15 and offer more entries than the tail can
    // hold, so the ring has wrapped when it is drawn.
    for (int step = 1; step <= 25; ++step) {
        ball.position.x += 1;
        comet.Update(0.11f);
    }
    // The count stops at 20 entries, which gives the 19 quads expected below. The draw count
    // relies on there being no live pair, hence the second assertion.
    ASSERT_EQ(comet.count, 20.0f);
    ASSERT_FALSE(comet.hasLive);
    comet.Render(rig.view);
    const std::vector<RecordedDraw> draws = rig.TakeDraws();
    EXPECT_EQ(draws.size(), 19u);
    for (const RecordedDraw& draw : draws) {
        // Start values far outside the screen, so the first vertex replaces both.
        float left = 1e9f, right = -1e9f;
        for (const VVertex& vertex : draw.vertices) {
            left = std::min(left, vertex.x);
            right = std::max(right, vertex.x);
        }
        // Neighbours are about 1 apart in x, while a quad from the oldest to the newest entry
        // would span about 19 and fail this limit.
        EXPECT_LT(right - left, 100.0f) << "a quad between neighbours is narrow on the screen";
    }
}

TEST_F(TrailsTest, RibbonOfABallThatNeverLandsFadesAtOnce)
{
    CSwingTrail ribbon;
    ribbon.context = trails.context;
    // Replaces the 40 samples from SetUp, so the fade time is worked out from 10.
    Putt(10);
    // A landing step of -1 stands for a ball that does not land, so there is no landing to wait
    // for before the fade.
    ball.landingStep = -1;
    ribbon.Start();
    EXPECT_FLOAT_EQ(ribbon.fadeTime, 0.5f) << "(10 + 1) x 0.02 s, clamped";
    ribbon.Update(0.02f);
    EXPECT_LT(ribbon.alpha, 255) << "fading from the first frame";
}

TEST_F(TrailsTest, SkidMarkDarkensFromItsStart)
{
    CSkidMark skid;
    skid.context = trails.context;
    // The range is cut to the recorded flight when it is set: 75 becomes 40. The replay below then
    // builds 41 points, one for each of the samples 0 to 40.
    skid.SetRange(0, 75);
    EXPECT_EQ(skid.rangeTo, 40) << "an end past the flight is its last sample";
    skid.Start();
    for (int i = 0; i <= ball.sampleCount; ++i) {
        ball.replayIndex = i;
        skid.Update(0.02f);
    }
    ASSERT_EQ(skid.built, 41);
    // A lower shade is darker: the mark begins at 192 and point 40 must lie below point 20.
    EXPECT_EQ(skid.points[0].shade, 192);
    EXPECT_LT(skid.points[40].shade, skid.points[20].shade);
}

} // namespace

TEST_F(TrailsTest, TracePiecesShareTheirProjectedPairsAndDrawAsSinglePolygons)
{
    // Runs of shown pieces between hidden ones, a marked stretch, and the first pair behind the eye, 1 below it.
    CShotTrace trace;
    trace.context = {&ball, &world};
    // Start lays out the points from the ball's samples; the loop below then overwrites them with
    // alphas and pairs chosen by hand.
    trace.Start();
    // Piece i joins points i - 1 and i and counts as shown when either alpha is not 0. Piece 1 (64
    // and 0) is shown, piece 2 (0 and 0) is not. Points past the end of the list get alpha 0.
    const std::vector<int> alphas = {64, 0, 0, 20, 64, 0, 0, 0, CShotTrace::kMarker, CShotTrace::kMarker, 0, 40};
    for (size_t i = 0; i < trace.points.size(); ++i) {
        // Point 0 lies at z = -1 and point 1 at z = 1, so the first piece crosses the plane of the
        // eye.
        const float z = 2 * static_cast<float>(i) - 1;
        trace.points[i] = {i < alphas.size() ? alphas[i] : 0, {{-1, -1, z}, {1, -1, z}}};
    }

    // Each shown piece as one polygon of its own.
    const auto expected = [&] {
        // The marker value is not an opacity: it selects a fixed colour, while other values go
        // through AlphaColour.
        const auto colour = [](int alpha) {
            return alpha == CShotTrace::kMarker ? CShotTrace::kMarkerColour : AlphaColour(static_cast<float>(alpha));
        };
        // Clears earlier draws, so that the returned list holds the polygons of this loop and
        // nothing else.
        rig.TakeDraws();
        for (size_t i = 1; i < trace.points.size(); ++i) {
            const CShotTrace::Point& older = trace.points[i - 1];
            const CShotTrace::Point& newer = trace.points[i];
            if (older.alpha == 0 && newer.alpha == 0)
                continue;
            // The corners run round the quad: older left, older right, newer right, newer left.
            // The u coordinate goes from 0 at the older pair to 1 at the newer, and v is 1 on the
            // left and 0 on the right.
            const WorldCorner corners[] = {{older.pair.left, colour(older.alpha), 0, 1},
                                           {older.pair.right, colour(older.alpha), 0, 0},
                                           {newer.pair.right, colour(newer.alpha), 1, 0},
                                           {newer.pair.left, colour(newer.alpha), 1, 1}};
            DrawWorldPolygon(rig.view, corners, EffectFlags::kShotTrace);
        }
        return rig.TakeDraws();
    };
    const auto expectSame = [](const std::vector<RecordedDraw>& drawn, const std::vector<RecordedDraw>& wanted) {
        ASSERT_EQ(drawn.size(), wanted.size());
        for (size_t d = 0; d < drawn.size(); ++d) {
            EXPECT_EQ(drawn[d].flags, wanted[d].flags) << d;
            ASSERT_EQ(drawn[d].vertices.size(), wanted[d].vertices.size()) << d;
            for (size_t k = 0; k < drawn[d].vertices.size(); ++k) {
                const VVertex &a = drawn[d].vertices[k], &b = wanted[d].vertices[k];
                // Compared exactly, without a tolerance: a projected pair reused by two pieces
                // must give the same values as projecting it afresh for each.
                EXPECT_TRUE(a.x == b.x && a.y == b.y && a.depth == b.depth && a.rhw == b.rhw && a.colour == b.colour &&
                            a.u == b.u && a.v == b.v)
                    << "draw " << d << " corner " << k;
            }
        }
    };

    const std::vector<RecordedDraw> wanted = expected();
    EXPECT_EQ(wanted.size(), 7u) << "the first piece, cut at the eye, lies below the screen";
    trace.Render(rig.view);
    expectSame(rig.TakeDraws(), wanted);

    // Kept, it walks only its marked pieces.
    trace.Finish();
    // The lambda reads the points at the moment of the call, so it has to run again after Finish.
    // The three pieces left touch the markers at points 8 and 9: hidden to marker, marker to
    // marker, marker to hidden.
    const std::vector<RecordedDraw> marked = expected();
    EXPECT_EQ(marked.size(), 3u);
    trace.Render(rig.view);
    expectSame(rig.TakeDraws(), marked);
}
