/*
 * Drives a CGolfCaddie through turns, shots and releases on a flat course and checks where it
 * stands, which state it is in and what it says. The fixture builds the model, talk and motion
 * files in memory, gives both players the same caddie and sets the world, round and game before
 * OnInit. Load then starts a turn, and Run advances the caddie by app steps. Tests change the
 * shared round, game and ball directly, so a change has to come before the message or step that
 * reads it. Most talk tests send a new turn setup between cases, which clears what was already
 * said.
 */
#include "round/characters/golf_caddie.h"

#include "base/encoding.h"
#include "engine/core/images/image_writers.h"
#include "engine/model/model.h"
#include "round/data/round_document.h"
#include "round/effects/shot_effects.h"
#include "round/scene/model_actor.h"
#include "round/scene/world_scene.h"
#include "support/app/app_rig.h"
#include "support/gamedata/game_data_rig.h"
#include "support/model/test_figure.h"
#include "support/packets/packet_trap.h"
#include "support/round_sim/sim_course.h"
#include "tests/support/round_sim/test_round.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

constexpr ItemTypeId kPup = MakeItemId(ItemType::Caddie, 1);
constexpr ItemTypeId kCat = MakeItemId(ItemType::Caddie, 2);
// The pup's "*pet_speed 3.125" is the same speed in yards: 3.125 * 3.2 = 10.
constexpr float kRunSpeed = 10; // units a second, at a scale of 1

/// A caddie of one tube whose "달리기" carries it 10 units a second backward, along -z.
NamedBytes CaddieModel(std::string_view name, std::string_view runKey)
{
    ModelSource caddie = {.textures = {{"fur.png"}},
                          .bones = {{"Bip01"}, {"Head", 0, Matrix43::Translation({0, 2, 0})}}};
    AddTube(caddie.mesh, {{0, 0, 0}, {0, 2.5f, 0}, 0.6f});
    caddie.boxes = {{"center", "Bip01", {{-0.6f, 0, -0.6f}, {0.6f, 2.5f, 0.6f}}}};
    std::vector<VPosKey> positions;
    // One key a second, all at the origin, so the figure stays in place except where a key is
    // changed below.
    for (int second = 0; second <= 30; ++second)
        positions.push_back({float(second), {}});
    positions[4] = {4, {}};
    // Frames 120 to 150 of the run are seconds 4 to 5 at 30 frames a second. The bone goes from 0
    // to -10 along z in that second, which is kRunSpeed.
    positions[5] = {5, {0, 0, -kRunSpeed}};
    caddie.keys = {{.bone = 0, .positions = positions}};
    // The last name in each motion is the one that follows it: the run follows itself and so
    // repeats, the others fall back to "기본".
    caddie.motions = {{"기본"_ko, 0, 30, "기본"_ko},        {"기다리기"_ko, 60, 90, "기본"_ko},
                      {"재촉하기"_ko, 180, 210, "기본"_ko}, {"달리기"_ko, 120, 150, "달리기"_ko},
                      {"급정거"_ko, 240, 270, "기본"_ko},   {"높은공피하기"_ko, 300, 330, "기본"_ko},
                      {"벙커"_ko, 360, 390, "기본"_ko}};
    // The run parameters travel as a note on frame 120, the first frame of the run motion.
    caddie.notes = {{120, std::string(runKey)}};
    MoveIntoBoneSpaces(caddie, ModelKind::Whole);
    return ModelFileOf(std::string(name) + ".pet", caddie);
}

std::vector<NamedBytes> Files()
{
    // Danger and leader have all five variants because the caddie draws one at random; a missing
    // one would stay silent. In "pup.mot" a single motion gets a level, so the others count as
    // free.
    return {CaddieModel("pup", "*stop_dist 2 *start_delay 0.5 *pet_speed 3.125"),
            CaddieModel("cat", "*stop_dist 2"),
            {"pup.mot", "2:재촉하기\r\n"_ko},
            {"pup.talk", "wind1:0:Windy.\r\ndanger1:0:Mind me!\r\ndanger2:0:Hey!\r\ndanger3:0:Not me!\r\n"
                         "danger4:0:Watch it!\r\ndanger5:0:Duck!\r\n"
                         "leader1:0:A\r\nleader2:0:B\r\nleader3:0:C\r\nleader4:0:D\r\nleader5:0:E\r\n"},
            {"fur.png", EncodePng(SolidImage(8, 8, 0xFFC08040, 24))}};
}

DataArchiveWriter Tables()
{
    // The model name is also the stem of the caddie's other files, so "pup" leads to the .pet,
    // .mot and .talk entries of Files.
    DataArchiveWriter tables = SampleTables();
    tables.Add<CaddieData>(kPup).modelName = "pup";
    tables.Add<CaddieData>(kCat).modelName = "cat";
    return tables;
}

class Caddie : public testing::Test {
protected:
    // The ground is level at height 0, which lets tests compare heights with 0. The world, round
    // and game must be handed over before OnInit.
    Caddie()
    {
        course.SetTerrain({GridMesh(
            -200, -200, 200, 200, 20, 20, [](float, float) { return 0.0f; }, kFairwayTexture)});
        round.AllocPlayers(2);
        round.AllocHoles();
        round.playerCount = 2;
        round.stateBits = RS_AIM;
        data.game.room.slots[0].caddie.caddieId = kPup;
        data.game.room.slots[1].caddie.caddieId = kPup;
        caddie.SetWorld(course.world.get());
        caddie.TakeRound(round);
        caddie.TakeGame(data.game);
        caddie.OnInit();
    }
    // A test may have released the caddie already, as the run effect test does, so OnRelease has
    // to bear a second call.
    ~Caddie() override { caddie.OnRelease(); }

    // OnLoad makes the entries and the turn setup picks and places the current one. A second Load
    // replaces the entries of the first.
    void Load()
    {
        caddie.OnLoad();
        caddie.OnMessage(MakeMessage<CM_TURN_SETUP>());
    }
    void Run(float seconds)
    {
        // Rounding keeps a float such as 0.6f from losing a step. With 200 samples to four seconds
        // a step is 20 ms, so Run(0.02f) is a single update.
        for (long steps = std::lround(seconds * 1000 / AppRig::kStepMs); steps > 0; --steps)
            caddie.Update(app.Step());
    }
    /// A shot from the origin along +z, one sample per step, that rolls out at `length`.
    void RecordShot(float length, int samples)
    {
        CBallState& ball = *course.ball;
        // The reset shot holds the start as sample 0, so the appended ones run from 1 to
        // sampleCount and the last index is sampleCount itself.
        ball.ResetShot({0, ball.radius, 0});
        for (int i = 1; i <= samples; ++i)
            ball.AppendSample()->position = {0, ball.radius, length * float(i) / float(samples)};
        ball.GetSample(0)->velocity = {0, 0, 10};
        // For 200 samples this is step 50, and 200 - 50 - 150 leaves 0 roll steps. Fewer than 150
        // samples would put the landing before the start.
        ball.landingStep = samples - 150; // no roll beyond the 150 steps that the run leaves out
        ball.position = ball.GetSample(ball.sampleCount)->position;
    }

    /// Brings the game server's link up, which makes the round an online one.
    void GoOnline()
    {
        // The servers exist only after this call, so a test is offline until it asks. Being
        // declared after app, they are also destroyed before the rig whose folder they use.
        servers.emplace(app.Folder());
        servers->Connect(Link::Game);
    }

    AppRig app{Files()};
    GameDataRig data{Tables()};
    std::optional<PacketTrap> servers;
    TestRound round;
    SimCourse course;
    CGolfCaddie caddie;
};

// The scale is (distance + 0.6 * rollSteps) / (petSpeed * (flightSeconds - 1)). With 50 roll steps
// that is (90 + 30) / (10 * 3) = 4. A zero divisor or a negative result gives 1, as for 60 - 90 =
// -30 in the last case.
TEST(CaddieRunScale, FollowsTheFlightAndStaysOneWhereItWouldDivideByNothing)
{
    const struct {
        float distance, rollSteps, petSpeed, flightSeconds, scale;
    } cases[] = {
        {90, 0, 10, 4, 3},    // 90 units over 3 s at 10 a second
        {90, 50, 10, 4, 4},   // the roll adds 0.6 a step
        {90, 0, 0, 4, 1},     // no "*pet_speed"
        {10, 0, 10, 1, 1},    // a flight of a second
        {10, 0, 10, 0.5f, 1}, // shorter still: the scale would turn negative
        {60, -150, 10, 4, 1}, // a short roll that would send the caddie backward
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(CaddieRunScale(c.distance, c.rollSteps, c.petSpeed, c.flightSeconds), c.scale)
            << c.petSpeed << " " << c.flightSeconds;
}

// In phase 6 each of the two players gets an entry, although both have the same caddie; in phase 5
// one entry serves both.
TEST_F(Caddie, ShareOneEntryInTheTutorialPhasesAndNotInARound)
{
    round.phase = 6;
    Load();
    EXPECT_EQ(caddie.Entries().size(), 2u);
    round.phase = 5;
    Load();
    EXPECT_EQ(caddie.Entries().size(), 1u);
    data.game.room.slots[1].caddie.caddieId = MakeItemId(ItemType::Caddie, 30); // no record
    round.phase = 6;
    Load();
    EXPECT_EQ(caddie.Entries().size(), 1u) << "a missing record makes no entry";
}

TEST_F(Caddie, ItsSceneEntryOutlivesTheHolesThatTheSceneLetsGoButNotTheCaddie)
{
    // Every hole's load lets the last hole go from the scene; the caddie's entry, which the caddie draws, stays.
    CWorldScene& scene = *(round.worldScene = MakeSlot<CWorldScene>(&round, app.TaskServices()));
    {
        CGolfCaddie second;
        second.SetWorld(course.world.get());
        second.TakeRound(round);
        second.TakeGame(data.game);
        second.OnInit();
        second.OnLoad();
        second.OnMessage(MakeMessage<CM_TURN_SETUP>());
        ASSERT_NE(scene.FindEntry("캐디"_ko), nullptr);
        scene.RemoveCourseModels();
        ASSERT_NE(scene.FindEntry("캐디"_ko), nullptr) << "kept across the hole's load";
        EXPECT_NE(scene.FindModelValue("캐디"_ko), nullptr) << "with its model";
        second.OnMessage(MakeMessage<CM_TURN_SETUP>());
        EXPECT_NE(scene.FindModelValue("캐디"_ko), nullptr) << "and shown on the next hole";
        second.OnRelease();
    }
    EXPECT_EQ(scene.FindEntry("캐디"_ko), nullptr) << "a caddie that is gone leaves nothing to draw";
}

// The distance is taken on the ground plane and is 7 yards: 7 * 3.2 = 22.4 units.
TEST_F(Caddie, StandsBesideTheBallOnLevelGround)
{
    Load();
    ASSERT_NE(caddie.Current(), nullptr);
    const Vec3 ball = course.ball->position;
    EXPECT_NEAR(std::hypot(caddie.Position().x - ball.x, caddie.Position().z - ball.z), 22.4f, 0.01f);
    EXPECT_NEAR(caddie.Position().y, 0, 1e-4f) << "on the ground";
    EXPECT_EQ(course.world->caddieBox.max.y - course.world->caddieBox.min.y > 2, true) << "the dodge box is set";
}

// A clock of 60 seconds has three stages of impatience and one of 40 seconds has two, so the same
// 19 seconds left mean CADDIE_WAIT_AGAIN on one and CADDIE_WAIT on the other.
TEST_F(Caddie, GrowsImpatientAsTheShotClockRunsDown)
{
    Load();
    const struct {
        uint32_t limit;
        std::vector<std::pair<uint32_t, CaddieState>> steps;
    } clocks[] = {
        {60000, {{50000, CADDIE_IDLE}, {39000, CADDIE_WAIT}, {19000, CADDIE_WAIT_AGAIN}, {9000, CADDIE_HURRY}}},
        {40000, {{30000, CADDIE_IDLE}, {19000, CADDIE_WAIT}, {9000, CADDIE_HURRY}}},
    };
    for (const auto& clock : clocks) {
        data.game.round.shotTimeMs = clock.limit;
        // The new limit is set first, and the turn setup brings the caddie back to idle before the
        // next clock is run down.
        caddie.OnMessage(MakeMessage<CM_TURN_SETUP>());
        for (const auto& [left, state] : clock.steps) {
            round.roundTimeMs = left;
            Run(0.02f);
            EXPECT_EQ(caddie.State(), state) << clock.limit << " " << left;
        }
    }
}

// "재촉하기" needs level 2 by "pup.mot". Online the level of the slot's caddie is compared with it at
// each call, so raising it from 1 to 2 takes effect without a reload.
TEST_F(Caddie, RefusesMotionsAboveItsLevelOnlyOnline)
{
    Load();
    const CaddieEntry& entry = *caddie.Current();
    EXPECT_TRUE(caddie.IsMotionAllowed(entry, "재촉하기"_ko)) << "offline every motion is allowed";
    GoOnline();
    data.game.room.slots[0].caddie.level = 1;
    EXPECT_FALSE(caddie.IsMotionAllowed(entry, "재촉하기"_ko));
    EXPECT_TRUE(caddie.IsMotionAllowed(entry, "기다리기"_ko)) << "a motion without a level is allowed";
    data.game.room.slots[0].caddie.level = 2;
    EXPECT_TRUE(caddie.IsMotionAllowed(entry, "재촉하기"_ko));
}

// The shot has to be recorded before CM_SHOT_STRUCK, since the run's target and pace come from its
// samples.
TEST_F(Caddie, RunsAfterTheBallAndEndsItsRunEffectWhenItStops)
{
    Load();
    RecordShot(60, 200); // four seconds
    caddie.OnMessage(MakeMessage<CM_SHOT_STRUCK>(std::nullopt, nullptr));
    EXPECT_FLOAT_EQ(caddie.StartDelay(), 0.5f);
    round.stateBits = RS_BALL_FLIGHT;
    // Just past the start delay of 0.5 s, so the run has begun but has covered little ground.
    Run(0.6f);
    EXPECT_EQ(caddie.State(), CADDIE_RUN);
    ASSERT_TRUE(caddie.RunEffectSubject());
    // A weak pointer does not keep the subject alive, so its expiry shows that the caddie has
    // dropped it.
    std::weak_ptr<RunSubject> watched = caddie.RunEffectSubject();
    const Vec3 target = caddie.RunTarget();
    EXPECT_NEAR(target.z, 60 - 9.6f, 0.01f) << "the run ends short of the ball";
    const auto away = [&] { return std::hypot(caddie.Position().x - target.x, caddie.Position().z - target.z); };
    const float before = away();
    Run(0.5f);
    EXPECT_EQ(caddie.State(), CADDIE_RUN) << "no replay has started";
    // Half a second at 10 units a second and a scale of 2 is 10 units. The scale fits the flight:
    // about 60 units in 4 - 1 = 3 seconds.
    EXPECT_NEAR(before - away(), 0.5f * kRunSpeed * 2, 0.5f) << "toward the ball, at twice the motion's pace";
    course.ball->replayIndex = course.ball->sampleCount - 60;
    Run(0.1f);
    EXPECT_EQ(caddie.State(), CADDIE_RUN) << "more than 49 samples remain";
    // The boundary itself counts: with exactly 49 samples left the run stops.
    course.ball->replayIndex = course.ball->sampleCount - 49;
    Run(0.1f);
    EXPECT_EQ(caddie.State(), CADDIE_IDLE) << "the replay is nearly over";
    EXPECT_TRUE(watched.expired()) << "its run effect ended with the run";
}

// Here the run is cut off halfway, so the release itself and not the end of the replay has to drop
// the subject.
TEST_F(Caddie, ReleasingARunningCaddieEndsItsRunEffect)
{
    Load();
    RecordShot(60, 200);
    caddie.OnMessage(MakeMessage<CM_SHOT_STRUCK>(std::nullopt, nullptr));
    round.stateBits = RS_BALL_FLIGHT;
    Run(0.6f);
    std::weak_ptr<RunSubject> watched = caddie.RunEffectSubject();
    ASSERT_FALSE(watched.expired());
    caddie.OnRelease();
    EXPECT_TRUE(watched.expired()) << "nothing reads the released caddie's place";
}

TEST_F(Caddie, WarnsOfTheAimOnlyAfterTheFirstMomentOfATurn)
{
    Load();
    // Aim straight at the caddie: along the line from the ball to it.
    const Vec3 to = caddie.Position() - course.ball->position;
    // An aim of 0 looks along +z and a growing one turns toward -x, hence the negated x. A caddie
    // at (-22.4, 0) from the ball gives atan2(22.4, 0), a quarter turn.
    const float aim = std::atan2(-to.x, to.z);
    caddie.OnMessage(ActorMessage(PM_SET_AIM, MessageArg(&aim)));
    Run(1.0f);
    EXPECT_FALSE(caddie.Talk().HasSaid(kTalkDanger)) << "not in the first 1.5 s of the turn";
    // The turn is now 1.6 s old, just past the 1.5 s during which the aim is not judged.
    Run(0.6f);
    EXPECT_TRUE(caddie.Talk().HasSaid(kTalkDanger));
    EXPECT_TRUE(caddie.Talk().oncePerAim);

    const float turn = 0.5f;
    caddie.OnMessage(MakeMessage<CM_CAMERA_TURNED>(&turn));
    EXPECT_FALSE(caddie.Talk().oncePerAim) << "a camera turn lets the aim situations speak again, later";
}

// The line needs the fourth hole of a group, the first stroke and a lead of at least two. Hole 5
// fails the first condition, and hole 8 fails with its second stroke. The lower total leads, here
// 70 against 72.
TEST_F(Caddie, NamesTheLeaderOnEveryFourthHole)
{
    Load();
    round.phase = 6;
    round.stateBits = RS_AIM;
    round.GetPlayer(0)->totalScore = 70;
    round.GetPlayer(1)->totalScore = 72;
    const struct {
        uint8_t hole;
        int strokes;
        bool leads;
    } cases[] = {{4, 1, true}, {5, 1, false}, {8, 2, false}};
    for (const auto& c : cases) {
        // The turn setup clears what was said, so a line from the case before cannot count for
        // this one.
        caddie.OnMessage(MakeMessage<CM_TURN_SETUP>());
        round.holeNumber = c.hole;
        // Holes are numbered from 1 while their strokes are stored from 0.
        round.GetPlayer(0)->holeStrokes[c.hole - 1].Set(c.strokes);
        Run(0.02f);
        EXPECT_EQ(caddie.Talk().HasSaid(kTalkLeader), c.leads) << int(c.hole) << " " << c.strokes;
    }
    // The lead shrinks from 2 to 1 while hole and stroke go back to the first case, so nothing but
    // the lead can silence the line.
    round.GetPlayer(1)->totalScore = 71;
    caddie.OnMessage(MakeMessage<CM_TURN_SETUP>());
    round.holeNumber = 4;
    round.GetPlayer(0)->holeStrokes[3].Set(1);
    Run(0.02f);
    EXPECT_FALSE(caddie.Talk().HasSaid(kTalkLeader)) << "a lead of one is no lead";
}

TEST_F(Caddie, RemindsOfTheBestRoundOnTheCourseOnlyOnTheLastGreenOfEighteenHoles)
{
    Load();
    round.phase = 6;
    round.stateBits = RS_AIM;
    CGameInfo& game = data.game;
    game.round.mode = GameMode::Stroke;
    game.round.course = 0x82; // a variant of course 2, whose best round counts
    game.round.holeCount = 18;
    for (uint8_t i = 0; i < 18; ++i)
        game.round.holeOrder[i] = i + 1;
    CourseRecordEntry best;
    best.course = 2;
    best.bestScore = -3;
    // The record lies at index 4 while its course is 2, so the index is not the course number.
    game.room.slots[0].courseRecords[4] = best;
    const struct {
        uint8_t hole, lie, total;
        bool reminds;
    } cases[] = {
        {18, 2, 64, true},  // 69 strokes would beat 4 + 64 = 68
        {18, 2, 65, false}, // 69 is not above 69
        {17, 2, 60, false}, // not the last hole
        {18, 1, 60, false}, // not on the green
    };
    for (const auto& c : cases) {
        caddie.OnMessage(MakeMessage<CM_TURN_SETUP>());
        round.holeNumber = c.hole;
        // The strokes of the current hole are added to the total: 4 + 64 = 68 is below the best
        // round's 69, and 4 + 65 = 69 only equals it.
        round.GetPlayer(0)->holeStrokes[c.hole - 1].Set(4);
        round.GetPlayer(0)->totalStrokesByte = c.total;
        course.ball->lie = c.lie;
        Run(0.02f);
        EXPECT_EQ(caddie.Talk().HasSaid(kTalkBestScore), c.reminds) << int(c.hole) << " " << int(c.total);
    }
    // The green and a total of 4 + 60 = 64 would earn the reminder in a full round, so the hole
    // count alone prevents it.
    game.round.holeCount = 9;
    caddie.OnMessage(MakeMessage<CM_TURN_SETUP>());
    round.holeNumber = 18;
    round.GetPlayer(0)->totalStrokesByte = 60;
    course.ball->lie = 2;
    Run(0.02f);
    EXPECT_FALSE(caddie.Talk().HasSaid(kTalkBestScore)) << "a round of nine holes has no best round to beat";
}

} // namespace
