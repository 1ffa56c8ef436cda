// The shot command's options, and what it prints of shots on the sample course and on a plane.
#include "devkit/shot/shot_command.h"
#include "platform/files.h"
#include "support/common/temp_folder.h"
#include "support/round_sim/world_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// Hands the parser's reason on only to a caller that asks for it, so tests of good options can
// leave it out.
std::optional<ShotCommand> Parse(std::vector<std::string_view> arguments, std::string* error = nullptr)
{
    std::string reason;
    std::optional<ShotCommand> command = ParseShotCommand(arguments, reason);
    if (error)
        *error = reason;
    return command;
}

/// The three numbers after `"key": [` at or after `from`.
Vec3 VectorAfter(const std::string& json, std::string_view key, size_t from = 0)
{
    // A `from` of npos, which a failed find of an outer key gives, finds nothing here either, so
    // the caller gets NaN and not a vector from elsewhere in the text.
    const size_t at = json.find("\"" + std::string(key) + "\": [", from);
    // NaN marks what was not read: a missing key leaves all three, a broken vector leaves the
    // rest. Tests check for it first, so that they can print the whole output.
    Vec3 v{NAN, NAN, NAN};
    if (at != std::string::npos)
        std::sscanf(json.c_str() + json.find('[', at), "[%f, %f, %f]", &v.x, &v.y, &v.z);
    return v;
}

// Parses and runs in one go. A failure comes back as its text in place of the JSON, so VectorAfter
// yields NaN and the test's message shows the reason.
std::string Shoot(std::vector<std::string_view> arguments)
{
    const std::optional<ShotCommand> command = Parse(arguments);
    if (!command)
        return "bad options";
    std::string error;
    return RunShotCommand(*command, error).value_or(error);
}

TEST(ShotCommand, ReadsEachOptionWithItsValues)
{
    // Negative values such as -20.5 and -90 begin with a dash like an option, and must still be
    // taken as values. The flags are given in hexadecimal, --roll and --no-samples take no value,
    // and --at stands beside --from, since it is refused alone. Pin 2, lie 2, wind strength 8 and
    // wind direction 254 lie right below values that the next test refuses.
    const std::optional<ShotCommand> command =
        Parse({"--course", "11",     "--hole", "3",      "--pin",  "2",       "--kind",      "1",      "--from",
               "10",       "-20.5",  "--at",   "7",      "--club", "7I",      "--power",     "0.5",    "--direction",
               "-90",      "--side", "0.25",   "--back", "1",      "--flags", "0x20",        "--roll", "--tick",
               "4000",     "--lie",  "2",      "--wind", "8",      "254",     "--no-samples"});
    ASSERT_TRUE(command);
    EXPECT_EQ(command->course, 11);
    EXPECT_EQ(command->hole, 3);
    EXPECT_EQ(command->pin, 2);
    EXPECT_EQ(command->kind, 1);
    EXPECT_EQ(command->startX, 10.0f);
    EXPECT_EQ(command->startZ, -20.5f);
    EXPECT_EQ(command->startY, 7.0f);
    EXPECT_EQ(command->club, "7I");
    EXPECT_FLOAT_EQ(command->power, 0.5f);
    EXPECT_TRUE(command->directionGiven);
    EXPECT_FLOAT_EQ(command->direction, -90);
    EXPECT_FLOAT_EQ(command->sideSpin, 0.25f);
    EXPECT_FLOAT_EQ(command->backSpin, 1);
    EXPECT_EQ(command->shotFlags, 0x20u);
    EXPECT_TRUE(command->rolling);
    EXPECT_EQ(command->tick, 4000u);
    EXPECT_EQ(command->sandLie, 2);
    EXPECT_EQ(command->windStrength, 8);
    EXPECT_EQ(command->windDirection, 254);
    EXPECT_FALSE(command->samples);
}

TEST(ShotCommand, RefusesWhatDoesNotRead)
{
    // Covers an unknown option, missing values, text that is no number, and numbers just out of
    // range. "nan" needs its own row because it compares false with both ends of a range, and 2e40
    // because it is a number but too large for a float, which ends near 3.4e38.
    const std::vector<std::vector<std::string_view>> bad = {
        {"--bogus"},
        {"--hole"},
        {"--hole", "19"},
        {"--hole", "two"},
        {"--power", "1.5"},
        {"--power", "nan"},
        {"--from", "1"},
        {"--velocity", "1", "2", "x"},
        {"--wind", "9", "0"},
        {"--wind", "1", "255"},
        {"--lie", "3"},
        {"--tick", "-1"},
        {"--at", "3"},
        {"--pin", "3"},
        {"--from", "1", "2e40"},
    };
    // A refusal must come with a reason, not just without a command.
    for (const auto& arguments : bad) {
        std::string error;
        EXPECT_FALSE(Parse(arguments, &error)) << arguments[0];
        EXPECT_FALSE(error.empty()) << arguments[0];
    }
}

TEST(ShotCommand, APerfectSwingAimsAtThePinAndItsSpeedGrowsWithTheRootOfThePower)
{
    const std::string full = Shoot({"--club", "1W", "--no-samples"});
    const std::string quarter = Shoot({"--club", "1W", "--power", "0.25", "--no-samples"});
    const Vec3 start = VectorAfter(full, "start"), v = VectorAfter(full, "velocity");
    const Vec3 quarterV = VectorAfter(quarter, "velocity");
    ASSERT_FALSE(std::isnan(v.x)) << full;
    ASSERT_FALSE(std::isnan(quarterV.x)) << quarter;
    // From (96, 224) the pin at (1132, 232) lies 1036 along x and 8 along z, an angle of about
    // 0.0077 radians, so the tolerance of 0.0001 below tells a shot at the pin from one straight
    // along x.
    EXPECT_NEAR(start.x, 96, 1e-3f);
    EXPECT_NEAR(start.z, 224, 1e-3f);
    // The first pin of hole 1 is at (1132, 232).
    EXPECT_NEAR(std::atan2(v.z, v.x), std::atan2(232.0f - 224, 1132.0f - 96), 1e-4f);
    EXPECT_GT(v.y, 0) << "the driver's loft does not lift it";
    // The root of 0.25 is 0.5: a quarter of the power gives half the speed, so twice that must be
    // the full speed again.
    EXPECT_NEAR(quarterV.Length() * 2, v.Length(), 1e-2f);
    EXPECT_NE(full.find("\"club\": \"1W\""), std::string::npos);
    EXPECT_EQ(full.find("\"samples\""), std::string::npos);
}

TEST(ShotCommand, AnImpactOffTheIdealPointTakesTheGradeThatTheGaugeGivesIt)
{
    // Without --impact the swing counts as ideal, which makes this the yardstick for the other
    // two.
    const Vec3 perfect = VectorAfter(Shoot({"--club", "1W", "--no-samples"}), "velocity");
    // A few units off: a good impact, which spins the ball and turns it off the line to the pin.
    const Vec3 good = VectorAfter(Shoot({"--club", "1W", "--impact", "146", "--no-samples"}), "velocity");
    ASSERT_FALSE(std::isnan(good.x));
    // Only the size of the turn counts here, not its side.
    EXPECT_GT(std::fabs(std::atan2(good.z, good.x) - std::atan2(perfect.z, perfect.x)), 1e-3f);
    EXPECT_NEAR(good.Length(), perfect.Length(), 0.1f * perfect.Length());
    // Far past the ideal point the driver misses: the ball stays where it lies.
    const Vec3 miss = VectorAfter(Shoot({"--club", "1W", "--impact", "240", "--no-samples"}), "velocity");
    // A miss still prints a velocity, of zero length. Had the run failed, the vector would be NaN
    // and this comparison would fail too.
    EXPECT_EQ(miss.Length(), 0.0f);
    std::string error;
    EXPECT_FALSE(Parse({"--impact", "600"}, &error)) << "beyond the gauge";
}

TEST(ShotCommand, AFullPuttOnTheSampleGreenRollsAsFarAsThePutterTableSays)
{
    // The distance left picks the putter's row: a short putt under 10 and 15 yards, a long one beyond.
    struct Case {
        std::string_view club;
        // Distance from the ball to the cup, which picks the row.
        float yardsLeft;
        // The roll that the row promises, and that the ball must make within 3 percent.
        float tableYards;
    };
    // The 2PT is tried in its shortest and longest row, the 1PT in its middle and longest. With 8
    // yards left the ball starts at z = 2000 - 8 * 3.2 = 1974.4 and must come to rest 10 yards, or
    // 32 units, away.
    constexpr Case kCases[] = {{"2PT", 8, 10}, {"1PT", 12, 20}, {"2PT", 20, 30}, {"1PT", 40, 40}};
    constexpr float kUnitsPerYard = 3.2f;
    for (const Case& c : kCases) {
        // The plane's cup is at (2000, 2000); the putt rolls away from it.
        const std::string z = std::to_string(2000 - c.yardsLeft * kUnitsPerYard);
        const std::string putt = Shoot({"--plane", "meadow_green.tga", "--from", "2000", z, "--club", c.club,
                                        "--direction", "180", "--roll", "--no-samples"});
        // The search for the resting position starts at "rest", so that a position printed earlier
        // is not taken for it.
        const Vec3 start = VectorAfter(putt, "start"), rest = VectorAfter(putt, "position", putt.find("\"rest\""));
        ASSERT_FALSE(std::isnan(rest.z)) << putt.substr(0, 600);
        EXPECT_NEAR((start - rest).Length() / kUnitsPerYard, c.tableYards, c.tableYards * 0.03f)
            << c.club << " from " << c.yardsLeft << " yards";
    }
}

TEST(ShotCommand, APuttFromSixUnitsDropsAndAPlaneRollsStraight)
{
    // Uphill: the green leans down toward the ball, six units short of its middle.
    const std::string putt = Shoot({"--from", "1126", "232", "--velocity", "10", "0", "0", "--roll"});
    // The exact count pins the whole simulation: a change in how the ball is stepped shows here
    // even if it still drops. The comma keeps 51 from matching 510.
    EXPECT_NE(putt.find("\"steps\": 51,"), std::string::npos) << putt.substr(0, 600);
    EXPECT_NE(putt.find("\"holed\": true"), std::string::npos);
    EXPECT_NE(putt.find("\"samples\": ["), std::string::npos);

    const std::string plane = Shoot({"--plane", "meadow_green.tga", "--velocity", "0", "0", "10", "--roll"});
    const Vec3 rest = VectorAfter(plane, "position", plane.find("\"rest\""));
    ASSERT_FALSE(std::isnan(rest.x)) << plane.substr(0, 600);
    // Pushed along z alone on a level plane, the ball must not drift sideways at all.
    EXPECT_FLOAT_EQ(rest.x, 0);
    EXPECT_GT(rest.z, 5);
    EXPECT_NE(plane.find("\"lie\": 2"), std::string::npos) << "the plane is not green";
}

// These options are well formed, so parsing accepts them. Only the run, which looks for the
// course, the club or the folder, can refuse them, and it must say why.
TEST(ShotCommand, NamesWhatItCannotFind)
{
    for (const std::vector<std::string_view>& arguments : std::vector<std::vector<std::string_view>>{
             {"--course", "250"}, {"--club", "8W"}, {"--game", "/nonexistent/zelvo"}}) {
        const std::optional<ShotCommand> command = Parse(arguments);
        ASSERT_TRUE(command);
        std::string error;
        EXPECT_FALSE(RunShotCommand(*command, error)) << arguments[1];
        EXPECT_FALSE(error.empty());
    }
}

TEST(ShotCommand, SavesTheHolesCollisionWorldWholeAsPlainTriangles)
{
    TempFolder folder;
    const std::string path = folder.Path("meadow_01.world");
    // The same run saves the world and prints the shot, so the start position below belongs to the
    // saved ground.
    const std::string drive = Shoot({"--save-world", path, "--no-samples"});
    const std::optional<Bytes> bytes = ReadWholeFile(path);
    // If nothing was saved, the message shows what the command said instead.
    ASSERT_TRUE(bytes) << drive;
    const std::optional<WorldFile> file = ReadWorldFile(*bytes);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->objects.size(), 10u) << "hole 1 has ten objects of course kind 0";
    EXPECT_FALSE(file->propertyXml.empty());
    // Built from the file's contents alone, so whatever the file lacks would be missing from the
    // ground tested below.
    const std::unique_ptr<LoadedWorld> world = BuildWorld(*file);
    ASSERT_NE(world, nullptr);
    // The same ground as the command's own world: the ball starts on the tee.
    const Vec3 start = VectorAfter(drive, "start");
    // The start is the ball's centre, one radius above the ground. The height is looked up from y
    // = 1000, far above the tee.
    EXPECT_FLOAT_EQ(world->collision.GetGroundHeight(start.x, 1000, start.z, false).y + CBallState::kRadius, start.y);
    EXPECT_EQ(world->collision.TerrainTriangles().size() > 1000, true);

    // Cut anywhere, the file does not read.
    for (const size_t size : {size_t(3), bytes->size() / 2, bytes->size() - 1})
        EXPECT_FALSE(ReadWorldFile(ByteSpan(*bytes).first(size))) << size;
}

} // namespace
