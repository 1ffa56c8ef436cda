/*
 * These tests check the golf document both as an owner of round state and through the free
 * functions that work out shots and cameras from plain facts. The document tests build a game data
 * rig first and the document after it, then change the document and read the result back through
 * its world, its outfits, the scene's light or the chat's interface. The shot and camera tests
 * need no document: they fill a struct of facts, call one function and compare numbers. Several of
 * them reuse the same facts from step to step, so the order of the steps matters.
 */
#include "round/rules/golf_doc.h"

#include "base/object_factory.h"
#include "community/chat/chat_round.h"
#include "engine/core/render/scene_light.h"
#include "round/course/course_cues.h"
#include "round/course/course_data.h"
#include "round/sim/course_collision.h"
#include "round/sim/round_world.h"
#include "task/task.h"
#include "task/task_manager.h"
#include "task/task_names.h"

#include "gamedata/loadout.h"
#include "support/gamedata/game_data_rig.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Played power is the table's power less 15, after a cap at 100: 25 gives 10 and 200 gives 85.
// Each point above 20 also takes one from control and impact, so 25 turns 12 into 7. In the last
// row the cost is 80, which turns 90 into 10 and stops 50 at 0. Spin and curve are held between 1
// and 30.
TEST(GolfDoc, PowerAboveTwentyCostsControlAndImpactBeforeTheRanges)
{
    const struct {
        ShotStats tables, played;
    } cases[] = {
        {{0, 12, 12, 0, 0}, {-15, 12, 12, 1, 1}},
        {{20, 12, 12, 5, 5}, {5, 12, 12, 5, 5}},
        {{25, 12, 12, 5, 5}, {10, 7, 7, 5, 5}},
        {{200, 50, 90, 40, 31}, {85, 0, 10, 30, 30}},
    };
    for (const auto& c : cases) {
        const ShotStats played = AdjustShotStats(c.tables);
        EXPECT_EQ(played.power, c.played.power);
        EXPECT_EQ(played.control, c.played.control) << "power " << c.tables.power;
        EXPECT_EQ(played.impact, c.played.impact) << "power " << c.tables.power;
        EXPECT_EQ(played.spin, c.played.spin);
        EXPECT_EQ(played.curve, c.played.curve);
    }
}

/// A task that loads nothing, for a golf document of its own.
class CChatRoundTask : public CTask {
    DECLARE_CLASS(CChatRoundTask, CTask);

    void Load() override {}
};
// SwitchTask gets the task by its class name as a string, so the class has to be registered under
// the very name the test passes.
REGISTER_CLASS(CChatRoundTask);

TEST(GolfDoc, IsTheChatsRoundWhileItsTaskRuns)
{
    GameDataRig rig;
    CTaskManager tasks{&rig.game};
    EXPECT_EQ(FindChatRound(), nullptr);
    // The later lines dereference the current task, so the test stops here if the switch fails.
    ASSERT_TRUE(tasks.SwitchTask("CChatRoundTask", kGolfDocument));
    auto* round = dynamic_cast<CGolfDoc*>(tasks.GetCurrentTask()->GetDocument());
    ASSERT_NE(round, nullptr);
    EXPECT_EQ(FindChatRound(), round);
    tasks.ReleaseCurrent();
    EXPECT_EQ(FindChatRound(), nullptr) << "gone with its task";
}

// The count is 2 because slot 0, untouched since its allocation, counts as active along with slot
// 1; only the player marked as left drops out. IsActivePlayer searches by connection id, not by
// slot.
TEST(GolfDoc, KeepsItsPlayersAndSides)
{
    GameDataRig rig;
    {
        CGolfDoc round{AppServices{}};
        EXPECT_TRUE(round.courseData) << "the document owns the hole's course data";

        round.AllocPlayers(3);
        round.players[1].connectionId = 20;
        round.players[2].connectionId = 30;
        round.players[2].state = PlayerRoundRecord::kLeft;
        round.CountActivePlayers();
        EXPECT_EQ(round.activePlayerCount, 2);
        EXPECT_TRUE(round.IsActivePlayer(20));
        EXPECT_FALSE(round.IsActivePlayer(30)) << "who has left";

        round.ResetSides();
        EXPECT_EQ(round.sides[0].colour, 0xff0000u);
        EXPECT_EQ(round.sides[1].colour, 0x0060ffu);
        EXPECT_EQ(round.sides[1].state, 2u);
    }
}

// The inner scope destroys the first document before the second is made. Each value set in the
// first differs from its fresh default, so anything kept outside the document would show up in the
// second.
TEST(GolfDoc, EachRoundPlaysInAWorldOfItsOwnThatGoesWithIt)
{
    GameDataRig rig;
    {
        CGolfDoc round{AppServices{}};
        RoundWorld& world = WorldOf(round);
        // Addresses are compared, not values: the shot must work on the world's own ball and
        // collision rather than on copies.
        EXPECT_EQ(&world.Shot().ball, &world.ball);
        EXPECT_EQ(&world.Shot().collision, &world.collision);
        world.ball.ResetShot({10, 2, 30});
        world.clubs.SelectClub(3);
        world.wind.SetWind(6, 90, true);
    }

    CGolfDoc next{AppServices{}};
    const RoundWorld& world = WorldOf(next);
    EXPECT_EQ(world.ball.position, Vec3{}) << "the last round's ball is not this one's";
    EXPECT_EQ(world.clubs.currentIndex, 0);
    EXPECT_EQ(world.wind.GetStrength(), 0);
}

TEST(GolfDoc, ItsWorldTellsTheRoundsCourseCuesWhatTheMoversAndTheCannonDo)
{
    GameDataRig rig;
    CGolfDoc round{AppServices{}};
    // Without this check a missing listener would equal missing cues and the test would pass on
    // two nulls.
    ASSERT_NE(round.courseCues, nullptr);
    EXPECT_EQ(WorldOf(round).collision.Listener(), round.courseCues.get());
}

// An outfit is taken or refused as a whole. Level plays no part in that, but a single part of
// another character replaces all parts with the defaults, and an unknown character leaves the
// slot's character in place.
TEST(GolfDoc, DressesEachSlotWhateverItsLevelAndMendsAnOutfitThatCannotBeWorn)
{
    // The parts are added before the rig is built, because the rig takes its tables from this
    // archive.
    DataArchiveWriter tables = SampleTables();
    const ItemTypeId cap = AddPart(tables, 1, 0, 7, SlotBit(0)).id;
    AddPart(tables, 1, 1, 8, SlotBit(1)).level = 60;
    const ItemTypeId gloves = PartId(1, 1, 8);
    // The first number is the character: this part belongs to character 0, while the outfit below
    // is for character 1.
    const ItemTypeId foreign = AddPart(tables, 0, 2, 9, SlotBit(2)).id;
    GameDataRig rig(tables);
    CGolfDoc round{AppServices{}};
    const ItemTypeId girl = CharacterId(1);

    PartList parts{};
    parts[0] = cap;
    parts[1] = gloves;
    // The other slots get character 1's default parts, so the cap and gloves are the only unusual
    // ones.
    for (uint32_t slot = 2; slot < kSamplePartSlots; ++slot)
        parts[slot] = PartId(1, slot, PART_DEFAULT);
    round.SetSlotEquip(2, girl, parts, 3, 5);
    CharacterEquip* equip = round.GetSlotEquip(2);
    ASSERT_NE(equip, nullptr);
    EXPECT_EQ(equip, round.SlotEquip(2)) << "lower rows reach the same outfit through the round's hook";
    EXPECT_EQ(equip->characterId, girl);
    EXPECT_EQ(equip->hairColour, 3);
    EXPECT_EQ(equip->shirtColour, 5);
    EXPECT_TRUE(equip->FindPart(cap));
    EXPECT_TRUE(equip->FindPart(gloves)) << "a part above any level is kept";

    parts[2] = foreign;
    // The pointer fetched earlier is read again after this call: the slot's outfit is changed in
    // place, not replaced by another object.
    round.SetSlotEquip(2, girl, parts, 3, 5);
    EXPECT_EQ(equip->characterId, girl);
    EXPECT_FALSE(equip->FindPart(cap)) << "a part of another character: the defaults instead";
    EXPECT_TRUE(equip->FindPart(PartId(1, 0, PART_DEFAULT)));
    EXPECT_TRUE(equip->IsValid());

    round.SetSlotEquip(2, CharacterId(9), {}, 0, 0);
    EXPECT_EQ(equip->characterId, girl) << "an unknown character: the slot keeps its own, in its defaults";
    EXPECT_TRUE(equip->IsValid());

    EXPECT_EQ(round.GetSlotEquip(4), nullptr);
    round.SetSlotEquip(4, girl, parts, 0, 0); // no such slot: nothing happens
    // Slot 0 exists but has no character yet, so its outfit is there with id 0, unlike slot 4,
    // which gives null.
    EXPECT_EQ(round.GetSlotEquip(0)->characterId, 0u) << "the other slots stay undressed";
}

// Brightness multiplies the present colours and drops the fraction. At 0.25, 0x7F (127) becomes
// 31.75 and so 0x1F, and 0x40 (64) becomes 0x10. The original colours are not kept, so going back
// to 1.0 restores nothing.
TEST(GolfDoc, BrightnessScalesTheCoursesSunAsItStandsAndASameValueChangesNothing)
{
    GameDataRig rig;
    CGolfDoc round{AppServices{}};
    round.courseData->EnterScene(); // an empty hole on show: the scene's light is its sun
    // This is a reference, so each pass of the loop reads the light as the last call left it.
    const HoleLight& sun = round.courseData->Light();
    const struct {
        float brightness;
        uint32_t diffuse, ambient;
    } steps[] = {
        {0.5f, 0x7F7F7F, 0x404040},
        {0.500001f, 0x7F7F7F, 0x404040}, // within 0.00001 of the last
        {0.25f, 0x1F1F1F, 0x101010},     // compounds on the colours as they stand
        {1.0f, 0x1F1F1F, 0x101010},
    };
    for (const auto& step : steps) {
        round.SetBrightness(step.brightness);
        EXPECT_EQ(sun.diffuse, step.diffuse) << step.brightness;
        EXPECT_EQ(sun.specular, step.diffuse) << step.brightness;
        EXPECT_EQ(sun.ambient, step.ambient) << step.brightness;
        EXPECT_EQ(SceneLight().diffuse, step.diffuse) << "the scene's light follows the hole's on show";
        EXPECT_EQ(SceneLight().ambient, step.ambient);
    }
    EXPECT_EQ(round.brightness, 1.0f);
}

TEST(GolfDoc, TheOverheadViewLooksStraightDownWithTheAimUpTheScreen)
{
    TopViewFacts facts;
    // A length of 2 shows that the aim is normalised before it becomes the camera's up axis.
    facts.forward = {0, 0, 2};
    facts.ball = {100, 10, 50};
    facts.clubRange = 30;
    facts.onGreen = true;
    // A position far from the ball makes it plain when the function hands back the current camera
    // unchanged.
    facts.current.translation = {0, -1000, 0};

    // The lambda writes to the shared facts, so the last pin distance and flags stay set for the
    // steps after the loop.
    const auto at = [&](float pinDistance) {
        facts.pinDistance = pinDistance;
        return TopViewCamera(facts, false);
    };
    const Matrix43 near = at(10);
    EXPECT_EQ(near.yAxis, Vec3(0, 0, 1)) << "the aim, of unit length";
    EXPECT_EQ(near.zAxis, Vec3(0, -1, 0));
    EXPECT_EQ(near.xAxis, Vec3::Cross({0, 0, 1}, {0, -1, 0}));
    const struct {
        float pinDistance;
        bool onGreen, farCategory;
        Vec3 offset;
    } cases[] = {
        {10, true, false, {0, 32, 6.4f}}, // on the green near the pin: a fixed height
        {20, true, false, {0, 40, 8}},    // farther: as high as the pin is far
        {40, true, false, {0, 56, 20}},   // the club reaches less far than the pin
        {10, false, false, {0, 44.8f, 16}},
        {100, false, true, {0, 42, 15}}, // the club's range in the farthest category
    };
    // The offset is upward and along the aim. In the first two rows the forward part is a fifth of
    // the height: 6.4 of 32 and 8 of 40. In the others the two parts are 1.4 and 0.5 times a
    // distance: the pin's 40 gives 56 and 20, a floor of 32 gives 44.8 and 16, and the club's 30
    // gives 42 and 15.
    for (const auto& c : cases) {
        facts.onGreen = c.onGreen;
        facts.farCategory = c.farCategory;
        const Vec3 offset = at(c.pinDistance).translation - facts.ball;
        EXPECT_NEAR(offset.y, c.offset.y, 1e-3f) << "pin at " << c.pinDistance;
        EXPECT_NEAR(offset.z, c.offset.z, 1e-3f) << "pin at " << c.pinDistance;
    }

    facts.wholeHole = true;
    facts.tee = {0, 5, 0};
    facts.pin = {40, 5, 400};
    facts.fieldOfView = Radians(60);
    // The camera stands over the midpoint of tee and pin: x is half of 40 and z half of 400. Its
    // height is measured from 5, the level of both.
    const Vec3 whole = TopViewCamera(facts, false).translation;
    EXPECT_NEAR(whole.y - 5, 1016.1f, 0.1f);
    EXPECT_FLOAT_EQ(whole.x, 20);
    EXPECT_FLOAT_EQ(whole.z, 200);

    facts.wholeHole = false;
    facts.lookAhead = true;
    EXPECT_EQ(TopViewCamera(facts, false).translation, facts.current.translation) << "no ground ahead";
    facts.groundAhead = 3.0f;
    // The point is the club's range of 30 along the aim from the ball, so z is 50 + 30. The height
    // is 64 over the ground there: 3 + 64 = 67.
    EXPECT_EQ(TopViewCamera(facts, false).translation, Vec3(100, 67, 80));

    // With the second argument true, the camera moves only to a higher place within 32. This move
    // is 7 up and 20 along, about 21; the last case is 7 and 40, about 41, and so is refused.
    facts.current.translation = {100, 60, 60};
    EXPECT_EQ(TopViewCamera(facts, true).translation, Vec3(100, 67, 80)) << "a small move up";
    facts.current.translation = {100, 70, 80};
    EXPECT_EQ(TopViewCamera(facts, true).translation, facts.current.translation) << "lower than the camera";
    facts.current.translation = {100, 60, 40};
    EXPECT_EQ(TopViewCamera(facts, true).translation, facts.current.translation) << "more than 32 away";
}

// On the player's own turn the camera looks at the ball and ignores the yaw offset. Otherwise it
// looks at a point 15 beyond the ball and stands turned by the offset.
TEST(GolfDoc, TheShotCameraStandsBehindTheBallOrLooksPastAnotherPlayersBall)
{
    ShotCameraFacts facts;
    facts.ball = {10, 2, 30};
    facts.yawOffset = Radians(20);
    facts.groundBelow = [](const Vec3&) { return std::optional<float>(0.0f); };
    const struct {
        bool ownTurn, onGreen;
        float ahead, behind, above;
    } cases[] = {
        {true, false, 0, 20, 5},
        {true, true, 0, 15, 7},
        {false, false, 15, 40, 5},
        {false, true, 15, 35, 10},
    };
    for (const auto& c : cases) {
        facts.ownTurn = c.ownTurn;
        facts.onGreen = c.onGreen;
        const ShotCamera camera = PlaceShotCamera(facts);
        const Vec3 target = facts.ball + Vec3{0, 0, c.ahead};
        EXPECT_NEAR((camera.target - target).Length(), 0, 1e-4f) << "own turn " << c.ownTurn;
        EXPECT_FLOAT_EQ(camera.distance, c.behind);
        EXPECT_FLOAT_EQ(camera.aimFrame.translation.y, target.y + c.above) << "as high as the target allows";
        const Vec3 back = camera.target - camera.aimFrame.translation;
        EXPECT_NEAR(std::hypot(back.x, back.z), c.behind, 1e-3f);
        EXPECT_EQ(camera.view.translation, camera.aimFrame.translation);
        // The absolute value leaves open to which side the camera turns; only the size of the
        // angle is checked.
        if (c.ownTurn)
            EXPECT_NEAR(back.x, 0, 1e-4f) << "straight along the aim";
        else
            EXPECT_NEAR(std::atan2(std::fabs(back.x), back.z), Radians(20), 1e-4f) << "turned by the offset";
    }

    facts.ownTurn = true;
    facts.onGreen = false;
    facts.groundBelow = [](const Vec3&) { return std::optional<float>(40.0f); };
    // Ground at 40 plus a clearance of 3 gives 43, well over the 7 that the ball's height of 2 and
    // the usual 5 above it would give.
    EXPECT_FLOAT_EQ(PlaceShotCamera(facts).aimFrame.translation.y, 43) << "the clearance over high ground";
    facts.cameraFactor = 2;
    // The factor multiplies the distance: 20 times 2.
    EXPECT_FLOAT_EQ(PlaceShotCamera(facts).distance, 40) << "the character's factor";

    const Matrix43 aim = AimMatrix(PlaceShotCamera(facts).aimFrame, 0);
    EXPECT_NEAR(aim.zAxis.z, 1, 1e-5f) << "along the aim without pitch";
}

TEST(GolfDoc, IsTheChatsRound)
{
    GameDataRig rig;
    CGolfDoc round{AppServices{}};
    round.AllocPlayers(2);
    IChatRound* chat = &round; // the chat dims the HUD and marks bans through the round's document

    EXPECT_EQ(chat->GetHudAlpha(), 255);
    chat->SetHudAlpha(128);
    EXPECT_EQ(round.hudAlpha, 128);

    EXPECT_TRUE(chat->IsChatWindowShown());
    round.chatVisible = 0;
    EXPECT_FALSE(chat->IsChatWindowShown());

    // The chat gets the address of the flag in the player's own record, so a ban it writes there
    // needs no further call on the round.
    ASSERT_EQ(chat->FindChatBanMark(1), &round.players[1].chatBlocked);
    EXPECT_EQ(chat->FindChatBanMark(2), nullptr) << "a slot beyond the round's players";
}

} // namespace
