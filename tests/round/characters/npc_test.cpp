/*
 * Checks the course NPCs from creation to removal. Area texts and path names are turned into
 * behaviours by CNPC, which the tests then drive by Update or by messages, reading the outcome
 * from Behaviors(). The fixture shares one round, one ground and one seeded random sequence
 * between the NPCs of a test. New NPCs are appended to those present, so a test that goes through
 * several cases clears the list before each.
 */
#include "devkit/formats/tga_writer.h"
#include "particles/fx_manager.h"
#include "round/characters/npc.h"
#include "round/characters/npc_kinds.h"
#include "round/course/course_data.h"
#include "round/data/npc_messages.h"
#include "round/data/round_document.h"
#include "round/scene/world_scene.h"
#include "support/content/test_content.h"
#include "support/gamedata/game_data_rig.h"
#include "support/model/model_rig.h"
#include "support/round_sim/sim_course.h"

#include "base/random.h"
#include "tests/support/round_sim/test_round.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

constexpr float kDegree = kPi / 180;

/// The test figure with the motions of a course NPC. "NPC_Default" runs from 2 to 3 s and fades from 100 % to 0 %.
ModelSource NpcFigure(bool withDefault = true)
{
    // Frames run at 30 a second, so 60 to 90 is the second from 2 to 3. The two opacity notes sit
    // on exactly those ends; without the default motion they stay in the figure, but no motion
    // covers them.
    ModelSource figure = WholeFigure();
    figure.motions = {{"NPC_Act0", 0, 30}, {"NPC_Act1", 30, 60}};
    if (withDefault)
        figure.motions.push_back({"NPC_Default", 60, 90});
    figure.notes = {{60, "*opa 100"}, {90, "*opa 0"}};
    return figure;
}

// Each file holds the same figure, and only still.pet lacks the default motion. A new test that
// names another model has to add it here.
std::vector<NamedBytes> NpcFiles()
{
    std::vector<NamedBytes> files;
    for (const char* name : {"deer.pet", "duck.pet", "NPC_Mozzi.pet", "NPC_Santa.pet", "NPC_Fighter.pet",
                             "sand_house12.pet", "NPC_penguin02.pet", "NPC_Cambird.pet"})
        files.push_back(ModelFileOf(name, NpcFigure()));
    files.push_back(ModelFileOf("still.pet", NpcFigure(false)));
    return files;
}

class NpcTest : public testing::Test {
protected:
    // The models are mounted before any NPC can ask for one, and the seed makes the random choices
    // repeat from run to run. Four players are allocated though one plays, so a test may raise
    // playerCount to 4 without allocating again.
    NpcTest()
    {
        rig.content.Mount(NpcFiles());
        SeedRandom(7);
        round.AllocPlayers(4);
        round.AllocHoles();
        round.playerCount = 1;
        LayCourse(0);
        npc.SetWorld(course.world.get());
        npc.TakeRound(round);
        npc.TakeGame(data.game);
    }
    // Released in the destructor's body, while the scene, the world and the mounted models that
    // the fixture owns still exist.
    ~NpcTest() override { npc.OnRelease(); }

    /// Ground rising toward +x at the slope.
    void LayCourse(float degrees)
    {
        const float rise = std::tan(degrees * kDegree);
        course.SetTerrain({GridMesh(
            -200, -200, 200, 200, 20, 20, [rise](float x, float) { return x * rise; }, kFairwayTexture)});
    }
    // Asks from 100 above the point, so that one lying on the ground, or a rounding error beneath
    // it, is still looked up from well over the surface.
    float GroundAt(const Vec3& p) { return course.world->GetGroundHeight(p.x, p.y + 100, p.z, true).y; }

    void Run(float seconds, float step = 0.02f)
    {
        // Rounded, not cut off: 0.6 s in steps of 0.05 s must give 12 updates even if the float
        // quotient falls a little short.
        for (int i = 0; i < int(std::lround(seconds / step)); ++i)
            npc.Update(step);
    }
    // For tests that made exactly one NPC. It checks with EXPECT because the ASSERT macros cannot
    // be used in a function that returns a value. The reference holds only until the behaviours
    // are cleared or built anew.
    CNpcBehavior& Only()
    {
        EXPECT_EQ(npc.Behaviors().size(), 1u);
        return *npc.Behaviors().front();
    }

    // Declaration order matters here: the scene's initializer fills a slot of the round, so the
    // round has to be declared before it.
    ModelRig<> rig;
    GameDataRig data;
    TestRound round;
    // The assignment puts the new scene into the round's slot and the dereference binds to what
    // the slot holds, so this reference is good only while the slot is left alone.
    CWorldScene& scene = *(round.worldScene = MakeSlot<CWorldScene>(&round, AppServices{}));
    SimCourse course;
    CNPC npc;
    const BoundingBox box{{-40, 0, -40}, {40, 20, 40}};
};

struct AreaCase {
    const char* text;
    size_t behaviours;
    // Compared only when the text makes something; rows with no behaviours just hold 0 here.
    int32_t kind;
    int32_t members; ///< Flock or herd members; -1 where that means nothing.
};

TEST_F(NpcTest, AreaTextsMakeTheirKindsInTheirCounts)
{
    // What *num means depends on the type. For types 0, 1 and 13 it counts behaviours, with one
    // made if it is absent and 300 cut to 256. Types 2 and 14 make a single behaviour with one
    // member more than the number, so 4 gives 5, yet none at all without it. Type 6 needs the
    // number to make anything. A text lacking its type or its model makes nothing.
    const AreaCase cases[] = {
        {"*type 0 *pet deer.pet *num 3", 3, NK_WANDER, -1},
        {"*type 0 *pet deer.pet *num 0", 0, NK_WANDER, -1},
        {"*type 0 *pet deer.pet *num -2", 0, NK_WANDER, -1},
        {"*type 0 *pet deer.pet", 1, NK_WANDER, -1},
        {"*type 1 *pet deer.pet *num 2", 2, NK_DRIFT, -1},
        {"*type 2 *pet deer.pet *num 4", 1, NK_FLOCK, 5},
        {"*type 2 *pet deer.pet", 1, NK_FLOCK, 0},
        {"*type 3 *pet deer.pet *num 4", 1, NK_WATCHER, -1},
        {"*type 4 *pet deer.pet", 1, NK_WATER_REACTOR, -1},
        {"*type 5 *pet deer.pet", 1, NK_BALL_REACTOR, -1},
        {"*type 6 *pet deer.pet *num 3", 1, NK_SCATTER_FLOCK, -1},
        {"*type 6 *pet deer.pet", 0, 0, -1},
        {"*type 7 *pet deer.pet", 0, 0, -1},
        {"*type 8 *pet deer.pet", 1, NK_FIGHTER, -1},
        {"*type 9 *pet deer.pet", 1, NK_PATH_SHOW, -1},
        {"*type 13 *pet deer.pet *num 2", 2, NK_GRAZER, -1},
        {"*type 14 *pet deer.pet *num 9", 1, NK_HERD, 10},
        {"*type 14 *pet deer.pet", 1, NK_HERD, 0},
        {"*type 15 *pet deer.pet", 0, 0, -1},
        {"*type -1 *pet deer.pet", 0, 0, -1},
        {"*pet deer.pet *num 3", 0, 0, -1},
        {"*type 0 *num 3", 0, 0, -1},
        {"*type 0 *pet abcdefghijklmnopqrstuvwxyz0123456.pet", 0, 0, -1},
        {"*type 0 *pet deer.pet *num 300", 256, NK_WANDER, -1},
    };
    for (const AreaCase& c : cases) {
        npc.ClearBehaviors();
        npc.CreateFromArea(c.text, box);
        ASSERT_EQ(npc.Behaviors().size(), c.behaviours) << c.text;
        // With nothing made there is no front() to look at.
        if (c.behaviours == 0)
            continue;
        const CNpcBehavior& first = *npc.Behaviors().front();
        EXPECT_EQ(first.kind, c.kind) << c.text;
        EXPECT_NE(first.model, nullptr) << c.text;
        // The cast is null for a behaviour that is not a CNpcFollowers, which skips the member
        // count for it.
        if (const auto* followers = dynamic_cast<const CNpcFollowers*>(&first)) {
            EXPECT_EQ(followers->memberCount, c.members) << c.text;
        }
    }
    // Cleared so that front() is the drifter made next and not one left from the table. Without
    // *num the same type keeps to a single layer of cells and remembers 2 recent cells in place of
    // 4.
    npc.ClearBehaviors();
    npc.CreateFromArea("*type 1 *pet deer.pet *num 2", box);
    EXPECT_GT(npc.Behaviors().front()->cellsY, 1) << "a counted drifter roams a grid in three dimensions";
    EXPECT_EQ(npc.Behaviors().front()->recentCellCount, 4);
    npc.ClearBehaviors();
    npc.CreateFromArea("*type 1 *pet deer.pet", box);
    EXPECT_EQ(npc.Behaviors().front()->cellsY, 1);
    EXPECT_EQ(npc.Behaviors().front()->recentCellCount, 2);
}

TEST_F(NpcTest, PathNamesMakeTheirFollowersOnceEach)
{
    const std::vector<Vec3> route{{0, 50, 0}, {0, 50, 400}, {300, 50, 400}};
    struct PathCase {
        const char* name;
        size_t behaviours;
        int32_t kind;
        float radius;
    };
    // The radius follows *r with or without a space, and an unreadable one falls back to 32. A
    // name with both "santa" and "npc_duck" counts as santa, so the order in which names are tried
    // matters.
    const PathCase cases[] = {
        {"santa", 4, NK_SANTA, 32},          {"santa *r50", 4, NK_SANTA, 50},
        {"santa *rx", 4, NK_SANTA, 32},      {"santa *r 40", 4, NK_SANTA, 40},
        {"santa npc_duck", 4, NK_SANTA, 32}, {"flight", 1, NK_FIGHTER, 0},
        {"ufo", 1, NK_UFO_HOUSE, 0},         {"penguinwalk", 1, NK_PENGUIN, 0},
        {"npc_duck", 1, NK_PATH_SHOW, 0},    {"river", 0, 0, 0},
    };
    for (const PathCase& c : cases) {
        npc.ClearBehaviors();
        npc.CreateFromPath(c.name, route);
        ASSERT_EQ(npc.Behaviors().size(), c.behaviours) << c.name;
        for (const auto& behaviour : npc.Behaviors()) {
            EXPECT_EQ(behaviour->kind, c.kind) << c.name;
            EXPECT_EQ(behaviour->triggerRadius, c.radius) << c.name;
            EXPECT_NE(behaviour->model, nullptr) << c.name << ": the model of the name loads";
        }
    }
    npc.ClearBehaviors();
    npc.CreateFromPath("santa", route);
    // Start times below zero hold a flyer back. The gaps are not even: 0.05, 0.05 and then 0.10.
    const float starts[] = {0, -0.05f, -0.10f, -0.20f};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(npc.Behaviors()[i]->motionTime, starts[i]) << "the group leaves in a staggered line";
    // A single point has no leg to follow and gives no direction to face.
    npc.ClearBehaviors();
    npc.CreateFromPath("npc_duck", {{0, 0, 0}});
    EXPECT_TRUE(npc.Behaviors().empty()) << "a path of one point makes nothing";
}

TEST_F(NpcTest, EachHoleStartMakesThatHolesNpcsAnew)
{
    // The hole lives on the stack, so the slot gets a deleter that does nothing. The slot is
    // emptied at the end because the round outlives this function and would otherwise keep a
    // pointer to a dead object.
    CCourseData hole{nullptr, nullptr};
    round.courseData = OwnedSlot<CCourseData>(&hole, [](CCourseData*) {});
    auto area = [](uint8_t type, const char* text) {
        HoleArea a;
        a.type = type;
        a.name = text;
        a.box = {{-10, 0, -10}, {10, 0, 10}};
        return a;
    };
    auto path = [](const char* name) {
        HolePath p;
        p.name = name;
        p.kind = PathKindOf(name);
        p.points = {{0, 0, 0}, {0, 0, 50}};
        return p;
    };
    // Three NPCs come of this: two from the type 1 area and one from the two paths. The penguin
    // stands at index 2, so areas are built before paths.
    hole.areas = {area(1, "*type 0 *pet deer.pet *num 2"), area(5, "*type 0 *pet deer.pet")};
    hole.paths = {path("npc penguinwalk"), path("penguinwalk")};
    npc.Build();
    ASSERT_EQ(npc.Behaviors().size(), 3u) << "only the NPC areas and the NPC paths count";
    EXPECT_EQ(npc.Behaviors()[2]->kind, NK_PENGUIN);

    hole.areas = {area(1, "*type 13 *pet deer.pet")};
    hole.paths.clear();
    // No ClearBehaviors comes before this call: Build itself has to drop the three NPCs of the
    // hole before.
    npc.Build();
    ASSERT_EQ(npc.Behaviors().size(), 1u) << "the last hole's NPCs are gone";
    EXPECT_EQ(npc.Behaviors()[0]->kind, NK_GRAZER);
    round.courseData = EmptySlot<CCourseData>();
}

TEST_F(NpcTest, TheSceneDrawsEachNpcUntilItIsDeleted)
{
    npc.CreateFromArea("*type 0 *pet deer.pet *num 2", box);
    npc.CreateFromPath("npc_duck", {{0, 0, 0}, {10, 0, 0}});
    // Two deer and one duck give three. Entries without a drawable are passed over, since the
    // scene may keep an entry after its NPC has gone.
    size_t drawables = 0;
    for (const SceneModelEntry& entry : scene.Entries())
        drawables += entry.drawable != nullptr;
    EXPECT_EQ(drawables, 3u);
    npc.ClearBehaviors();
    for (const SceneModelEntry& entry : scene.Entries())
        EXPECT_EQ(entry.drawable, nullptr) << "no entry is left pointing at a deleted NPC";
}

TEST_F(NpcTest, GroundAnimalsKeepToASlopeAndEveryoneLoopsInsideItsMotion)
{
    // The slope is laid before the NPCs are made, so they are placed on it from the start. The
    // wanderer is made last, which is why back() finds it below.
    LayCourse(10);
    npc.CreateFromArea("*type 13 *pet deer.pet *num 2", box);
    npc.CreateFromArea("*type 14 *pet deer.pet *num 3", box);
    npc.CreateFromArea("*type 0 *pet deer.pet", box);
    const Vec3 start = npc.Behaviors().back()->Position();
    // Forty seconds at 50 updates each take the one-second motion through many loops, and the
    // checks run after every second.
    for (int second = 0; second < 40; ++second) {
        Run(1);
        for (const auto& behaviour : npc.Behaviors()) {
            ASSERT_NE(behaviour->motion, nullptr);
            EXPECT_GE(behaviour->motionTime, behaviour->motion->start) << behaviour->motion->name;
            EXPECT_LE(behaviour->motionTime, behaviour->motion->end) << behaviour->motion->name;
            if (behaviour->kind == NK_GRAZER) {
                EXPECT_NEAR(behaviour->Position().y, GroundAt(behaviour->Position()), 1e-3f);
            }
            if (const auto* herd = dynamic_cast<const CNpcHerd*>(behaviour.get())) {
                for (const Matrix43& member : herd->members) {
                    EXPECT_NEAR(member.translation.y, GroundAt(member.translation), 1e-3f);
                }
            }
        }
    }
    const CNpcBehavior& wanderer = *npc.Behaviors().back();
    EXPECT_GT((wanderer.Position() - start).Length(), 10.0f);
    // The target's own height is left out: 0 lies within the box's 0 to 20, so only x and z
    // decide.
    EXPECT_TRUE(wanderer.BoxHolds({wanderer.target.x, 0, wanderer.target.z})) << "targets lie in the box";
}

TEST_F(NpcTest, ASharpTurnRollsTheWandererUpToItsMostAndStraightFlightRollsItBack)
{
    // The placing and the target are random, so both are overwritten below to give the same turn
    // each time.
    npc.CreateFromArea("*type 0 *pet deer.pet", {{-4000, 0, -4000}, {4000, 0, 4000}});
    CNpcBehavior& wanderer = Only();
    wanderer.frame = Matrix43{};
    wanderer.frame.translation = {0, 0, 0};
    // A target behind: the turn stays sharp for long and the roll grows until it reaches 45 degrees.
    wanderer.target = {0, 0, 2000};
    float most = 0;
    for (int i = 0; i < 50; ++i) {
        wanderer.Move(0.02f);
        most = std::max(most, std::abs(wanderer.roll));
    }
    EXPECT_GE(most, 45 * kDegree);
    // The limit is tested before a step is added, so the last step may pass it: 0.02 * pi is 3.6
    // degrees, which allows a peak just under 48.6.
    EXPECT_LT(most, 45 * kDegree + 0.02f * kPi) << "it stops rolling at its most";
    // Straight ahead at last: the roll comes back at 45 degrees a second.
    wanderer.target = wanderer.Position() + wanderer.Forward() * 3000.0f;
    const float rolled = std::abs(wanderer.roll);
    // Half a second takes off 22.5 degrees, so a roll of 46 comes down to 23.5. The expected value
    // stops at zero, as the roll must not swing over to the other side.
    wanderer.Move(0.5f);
    EXPECT_NEAR(std::abs(wanderer.roll), std::max(0.0f, rolled - 0.5f * 45 * kDegree), 1e-4f);
    // Two more seconds could undo 90 degrees, far more than is left. The roll must then be exactly
    // 0 and not jitter around it.
    for (int i = 0; i < 100; ++i)
        wanderer.Move(0.02f);
    EXPECT_EQ(wanderer.roll, 0);
}

TEST_F(NpcTest, AFollowerTooCloseToTheOneAheadStandsStill)
{
    npc.CreateFromArea("*type 2 *pet deer.pet *num 2", box);
    // Casting to a reference throws if the area made another kind, which ends the test at once.
    auto& flock = dynamic_cast<CNpcFlock&>(Only());
    ASSERT_EQ(flock.members.size(), 3u);
    EXPECT_NEAR((flock.members[1].translation - flock.members[0].translation).Length(), 6.4f, 1e-4f);
    // Member 2 is pulled to 3 from the one ahead, while member 1 keeps its gap of 6.4. Both places
    // are copied before the update, which moves the members in place.
    flock.members[2].translation = flock.members[1].translation + Vec3{3, 0, 0};
    const Vec3 closer = flock.members[2].translation, farther = flock.members[1].translation;
    npc.Update(0.1f);
    EXPECT_EQ(flock.members[2].translation, closer);
    EXPECT_NE(flock.members[1].translation, farther);
}

TEST_F(NpcTest, AModelWithoutItsDefaultMotionStandsAsItIs)
{
    npc.CreateFromArea("*type 0 *pet still.pet", box);
    CNpcBehavior& still = Only();
    const Vec3 place = still.Position();
    // Compared exactly afterwards: without a motion neither the place nor the time may be touched,
    // not even by rounding.
    const float time = still.motionTime;
    Run(2);
    EXPECT_EQ(still.Position(), place);
    EXPECT_EQ(still.motionTime, time);
}

TEST_F(NpcTest, AReplayRetracesTheTargetsChosenAfterTheShotAndNothingBeforeTheFirstShot)
{
    npc.CreateFromArea("*type 0 *pet deer.pet", box);
    CNpcBehavior& deer = Only();
    Run(3);
    // A copy, as the live frame changes with each update. The recording starts from this same
    // moment, so it is also the frame that the later restore must bring back.
    const Matrix43 before = deer.frame;
    npc.OnMessage(MakeMessage<NPC_REPLAY_RESTORE>());
    EXPECT_EQ(deer.frame, before) << "with nothing recorded the NPC carries on as it is";
    EXPECT_TRUE(deer.active);

    npc.OnMessage(MakeMessage<NPC_REPLAY_RECORD>());
    Run(20);
    const Matrix43 after = deer.frame;
    // With a single target the second walk would never have to take one from the record.
    ASSERT_GT(deer.recordedTargets.size(), 1u);
    npc.OnMessage(MakeMessage<NPC_REPLAY_RESTORE>());
    EXPECT_EQ(deer.frame, before);
    // The random sequence has moved on and is not seeded again, so the walks can agree only if the
    // targets come from the record. The same step length is needed too, as the path is summed up
    // step by step.
    Run(20);
    EXPECT_NEAR((deer.Position() - after.translation).Length(), 0, 1e-3f) << "the same walk again";
}

TEST_F(NpcTest, TheBallTriggersTheFirstReactorWhoseBoxHoldsItEvenOnItsFace)
{
    // With variant 1 the reactors' own test passes; the end of this test sets 0 to make it fail.
    round.GetPlayer(0)->lieVariant = 1;
    // The two boxes overlap, and the first one has a face at x = 0. The ball is later put at {0,
    // 0, 5}, on that face and well within the second box, so the first reactor answers only if a
    // face counts as inside.
    npc.CreateFromArea("*type 5 *pet deer.pet", {{0, -10, 0}, {20, 10, 20}});
    npc.CreateFromArea("*type 5 *pet deer.pet", {{-20, -10, -20}, {20, 10, 20}});
    npc.CreateFromPath("npc_duck", {{50, 0, 50}, {60, 0, 50}});
    const auto& all = npc.Behaviors();

    course.ball->position = {40, 0, 0};
    uint8_t clear = 1;
    npc.OnMessage(MakeMessage<NPC_IS_BALL_CLEAR>(std::nullopt, &clear));
    EXPECT_EQ(clear, 1);
    course.ball->position = {0, 0, 5};
    npc.OnMessage(MakeMessage<NPC_IS_BALL_CLEAR>(std::nullopt, &clear));
    EXPECT_EQ(clear, 0) << "the box's face counts as inside";

    npc.OnMessage(MakeMessage<NPC_BALL_AT_REST>());
    EXPECT_TRUE(all[0]->active);
    EXPECT_FALSE(all[1]->active) << "only the first box holding the ball is tried";
    EXPECT_NEAR((all[0]->Position() - Vec3{0, 0, 5}).Length(), 3.2f, 1e-3f);

    // The show starts at its path's first point. The path runs from x = 50 to x = 60, hence a
    // forward of +x.
    npc.OnMessage(MakeMessage<NPC_HOLE_OPENING>());
    EXPECT_TRUE(all[2]->active);
    EXPECT_EQ(all[2]->Position(), (Vec3{50, 0, 50}));
    EXPECT_NEAR(all[2]->Forward().x, 1, 1e-5f) << "the show faces along its path";
    npc.OnMessage(MakeMessage<NPC_HIDE_REACTORS>());
    EXPECT_FALSE(all[0]->active);
    EXPECT_TRUE(all[2]->active) << "the opening's show is not a reactor";

    int32_t found = 0;
    npc.OnMessage(MakeMessage<NPC_HAS_KIND>(int32_t{NK_WATCHER}, &found));
    EXPECT_EQ(found, 0);
    npc.OnMessage(MakeMessage<NPC_HAS_KIND>(int32_t{NK_PATH_SHOW}, &found));
    EXPECT_EQ(found, 1);

    round.GetPlayer(0)->lieVariant = 0;
    npc.OnMessage(MakeMessage<NPC_BALL_AT_REST>());
    EXPECT_FALSE(all[0]->active) << "a reactor whose test fails shows nothing";
}

TEST_F(NpcTest, EffectNotesStartTheirEffectOnlyWithAnAnchorAndTheRightMotion)
{
    // The sprite and its picture must be mounted before a note names them, or no effect could be
    // counted.
    rig.content.Mount({{"dot.tga", EncodeTga(SolidImage(8, 8, 0xffffffff))},
                       {"dot.spr", "source = dot.tga, 8, 8\nadd_generation = 0, 0, 1\n"}});
    CFxManager effects;
    npc.TakeServices({.effects = &effects});
    npc.CreateFromArea("*type 0 *pet deer.pet", box);
    CNpcBehavior& deer = Only();
    ASSERT_NE(deer.motion, nullptr);
    ASSERT_EQ(deer.motion->name, "NPC_Default");
    const std::string tooLong(64, 'x');
    // Three outcomes are told apart. An effect without an anchor is skipped and the text goes on,
    // so the next one still starts. An anchor that the figure does not have still gives an effect.
    // A motion name that differs, even only in case, or a name of 64 characters ends the whole
    // text, so the valid effect after it does not start either.
    const struct {
        std::string text;
        int effects;
    } cases[] = {
        {R"(*fx("dot.spr" "Bip01 Hand"))", 1},
        {R"(*snd("bell") *fx("dot.spr" "Bip01") *fx("dot.spr" "Bip01 Arm"))", 2},
        {R"(*fx("@NPC_Default" "dot.spr" "Bip01"))", 1},
        {R"(*fx("@npc_default" "dot.spr" "Bip01") *fx("dot.spr" "Bip01"))", 0},
        {R"(*fx("@NPC_Act0" "dot.spr" "Bip01") *fx("dot.spr" "Bip01"))", 0},
        {R"(*fx("dot.spr") *fx("dot.spr" "Bip01"))", 1},
        {R"(*fx("dot.spr" "nowhere"))", 1},
        {"*fx(\"" + tooLong + "\" \"Bip01\") *fx(\"dot.spr\" \"Bip01\")", 0},
    };
    for (const auto& c : cases) {
        // Emptied for each case, so that the count below starts from index 0 and holds only this
        // text's effects.
        effects.Clear(false);
        deer.RunEventText(c.text);
        int made = 0;
        while (effects.GetSprite(made))
            ++made;
        EXPECT_EQ(made, c.effects) << c.text;
    }
}

TEST_F(NpcTest, AOneShotNpcFadesByItsKeysAndGoesAtItsMotionsEnd)
{
    round.GetPlayer(0)->lieVariant = 1;
    npc.CreateFromArea("*type 5 *pet deer.pet", box);
    CNpcBehavior& reactor = Only();
    // The keys come from the figure's two *opa notes.
    ASSERT_EQ(reactor.opacityKeys.size(), 2u);
    npc.OnMessage(MakeMessage<NPC_BALL_AT_REST>());
    ASSERT_TRUE(reactor.active);
    // Halfway through the one-second motion the fade from 100 % to 0 % stands at 50 %, which is
    // 127 of 255.
    Run(0.5f, 0.05f);
    EXPECT_NEAR(reactor.opacity, 127, 2);
    // 1.1 s in all, just past the motion's end.
    Run(0.6f, 0.05f);
    EXPECT_FALSE(reactor.active);
}

TEST_F(NpcTest, PathFollowersFlyTheirRouteOnceAndThePenguinLoopsPastItsStart)
{
    npc.CreateFromPath("santa *r0", {{0, 50, 0}, {0, 50, 240}});
    Run(1.0f);
    for (const auto& flyer : npc.Behaviors())
        EXPECT_TRUE(flyer->active);
    // Three seconds in total, enough for the last of the group too, which starts 0.20 s late.
    Run(2.0f);
    for (const auto& flyer : npc.Behaviors()) {
        EXPECT_FALSE(flyer->active) << "the route is flown";
        EXPECT_NEAR(flyer->Position().z, 240, 12);
    }

    npc.ClearBehaviors();
    // At 0.2 s the flight is already on its second leg: z goes from 10 to 3210 and y from 0 to 50
    // in one second, giving the speed of 3200 and the climb of 50.
    npc.CreateFromPath("flight", {{0, 0, 0}, {0, 0, 10}, {0, 50, 3210}});
    CNpcBehavior& fighter = Only();
    Run(0.2f);
    EXPECT_NEAR(fighter.speed, 3200, 100) << "a leg takes one second";
    EXPECT_NEAR(dynamic_cast<CNpcFighter&>(fighter).climbRate, 50, 3);

    npc.ClearBehaviors();
    npc.CreateFromPath("penguinwalk", {{0, 0, 0}, {0, 0, 3}, {3, 0, 3}, {3, 0, 0}});
    CNpcBehavior& penguin = Only();
    // The penguin heads for point 1 first. After point 3 it turns to point 1 again and never to 0.
    // The loop below notes each change of index and gives up after 3000 updates, or 60 s.
    std::vector<int> visited{penguin.pathIndex};
    for (int i = 0; i < 3000 && visited.size() < 7; ++i) {
        npc.Update(0.02f);
        if (penguin.pathIndex != visited.back())
            visited.push_back(penguin.pathIndex);
    }
    EXPECT_EQ(visited, (std::vector<int>{1, 2, 3, 1, 2, 3, 1}));

    // A route of more points than a byte counts is flown to its end all the same.
    npc.ClearBehaviors();
    std::vector<Vec3> longRoute;
    // At a second for each leg, 305 s are enough for these points. The last index is 299; held in
    // a byte it would wrap to 43.
    for (int i = 0; i < 300; ++i)
        longRoute.push_back({0, 50, 10.0f * float(i)});
    npc.CreateFromPath("flight", longRoute);
    CNpcBehavior& longFlight = Only();
    Run(305.0f, 0.05f);
    EXPECT_FALSE(longFlight.active);
    EXPECT_EQ(longFlight.pathIndex, 299);
}

TEST_F(NpcTest, TitleHoldersHaveABirdThatShowsOnTheirTurnAndJumpsBehindTheirHead)
{
    round.playerCount = 4;
    // Two different titles in slots 1 and 3, with none in 0 and 2, show that either title earns a
    // bird and that each bird keeps its own slot's number.
    data.game.room.Slot(1)->selection.titleId = CNpcCambird::kBanjangTitle;
    data.game.room.Slot(3)->selection.titleId = CNpcCambird::kBubanjangTitle;
    npc.Build();
    ASSERT_EQ(npc.Behaviors().size(), 2u);
    const auto& first = dynamic_cast<const CNpcCambird&>(*npc.Behaviors()[0]);
    const auto& second = dynamic_cast<const CNpcCambird&>(*npc.Behaviors()[1]);
    EXPECT_EQ(first.slot, 1);
    EXPECT_EQ(second.slot, 3);
    EXPECT_EQ(first.kind, NK_CAMBIRD);

    course.ball->position = {0, 40, 60};
    // At -1 no flight is being shown, so the bird may move; the 5 set further down stops it.
    course.ball->replayIndex = -1;
    round.currentSlot = 1;
    npc.Update(0.02f);
    EXPECT_TRUE(first.active);
    EXPECT_FALSE(second.active);
    // Without a player actor the head stays at the origin, facing +z: the bird jumps to 3.84 behind it and above
    // the ball, and then closes in on a nearer target by the square of the distance.
    EXPECT_NEAR((first.Position() - Vec3{0, 43.84f, -3.84f}).Length(), 0, 1e-3f);
    course.ball->position = {0, 30, 60};
    npc.Update(0.02f);
    // The target is now at 30 + 3.84, which is 10 below the bird. It moves 0.02 * 0.5 * 10 * 10 =
    // 1, from 43.84 to 42.84.
    EXPECT_NEAR(first.Position().y, 43.84f - 0.02f * 0.5f * 10 * 10, 1e-3f);
    course.ball->replayIndex = 5;
    const Vec3 waiting = first.Position();
    npc.Update(0.02f);
    EXPECT_EQ(first.Position(), waiting) << "the bird hangs still while the flight is shown";

    data.game.lobby.currentChannel.flags = 0x2;
    // Slot 0 has no title, so nothing is made though slots 1 and 3 still hold theirs. The
    // references to the two birds are dead after this call.
    npc.Build();
    EXPECT_TRUE(npc.Behaviors().empty()) << "in such a channel only the first slot is looked at";
}

} // namespace
