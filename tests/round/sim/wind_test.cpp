/*
 * Pins down how the wind is set, changed, read and overridden. The tests set a global strength and
 * direction from bytes, then read them either raw or through the getters that apply whatever
 * currently alters the wind: a zone, the shooter's item, the cannon or the off switch. A collision
 * world receives the random seed and passes cannon and wind events to a listener, while a round
 * supplies the phase and the shooter. Some tests pass neither, so zones and vectors work on a bare
 * wind object. Setup order matters in places: a listener is attached before the events that it
 * should record.
 */
#include "round/sim/wind.h"

#include "base/random.h"
#include "round/data/round_document.h"
#include "round/sim/ball_state.h"
#include "round/sim/course_collision.h"
#include "round/sim/hole_layout.h"
#include "tests/support/round_sim/test_round.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Suits single angles and small components. Vectors multiplied by a strength of up to 20 are
// checked with 1e-4 instead, as float rounding grows with their size.
constexpr float kNear = 1e-5f;

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = kNear)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

HoleArea Area(uint8_t type, std::string_view name, Vec3 min, Vec3 max)
{
    HoleArea area;
    area.type = type;
    area.name = name;
    area.box = {min, max};
    return area;
}

// Keeps the laser and charge calls in the order they arrive, so a test can compare the whole
// history and notice a repeated or missing call. The mover callbacks are stubs that the interface
// requires.
struct CannonEvents : ICourseListener {
    virtual ~CannonEvents() = default;
    void OnMoverEffect(int, int, std::string_view, std::span<const std::string_view>) override {}
    void OnMoverSound(int, int, std::string_view, bool) override {}
    bool UpdateMoverSound(int, const Vec3&, float) override { return false; }
    void OnCannonLaser(bool firing) override { laser.push_back(firing); }
    void OnCannonCharge(bool on) override { charge.push_back(on); }
    void OnWindChanged() override { ++windSteps; }

    std::vector<bool> laser, charge;
    int windSteps = 0;
};

// The strength byte is one less than the strength: 0 gives 1 and 8 gives 9. The world is seeded
// with the raw direction byte, not with the angle made from it.
TEST(Wind, AnAbsoluteWindBlowsOneToNineAndSeedsTheWorld)
{
    CBallState ball;
    CCourseCollision world(ball);
    CWind wind(&world);

    struct Case {
        uint8_t strength, direction;
        float expectedStrength;
    };
    // A byte above 8 counts as 8, not as a strength beyond the nine that the wind promises.
    for (const Case& c : {Case{0, 0, 1}, Case{8, 64, 9}, Case{9, 10, 9}, Case{200, 254, 9}}) {
        wind.SetWind(c.strength, c.direction, true);
        // A byte counts in steps of pi / 127.5, so 64 is about 1.577 rad, just over a quarter
        // turn, and 254 stops just short of the full circle. Byte 255 would land on 2 pi, the same
        // heading as 0.
        const float direction = c.direction * kPi / 127.5f;
        EXPECT_EQ(wind.Strength(), c.expectedStrength) << int(c.strength);
        EXPECT_NEAR(wind.Direction(), direction, kNear);
        EXPECT_EQ(world.randomSeed, c.direction);
        // Direction 0 points along +z, and a growing angle turns towards -x. The vector's length
        // is the strength.
        ExpectNear(wind.WindVector(), Vec3{-std::sin(direction), 0, std::cos(direction)} * c.expectedStrength, 1e-4f);
    }
    wind.SetWind(0, 0, true);
    ExpectNear(wind.GetVector(), {0, 0, 1});
}

TEST(Wind, ARandomByteDrawsEveryStrengthButNeverDirection255)
{
    // A fixed seed makes the 2000 draws repeatable.
    SeedRandom(7);
    CBallState ball;
    CCourseCollision world(ball);
    CWind wind(&world);
    // Ten slots let the strengths 1 to 9 be used as indices directly; slot 0 stays unused.
    std::vector<bool> strengths(10);
    for (int i = 0; i < 2000; ++i) {
        wind.SetWind(CWind::kRandomByte, CWind::kRandomByte, true);
        // These bounds are assertions because the strength is used as an index just below, and a
        // value out of range must end the test first.
        ASSERT_GE(wind.Strength(), 1);
        ASSERT_LE(wind.Strength(), 9);
        strengths[static_cast<int>(wind.Strength())] = true;
        // The drawn direction byte can't be read from the wind itself, so it is checked through
        // the seed that the world received.
        ASSERT_GE(world.randomSeed, 0);
        ASSERT_LT(world.randomSeed, 255);
    }
    for (int s = 1; s <= 9; ++s)
        EXPECT_TRUE(strengths[s]) << s;
}

// In a relative step the bytes are offsets around a neutral value, 4 for the strength and 128 for
// the direction. The strengths here fit a step of (byte - 4) / 2, so 0 gives -2 and 20 gives +8.
// The direction moves by (byte - 128) / 128 * 20 degrees.
TEST(Wind, ARelativeStepMovesFromTheCurrentWindAndWraps)
{
    CBallState ball;
    CCourseCollision world(ball);
    CannonEvents events;
    world.SetListener(&events);
    CWind wind(&world);
    // The vector follows each step of the strength and of the direction.
    const auto expectVector = [&] {
        ExpectNear(wind.WindVector(),
                   Vec3{-std::sin(wind.Direction()), 0, std::cos(wind.Direction())} * wind.Strength(), 1e-4f);
    };
    wind.SetWind(4, 10, true);
    const float direction = wind.Direction();

    wind.SetWind(4, 128, false); // no change
    EXPECT_EQ(wind.Strength(), 5);
    EXPECT_FLOAT_EQ(wind.Direction(), direction);
    expectVector();

    // 5 + 8 = 13 is held at 9. The direction starts at 14.1 degrees, so 20 back gives -5.9, which
    // is stored as 354.1 to stay within one turn.
    wind.SetWind(20, 0, false); // +8 capped at 9; 20 degrees back, through 0
    EXPECT_EQ(wind.Strength(), 9);
    EXPECT_NEAR(wind.Direction(), direction - 20 * kPi / 180 + 2 * kPi, 1e-5f);
    expectVector();

    // Byte 254 turns by 126 / 128 * 20 = 19.7 degrees, which carries 354.1 past the full circle to
    // 13.8.
    wind.SetWind(0, 255 - 1, false); // -2
    EXPECT_EQ(wind.Strength(), 7);
    EXPECT_NEAR(wind.Direction(), direction + (126.0f / 128) * 20 * kPi / 180 - 20 * kPi / 180, 1e-5f);
    expectVector();
    EXPECT_EQ(events.windSteps, 2)
        << "each step that moves the wind, and no absolute wind and no step that leaves it, is handed on to the hole's "
           "effects";
}

// In phase 3 the strength byte acts as 0 whatever is passed, so an absolute wind gets strength 1
// and a relative step is always -2.
TEST(Wind, ATutorialStageBlowsTheWeakestWind)
{
    TestRound round;
    round.phase = 3;
    CWind wind(nullptr, &round);
    wind.SetWind(8, 0, true);
    EXPECT_EQ(wind.Strength(), 1);
    round.phase = RoundDocument::kOrdinaryPhase;
    wind.SetWind(8, 0, true);
    // The ordinary phase has just set strength 9. Back in phase 3, four relative steps take it
    // through 7, 5 and 3 to 1.
    round.phase = 3;
    wind.SetWind(8, 128, false);
    EXPECT_EQ(wind.Strength(), 7);
    wind.SetWind(8, 128, false);
    wind.SetWind(8, 128, false);
    wind.SetWind(8, 128, false);
    EXPECT_EQ(wind.Strength(), 1);
}

// The last vector has length sqrt(1.5² + 4²) = 4.27, so the strength taken from a vector must not
// be rounded to a whole number.
TEST(Wind, SetFromVectorGivesBackTheVector)
{
    CWind wind;
    for (const Vec3& v : {Vec3{0, 0, 3}, Vec3{-2, 0, 0}, Vec3{2, 0, -2}, Vec3{1.5f, 0, 4}}) {
        wind.SetFromVector(v);
        ExpectNear(wind.WindVector(), v, 1e-4f);
    }
}

// A zone's name holds an optional operator with a value, then yaw and pitch in degrees, then a
// difficulty word. Without an operator the value is added. Parsing stops at the first part it
// can't read, and the rest keeps its defaults, including the word, which then counts as "hard".
TEST(Wind, ZoneNamesGiveOperatorNumbersAndDifficulty)
{
    struct Case {
        const char* name;
        uint8_t mode;
        float value, yaw, pitch, strength; // strength under a global strength of 4
        // Indexed by the kind passed to the parser. In this table kind 0 keeps just the "normal"
        // zones and kind 3 keeps every zone.
        bool keptOnKind[4];
    };
    // The operator works on the global strength of 4: "*2" gives 8, "-1.5" gives 2.5, and "-6"
    // stops at 0 instead of turning the wind round.
    const Case cases[] = {
        {"*2 90 0 normal", WindZone::kMultiply, 2, 90, 0, 8, {true, true, true, true}},
        {"+1 0 0 easy", WindZone::kAdd, 1, 0, 0, 5, {false, true, false, true}},
        {"-6 0 0 NORMAL", WindZone::kSubtract, 6, 0, 0, 0, {true, true, true, true}},
        {"-1.5 180 0 hard", WindZone::kSubtract, 1.5f, 180, 0, 2.5f, {false, false, true, true}},
        {"=3 0 90 normal", WindZone::kSet, 3, 0, 90, 3, {true, true, true, true}},
        {"2 45 30", WindZone::kAdd, 2, 45, 30, 6, {false, false, true, true}},        // no word: "hard"
        {"7 north 10 easy", WindZone::kAdd, 7, 0, 0, 11, {false, false, true, true}}, // stops at the yaw
        {"breeze", WindZone::kAdd, 0, 0, 0, 4, {false, false, true, true}},
        {"=", WindZone::kSet, 0, 0, 0, 0, {false, false, true, true}},
        {"", WindZone::kAdd, 0, 0, 0, 4, {false, false, true, true}},
        {"*nan 0 0 normal", WindZone::kMultiply, 0, 0, 0, 0, {true, true, true, true}},
        {"=2 0 0 normalmost", WindZone::kSet, 2, 0, 0, 2, {false, true, true, true}}, // "normalm"
    };
    for (const Case& c : cases) {
        for (uint8_t kind = 0; kind < 4; ++kind) {
            CWind wind;
            wind.SetStrength(4);
            wind.ParseZone({{0, 0, 0}, {1, 1, 1}}, c.name, kind);
            ASSERT_EQ(wind.Zones().size(), c.keptOnKind[kind] ? 1u : 0u) << c.name << " kind " << int(kind);
            if (wind.Zones().empty())
                continue;
            const WindZone& zone = wind.Zones()[0];
            EXPECT_EQ(zone.mode, c.mode) << c.name;
            // An exact comparison also proves that "nan" was replaced by 0, since a NaN equals
            // nothing.
            EXPECT_EQ(zone.value, c.value) << c.name;
            EXPECT_EQ(zone.yaw, c.yaw) << c.name;
            EXPECT_EQ(zone.pitch, c.pitch) << c.name;
            const float yaw = c.yaw * kPi / 180, pitch = c.pitch * kPi / 180;
            // A zone blows along its own yaw and pitch, not along the global direction. Pitch
            // lifts it towards +y, so "=3 0 90" gives {0, 3, 0}.
            const Vec3 direction{-std::sin(yaw) * std::cos(pitch), std::sin(pitch), std::cos(yaw) * std::cos(pitch)};
            ExpectNear(zone.wind, direction * c.strength, 1e-4f);
        }
    }
}

TEST(Wind, ZonesReplaceTheWindAndFollowTheStrength)
{
    HoleLayout hole;
    hole.areas = {
        Area(HoleArea::kWindZone, "*2 90 0 normal", {0, 0, 0}, {10, 10, 10}),
        Area(HoleArea::kScenery, "=9 0 0 normal", {20, 0, 0}, {30, 10, 10}),
        Area(HoleArea::kWindZone, "-5 0 0 normal", {40, 0, 0}, {50, 10, 10}),
    };
    CWind wind;
    wind.SetWind(3, 0, true); // strength 4 towards +z
    wind.LoadZones(hole, 0, false);
    ASSERT_EQ(wind.Zones().size(), 2u);
    // The index counts the zones kept, not the hole's areas: this is the third area, but the
    // scenery before it was skipped despite its readable name.
    EXPECT_EQ(wind.Zones()[1].index, 1);

    ExpectNear(wind.GetWindAt({5, 5, 5}), {-8, 0, 0}, 1e-4f);
    ExpectNear(wind.GetWindAt({10, 10, 10}), {-8, 0, 0}, 1e-4f); // bounds inclusive
    ExpectNear(wind.GetWindAt({25, 5, 5}), {0, 0, 4});           // not a wind zone
    // A zone without wind still replaces the global wind, so the result is calm and not {0, 0, 4}.
    ExpectNear(wind.GetWindAt({45, 5, 5}), {});                  // 4 - 5 blows nothing
    EXPECT_TRUE(wind.IsInZone({45, 5, 5}));
    EXPECT_FALSE(wind.IsInZone({25, 5, 5}));

    // A strength set directly is not held at 9. The doubling zone follows it to 2 * 10 = 20
    // without being loaded again.
    wind.SetStrength(10);
    ExpectNear(wind.GetWindAt({5, 5, 5}), {-20, 0, 0}, 1e-4f);
    ExpectNear(wind.GetWindAt({45, 5, 5}), {}); // its direction is lost
    ExpectNear(wind.GetWindAt({25, 5, 5}), {0, 0, 10}, 1e-4f);

    wind.enabled = false;
    ExpectNear(wind.GetWindAt({5, 5, 5}), {});
    ExpectNear(wind.GetVector(), {});
    EXPECT_EQ(wind.GetStrength(), 0);

    // A new hole drops the old zones.
    wind.enabled = true;
    wind.LoadZones(HoleLayout{}, 0, false);
    EXPECT_TRUE(wind.Zones().empty());
}

TEST(Wind, OverlappingZonesBlendByNearnessToTheirCentres)
{
    CWind wind;
    wind.SetStrength(1);
    wind.ParseZone({{0, 0, 0}, {10, 10, 10}}, "=4 0 0 normal", 0);    // towards +z
    // Sits between the two touching zones in the list, so the links below must be indices and
    // can't simply mean the next entry.
    wind.ParseZone({{100, 0, 0}, {110, 10, 10}}, "=1 0 0 normal", 0); // apart
    wind.ParseZone({{10, 0, 0}, {20, 10, 10}}, "=2 90 0 normal", 0);  // towards -x, touching the first
    ASSERT_EQ(wind.Zones().size(), 3u);
    // Bounds are inclusive, so a shared face is enough to link two zones. The link names the
    // partner's index in both directions, and -1 means none.
    EXPECT_EQ(wind.Zones()[0].link, 2);
    EXPECT_EQ(wind.Zones()[1].link, -1);
    EXPECT_EQ(wind.Zones()[2].link, 0);

    // On the shared face, at the same distance from both centres: half of each.
    ExpectNear(wind.GetWindAt({10, 5, 5}), {-1, 0, 2}, 1e-4f);
    // On the face's corner both weights are 0: the first zone decides.
    ExpectNear(wind.GetWindAt({10, 0, 0}), {0, 0, 4}, 1e-4f);
    // Inside one zone only.
    ExpectNear(wind.GetWindAt({5, 5, 5}), {0, 0, 4}, 1e-4f);
    ExpectNear(wind.GetWindAt({15, 5, 5}), {-2, 0, 0}, 1e-4f);
}

// The item acts when the wind is read and leaves the stored wind alone: after the reversing item
// is swapped for the other, the vector points the original way again.
TEST(Wind, TheShootersItemTurnsOrWeakensTheWind)
{
    TestRound round;
    CWind wind(nullptr, &round);
    wind.SetWind(4, 64, true);
    const Vec3 vector = wind.WindVector();
    const float direction = wind.Direction();

    ExpectNear(wind.GetWindAt({}), vector); // no players: no item
    round.AllocPlayers(2);
    round.currentSlot = 1;
    // Slot 1 is shooting, so an item armed by slot 0 must have no effect.
    round.players[0].armedItem = CWind::kReverseWindItem; // not the shooter
    ExpectNear(wind.GetVector(), vector);

    round.players[1].armedItem = CWind::kReverseWindItem;
    ExpectNear(wind.GetVector(), -vector);
    ExpectNear(wind.GetWindAt({}), -vector);
    EXPECT_FLOAT_EQ(wind.GetDirection(), -direction);
    EXPECT_EQ(wind.GetStrength(), 5);

    round.players[1].armedItem = CWind::kUnitWindItem;
    ExpectNear(wind.GetVector(), vector * (1 / vector.Length()));
    EXPECT_EQ(wind.GetStrength(), 1);
    EXPECT_FLOAT_EQ(wind.GetDirection(), direction);
}

TEST(Wind, TheCannonReplacesTheWindWhileItFires)
{
    CBallState ball;
    CCourseCollision world(ball);
    CannonEvents events;
    world.SetListener(&events);
    CWind wind(&world);
    wind.SetWind(2, 0, true);

    HoleLayout hole;
    // The first effect area has the same form but names another sequence, so it must be passed
    // over.
    hole.areas = {
        Area(HoleArea::kEffect, "*fx Torch.seq 0 0 0", {0, 0, 0}, {1, 1, 1}),
        Area(HoleArea::kEffect, "*fx SorvelCannon.seq 0.5 1.25 -0.25", {10, 0, 20}, {20, 4, 40}),
    };
    wind.LoadSorvelCannon(hole, 0x12345673);
    ASSERT_TRUE(wind.HasCannon());
    EXPECT_EQ(wind.CannonStrength(), 9);
    EXPECT_EQ(wind.CannonDirection(), 1.25f);
    // The cannon sits at the centre of its area's box: (10 + 20) / 2, (0 + 4) / 2, (20 + 40) / 2.
    ExpectNear(wind.CannonTransform().translation, {15, 2, 30});
    // The cannon's angle is measured from +x towards +z, unlike the wind's: 1.25 gives about
    // {2.84, 0, 8.54}.
    const Vec3 cannon{9 * std::cos(1.25f), 0, 9 * std::sin(1.25f)};
    ExpectNear(wind.CannonVector(), cannon, 1e-4f);

    wind.SetCannonCharge(true);
    wind.SetCannonLaser(true);
    // Repeating the same state must not reach the listener again, which the two-entry history
    // below confirms.
    wind.SetCannonLaser(true);
    ExpectNear(wind.GetVector(), cannon, 1e-4f);
    // The cannon's wind applies across the whole hole, even far outside its own box.
    ExpectNear(wind.GetWindAt({100, 0, 100}), cannon, 1e-4f);
    EXPECT_EQ(wind.GetStrength(), 9);
    EXPECT_EQ(wind.GetDirection(), 1.25f);
    wind.SetCannonLaser(false);
    ExpectNear(wind.GetVector(), {0, 0, 3});
    EXPECT_EQ(events.laser, (std::vector<bool>{true, false}));

    // The next hole has none: the cannon stops and its charge goes.
    wind.LoadSorvelCannon(HoleLayout{}, 3);
    EXPECT_FALSE(wind.HasCannon());
    EXPECT_EQ(wind.CannonStrength(), CWind::kNoCannon);
    // The test never turns the charge off itself; the closing false comes from loading a hole
    // without a cannon.
    EXPECT_EQ(events.charge, (std::vector<bool>{true, false}));
}

} // namespace
