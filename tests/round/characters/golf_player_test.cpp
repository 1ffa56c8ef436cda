/*
 * Puts a golfer through stances, motions, swings, accessories, shadows and award poses on the
 * course of GolferFixture. Most tests call StartTurn, send the player messages, let time pass with
 * Run and then read its slot, its model or the round's objects. Many poses and positions are
 * worked out in Render, so a test that reads a frame or a name tag draws first. A scene, shadow
 * manager, effect manager or icon set that a test adds goes in before StartTurn.
 */
#include "golfer_fixture.h"

#include "base/encoding.h"
#include "base/format.h"
#include "base/random.h"
#include "devkit/formats/tga_writer.h"
#include "engine/core/resources/resource_manager.h"
#include "engine/model/model.h"
#include "particles/fx_manager.h"
#include "round/data/round_messages.h"
#include "round/scene/shadow_manager.h"
#include "round/scene/world_scene.h"
#include "round/sim/club_set.h"
#include "round/sim/round_world.h"
#include "round/widgets/player_icons.h"
#include "support/content/test_content.h"
#include "support/golfer/golfer_content.h"

#include <cmath>
#include <vector>

namespace {

// The table is kept for each slot and kind of club, so the wood and the putter give different ball
// distances for the same golfer.
TEST_F(GolferFixture, MeasuresTheStanceTableFromTheReadyMotionsNotes)
{
    StartTurn();
    const StanceOffset& wood = player->StanceFor(0, ClubKind::Wood);
    EXPECT_FLOAT_EQ(wood.ballDistance, kBallDistance);
    EXPECT_FLOAT_EQ(wood.grip, kGrip);
    EXPECT_FLOAT_EQ(wood.forward, 0.4f);
    EXPECT_EQ(wood.height, 0);
    EXPECT_FLOAT_EQ(player->StanceFor(0, ClubKind::Putter).ballDistance, 1.5f);
}

// On 21 degrees no stance is possible, yet the golfer still leans. The lean is the slope's angle
// in radians, 10 degrees being about 0.17.
TEST_F(GolferFixture, StandsBesideTheBallAndLeansOnASlope)
{
    const struct {
        float degrees;
        bool possible;
    } cases[] = {{0, true}, {10, true}, {21, false}};
    for (const auto& c : cases) {
        // The course must lie before the turn starts, because the stance is taken from the ground
        // at that moment.
        LayCourse(c.degrees);
        StartTurn();
        EXPECT_EQ(player->NoStance(), !c.possible) << c.degrees;
        // Aiming along +z the golfer's right is -x, down the slope: he leans into it.
        EXPECT_NEAR(player->Lean(), c.degrees * kPi / 180, 0.02f) << c.degrees;
        float lean = 0;
        player->OnMessage(MakeMessage<PM_PLAYER_GET_LEAN>(&lean));
        EXPECT_LE(std::fabs(lean), 20 * kPi / 180 + 1e-6f) << "the answer is held to 20 degrees";
        player->Render();
        const Vec3 where = player->Slot(0).transform.translation;
        // On the slope the sideways ball distance shrinks by the cosine when seen from above,
        // while the 0.4 forward runs level and stays whole. The two form a right angle, hence
        // hypot.
        EXPECT_NEAR(std::hypot(where.x - player->Position().x, where.z - player->Position().z),
                    std::hypot(kBallDistance * std::cos(c.degrees * kPi / 180), 0.4f), 0.05f)
            << "the stance point keeps the ball distance along the slope";
    }
}

TEST_F(GolferFixture, PlaysMotionsFromOffsetsAndChainsThemAtTheirEnd)
{
    StartTurn();
    // The negative offset asks for a time before the motion, and the time is held at its first
    // frame.
    player->PlayMotion("등장모션"_ko, -3);
    const PlayerSlotMotion& slot = player->Slot(0);
    ASSERT_NE(slot.motion, nullptr);
    EXPECT_FLOAT_EQ(slot.time, slot.motion->start) << "never before the start";
    EXPECT_EQ(slot.flags & PlayerSlotMotion::kClubHidden, PlayerSlotMotion::kClubHidden)
        << "the start frame's key fired at once";
    // At 30 frames a second 0.4 s reaches frame 12, before the key at 15. The 0.12 s after it
    // bring the clock to 15.6.
    Run(0.4f);
    EXPECT_EQ(slot.flags & PlayerSlotMotion::kClubHidden, PlayerSlotMotion::kClubHidden);
    Run(0.12f);
    EXPECT_EQ(slot.flags & PlayerSlotMotion::kClubHidden, 0u) << "the key at frame 15 fired on the clock";

    // An unknown name clears the slot's motion instead of keeping the old one, and the updates
    // that follow have to cope with a slot that plays nothing.
    player->PlayMotion("no such motion", 0);
    EXPECT_EQ(slot.motion, nullptr);
    Run(0.1f);

    player->OnMessage(MakeMessage<PM_PLAYER_READY_MOTION>());
    ASSERT_NE(slot.motion, nullptr);
    EXPECT_EQ(slot.motion->name, "우드샷준비"_ko);
    Run(1.2f);
    EXPECT_EQ(slot.motion->name, "우드샷준비"_ko) << "the ready motion repeats while the pin is far";
}

TEST_F(GolferFixture, SwingsOnceAndStrikesAtTheShotKey)
{
    StartTurn();
    round.gauge.impactGrade = 4;
    float impact = -1;
    // The message chooses the swing and returns the time from its start to the shot key: 15 frames
    // / 30 = 0.5 s. It does not start the motion.
    player->OnMessage(MakeMessage<PM_PLAYER_CHOOSE_SWING>(&impact, 0u));
    EXPECT_EQ(player->SwingMotion(), "우드샷"_ko);
    EXPECT_FLOAT_EQ(impact, 0.5f) << "the shot key sits 15 frames after the first";

    player->OnMessage(MakeMessage<PM_PLAYER_SWING>());
    const float started = player->Slot(0).time;
    Run(0.3f);
    // The bones are posed while drawing, so the club frame is read after Render.
    player->Render();
    const VFrame* hands = player->Model(0)->GetModel()->FindFrame("club");
    ASSERT_NE(hands, nullptr);
    EXPECT_LT(std::fabs(hands->world.yAxis.y), 0.2f) << "the swing's pose of its own time lifts the club out";
    player->OnMessage(MakeMessage<PM_PLAYER_SWING>());
    // The time has moved on from the first message. A restart would have put it back to where it
    // started.
    EXPECT_GT(player->Slot(0).time, started) << "a second swing message does not restart it";
    // Starts at a value that is no state, so an unanswered message would be noticed.
    int32_t state = -1;
    player->OnMessage(MakeMessage<PM_PLAYER_GET_SWING_STATE>(&state));
    EXPECT_EQ(state, PlayerSlotMotion::kSwinging);
    // The swing is now 0.7 s old, past the impact, with the trail on and the club locked. The 1.6
    // s after it carry it beyond its end into the ready motion.
    Run(0.4f);
    EXPECT_TRUE(player->TrailOn()) << "\"*tail\" turned the trail on";
    EXPECT_TRUE(player->Slot(0).flags & PlayerSlotMotion::kClubLocked);
    Run(1.6f);
    EXPECT_FALSE(player->TrailOn()) << "the end of the swing turns it off";
    EXPECT_EQ(player->Slot(0).motion->name, "우드샷준비"_ko);

    // A low grade gives a miss-swing, and the gauge tells which kind: an impact of 2 against the
    // ideal 1 is the early one.
    round.gauge.impactGrade = 1;
    round.gauge.gaugeImpact = 2;
    round.gauge.idealImpact = 1;
    player->OnMessage(MakeMessage<PM_PLAYER_CHOOSE_SWING>(&impact, 0u));
    EXPECT_EQ(player->SwingMotion(), "우드샷빠른헛스윙"_ko) << "an early miss-swing";
}

// The turn happens within the message: yaw, facing and lean are read without an update or a draw
// between.
TEST_F(GolferFixture, TurnsWithTheAimAndRetakesTheStance)
{
    LayCourse(10);
    StartTurn();
    const float aim = 1.2f;
    player->OnMessage(ActorMessage(PM_SET_AIM, MessageArg(&aim)));
    float yaw = 0;
    player->OnMessage(MakeMessage<PM_PLAYER_GET_YAW>(&yaw));
    EXPECT_FLOAT_EQ(yaw, aim);
    // The right-hand axis has a vertical part only when the stance is tilted; on level ground it
    // would be 0.
    EXPECT_NE(player->Facing().xAxis.y, 0) << "the stance follows the slope in the new direction";
    EXPECT_GT(std::fabs(player->Lean()), 0.01f);
}

// The power form depends on both the power shot and the club, so the same setting gives a power
// motion with the wood and the plain one with the putter.
TEST_F(GolferFixture, SidestepsInThePowerFormExceptWithThePutter)
{
    StartTurn();
    CClubSet& clubs = WorldOf(round).clubs;
    const uint8_t club = clubs.currentIndex;
    clubs.SetPowerShot(true);
    const float turn = 0.1f;
    player->OnMessage(MakeMessage<PM_PLAYER_SIDESTEP>(&turn));
    EXPECT_EQ(player->Slot(0).motion->name, "우드샷게걸음파워"_ko);

    Run(0.1f);
    clubs.SelectClub(CClubSet::kFirstPutter);
    // After a change of club the ready motion is asked for again, so the next sidestep starts from
    // the putter's stance.
    player->OnMessage(MakeMessage<PM_PLAYER_READY_MOTION>());
    player->OnMessage(MakeMessage<PM_PLAYER_SIDESTEP>(&turn));
    ASSERT_NE(player->Slot(0).motion, nullptr);
    EXPECT_EQ(player->Slot(0).motion->name, "퍼팅샷게걸음"_ko) << "the putter has no power form";
    // The turn began at pi, and both sidesteps added their 0.1.
    EXPECT_NEAR(player->Yaw(), kPi + 0.2f, 1e-5f);
    clubs.SetPowerShot(false);
    clubs.SelectClub(club);
}

TEST_F(GolferFixture, EquippingAnAccessoryTheSlotWearsTakesItOff)
{
    StartTurn();
    // The bits from 21 up hold the accessory's place, here 2, which is why the ring is looked for
    // in worn[2]. The 7 tells items of the same place apart.
    const ItemTypeId ring = MakeItemId(ItemType::AuxPart, 2u << 21 | 7);
    AuxPartList& worn = data.game.room.slots[0].character.accessories;
    std::vector<uint8_t> recomputed;
    // Records the slot of each call, so the last check sees both how often the stats were
    // recomputed and for whom.
    round.computePlayerStats = [&](uint8_t slot) { recomputed.push_back(slot); };
    player->OnMessage(MakeMessage<PM_PLAYER_EQUIP_ITEM>(ring));
    EXPECT_EQ(worn[2], ring);
    player->OnMessage(MakeMessage<PM_PLAYER_EQUIP_ITEM>(ring));
    EXPECT_EQ(worn[2], 0u);
    EXPECT_EQ(recomputed, (std::vector<uint8_t>{0, 0})) << "each change of accessory recomputes the slot's stats";
}

// Three conditions are told apart. A putt of the right length in a deciding turn finishes for all
// 16 seeds, one in an ordinary turn for some of them, and one that starts too near or ends too far
// from the pin for none.
TEST_F(GolferFixture, FinishesTheZelBattlesDecidingPuttsByThePinWithoutChance)
{
    CClubSet& clubs = WorldOf(round).clubs;
    const uint8_t club = clubs.currentIndex;
    // Of 16 seeds, how often a putt from `start` to `end` units short of the pin counts as finished.
    const auto finished = [&](GameMode mode, int16_t turnKind, uint8_t carried, float start, float end) {
        round.gameMode = mode;
        round.zelBattleTurnKind = turnKind;
        round.zelPot.carryOverCount = carried;
        int count = 0;
        for (uint32_t seed = 1; seed <= 16; ++seed) {
            // Seeding before the turn makes each run repeatable, so the counts are the same on
            // each run of the test.
            SeedRandom(seed);
            StartTurn();
            clubs.SelectClub(CClubSet::kFirstPutter);
            player->OnMessage(MakeMessage<PM_PLAYER_READY_MOTION>());
            float impact = 0;
            player->OnMessage(MakeMessage<PM_PLAYER_CHOOSE_SWING>(&impact, 0u));
            // The pin is at z = 100, so a start of 40 and an end of 1 put the ball at 60 and then
            // 99. The shot is written after the turn setup and before the swing, which reads it to
            // choose what follows.
            course.ball->ResetShot({0, 0, 100 - start});
            course.ball->AppendSample()->position = {0, 0, 100 - end};
            player->OnMessage(MakeMessage<PM_PLAYER_SWING>());
            // The motion that is to follow is queued by the swing message itself, so no time has
            // to pass.
            count += player->Slot(0).queuedMotion == "퍼팅후대기"_ko;
        }
        return count;
    };
    const struct {
        GameMode mode;
        int16_t turnKind;
        uint8_t carried;
        float start, end;
        int least, most;
    } cases[] = {
        {GameMode::ZelBattle, 2, 0, 40, 1, 16, 16}, {GameMode::ZelBattle, 3, 1, 40, 1, 16, 16},
        {GameMode::ZelBattle, 3, 0, 40, 1, 1, 15},  {GameMode::Stroke, 2, 0, 40, 1, 1, 15},
        {GameMode::ZelBattle, 2, 0, 30, 1, 0, 0},   {GameMode::ZelBattle, 2, 0, 40, 4, 0, 0},
    };
    for (const auto& c : cases) {
        const int count = finished(c.mode, c.turnKind, c.carried, c.start, c.end);
        EXPECT_GE(count, c.least) << int(c.mode) << " kind " << c.turnKind << " carried " << int(c.carried);
        EXPECT_LE(count, c.most) << int(c.mode) << " kind " << c.turnKind << " carried " << int(c.carried);
    }
    clubs.SelectClub(club);
}

TEST_F(GolferFixture, TheGolfersClubAndTrailOutliveTheHolesThatTheSceneLetsGo)
{
    // Every hole's load, and the award scene's, lets the last hole go from the scene: the podium needs the golfers.
    CWorldScene& scene = *(round.worldScene = MakeSlot<CWorldScene>(&round, app.TaskServices()));
    StartTurn();
    // Drops the hole's models, while the entries that belong to the golfer must stay.
    scene.RemoveCourseModels();
    for (const std::string_view key : {std::string_view("PLAYER_0"), std::string_view("PLAYER_3"),
                                       std::string_view("클럽"_ko), std::string_view("tail")})
        EXPECT_NE(scene.FindEntry(key), nullptr) << key;
    EXPECT_NE(scene.FindModelValue("PLAYER_0"), nullptr) << "with its model";
}

TEST_F(GolferFixture, TheClubsBoundsGoWithItIntoTheHandsFarFromTheOrigin)
{
    // The scene culls the club by its sphere: one left where the club was loaded hides it on every tee but the origin.
    StartTurn();
    // More than 700 units from the origin, so a sphere left where the club was loaded could not
    // reach the hands.
    course.ball->position = {400, course.ball->radius, 600};
    player->OnMessage(MakeMessage<PM_PLAYER_TURN_SETUP>());
    Run(0.1f);
    // Drawing puts the club into the hands and moves its sphere along, so both are read
    // afterwards.
    player->Render();
    const VFrame* hands = player->Model(0)->GetModel()->FindFrame("club");
    ASSERT_NE(hands, nullptr);
    const BoundingSphere& sphere = club->Sphere();
    EXPECT_LE((hands->world.translation - sphere.center).Length(), sphere.radius + 0.5f) << "the sphere holds the grip";
    EXPECT_GT(sphere.radius, 1.0f) << "and the whole club";
}

TEST_F(GolferFixture, GivesEachGolferOfAMatchAShadowGroupThatStartsDisabled)
{
    // The manager is in the round before the turn starts, because the golfer makes his group while
    // being set up.
    CShadowManager& shadows = *(round.shadows = MakeSlot<CShadowManager>(Resources(), true));
    StartTurn();
    EXPECT_EQ(shadows.FindGroup("PLAYER_0"), nullptr) << "a stroke round has none";

    round.gameMode = GameMode::Match;
    StartTurn();
    ShadowGroup* group = shadows.FindGroup("PLAYER_0");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->casters, (std::vector<VModel*>{player->Model(0)->GetModel()}));
    EXPECT_TRUE(group->flags & ShadowGroup::kDisabled) << "a pose shows it";
    // The golfer is let go while the round still holds the shadow manager with his group.
    player->OnRelease();
    player.reset();
}

TEST_F(GolferFixture, APosedGolferThrowsAShadowAndOnThePodiumEachOneHisOwn)
{
    CShadowManager& shadows = *(round.shadows = MakeSlot<CShadowManager>(Resources(), true));
    StartTurn();
    VModel* body = player->Model(0)->GetModel();
    ASSERT_NE(shadows.FindGroup("char"), nullptr);
    // Switched off by hand, so that finding it enabled later can only be the pose's doing.
    shadows.EnableGroup("char", false);
    // The pose is the local player's: one who watches the round stands in for him at the current slot.
    round.currentSlot = 0;
    // The flag is set for the ladder pose alone and cleared again before the award poses.
    data.game.user.info.flags.bits |= UserFlags::kObserver;
    const Vec3 spot{4, 0, 4};
    player->OnMessage(MakeMessage<PM_PLAYER_LADDER_POSE>(&spot, "1등모션"_ko));
    data.game.user.info.flags.bits &= ~UserFlags::kObserver;
    EXPECT_EQ(shadows.FindGroup("char")->casters, (std::vector<VModel*>{body}));
    EXPECT_FALSE(shadows.FindGroup("char")->flags & ShadowGroup::kDisabled) << "the hole's pose shows it";

    round.stateBits = RS_GAME_OVER;
    player->OnMessage(MakeMessage<PM_PLAYER_AWARD_POSES>());
    EXPECT_EQ(shadows.FindGroup("char"), nullptr) << "the turn's group goes";
    // The podium shows several golfers at once, so each group's name ends in the slot's number,
    // here 0.
    const ShadowGroup* own = shadows.FindGroup("char0");
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->casters, (std::vector<VModel*>{body}));
    EXPECT_FALSE(own->flags & ShadowGroup::kDisabled);
    player->OnRelease();
    player.reset();
}

TEST_F(GolferFixture, AnEffectNoteOfAClubStartsOnlyWithTheClubOfThatKindInHand)
{
    // A one-dot sprite, so a started effect can be counted as a sprite of the manager.
    app.Content().Mount({{"dot.tga", EncodeTga(SolidImage(8, 8, 0xffffffff))},
                         {"dot.spr", "source = dot.tga, 8, 8\nadd_generation = 0, 0, 1\n"}});
    CFxManager effects;
    // Handed over before the turn starts, so that the golfer has somewhere to start effects.
    services.effects = &effects;
    data.game.room.slots[0].clubSet.clubSetId = kTubeClubSet;
    StartTurn();
    ASSERT_EQ(WorldOf(round).clubs.GetCurrentClubKind(), ClubKind::Wood);
    const struct {
        ItemTypeId condition;
        int effects;
    } cases[] = {
        {MakeItemId(ItemType::Club, 1), 1}, // the wood in hand
        {MakeItemId(ItemType::Club, 4), 0}, // the set's putter
        {kTubeClubSet, 0},                  // the set is no club
    };
    for (const auto& c : cases) {
        // Clears the sprites of the case before, which would otherwise be counted again.
        effects.Clear(false);
        // The part after "&" is the item's id in decimal. The effect starts when that item is a
        // club of the kind in hand, so the id of the whole set does not match although the wood
        // comes from it.
        player->HandleMotionEvent(FormatText("*fx(\"dot.spr\" \"&%u\" \"Bip01 Head\")", c.condition), 0);
        int made = 0;
        // GetSprite returns null past the last sprite, which ends the count.
        while (effects.GetSprite(made))
            ++made;
        EXPECT_EQ(made, c.effects) << std::hex << c.condition;
    }
}

TEST_F(GolferFixture, TheAwardPosesCarryTheNameTagsToTheGolfersHeads)
{
    // The tags go with the golfers that the ceremony films, not with the stance that the last turn left.
    CPlayerIcons& icons = *(round.playerIcons = MakeSlot<CPlayerIcons>(round, &data.game));
    // The view looks from height 5 and 30 units back, so the origin, where the pose stands, falls
    // near the middle of the screen.
    app.View().SetViewMatrix(Matrix43::Translation({0, 5, -30}));
    app.View().UpdateProjection();
    StartTurn();
    // Away to the side, so that the tag of the turn and the tag of the pose lie at different
    // places on the screen.
    course.ball->position = {20, course.ball->radius, 10};
    player->OnMessage(MakeMessage<PM_PLAYER_TURN_SETUP>());
    player->Render();
    // Kept only for the failure message, to show where the tag was before the pose.
    const float turnX = icons.GetSlot(0).screenX;

    // Without a spot of its own in the course the pose stands at the origin.
    round.stateBits = RS_GAME_OVER;
    player->OnMessage(MakeMessage<PM_PLAYER_AWARD_POSES>());
    player->Render();
    const VFrame* head = player->Model(0)->GetModel()->FindFrame("Bip01 Head");
    ASSERT_NE(head, nullptr);
    VVertex projected;
    // The expected place comes from the head bone after the draw, with the same view that the
    // icons use.
    app.View().ProjectWorldPoint(projected, head->world.translation);
    const CPlayerIcons::Slot& slot = icons.GetSlot(0);
    EXPECT_NEAR(slot.screenX, projected.x, 0.5f);
    EXPECT_NEAR(slot.screenY, projected.y, 0.5f);
    EXPECT_NEAR(slot.screenX, app.View().Width() / 2, 40) << "over the golfer in the middle, from " << turnX;
    EXPECT_LT((slot.fromCamera - (head->world.translation - app.View().EyePosition())).Length(), 0.01f);
    EXPECT_GT(slot.depth, 0) << "in front of the camera";
}

// The top bit marks the variant and is ignored: 0x88 without it is 8, 0x80 is 0 and 0xFD is 0x7D.
TEST(BreathCourse, IsCourseEightByDayOrByNight)
{
    const struct {
        uint8_t course;
        bool breath;
    } cases[] = {{8, true}, {0x88, true}, {9, false}, {0x80, false}, {0xFD, false}, {0, false}};
    for (const auto& c : cases)
        EXPECT_EQ(IsBreathCourse(c.course), c.breath) << int(c.course);
}

} // namespace

// The outfit comes from the round's slotEquip. When it returns null, the slot keeps its model
// actor but that actor has no model, so callers have to check both.
TEST_F(GolferFixture, TheGolferWearsWhatTheRoundGivesItsSlot)
{
    StartTurn();
    ASSERT_NE(player->Model(0), nullptr);
    EXPECT_NE(player->Model(0)->GetModel(), nullptr) << "dressed in the round's outfit of slot 0";
    // The dressed golfer is released first, so the second turn cannot go on with the model of the
    // first.
    player->OnRelease();
    round.slotEquip = [](uint8_t) -> CharacterEquip* { return nullptr; };
    StartTurn();
    ASSERT_NE(player->Model(0), nullptr);
    EXPECT_EQ(player->Model(0)->GetModel(), nullptr) << "the room's record alone dresses nobody";
}
