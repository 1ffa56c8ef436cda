/*
 * Checks what an emitter does with its particles from birth to drawing. A test writes a definition
 * as text, gets an emitter through Sprite or One, drives the manager with Steps, and then reads
 * the particles or the draws that Draw hands over. The expected numbers rest on the step of 50 ms:
 * at a velocity of 1 a particle moves 3 units a step, and keys are read at the age the particle
 * had when the step began, so the third step sees 100 ms.
 */
#include "base/random.h"
#include "particle_rig.h"
#include "support/common/allocation_counter.h"

using testing::ElementsAre;

namespace {

using Emitter = ParticleRig;

TEST_F(Emitter, EmitsEvenlyAndEndsWithItsLastParticle)
{
    const auto emitter = Sprite("add_generation = 0, 300, 3\nadd_generation = 100, 100, 10\nlifetime = 200, 200");
    std::vector<size_t> counts;
    // Three particles over 300 ms come at steps 1, 3 and 5, the burst of ten at step 3, and each
    // is gone three steps after its birth. That gives 1 + 1 + 10 = 12 at step 3, 11 when the first
    // has died and 12 with the third. The manager drops the emitter at step 8, which ends the
    // loop.
    for (; fx.HasSprite(emitter); Steps(1))
        counts.push_back(emitter->Particles().Size());
    EXPECT_THAT(counts, ElementsAre(0, 1, 1, 12, 11, 12, 1, 1));
}

TEST_F(Emitter, ASeedGivesThePlacesOfTheFormula)
{
    SeedRandom(7);
    Vec3 expected;
    // The order of the draws matters: y, then x, then z. The modulus 20001 lets both ends of the
    // range come up, and 4 is the width of genpos on each axis.
    for (const int axis : {1, 0, 2})
        expected[axis] = 10.0f * static_cast<float>(axis) + static_cast<float>(Random() % 20001) / 20000 * 4;

    const auto emitter = One("genpos = (0, 10, 20), (4, 14, 24)");
    // Seeded again right before the birth, so that the step draws the same three numbers as the
    // loop above.
    SeedRandom(7);
    Steps(1);
    EXPECT_THAT(Place(*emitter), IsAt(expected));
}

TEST_F(Emitter, BirthStaysWithinItsCapAndItsSpread)
{
    // The 120d is the full opening: at most 60 degrees from the y axis on a radius of 2, so y is
    // at least 2 * cos 60 = 1.
    const auto cap = Sprite("add_generation = 0, 0, 200\nissphere = 1\ngenpos = 0, 0, 0, 2, 2, 120d");
    const auto cone =
        Sprite("add_generation = 0, 0, 200, 30d\ninit_velocity = 0, 0, 2, 0, 0, 2\nadd_velocity = 0, 50%, 9, 0");
    Steps(1);
    cap->Particles().ForEach([](const CParticle& particle) {
        EXPECT_NEAR(particle.position.Length(), 2, 0.001f);
        EXPECT_GE(particle.position.y, 0.999f);
    });
    float lowest = 1;
    cone->Particles().ForEach([&](const CParticle& particle) {
        EXPECT_NEAR(particle.velocity.Length(), 1, 0.001f);
        lowest = std::min(lowest, particle.velocity.z);
    });
    // Holds the spread from both sides: no velocity tilts past 30 degrees, and some of the 200
    // must come close to it, so too narrow a cone fails as well.
    EXPECT_NEAR(lowest, std::cos(kPi / 6), 0.01f);
}

TEST_F(Emitter, ParticlesMoveAsTheForcesSay)
{
    const std::string east = "init_velocity = 1, 0, 0, 1, 0, 0\n";
    // A step moves the particle and then changes its velocity for the next step. Friction of 0.1
    // takes 0.3 a step, so 3 + 0.7 * 3 = 5.1, while 0.5 stops the particle and does not turn it
    // back. Gravity of -0.1 gives 0 and then -0.3 * 3 = -0.9. A bounce of 50% off -2 leaves 0.5
    // upwards, so -2 + 1.5 = -0.5. The last number of ground keeps the particle that far above it:
    // -2 + 0.5 = -1.5.
    const struct {
        std::string lines;
        Vec3 afterTwoSteps;
    } cases[] = {
        {east, {6, 0, 0}},
        {east + "friction = 0.1", {5.1f, 0, 0}},
        {east + "friction = 0.5", {3, 0, 0}},
        {"gravity = 0, -0.1, 0", {0, -0.9f, 0}},
        {"add_wind = 2, 2\next_wind = 0, 0, 0.5", {0, 0, 6}},
        {"add_gravitypoint = 0, 2, 0, 0.4, 5, 9", {0, 0.9f, 0}},
        {"add_gravitypoint = 0, 2, 0, 9, 1, 0.1", {0, 0.9f, 0}},
        {"init_velocity = 0, -1, 0, 0, -1, 0\nground = -2, 50%, 0", {0, -0.5f, 0}},
        {"init_velocity = 1, -1, 0, 1, -1, 0\nground = -2, 0, 0.5\ngravity = 0, -1, 0", {6, -1.5f, 0}},
    };
    for (const auto& c : cases) {
        const auto emitter = One(c.lines);
        Steps(2);
        EXPECT_THAT(Place(*emitter), IsAt(c.afterTwoSteps)) << c.lines;
    }
}

TEST_F(Emitter, ALongStepIsClampedAndThenScaled)
{
    const auto emitter = One("init_velocity = 1, 0, 0, 1, 0, 0");
    fx.Particles().clampSteps = true;
    fx.Particles().timeScale = 0.5f;
    // The 120 ms are cut to 50 and then halved to 25, which is 1.5 units. Halving first would
    // leave 60, cut to 50, and so 3 units.
    fx.Update(0.12f);
    EXPECT_THAT(Place(*emitter), IsAt(Vec3{1.5f, 0, 0}));
}

TEST_F(Emitter, ParticlesAge)
{
    const auto emitter = Sprite("source = dot.tga, 8, 8\nadd_generation = 0, 0, 1\nlifetime = 200, 200\n"
                                "add_fade = 0, 255, 255, 0, 10, 100, 0, 255, 101, 10\n"
                                "init_size = 2, 2\nadd_size = 0, 100, 100, 300\n"
                                "init_rotation = 1, 0, 0, 1, 0, 0\nadd_rotation = 0, 10, 30, 10\n"
                                "add_frame = 0, 100, 0, 5, 50");
    Steps(3);
    const CParticle& particle = Oldest(*emitter);
    // Halfway between the two colours with fractions cut off: alpha 127.5 becomes 0x7F and green
    // 50.5 becomes 0x32.
    EXPECT_EQ(particle.colour, 0x7FFF320Au);
    EXPECT_FLOAT_EQ(particle.size, 4);
    // The key ends at 30% of the life, so the steps at 0% and 25% add 0.3 each and the one at 50%
    // adds nothing.
    EXPECT_FLOAT_EQ(particle.angle.x, 0.6f);
    EXPECT_EQ(particle.frame, 2);
}

TEST_F(Emitter, OfTheSizeKeysThatCoverAnAgeTheLastCounts)
{
    // In the third case the first key set 300% of 2 at birth and no key has covered the age since,
    // so 6 remains and the initial 2 does not come back.
    const struct {
        const char* keys;
        float size;
    } cases[] = {
        {"add_size = 0, 100, 100, 300\nadd_size = 40, 50, 60, 50\n", 1},
        {"add_size = 40, 50, 60, 50\nadd_size = 0, 100, 100, 300\n", 4},
        {"add_size = 0, 300, 10, 300\nadd_size = 90, 100, 100, 100\n", 6}, // none at 50%: the size stays
    };
    for (const auto& c : cases) {
        const auto emitter =
            Sprite(std::string("source = dot.tga, 8, 8\nadd_generation = 0, 0, 1\nlifetime = 200, 200\n"
                               "init_size = 2, 2\nadd_fade = 0, 255, 9, 9, 9, 100, 255, 9, 9, 9\n") +
                   c.keys);
        Steps(3); // the third step sees it at 50% of its life
        EXPECT_FLOAT_EQ(Oldest(*emitter).size, c.size) << c.keys;
    }
}

TEST_F(Emitter, AParticleIsBornInTheColourOfTheFirstFadeFromNought)
{
    constexpr std::string_view kLate = "add_fade = 50, 255, 1, 2, 3, 100, 255, 1, 2, 3\n";
    // The late key is written first but starts at 50, so it is passed over. Of the two that start
    // at 0 the earlier one counts: 128, 10, 20, 30 is 0x800A141E. Without such a key the newborn
    // particle is white, not the colour it died in.
    const struct {
        std::string fades;
        uint32_t colour;
    } cases[] = {
        {std::string(kLate) +
             "add_fade = 0, 128, 10, 20, 30, 40, 0, 0, 0, 0\nadd_fade = 0, 1, 1, 1, 1, 9, 0, 0, 0, 0\n",
         0x800A141Eu},
        {std::string(kLate), kWhite},
    };
    for (const auto& c : cases) {
        const auto emitter = Sprite("add_generation = 0, 0, 1\nlifetime = 100, 100\nregenatsamepos = 1\n" + c.fades);
        Steps(2); // it dies at 50% of its life, faded by the late key, and is born again
        EXPECT_EQ(Oldest(*emitter).colour, c.colour) << c.fades;
    }
}

TEST_F(Emitter, AVolumeParticleFadesAtTheEdgeAndComesBackInOnTheOtherSide)
{
    const auto emitter =
        Sprite("source = dot.tga, 8, 8\nadd_generation = 0, 0, 1\nlifetime = 0, 0\nregenatsamepos = 1\n"
               "genpos = -4, 1, 2, 4, 1, 2\nvol_core = 0.5, 1\ninit_velocity = 1, 0, 0, 1, 0, 0");
    Steps(1);
    // The start is random between -4 and 4, so the particle may leave the box on any of the first
    // three steps: 9 units are more than its width of 8. It is put down exactly at -4, with no
    // overshoot carried over.
    for (int step = 0; step < 2 && Place(*emitter).x > -3.999f; ++step)
        Steps(1);
    EXPECT_THAT(Place(*emitter), IsAt(Vec3{-4, 1, 2}));
    Steps(1);
    EXPECT_EQ(Oldest(*emitter).opacity, 1);
    Steps(1);
    EXPECT_NEAR(Oldest(*emitter).opacity, 1, 0.001f);
    // A third of a step is one unit: from 2, where the core ends, to 3, midway to the edge at 4.
    fx.Update(kStepMs / 3000);
    EXPECT_NEAR(Oldest(*emitter).opacity, 0.5f, 0.001f);
}

TEST_F(Emitter, ShakesAndFlashes)
{
    One("add_flash = 0, 100, 300\nadd_quake = 0, 0, 1, 0, 8, 0, 2, 200, 8, 0, 2, 100");
    std::vector<int> alphas;
    std::vector<bool> shaken;
    for (int step = 0; step < 7; ++step) {
        Steps(1);
        Vec3 camera;
        uint8_t alpha = 0;
        EXPECT_TRUE(fx.ApplyForces(camera, alpha));
        alphas.push_back(alpha);
        shaken.push_back(camera != Vec3{});
        if (step == 2) {
            EXPECT_EQ(camera, fx.GetSprite(0)->Forces().Shake() / 2) << "the source is one unit away";
        }
    }
    EXPECT_THAT(alphas, ElementsAre(0, 127, 255, 192, 128, 64, 0));
    EXPECT_THAT(shaken, ElementsAre(false, false, true, true, true, false, false));
}

TEST_F(Emitter, SpritesAreShadedByDistanceAndLight)
{
    const auto emitter = One(
        "source = dot.tga, 8, 8\ninit_size = 2, 2, 3\ndist_limit = 5, 15\nlighting = diffuse\nblend = multiply, add");
    emitter->position = {0, 0, 10};
    emitter->anchor.screenPoint = {100, 200};
    fx.Particles().ApplyColorSet({.diffuse = 0x804020});
    Steps(1);

    const std::vector<RecordedDraw> draws = Draw();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(Prim::WithTexture(draws[0].flags, 0), Prim::kBlendMultiply | Prim::kSortedTranslucent);
    // At depth 10 a unit is 40 pixels. Size 2 reaches 40 up and down from the screen point, and
    // the third number of init_size makes the width three times that, so the right edge is 100 +
    // 120 = 220.
    float right = 0;
    for (const VVertex& corner : draws[0].vertices) {
        right = std::max(right, corner.x);
        EXPECT_NEAR(std::abs(corner.y - 200), 40, 0.01f);
    }
    EXPECT_NEAR(right, 220, 0.01f);
    // A distance of 10 lies midway between the limits 5 and 15, hence half the alpha.
    EXPECT_NEAR(draws[0].vertices[1].colour >> 24, 0x7F, 1);
    EXPECT_NEAR(RedOf(draws[0].vertices[1].colour), 0x7F, 1);
    // Drawing around a screen point must leave the view's own centre as it was.
    EXPECT_EQ(rig.view.ScreenCentre().x, 400);

    emitter->SetDistanceLimit(5, 9);
    EXPECT_TRUE(Draw().empty());
}

TEST_F(Emitter, TrailsFadeToTheTailAndRibbonsStretchOneTexture)
{
    const std::string flying =
        "source = dot.tga, 8, 8\ngenpos = 0, 0, 50, 0, 0, 50\ninit_velocity = 1, 0, 0, 1, 0, 0\n";
    const auto trail = One(flying + "tail = 4, 0, 0, 255, 255, 255");
    Steps(6);
    std::vector<uint32_t> alphas;
    for (const RecordedDraw& draw : Draw())
        alphas.push_back(AlphaOf(draw.vertices[0].colour));
    EXPECT_THAT(alphas, ElementsAre(255, 191, 127, 63));
    EXPECT_EQ(fx.Particles().DrawnElements(), 4);
    fx.RemoveSprite(trail);

    One(flying + "tail = 4, 0, 255, 255, 255, 255, dot.tga, 50, monolith, cameraside");
    Steps(6);
    const std::vector<RecordedDraw> draws = Draw();
    ASSERT_EQ(draws.size(), 5u);
    for (int quad = 1; quad <= 4; ++quad) {
        const VVertex& older = draws[quad].vertices[2];
        EXPECT_NEAR(older.u, 0.25f * quad, 0.001f);
        // The head is at 18 after six steps and each quad ends 3 units further back, at 8 pixels a
        // unit for depth 50. For the second quad that is 400 + 8 * 12 = 496.
        EXPECT_NEAR(older.x, 400 + 8 * (18 - 3 * quad), 0.01f);
        EXPECT_NEAR(std::abs(older.y - 300), 4, 0.01f);
    }
}

TEST_F(Emitter, SpritesAreTurnedByTheirAnglesAndPulledTowardsTheCamera)
{
    rig.view.SetNearFar(1, 100);
    rig.view.UpdateProjection();
    // Unturned, the sprite reaches 8 pixels across and 4 down at depth 10, and a quarter turn
    // swaps them. A flat one tipped by its first angle is seen edge-on, its near edge at depth 10
    // - 0.1 = 9.9. A camoffset of 5 draws it at depth 5, but no nearer than 1.01, just beyond the
    // near plane; one behind the camera is not drawn.
    const struct {
        std::string lines;
        float z;
        Vec2 pixels; ///< From the middle of the screen to the furthest corner.
    } cases[] = {
        {"source = dot.tga, 8, 8\ninit_angle = 90d, 0, 0, 90d, 0, 0", 10, {4, 8}},
        {"source = dot.tga, 8, 8, flat\ninit_angle = 0, 0, 90d, 0, 0, 90d", 10, {4, 8}},
        {"source = dot.tga, 8, 8, flat\ninit_angle = 90d, 0, 0, 90d, 0, 0", 10, {80 / 9.9f, 0}},
        {"source = dot.tga, 8, 8\ncamoffset = 5", 10, {16, 8}},
        {"source = dot.tga, 8, 8\ncamoffset = 5", 3, {80 / 1.01f, 40 / 1.01f}},
        {"source = dot.tga, 8, 8\ncamoffset = 5", -3, {0, 0}},
    };
    for (const auto& c : cases) {
        fx.Clear(false);
        One("init_size = 0.2, 0.2, 2\n" + c.lines)->position.z = c.z;
        Steps(1);
        Vec2 reach;
        for (const RecordedDraw& draw : Draw()) {
            for (const VVertex& corner : draw.vertices)
                reach = {std::max(reach.x, corner.x - 400), std::max(reach.y, corner.y - 300)};
        }
        EXPECT_NEAR(reach.x, c.pixels.x, 0.01f) << c.lines;
        EXPECT_NEAR(reach.y, c.pixels.y, 0.01f) << c.lines;
    }
}

TEST_F(Emitter, ASteadyStepAllocatesNothing)
{
    Sprite("source = dot.tga, 8, 8\nadd_generation = 0, 100000, 10000\nlifetime = 300, 300\ntail = 3, 0\nadd_bubble = "
           "1, 1, 1, 1, 1, 1");
    // Five particles are born a step and live six steps, so their number is steady long before
    // step 20. Buffers may grow until then, which is why the counter starts after this.
    Steps(20);
    const AllocationCounter allocations;
    Steps(20);
    EXPECT_EQ(allocations.Count(), 0u);
}

} // namespace
