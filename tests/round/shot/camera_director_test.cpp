/*
 * Checks the replay camera by recording an artificial flight, starting a view and stepping through
 * the samples, then reading the scene camera, the mode and the calls the fake host logged. The
 * flight has to be recorded before StartShotView, because the choice of mode already looks at its
 * samples, for instance for an object hit. The fake host answers from plain fields that a test
 * sets, and the fake camera set gives poses that follow from the time alone. SetUp puts the shared
 * scene camera back on the aim frame for each test.
 */
#include "round/shot/camera_director.h"

#include "base/random.h"
#include "engine/core/common/aim_matrix.h"
#include "round/data/round_document.h"
#include "round/data/scene_camera.h"
#include "round/sim/ball_state.h"
#include "tests/support/round_sim/test_round.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr float kStep = 0.02f;
// The serial in id 0x4000004, whose missing camera set is replaced by the male default; 0x4000007
// gets the female one.
constexpr uint32_t kMaleSerial = 4;

struct FakeCameraSet : ICameraSet {
    std::vector<CameraMotion> motions;
    const CameraMotion* FindMotion(std::string_view name) const override
    {
        // The result points into the motions list, so the list must not change while a found
        // motion is in use.
        for (const CameraMotion& motion : motions) {
            if (motion.name == name)
                return &motion;
        }
        return nullptr;
    }
    // The motion is ignored: x equals the time, so a test can read from the translation which
    // moment of a chain is on show.
    Matrix43 Pose(const CameraMotion&, float time) override
    {
        // Moves along x with the time; its -y looks along the world's z.
        Matrix43 node;
        node.yAxis = {0, 0, -1};
        node.zAxis = {0, 1, 0};
        node.translation = {time, 5, 0};
        return node;
    }
};

struct FakeHost : ICameraDirectorHost {
    CameraViewKeys keys;
    // Far below every height these tests use, so that the ground does not enter the expected
    // camera positions.
    float clearHeight = -1000;
    bool putter = false;
    bool wood = true;
    bool leaving = false;
    uint8_t lie = 1;
    std::vector<std::string> played;
    std::vector<std::string> stopped;
    std::map<uint8_t, uint32_t> characters;
    std::map<uint32_t, std::string> modelNames;
    std::set<std::string> files;
    std::vector<std::string> loads;
    float fieldOfView = 0;

    CameraViewKeys ReadViewKeys() const override { return keys; }
    void SetFieldOfView(float angle) override { fieldOfView = angle; }
    bool IsLeavingView(const Vec3&, float) const override { return leaving; }
    float GetClearHeight(const Vec3&, float) override { return clearHeight; }
    int CountObjectContacts() const override { return 0; }
    uint8_t GetLie(const Vec3&) override { return lie; }
    bool IsPutter() const override { return putter; }
    bool IsWood() const override { return wood; }
    std::optional<CaddieSight> FindCaddie() const override { return std::nullopt; }
    bool CaddieFollows() override { return false; }
    bool IsOthersTournamentShot() const override { return false; }
    void PlayCue(std::string_view name, const Vec3*, int, std::string_view, float, float) override
    {
        played.emplace_back(name);
    }
    void StopCue(std::string_view tag) override { stopped.emplace_back(tag); }
    bool IsCuePlaying(std::string_view) const override { return true; }
    void SetCueVolume(std::string_view, float) override {}
    uint32_t SlotCharacterId(uint8_t slot) const override
    {
        // A slot with no entry gives id 0. Looking it up with find keeps the method const and adds
        // no entry to the map.
        const auto found = characters.find(slot);
        return found == characters.end() ? 0 : found->second;
    }
    std::string CharacterModelName(uint32_t id) const override
    {
        const auto found = modelNames.find(id);
        return found == modelNames.end() ? std::string{} : found->second;
    }
    std::unique_ptr<ICameraSet> LoadCameraSet(std::string_view fileName) override
    {
        // The name is logged before the file is looked for, so failed attempts appear in loads
        // too. The fallback test relies on this to see the order in which names are tried.
        loads.emplace_back(fileName);
        if (!files.contains(std::string(fileName)))
            return nullptr;
        auto set = std::make_unique<FakeCameraSet>();
        // After the name come the start and end times, and last the motion that follows. "a", "b"
        // and "c" chain three spans of 4 seconds, 12 in all, while "short" and "tail" give 1 + 1 =
        // 2.
        set->motions = {{"single", 0, 12, "", ""}, {"a", 20, 24, "", "b"},        {"b", 30, 34, "", "c"},
                        {"c", 40, 44, "", ""},     {"short", 50, 51, "", "tail"}, {"tail", 60, 61, "", ""}};
        return set;
    }
};

bool IsFinite(const Matrix43& m)
{
    for (int row = 0; row < 4; ++row) {
        for (int axis = 0; axis < 3; ++axis) {
            if (!std::isfinite(m[row][axis]))
                return false;
        }
    }
    return true;
}

struct CameraDirectorTest : testing::Test {
    TestRound round;
    CBallState ball;
    FakeHost host;
    // Declared after the round, ball and host it is given, so it is destroyed before them.
    std::unique_ptr<CCameraDirector> director;

    void SetUp() override
    {
        round.AllocHoles();
        round.GetHole(1)->pinPosition = {0, 0, 400};
        round.playerCount = 4;
        round.AllocPlayers(4);
        // The eye stands 10 behind the ball's start and 2 up, looking along +z towards the pin at
        // 400. The scene camera starts on the same frame.
        round.aimFrame = VAimMatrix({0, 2, -10}, {0, 2, 10});
        SceneCamera() = VAimMatrix({0, 2, -10}, {0, 2, 10});
        director = std::make_unique<CCameraDirector>(round, &host, &ball);
    }

    /// A drive along z: rises to sample `apex`, lands at `landing`, rolls to the last sample.
    void RecordFlight(int samples, int apex, int landing, bool hitsObjectAt = false, int objectStep = 0)
    {
        // Drops the samples of an earlier call, so a test can record several flights in turn.
        // Sample 0 exists even when nothing is appended, which the writes after the loop need for
        // a flight of 0 samples.
        ball.ResetShot({});
        for (int i = 1; i <= samples; ++i) {
            BallSample* sample = ball.AppendSample();
            // Holding t at the landing keeps the height at 0 for the roll. With a landing at 200
            // the curve peaks at t = 100 with 0.004 * 100 * 100 = 40 and is back at 0 at t = 200.
            const float t = static_cast<float>(std::min(i, landing));
            const float height = landing > 0 ? 0.004f * t * (static_cast<float>(landing) - t) : 0.0f;
            sample->position = {0, height, static_cast<float>(i)};
            // A speed of 50 over a step of 0.02 s is one unit, which matches z growing by 1 a
            // sample. With a landing of -1 every sample takes the second choice: no rise, and
            // motion 3.
            sample->velocity = {0, i < landing ? 1.0f : 0.0f, 50};
            sample->motion = i < landing ? 1 : 3;
            // Event 2 marks the object hit. An objectStep without hitsObjectAt has no effect.
            if (hitsObjectAt && i == objectStep)
                sample->event = 2;
        }
        ball.GetSample(0)->velocity = {0, 20, 50};
        // Stored as given and not derived from the curve: a landing at 250 puts the highest sample
        // at 125 even when the apex is given as 100.
        ball.apexStep = apex;
        ball.landingStep = landing;
        ball.rollStartStep = landing;
        ball.replayIndex = 0;
    }

    /// The replay of the round rules, a frame per sample.
    void Replay(int from, int to, float fraction = 0)
    {
        for (int i = from; i <= to; ++i) {
            ball.replayIndex = i;
            // The index itself may leave the flight, but the position is taken from the nearest
            // sample. Frames 301 to 320 of a 300-sample flight therefore hold the ball at sample
            // 300, and index -1 shows it at sample 0.
            ball.position = ball.GetSample(std::clamp(i, 0, ball.sampleCount))->position;
            director->Update(kStep, fraction);
            everyFrameFinite = everyFrameFinite && IsFinite(SceneCamera()) && std::isfinite(director->FieldOfView());
        }
    }

    // Once a frame fails, this stays false until a test sets it again, so a single bad frame in a
    // long replay is not lost.
    bool everyFrameFinite = true;
};

TEST_F(CameraDirectorTest, RandomViewGivesEverySelectableViewItsShare)
{
    // Each positive weight takes its share of the seeds, the last view included.
    const int flightViews[] = {0, 1, 3, 4, 8, 9, 10, 11, 12, 18};
    const int puttViews[] = {100, 101, 102, 103, 106, 107};
    RecordFlight(300, 100, 200);
    for (bool putting : {false, true}) {
        host.putter = putting;
        std::set<int> seen;
        for (uint32_t seed = 0; seed < 60; ++seed) {
            SeedRandom(seed);
            director->StartShotView(CCameraDirector::kRandomView);
            const int seedValue = director->Seed();
            // The expected view follows from the seed the director drew itself: in flight, seed 23
            // gives 23 % 10 = 3 and so view 4.
            const int expected = putting ? puttViews[seedValue % 6] : flightViews[seedValue % 10];
            EXPECT_EQ(director->view, expected) << "seed " << seedValue;
            seen.insert(director->view);
        }
        // A modulo that is one too small would leave out the last view, and the count of different
        // views would then fall short.
        EXPECT_EQ(seen.size(), putting ? 6u : 10u);
    }
}

TEST_F(CameraDirectorTest, NextViewStepsThroughTheSelectableViews)
{
    RecordFlight(300, 100, 200);
    const struct {
        // The cases cover the gaps between selectable views, such as 12 to 18, and the wrap from
        // the last view to the first in both lists.
        bool putting;
        int from, to;
    } cases[] = {{false, 12, 18}, {false, 18, 0}, {false, 4, 8}, {true, 103, 106}, {true, 107, 100}};
    for (const auto& c : cases) {
        host.putter = c.putting;
        director->view = c.from;
        director->NextView(false);
        EXPECT_EQ(director->view, c.to) << c.from;
        EXPECT_FALSE(director->randomView);
    }
}

TEST_F(CameraDirectorTest, EveryModeStaysFiniteOnFlightsWithoutSpans)
{
    // A flight of no samples, one with no landing or apex, and one whose landing is its last sample: the shares of
    // every mode must never divide by an empty span.
    const struct {
        // The empty spans differ: {120, 119, 120} has nothing between landing and end, and {1, 0,
        // 1} has its apex at the very start. The -1 entries leave no apex or landing to measure
        // from.
        int samples, apex, landing;
    } flights[] = {{0, -1, -1}, {40, -1, -1}, {120, 119, 120}, {1, 0, 1}};
    const int modes[] = {0,   1,   2,   3,   4,   8,   9,   10,  11,  12,  13,  14,  18,  21, 22,
                         100, 101, 102, 103, 106, 107, 108, 109, 110, 111, 202, 203, 204, 57};
    for (const auto& flight : flights) {
        for (int mode : modes) {
            RecordFlight(flight.samples, flight.apex, flight.landing);
            ball.landingStep = flight.landing;
            ball.apexStep = flight.apex;
            director->cameraChecking = false; // each mode's own rule, with no follow-up chosen
            director->StartShotView(mode);
            // From the frame before the replay starts, with the whole step shown.
            Replay(-1, flight.samples + 2, 1.0f);
            EXPECT_TRUE(everyFrameFinite) << "mode " << mode << ", " << flight.samples << " samples";
            // Cleared after each mode, so that one failure is not reported again for the modes
            // that follow.
            everyFrameFinite = true;
        }
    }
}

TEST_F(CameraDirectorTest, PlacedFlightModesWaitForSample75UnlessTheyStartAtOnce)
{
    // A placed flight mode holds the shot frame until sample 75; those that start at once watch the ball at once.
    const struct {
        int mode;
        bool atOnce;
    } cases[] = {{0, false}, {1, true}, {8, false}, {13, true}};
    for (const auto& c : cases) {
        RecordFlight(300, 100, 200);
        // The case before has moved the scene camera. It must be back before StartShotView, or the
        // held frame would not be the one that the expected target is worked out from.
        SceneCamera() = VAimMatrix({0, 2, -10}, {0, 2, 10});
        director->cameraChecking = false;
        director->StartShotView(c.mode);
        Replay(0, 10);
        // One unit along the view direction from the eye: {0, 2, -10} plus {0, 0, 1}.
        const Vec3 placed{0, 2, -9};
        if (c.atOnce)
            EXPECT_EQ(director->Target(), ball.position) << "mode " << c.mode;
        else
            EXPECT_NEAR((director->Target() - placed).Length(), 0, 1e-4f) << "mode " << c.mode;
    }
}

TEST_F(CameraDirectorTest, OpeningFliesRoundTheBallAndSettlesOnTheAim)
{
    ball.ResetShot({0, 0, 0});
    ball.replayIndex = -1;
    director->StartShotView(CCameraDirector::kOpeningMode);
    // 249 frames are 4.98 s, just short of the 5 s that 150 degrees take. By then the distance is
    // 80 - 54.78 = 25.22 and the height 15 - 9.96 = 5.04.
    for (int frame = 0; frame < 249; ++frame)
        director->Update(kStep, 0);
    // 150 degrees at 30 a second: the distance shrinks from 80 to 25 and the height from 15 to 5.
    const Vec3 eye = director->Eye();
    EXPECT_NEAR(std::hypot(eye.x, eye.z), 80 - 11 * 4.98f, 0.1f);
    EXPECT_NEAR(eye.y, 15 - 2 * 4.98f, 0.05f);
    EXPECT_EQ(director->mode, CCameraDirector::kOpeningMode);
    // Two frames pass the 5 s mark clearly, so rounding in the summed steps cannot decide the
    // result.
    for (int frame = 0; frame < 2; ++frame)
        director->Update(kStep, 0);
    EXPECT_EQ(director->mode, CCameraDirector::kToAimMode);
    // 1.2 s is enough for the move to the aim to finish; position and view direction are then both
    // compared with the aim frame.
    for (int frame = 0; frame < 60; ++frame)
        director->Update(kStep, 0);
    EXPECT_NEAR((SceneCamera().translation - round.aimFrame.translation).Length(), 0, 0.05f);
    EXPECT_NEAR(Vec3::Dot(SceneCamera().zAxis, round.aimFrame.zAxis), 1, 0.001f);
}

TEST_F(CameraDirectorTest, SlerpIsHalfwayAndLinearWhenNearlyEqual)
{
    const VQuaternion a{};
    const VQuaternion b = VQuaternion::FromAxisAngle({0, 1, 0}, Radians(90));
    Matrix43 half;
    CameraSlerp(a, b, 0.5f).ToMatrix(half);
    const VQuaternion expected = VQuaternion::FromAxisAngle({0, 1, 0}, Radians(45));
    Matrix43 reference;
    expected.ToMatrix(reference);
    EXPECT_NEAR(Vec3::Dot(half.zAxis.Normalized(), reference.zAxis), 1, 1e-5f);

    const VQuaternion near = VQuaternion::FromAxisAngle({0, 1, 0}, Radians(1));
    const VQuaternion linear = CameraSlerp(a, near, 0.25f);
    // At 1 degree apart the linear blend gives w = 0.9999905 where a true slerp would give
    // 0.9999976. The tolerance of 1e-6 is tight enough to tell them apart.
    EXPECT_NEAR(linear.w, 0.75f * a.w + 0.25f * near.w, 1e-6f);
    EXPECT_NEAR(linear.y, 0.25f * near.y, 1e-6f);
}

TEST_F(CameraDirectorTest, LookAtPointLocksOutModeChangesUntilStopped)
{
    RecordFlight(300, 100, 200);
    director->StartShotView(0);
    director->LookAtPoint({50, 20, 150});
    EXPECT_EQ(director->mode, CCameraDirector::kLookAtMode);
    // The request is refused while the point is being looked at; the same call succeeds after
    // StopLookAtPoint. The replay in between passes the apex at 100, so a change the flight itself
    // would bring is held off too.
    director->SetModeCallback(3, true);
    Replay(0, 120);
    EXPECT_EQ(director->mode, CCameraDirector::kLookAtMode);
    EXPECT_EQ(director->Eye(), (Vec3{50, 20, 150}));
    EXPECT_EQ(director->Target(), ball.position);
    director->StopLookAtPoint();
    director->SetModeCallback(3, true);
    EXPECT_EQ(director->mode, 3);
}

TEST_F(CameraDirectorTest, ObjectHitBeforeTheEndSwitchesToTheHitView)
{
    RecordFlight(300, 100, 200, true, 150);
    // A fixed seed keeps the outcome independent of earlier random draws.
    director->SetSeed(1);
    director->StartShotView(0);
    EXPECT_EQ(director->mode, CCameraDirector::kObjectHitMode);

    // A hit long after the start keeps the view, but keeps the mark for the modes that follow a hit.
    RecordFlight(400, 100, 250, true, 290);
    director->StartShotView(11);
    EXPECT_EQ(director->mode, 13);
    EXPECT_NE(director->Flags() & CCameraDirector::kObjectHitFlag, 0u);
    // Sample 260 is past the landing at 250 but still before the hit at 290, so the switch comes
    // from the kept mark and not from reaching the hit.
    Replay(0, 260);
    EXPECT_EQ(director->mode, CCameraDirector::kObjectHitMode);
}

TEST_F(CameraDirectorTest, ReplayEndFreezesTheCameraButNotTheKeys)
{
    RecordFlight(300, 100, 200);
    director->StartShotView(0);
    Replay(0, 300);
    const Matrix43 frozen = SceneCamera();
    // These indexes lie past the last sample, 300. The comparison is exact, so even a slow drift
    // of the camera would show.
    Replay(301, 320);
    EXPECT_EQ(SceneCamera(), frozen);

    host.keys.rightHeld = host.keys.anyPressed = true;
    Replay(321, 330);
    EXPECT_GT(director->yawOffset, 0);
    EXPECT_FALSE(Vec3::NearlyEqual(SceneCamera().zAxis, frozen.zAxis));
}

TEST_F(CameraDirectorTest, ViewKeysTurnZoomAndReturnToCentre)
{
    RecordFlight(300, 100, 200);
    director->StartShotView(0);
    host.keys.anyPressed = host.keys.upHeld = true;
    // Up turns by 15 degrees a second. With shift held the same key zooms by 30 degrees a second
    // instead, which takes the field of view from 55 to 25 degrees.
    director->HandleKeys(1.0f);
    EXPECT_NEAR(director->pitchOffset, Radians(15), 1e-6f);
    host.keys = {.upHeld = true, .shiftHeld = true};
    director->HandleKeys(1.0f);
    EXPECT_NEAR(director->zoomOffset, Radians(-30), 1e-6f);
    EXPECT_NEAR(host.fieldOfView, Radians(25), 1e-5f);
    host.keys = {};
    // Without keys the zoom returns at 60 degrees a second, so a quarter of a second takes -30 to
    // -15.
    director->HandleKeys(0.25f);
    EXPECT_NEAR(director->zoomOffset, Radians(-15), 1e-5f);
    // A whole second would carry the zoom 45 degrees past the centre. The offsets must stop at
    // exactly 0 and not swing over.
    director->HandleKeys(1.0f);
    EXPECT_EQ(director->zoomOffset, 0.0f);
    EXPECT_EQ(director->pitchOffset, 0.0f);
}

TEST_F(CameraDirectorTest, ShakeStepsTenTimesASecondForEightTenths)
{
    ball.ResetShot({});
    ball.replayIndex = -1;
    // The aim frame is where the camera already stands, so once the move has settled the shake is
    // all that moves the eye.
    round.aimFrame = SceneCamera();
    director->StartShotView(CCameraDirector::kToAimMode);
    for (int frame = 0; frame < 60; ++frame)
        director->Update(kStep, 0);
    director->StartShake();
    int moves = 0;
    Vec3 last = director->Eye();
    for (int frame = 0; frame < 60; ++frame) {
        director->Update(kStep, 0);
        if (!(director->Eye() == last))
            ++moves;
        EXPECT_LT((director->Eye() - last).Length(), 0.06f);
        last = director->Eye();
    }
    // Ten steps a second for 0.8 s make about 8 moves; the range leaves room for rounding at both
    // ends. The 60 frames last 1.2 s, so the flag must be cleared by then.
    EXPECT_GE(moves, 6);
    EXPECT_LE(moves, 9);
    EXPECT_EQ(director->Flags() & CCameraDirector::kShakeFlag, 0u);
}

TEST_F(CameraDirectorTest, WindCueStartsOnlyForAFastNearBallAndStaysOffOnceSlow)
{
    RecordFlight(300, 100, 200);
    director->StartShotView(13);
    ball.replayIndex = 10;
    ball.position = director->Eye() + Vec3{0, 0, 150};
    ball.velocity = {0, 0, 100};
    director->HandleKeys(0.2f);
    EXPECT_TRUE(host.played.empty()) << "too far";
    ball.position = director->Eye() + Vec3{0, 0, 50};
    director->Update(0.2f, 0);
    ASSERT_EQ(host.played.size(), 1u);
    ball.velocity = {0, 0, 10};
    director->Update(0.2f, 0);
    // Fast and near again for a full second, yet the count stays at 1: having slowed to 10 once,
    // the ball does not bring the cue back.
    ball.velocity = {0, 0, 100};
    for (int frame = 0; frame < 5; ++frame)
        director->Update(0.2f, 0);
    EXPECT_EQ(host.played.size(), 1u);
}

TEST_F(CameraDirectorTest, ShortPuttsNeverCutToTheCup)
{
    host.putter = true;
    host.lie = 2;
    round.GetHole(1)->pinPosition = {0, 0, 190};
    // The two lengths stand on either side of the limit: 180 samples must keep the putt view, and
    // 181 may cut to a cup mode, numbered 110 or more.
    for (int samples : {180, 181}) {
        RecordFlight(samples, 0, 1);
        // Replaces the drive's launch speed that RecordFlight wrote with a slow roll along the
        // ground towards the pin.
        ball.GetSample(0)->velocity = {0, 0, 1};
        ball.position = {};
        ball.velocity = {0, 0, 1};
        ball.lie = 2;
        director->StartShotView(CCameraDirector::kPuttMode);
        ASSERT_EQ(director->mode, CCameraDirector::kPuttMode);
        Replay(0, samples - 1);
        EXPECT_EQ(director->mode >= 110, samples > 180) << samples;
    }
}

TEST_F(CameraDirectorTest, CupZoomStopsWithinSixteenUnits)
{
    host.putter = true;
    // Keeps a follow-up mode from being chosen, so that mode 111 runs to its own end.
    director->cameraChecking = false;
    round.GetHole(1)->pinPosition = {0, 0, 150};
    RecordFlight(200, 0, 1);
    director->StartShotView(111);
    ASSERT_TRUE(director->HasUpdateRule());
    Replay(0, 199);
    // The half unit above 16 allows for where the last step happens to stop. On arrival the update
    // rule is dropped, which holds the camera there.
    EXPECT_LT((SceneCamera().translation - round.GetHole(1)->pinPosition).Length(), 16.5f);
    EXPECT_FALSE(director->HasUpdateRule());
}

TEST_F(CameraDirectorTest, KeptRecordReplaysTheFirstModeOfTheShowing)
{
    RecordFlight(400, 100, 300);
    director->StartShotView(1);
    Replay(0, 250);
    const std::vector<int> record = director->ModeRecord();
    ASSERT_GE(record.size(), 2u);
    EXPECT_EQ(record.front(), 1);
    // True replays the recorded modes, where false moves on to the next view and begins a new
    // record with it.
    director->NextView(true);
    // The first change stores entry 1 while entry 0 runs.
    EXPECT_EQ(director->mode, record[1]);
    director->NextView(false);
    EXPECT_EQ(director->ModeRecord().front(), director->view);
}

TEST_F(CameraDirectorTest, RankCameraSumsChainsUpToTenSeconds)
{
    host.files = {"finn_cam.apet"};
    host.characters = {{0, 0x4000001}, {1, 0x4000001}};
    host.modelNames = {{0x4000001, "finn"}};
    director->LoadCharacterCameras();
    EXPECT_EQ(host.loads, std::vector<std::string>{"finn_cam.apet"}) << "one set for two players of one character";

    // A chain is cut at 10 seconds, so "a" gives 10 and not 12, while the lone "single" keeps its
    // 12. An unknown motion gives -1.
    const struct {
        const char* motion;
        float length;
    } cases[] = {{"single", 12}, {"a", 10}, {"short", 2}, {"none", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(director->RankCamera(0, c.motion, {}), c.length) << c.motion;

    director->RankCamera(0, "a", {0, 1, 0});
    // Ten steps of 0.1 s from the start of "a" at 20 reach time 21, which the fake pose returns as
    // x. Its height of 5 plus the offset of 1 gives 6.
    for (int frame = 0; frame < 10; ++frame)
        director->Update(0.1f, 0);
    EXPECT_NEAR(SceneCamera().translation.x, 21, 1e-4f);
    EXPECT_NEAR(SceneCamera().translation.y, 6, 1e-4f);
    // The fake node looks along its -y, which is the world's +z, and its z axis points up. The
    // camera must turn these into its own z and y axes.
    EXPECT_NEAR(SceneCamera().zAxis.z, 1, 1e-5f);
    EXPECT_NEAR(SceneCamera().yAxis.y, 1, 1e-5f);

    // Without the motion the camera stays.
    const Matrix43 before = SceneCamera();
    EXPECT_EQ(director->RankCamera(1, "a", {}), -1);
    director->Update(0.1f, 0);
    EXPECT_EQ(SceneCamera(), before);
}

TEST_F(CameraDirectorTest, MissingCharacterSetsFallBackBySerial)
{
    host.files = {"m_def_cam.apet", "f_def_cam.apet"};
    host.characters = {{0, 0x4000000 | kMaleSerial}, {1, 0x4000007}, {2, 0x4000002}};
    host.modelNames = {{0x4000000 | kMaleSerial, "hugo"}, {0x4000007, "lena"}, {0x4000002, "mia"}};
    // A player who has left is passed over, so no file is tried for "mia" and the lookup of that
    // character finds nothing.
    round.players[2].state = PlayerRoundRecord::kLeft;
    director->LoadCharacterCameras();
    EXPECT_EQ(host.loads,
              (std::vector<std::string>{"hugo_cam.apet", "m_def_cam.apet", "lena_cam.apet", "f_def_cam.apet"}));
    EXPECT_NE(director->FindCharacterCamera(0x4000007), nullptr);
    EXPECT_EQ(director->FindCharacterCamera(0x4000002), nullptr);
}

} // namespace
