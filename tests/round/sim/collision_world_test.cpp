/*
 * Checks CCourseCollision through the SimCourse fixture: how terrain triangles are spread over
 * cells, what the ground, lie, water, sight, shadow and character zone queries answer, and which
 * terrains and objects are refused. A test lays the terrain first, adds water, objects or hole
 * facts on top, and then asks. Several queries read a candidate list held by the world, so the
 * matching collecting call must come before the question. The shapes are level sheets, boxes and
 * simple slopes, so most expected numbers can be worked out by hand.
 */
#include "tests/support/round_sim/sim_course.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

float Level(float, float)
{
    return 0;
}

TEST(CollisionWorld, CellsAreTwentyUnitsFromTheTerrainsCorner)
{
    SimCourse course;
    // 39.9 units wide: two columns; a small triangle in the second one only.
    course.SetTerrain({GridMesh(0, 0, 39.9f, 10, 1, 1, Level, kFairwayTexture),
                       QuadMesh({20.5f, 5, 1}, {20.5f, 5, 2}, {21.5f, 5, 2}, {21.5f, 5, 1}, kFairwayTexture)});
    // 39.9 / 20 is just under 2, so the partly filled second column counts as a whole one; the
    // depth of 10 likewise gives one row.
    EXPECT_EQ(course.world->Columns(), 2);
    EXPECT_EQ(course.world->Rows(), 1);
    // A cell owns its lower edge: x = 20.0 falls in column 1 and x = 19.99 in column 0. The large
    // square crosses both columns, so the lists differ by the small square's two triangles.
    course.world->CollectCell(20.0f, 1);
    // The size is taken now because the next CollectCell replaces the list.
    const size_t second = course.world->Candidates().size();
    course.world->CollectCell(19.99f, 1);
    EXPECT_EQ(second, course.world->Candidates().size() + 2) << "x = origin + 20 is not in column 1";
}

TEST(CollisionWorld, GroundIsTheHighestSheetAndTheNearestBelow)
{
    SimCourse course;
    course.SetTerrain({GridMesh(-50, -50, 50, 50, 2, 2, Level, kFairwayTexture),
                       GridMesh(
                           -50, -50, 50, 50, 2, 2, [](float, float) { return 10.0f; }, kGreenTexture)});
    CCourseCollision& world = *course.world;
    // The query starts at y = 5, between the sheets, and still answers 10: the height passed in
    // does not keep it from finding ground above.
    EXPECT_FLOAT_EQ(world.GetGroundHeight(3, 5, 3, false).y, 10.0f) << "the higher sheet";
    // FindGround does look downward from its point, so from the same y = 5 it finds the sheet at
    // 0.
    const int below = world.FindGround({3, 5, 3});
    // Stops the test on a miss, since a negative index would be used as a subscript on the next
    // line.
    ASSERT_GE(below, 0);
    EXPECT_FLOAT_EQ(world.TerrainTriangles()[size_t(below)].corners[0].y, 0.0f) << "the sheet nearest below";
    // From y = 11 both sheets lie below and the nearer one is the green at 10.
    EXPECT_EQ(world.GetLie({3, 11, 3}), uint8_t(SurfaceKind::Green));
    EXPECT_EQ(world.GetLie({300, 11, 3}), 9) << "no ground beyond the terrain";
}

TEST(CollisionWorld, AGatheredStripAnswersAsTheGroundQueryAlongIt)
{
    // A rolling sheet, a raised plate over part of it and a hole in the ground beyond x = 30.
    SimCourse course;
    // This never rises above 2 + 1 = 3, so the plate at 4 is the highest ground wherever it lies.
    const auto rolling = [](float x, float z) { return 2 * std::sin(x * 0.3f) + std::cos(z * 0.2f); };
    course.SetTerrain({GridMesh(-50, -50, 30, 50, 23, 29, rolling, kFairwayTexture),
                       GridMesh(
                           -6, -6, 7, 5, 3, 2, [](float, float) { return 4.0f; }, kGreenTexture),
                       GridMesh(36, -50, 50, 50, 2, 2, rolling, kFairwayTexture)});
    CCourseCollision& world = *course.world;
    // From (-9, -3) the way along +x runs onto the plate, from (28, 1) it crosses the gap between
    // x = 30 and 36 (28 + 9.5 = 37.5), and from (0, 0) all eight ways leave the plate.
    for (const Vec3& start : {Vec3{-9, 0, -3}, Vec3{18.9f, 0, 19.9f}, Vec3{28, 0, 1}, Vec3{0, 0, 0}}) {
        for (int direction = 0; direction < 8; ++direction) {
            // 0.7853982 is an eighth of a turn, so the eight directions go once round.
            const float angle = float(direction) * 0.7853982f;
            const Vec3 way = Vec3{std::cos(angle), 0, std::sin(angle)} * 9.5f;
            const Vec3 end = start + way;
            // The corners are sorted with min and max because half of the directions lead toward
            // smaller x or z.
            world.CollectGroundStrip({std::min(start.x, end.x), 0, std::min(start.z, end.z)},
                                     {std::max(start.x, end.x), 0, std::max(start.z, end.z)});
            // A copy, because the collecting calls in the loop below refill the world's list
            // before the size is checked.
            const std::vector<int32_t> strip(world.Candidates().begin(), world.Candidates().end());
            // Along the segment each point asks only the triangles whose box it may lie in, and finds the same one;
            // the ground queries in between do not disturb it.
            world.CollectGroundAlong({start.x, 9, start.z}, way);
            for (int step = 0; step <= 40; ++step) {
                const Vec3 point = start + way * (float(step) / 40);
                // Over the gap the expected index is -1. Starting at -2, along can match it only
                // if GroundAlong writes its output there too.
                int expected = -1, got = -1, along = -2;
                const Vec3 wanted = world.GetGroundHeight(point.x, 9, point.z, false, &expected);
                // GroundAlong takes the fraction of the way, 0 to 1, and not a position.
                EXPECT_EQ(world.GroundAlong(float(step) / 40, &along), wanted) << point.x << ", " << point.z;
                EXPECT_EQ(along, expected) << point.x << ", " << point.z;
                // GroundOfCandidates reads what the last collecting call left, so the strip is
                // gathered again for each step. This also makes the next GroundAlong answer after
                // the list has been refilled.
                world.CollectGroundStrip({std::min(start.x, end.x), 0, std::min(start.z, end.z)},
                                         {std::max(start.x, end.x), 0, std::max(start.z, end.z)});
                const Vec3 found = world.GroundOfCandidates(point.x, 9, point.z, false, &got);
                EXPECT_EQ(found.y, wanted.y) << point.x << ", " << point.z;
                // Only found or not found is compared, since two triangles that share an edge give
                // the same height on it.
                EXPECT_EQ(got < 0, expected < 0);
            }
            // The rolling sheet's squares are about 3.5 x 3.4 units, so one 20 x 20 cell holds
            // some 33 of them, or 67 triangles. A strip made of whole cells would pass 40.
            EXPECT_LE(strip.size(), 40u) << "a strip holds the triangles near the segment, not whole cells";
        }
    }
}

TEST(CollisionWorld, TwoRecordsOfOneTextureGiveItTheLatersClass)
{
    SimCourse course;
    // The bunker's class listed again under the fairway's texture, as a hole file naming one file twice loads it.
    HoleMaterial again = course.layout.materials[kFairwayTexture];
    again.surfaceClass = course.layout.materials[kBunkerTexture].surfaceClass;
    course.layout.materials.push_back(again);
    // Must follow the push, so that the index takes in the added record.
    course.layout.IndexMaterials();
    course.SetTerrain({GridMesh(-50, -50, 50, 50, 2, 2, Level, kFairwayTexture)});
    // The triangles name only the fairway's texture, so this class can come only from the second
    // record.
    EXPECT_EQ(course.world->GetLie({3, 1, 3}), uint8_t(SurfaceKind::Bunker));
}

TEST(CollisionWorld, APondIsTheGroundOnlyWhenWaterCounts)
{
    SimCourse course;
    course.SetTerrain({GridMesh(
        -50, -50, 50, 50, 4, 4, [](float, float) { return -4.0f; }, kFairwayTexture)});
    // The pond's surface is the top of its box, y = -1, which is 3 above the ground at -4.
    course.world->AddWaterBox({{{-20, -5, -20}, {20, -1, 20}}, WaterBox::kPond});
    int triangle = 0;
    EXPECT_FLOAT_EQ(course.world->GetGroundHeight(3, 0, 3, false, &triangle, true).y, -1.0f);
    // -2 stands for water in place of a triangle index, so a caller must test the sign before
    // using it as a subscript.
    EXPECT_EQ(triangle, -2);
    EXPECT_FLOAT_EQ(course.world->GetGroundHeight(3, 0, 3, false, &triangle, false).y, -4.0f);
    EXPECT_GE(triangle, 0);
    // Water gives the same lie, 9, as a point with no ground at all.
    EXPECT_EQ(course.world->GetLie({3, 0, 3}), 9) << "over water";
    EXPECT_TRUE(course.world->IsInWaterBox(3, 3));
    EXPECT_FALSE(course.world->IsInWaterBox(30, 3));
}

TEST(CollisionWorld, RainChangesTheConditionByTheLie)
{
    SimCourse course;
    course.SetTerrain({GridMesh(-50, -50, 50, 50, 2, 2, Level, kFairwayTexture)});
    HoleFacts facts;
    facts.weather = 2;
    course.world->SetHoleFacts(facts);
    const struct {
        uint8_t lie;
        float condition;
    } cases[] = {{2, 0.0f}, {4, -3.0f}, {1, -2.0f}};
    for (const auto& c : cases) {
        // UpdateCondition reads the ball's lie, so the lie is set before each call. The condition
        // is worked out anew and not added up: after -3 the last case gives -2, not -5.
        course.ball->lie = c.lie;
        course.world->UpdateCondition();
        // The cast makes the lie print as a number; a uint8_t would be streamed as a character.
        EXPECT_FLOAT_EQ(course.world->condition, c.condition) << int(c.lie);
    }
}

TEST(CollisionWorld, AHoleStartsFromTheSameSeedWhateverCameBefore)
{
    // Movers' phases are drawn while the objects are added: a client's past must not move them.
    const auto phases = [](int32_t pastSeed) {
        SimCourse course;
        // Set before SetTerrain, which therefore has to reset the seed itself for the two runs to
        // agree.
        course.world->randomSeed = pastSeed;
        course.SetTerrain({GridMesh(-50, -50, 50, 50, 2, 2, Level, kFairwayTexture)});
        CollisionObjectSource mover = SimCourse::Object({BoxMesh({{0, 0, 0}, {2, 2, 2}}, kPlatformTexture)}, 3);
        // At 0.02 seconds a tick, 7.3 seconds make the period of 365 ticks.
        mover.animationLength = 7.3f;
        course.AddObject(mover);
        // The same source again draws another phase, because its draw goes on from the value that
        // the first one left.
        course.AddObject(mover);
        return std::pair(course.world->MovingObjects()[0].phase, course.world->MovingObjects()[1].phase);
    };
    EXPECT_EQ(phases(0), phases(123457));
    // Squared until it reaches the period of 365 ticks: 0, 1, 2, 5, 26, 677 -> 312; then 312^2 + 1 -> 255.
    EXPECT_EQ(phases(0), std::pair(312, 255));
}

TEST(CollisionWorld, RefusesAHoleWhoseObjectsFillMoreCellsThanItsBudget)
{
    // A terrain box of 999,000 cells, as a damaged hole widens it, under objects that each cover all of it.
    SimCourse course;
    CollisionObjectSource terrain;
    // 19,990 / 20 = 999.5 gives 1000 columns, and 999 x 20 - 1 gives 999 rows. Neither length is
    // an exact multiple of the cell size, so the counts do not hang on how an edge is rounded.
    terrain.box = {{0, -10, 0}, {19'990, 10, 999 * CCourseCollision::kCellSize - 1}};
    terrain.meshes = {GridMesh(0, 0, 40, 40, 1, 1, Level, kFairwayTexture)};
    ASSERT_TRUE(course.world->SetTerrain(terrain));
    ASSERT_EQ(size_t(course.world->Columns()) * size_t(course.world->Rows()), 999'000u);

    CollisionObjectSource cover = SimCourse::Object({BoxMesh({{0, 0, 0}, {2, 2, 2}}, kWallTexture)});
    // The mesh stays 2 units wide. It is the object's box that claims the cells, 999,000 entries
    // for each object.
    cover.box = terrain.box;
    int added = 0;
    // The bound of 20 ends the loop even if the world never refuses. A refused object is not
    // counted.
    while (added < 20 && course.world->AddObject(added, cover))
        ++added;
    // The division drops the remainder, since an object that fits only in part is refused.
    EXPECT_EQ(added, int(CCourseCollision::kMostCellEntries / 999'000)) << "as many as the budget holds, and no more";

    CollisionObjectSource small = SimCourse::Object({BoxMesh({{0, 0, 0}, {2, 2, 2}}, kWallTexture)});
    // The refused object must have left its share of the budget free. The number after it is used
    // here, so a gap in the numbering is accepted.
    EXPECT_TRUE(course.world->AddObject(added + 1, small)) << "a small object still fits";

    // A terrain whose own triangles pass the budget is refused whole.
    CollisionObjectSource wide = terrain;
    // Each sheet has only two triangles but touches all 999,000 cells, so the three need at least
    // some 3 million entries.
    for (const float height : {0.0f, 1.0f, 2.0f})
        wide.meshes.push_back(GridMesh(
            0, 0, 19'990, 999 * CCourseCollision::kCellSize - 1, 1, 1, [height](float, float) { return height; },
            kFairwayTexture));
    EXPECT_FALSE(course.world->SetTerrain(wide));
    // The refusal also clears the grid that was there before: nothing of the earlier terrain or
    // its objects' cells can be relied on afterwards.
    EXPECT_EQ(course.world->Columns(), 0);
}

TEST(CollisionWorld, PseudoRandomSquaresInWrappingArithmetic)
{
    SimCourse course;
    CCourseCollision& world = *course.world;
    world.randomSeed = 46341; // Its square passes 2^31.
    // 46341 squared is 2,147,488,281, which wraps to -2,147,479,015 in 32 bits. The result must
    // still land in 0 to period - 1.
    const int32_t value = world.PseudoRandom(1000000);
    EXPECT_GE(value, 0);
    EXPECT_LT(value, 1000000);
    world.randomSeed = 0;
    // With a period of 1 the only possible value is 0.
    EXPECT_EQ(world.PseudoRandom(1), 0);
    // A period of 0 cannot be divided by, so it is answered with 0 as well.
    EXPECT_EQ(world.PseudoRandom(0), 0) << "a period of 0 ticks";
}

TEST(CollisionWorld, ATerrainThatCannotBeGriddedLeavesTheWorldEmpty)
{
    SimCourse course;
    CollisionObjectSource terrain;
    terrain.box = {{0, 0, 0}, {100000, 1, 100000}};
    // 100,000 / 20 = 5000 cells on each side.
    EXPECT_FALSE(course.world->SetTerrain(terrain)) << "25 million cells";
    // Comparisons with NaN are false, so a plain test for "too large" would let this box through.
    terrain.box = {{0, 0, 0}, {NAN, 1, 10}};
    EXPECT_FALSE(course.world->SetTerrain(terrain));
    // The refused world must still answer queries without a grid to look into.
    EXPECT_EQ(course.world->FindGround({1, 1, 1}), -1);
    EXPECT_FLOAT_EQ(course.world->GetGroundHeight(1, 5, 1, true).y, 0.0f) << "the floor of an empty world";
}

TEST(CollisionWorld, TrianglesOutsideTheTerrainBoxStayInTheEdgeCells)
{
    SimCourse course;
    CollisionObjectSource terrain;
    terrain.box = {{0, -10, 0}, {40, 10, 40}};
    // Three squares of 100 a side: the corner one, from 100 to 200, lies wholly outside the 40 x
    // 40 box.
    terrain.meshes = {GridMesh(-100, -100, 200, 200, 3, 3, Level, kFairwayTexture)};
    ASSERT_TRUE(course.world->SetTerrain(terrain));
    // (150, 150) is 110 units past the box's edge, so it is looked up in the last cell, where the
    // corner square's triangles are kept.
    EXPECT_GE(course.world->FindGround({150, 1, 150}), 0);
}

} // namespace

namespace {

/// A wall in the plane z = 30 facing the tee, of `columns` x `rows` squares.
CollisionObjectSource Wall(int columns, int rows)
{
    // The grid's depth of 0 to 20 becomes the wall's height. Columns and rows change only the
    // number of triangles, two per square, and never the wall's shape.
    CollisionMesh mesh = GridMesh(-50, 0, 50, 20, columns, rows, Level, kWallTexture);
    // The level grid turned up on its edge (y becomes -z, z becomes y), so that it faces -z, then moved to z = 30.
    mesh.frame = Matrix43::Rotation(Axis::X, kPi / 2) * Matrix43::Translation({0, 0, 30});
    return SimCourse::Object({mesh});
}

TEST(CollisionWorld, ALargeObjectSplitIntoOctantsIsStruckWhereAWholeOneIs)
{
    const auto firstHit = [](const CollisionObjectSource& wall) {
        SimCourse course;
        course.SetTerrain({GridMesh(-100, -100, 100, 100, 4, 4, Level, kFairwayTexture)});
        course.AddObject(wall);
        // The cup is set far to the side, so that it plays no part in the flight.
        course.StartHole({90, 0, 90});
        ShotWorld world = course.World();
        ShotLaunch launch = Launch({3, 6, 0}, {1, 4, 40});
        SimulateShot(world, launch);
        // Sample 0 is the launch itself, so the search starts at 1.
        for (int i = 1; i <= course.ball->sampleCount; ++i) {
            const BallSample& sample = *course.ball->GetSample(i);
            if (sample.event == kEventObject)
                return std::pair(i, sample.position);
        }
        // A step of -1 tells the caller that no object was struck.
        return std::pair(-1, Vec3{});
    };
    const auto coarse = firstHit(Wall(1, 1));
    ASSERT_GT(coarse.first, 0) << "the ball never reached the wall";
    // The contact is recorded at the ball's centre, one radius in front of the plane z = 30.
    EXPECT_NEAR(coarse.second.z, 30 - CBallState::kRadius, 0.01f);
    const auto fine = firstHit(Wall(30, 10)); // 600 triangles: eight octants
    // The same step as well as the same place: splitting the object must not delay or hasten the
    // hit.
    EXPECT_EQ(fine.first, coarse.first);
    EXPECT_NEAR(fine.second.x, coarse.second.x, 0.001f);
    EXPECT_NEAR(fine.second.y, coarse.second.y, 0.001f);
    EXPECT_NEAR(fine.second.z, coarse.second.z, 0.001f);
}

TEST(CollisionWorld, SightPicksAndShadowsMeetTheGround)
{
    SimCourse course;
    // A hill 20 high around x = 0, ground level elsewhere.
    course.SetTerrain({GridMesh(
        -200, -200, 200, 200, 40, 40, [](float x, float) { return x > -20 && x < 20 ? 20.0f : 0.0f; },
        kFairwayTexture)});
    CollisionObjectSource tower = SimCourse::Object({BoxMesh({{100, 0, 100}, {110, 40, 110}}, kWallTexture)});
    course.AddObject(tower);
    course.StartHole({150, 0, 150});
    CCourseCollision& world = *course.world;

    // The hill's side rises from x = -20 to -10: a sight 5 up meets its plane at x = -17.5.
    EXPECT_NEAR(world.GetLineOfSightFraction({-100, 5, 3}, {200, 0, 0}), 82.5f / 200, 0.0001f);
    // This way ends at x = -100, well before the hill; 1 means that nothing blocks it.
    EXPECT_FLOAT_EQ(world.GetLineOfSightFraction({-190, 5, 150}, {90, 0, 0}), 1.0f) << "over level ground";

    const Vec3 picked = world.PickGround({-150, 100, 3}, {1, -1, 0});
    EXPECT_NEAR(picked.x, -50, 0.5f) << "a ray at 45 degrees from 100 up meets the ground 100 further on";
    EXPECT_FLOAT_EQ(picked.y, 0);

    // The facts are copied, changed and set back whole, so the others keep their values.
    HoleFacts facts = world.Facts();
    facts.shadows = true;
    world.SetHoleFacts(facts);
    // The light travels toward +x and +z and downward, so shadows fall on the tower's far side.
    course.layout.lightDirection = Vec3{1, -1, 1}.Normalized();
    // Going back toward the sun from (115, 1, 115), the ray enters the tower at x = 110 at a
    // height of 6, below its top at 40.
    EXPECT_LT(world.GetShadowFraction({115, 1, 115}), 1.0f) << "beyond the tower from the sun";
    // From here the way to the sun leads away from the tower.
    EXPECT_FLOAT_EQ(world.GetShadowFraction({95, 1, 95}), 1.0f) << "on the sun's side";
    EXPECT_FLOAT_EQ(world.GetShadowFraction({102, 10, 102}), 0.0f) << "inside it, beyond its middle";
    facts.shadows = false;
    world.SetHoleFacts(facts);
    EXPECT_FLOAT_EQ(world.GetShadowFraction({115, 1, 115}), 1.0f) << "shadows are off";
}

TEST(CollisionWorld, ACharacterZoneIsTheSecondBoxWidenedByTheMargin)
{
    SimCourse course;
    course.SetTerrain({GridMesh(-100, -100, 100, 100, 4, 4, Level, kFairwayTexture)});
    CollisionObjectSource tree = SimCourse::Object({BoxMesh({{0, 0, 0}, {4, 12, 4}}, kWallTexture)});
    course.AddObject(tree);
    CCourseCollision& world = *course.world;
    const struct {
        // The margin of 1 widens the sides: the box ends at x = 4, so 4.5 is inside and 5.5 is
        // not. Downward the zone reaches much further, as y = -9 is still inside and -11 is not.
        Vec3 point;
        bool inside;
    } cases[] = {{{2, 0, 2}, true},  {{4.5f, 0, 2}, true}, {{5.5f, 0, 2}, false},
                 {{2, -9, 2}, true}, {{2, -11, 2}, false}, {{2, 13, 2}, false}};
    for (const auto& c : cases) {
        // IsInCharacterZone judges only collected objects. Even from x = 5.5 the rectangle reaches
        // back to 3.5 and meets the tree, so the zone itself decides the case.
        world.CollectObjectsInRect(c.point - Vec3{2, 2, 2}, c.point + Vec3{2, 2, 2});
        EXPECT_EQ(world.IsInCharacterZone(c.point.x, c.point.y, c.point.z, 1.0f), c.inside)
            << c.point.x << " " << c.point.y;
    }
}

} // namespace

namespace {

TEST(CollisionWorld, ACharacterZoneFrameIsItsBoxOrientedByTheFrameAndAnEmptyBoxHoldsNothingAround)
{
    SimCourse course;
    course.SetTerrain({GridMesh(-100, -100, 100, 100, 4, 4, Level, kFairwayTexture)});
    // The deck's own box spans 24 x 24, yet (4.5, 1, 0) within it is expected to be outside: with
    // zones listed, the zones decide.
    CollisionObjectSource deck = SimCourse::Object({BoxMesh({{-12, 0, -12}, {12, 2, 12}}, kWallTexture)});
    // A seat turned a quarter round, 8 long along its own x, and a frame that carries no box at all.
    deck.characterZones.push_back({{{-4, 0, -1}, {4, 2, 1}}, Matrix43::Rotation(Axis::Y, 1.5707964f)});
    deck.characterZones.push_back({BoundingBox{}, Matrix43::Translation({-40, 2, 0})});
    course.AddObject(deck);
    CCourseCollision& world = *course.world;
    const struct {
        // Turned a quarter, the seat reaches 4 + 1 = 5 along z but only 1 + 1 = 2 along x, so z =
        // 4.5 is inside and x = 4.5 is not. The empty box at (-40, 2, 0) still holds points within
        // the margin: 0.5 away is inside, 2 below is not.
        Vec3 point;
        bool inside;
    } cases[] = {{{0, 1, 4.5f}, true}, {{4.5f, 1, 0}, false}, {{0, 1, 5.5f}, false}, {{-40, 2, 0.5f}, true},
                 {{-40, 0, 0}, false}, {{-30, 0, 0}, false},  {{60, 0, 60}, false}};
    for (const auto& c : cases) {
        // 50 to each side keeps the deck collected for all points: from x = 60 the rectangle
        // begins at 10, inside the deck's edge at 12.
        world.CollectObjectsInRect(c.point - Vec3{50, 2, 50}, c.point + Vec3{50, 2, 50});
        EXPECT_EQ(world.IsInCharacterZone(c.point.x, c.point.y, c.point.z, 1.0f), c.inside)
            << c.point.x << " " << c.point.y << " " << c.point.z;
    }
}

} // namespace
