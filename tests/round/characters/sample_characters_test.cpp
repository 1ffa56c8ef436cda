// The sample golfers and caddies carry what the round reads of them, and look right at the ball.
#include "app/mount_archives.h"
#include "base/encoding.h"
#include "devkit/sample_content/sample_content.h"
#include "engine/core/files/file_layer.h"
#include "engine/core/images/image_writers.h"
#include "engine/model/model.h"
#include "gamedata/equip/character_equip.h"
#include "gamedata/tables/game_data_tables.h"
#include "round/characters/golf_caddie.h"
#include "round/characters/golf_player.h"
#include "round/data/round_document.h"
#include "round/data/round_messages.h"
#include "round/scene/model_actor.h"
#include "support/app/app_rig.h"
#include "support/gamedata/game_data_rig.h"
#include "support/round_sim/sim_course.h"
#include "tests/support/round_sim/test_round.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace {

// Installs the sample content, drives one golfer and the caddies with round messages, and checks
// the values they report and the pixels they draw. The fixture mounts the content and fills slot
// 0. A test then gives a character its world, round and game before it loads, and a turn setup
// message puts that character at the ball. Picture draws whichever characters exist into one
// frame, and the tests compare pixel counts from it with lower bounds, so small changes in the art
// do not fail them.
constexpr ItemTypeId kPip = 0x1C000000, kPoppy = 0x1C000001;

class SampleCharacters : public testing::Test {
protected:
    // The order matters: the sample content is written to the app's folder before the archives are
    // mounted, and the tables load last, from what is mounted then.
    void SetUp() override
    {
        VUnmountAllArchives();
        ASSERT_TRUE(InstallSampleContent(app.Folder().Path()));
        MountArchives();
        ASSERT_TRUE(data.game.GetDataTables().Load());
        round.AllocPlayers(1);
        round.AllocHoles();
        round.playerCount = 1;
        round.stateBits = RS_AIM;
        // Slots 0 to 3 get a pointer into the fixture's own array, so a later write to outfits[0]
        // shows without setting the hook again. Slot 4 and above get null.
        round.slotEquip = [this](uint8_t slot) { return slot < outfits.size() ? &outfits[slot] : nullptr; };
        data.game.room.slots[0].character.characterId = CharacterId(0);
        data.game.room.slots[0].caddie.caddieId = kPip;
        Lay(0);
    }
    void TearDown() override
    {
        // The caddie tests never make a golfer, so the pointer can still be null here.
        if (player)
            player->OnRelease();
        caddie.OnRelease();
    }

    // The ground climbs by tan(degrees) per unit of x: at 10 degrees that is 0.176, or about 10.6
    // at the right edge. It stays at height 0 where x is 0, so the ball's place holds for every
    // slope.
    void Lay(float degrees)
    {
        const float rise = std::tan(degrees * kPi / 180);
        course.SetTerrain({GridMesh(
            -60, -60, 60, 60, 24, 24, [rise](float x, float) { return x * rise; }, kFairwayTexture)});
        course.ball->position = {0, course.ball->radius, 0};
    }

    // The time becomes a whole number of fixed steps, rounded to the nearest, so less than half a
    // step runs nothing.
    void Run(float seconds)
    {
        for (long steps = std::lround(seconds * 1000 / AppRig::kStepMs); steps > 0; --steps)
            player->Update(app.Step());
    }

    // The outfit, world, round and game are handed over before OnInit and OnLoad, and the turn
    // setup message comes last. A second call replaces the golfer with a new one, which then takes
    // its stance on the ground as it is at that time.
    void StartPlayer()
    {
        outfits[0] = CharacterEquip::FromRecord(data.game.room.slots[0].character);
        player = std::make_unique<CGolfPlayer>();
        player->SetWorld(course.world.get());
        player->TakeRound(round);
        player->TakeGame(data.game);
        player->OnInit();
        player->OnLoad();
        player->OnMessage(MakeMessage<PM_PLAYER_TURN_SETUP>());
    }

    /// From in front of the golfer, looking along +z at the point.
    VDib Picture(const Vec3& at, const char* name)
    {
        Matrix43 camera;
        camera.translation = at + Vec3{0, 3.5f, -13};
        app.View().SetViewMatrix(camera);
        app.View().UpdateProjection();
        // Covered compares with this same colour, so the two must change together; Lit's
        // thresholds are also chosen against it.
        app.NextFrame(0x406040);
        if (player) {
            player->Render();
            player->Model(0)->GetModel()->RenderFrames(app.View(), false);
        }
        if (caddie.Current())
            caddie.Draw();
        VDib picture = app.Capture();
        // Set SCENE_PICTURES to a folder to keep the pictures there; without it they go to the
        // test's temporary folder.
        const char* folder = std::getenv("SCENE_PICTURES");
        WritePngFile((std::filesystem::path(folder ? folder : ::testing::TempDir()) / name).string(), picture);
        return picture;
    }

    AppRig app;
    GameDataRig data;
    TestRound round;
    std::array<CharacterEquip, 4> outfits{}; ///< What the round's slots wear, handed out by its hook.
    SimCourse course;
    std::unique_ptr<CGolfPlayer> player;
    CGolfCaddie caddie;
};

/// How many pixels differ from the background.
int Covered(const VDib& picture)
{
    // The comparison is exact, so a pixel that differs from the background by a single step of one
    // channel counts.
    int count = 0;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            count += RgbAt(picture, x, y) != 0x406040;
    return count;
}

TEST_F(SampleCharacters, TheGolfersReadyMotionsAndSwingsGiveTheStanceAndTheImpact)
{
    data.game.room.slots[0].clubSet.clubSetId = kDefaultClubSetId;
    StartPlayer();
    EXPECT_FLOAT_EQ(player->StanceFor(0, ClubKind::Wood).ballDistance, 2.6f);
    EXPECT_NEAR(player->StanceFor(0, ClubKind::Putter).ballDistance, 1.65f, 1e-5f)
        << "the putter's ball lies 0.05 beyond its target frame";
    EXPECT_FLOAT_EQ(player->StanceFor(0, ClubKind::Putter).forward, 0.4f);
    EXPECT_FLOAT_EQ(player->StanceFor(0, ClubKind::Iron).grip, 0.15f);
    round.gauge.impactGrade = 4;
    // The message writes its answer through the pointer. Starting from 0 makes a message that
    // nobody answers fail the check below.
    float impact = 0;
    player->OnMessage(MakeMessage<PM_PLAYER_CHOOSE_SWING>(&impact, 0u));
    // At 30 frames a second, frame 28 comes 0.933 seconds into the swing.
    EXPECT_NEAR(impact, 28 / 30.0f, 0.001f) << "the wood's swing strikes at frame 28";
    // The motion names are in code page 949 and are looked up that way; only the failure text is
    // turned into UTF-8.
    for (const char* motion : {"등장모션"_ko, "짧은퍼팅"_ko, "퍼팅후대기"_ko, "우드샷후모션"_ko, "우드샷파워후모션"_ko,
                               "샌드웻지샷파워준비끝"_ko, "퍼팅샷게걸음"_ko, "아이언샷파워늦은헛스윙"_ko})
        EXPECT_NE(player->Model(0)->FindMotion(motion, false), nullptr) << Cp949ToUtf8(motion);
    VModel* body = player->Model(0)->GetModel();
    for (const char* frame : {"L Foot", "R Foot", "club", "club_near", "club_far", "Head", "Bone01", "Breathe"})
        EXPECT_NE(body->FindFrame(frame), nullptr) << frame;
}

TEST_F(SampleCharacters, TheGolferStandsAtTheBallOnFlatGroundAndOnASlope)
{
    StartPlayer();
    Run(0.1f);
    const VDib flat = Picture(player->Slot(0).transform.translation, "finn_flat.png");
    EXPECT_GT(Covered(flat), 2000) << "the golfer is drawn";
    // The first golfer took its stance on flat ground, so the slope needs a new one, made after
    // the ground has changed.
    Lay(10);
    StartPlayer();
    EXPECT_FALSE(player->NoStance());
    // Ten degrees is 0.175 radians, and the tolerance is a little over one degree. The sign is
    // dropped, as only the size of the lean is checked here.
    EXPECT_NEAR(std::fabs(player->Lean()), 10 * kPi / 180, 0.02f);
    const VDib slope = Picture(player->Slot(0).transform.translation, "finn_slope10.png");
    EXPECT_GT(Covered(slope), 2000);
}

/// Pixels that something added onto the green background has lit well beyond it: the light trail's.
int Lit(const VDib& picture)
{
    int count = 0;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) {
            const uint32_t rgb = RgbAt(picture, x, y);
            // The background is 40, 60, 40 in hex, so red must gain more than 50 hex, green more
            // than 50 and blue more than 70, all in the same pixel.
            count += (rgb >> 16 & 0xFF) > 0x90 && (rgb >> 8 & 0xFF) > 0xB0 && (rgb & 0xFF) > 0xB0;
        }
    return count;
}

TEST_F(SampleCharacters, TheWoodsSwingLeavesItsLightTrailPastTheBall)
{
    StartPlayer();
    Run(0.1f);
    // Bright parts of the golfer count as lit too, so this picture at address gives the baseline
    // that the trail must exceed.
    const int before = Lit(Picture(player->Slot(0).transform.translation, "finn_address.png"));
    round.gauge.impactGrade = 4;
    float impact = 0;
    player->OnMessage(MakeMessage<PM_PLAYER_CHOOSE_SWING>(&impact, 0u));
    player->OnMessage(MakeMessage<PM_PLAYER_SWING>());
    // Frame by frame as in the round, a sixth of a second past the impact.
    for (long steps = std::lround((impact + 0.16f) * 1000 / AppRig::kStepMs); steps > 0; --steps) {
        player->Update(app.Step());
        player->Render();
    }
    // Stopping here tells a trail that is not running apart from one that runs but does not show
    // in the picture.
    ASSERT_TRUE(player->TrailOn());
    const int during = Lit(Picture(player->Slot(0).transform.translation, "finn_trail.png"));
    EXPECT_GT(during, before + 300) << "the trail is drawn";
}

TEST_F(SampleCharacters, TheCaddiesRunAndTalkAsTheirFilesSay)
{
    caddie.SetWorld(course.world.get());
    caddie.TakeRound(round);
    caddie.TakeGame(data.game);
    // The entries are made directly, with no load or turn message, since this test reads only
    // their settings and draws nothing.
    CaddieEntry* pip = caddie.CreateEntry(kPip, 0, false);
    CaddieEntry* poppy = caddie.CreateEntry(kPoppy, 0, false);
    ASSERT_NE(pip, nullptr);
    ASSERT_NE(poppy, nullptr);
    EXPECT_TRUE(pip->run.hasRing);
    // The factor 3.2 applies to both settings: 3 becomes a stop distance of 9.6, and 12 a speed of
    // 38.4.
    EXPECT_FLOAT_EQ(pip->run.stopDistance, 3 * 3.2f);
    EXPECT_FLOAT_EQ(pip->run.petSpeed, 12 * 3.2f);
    EXPECT_TRUE(pip->caddieViewAllowed);
    EXPECT_FALSE(poppy->caddieViewAllowed);
    for (const CaddieSituation& situation : kCaddieSituations) {
        if (situation.key.empty())
            continue;
        EXPECT_TRUE(pip->talk.contains(std::string(situation.key) + "1")) << situation.key;
    }
    // A missing motion makes at() throw, which fails the test instead of quietly adding an entry
    // of 0.
    EXPECT_EQ(pip->motionLevels.at("재촉하기"_ko), 2);
}

TEST_F(SampleCharacters, TheCaddieStandsBesideTheBall)
{
    caddie.SetWorld(course.world.get());
    caddie.TakeRound(round);
    caddie.TakeGame(data.game);
    caddie.OnInit();
    caddie.OnLoad();
    caddie.OnMessage(MakeMessage<CM_TURN_SETUP>());
    ASSERT_NE(caddie.Current(), nullptr);
    caddie.Current()->actor->Update(0.02f);
    const Vec3 between = (caddie.Position() + course.ball->position) * 0.5f;
    // The camera ends up 23 units back from the midpoint of caddie and ball: Picture's own 13 and
    // 10 more.
    const VDib picture = Picture(between + Vec3{0, 0, -10}, "caddie_by_ball.png");
    EXPECT_GT(Covered(picture), 500) << "the caddie is drawn";
}

TEST_F(SampleCharacters, ACaddieInACostumeWearsItsOtherModelAndTheCostumesPictures)
{
    const ItemTypeId partyDress = MakeItemId(ItemType::CaddieItem, 1u << 21 | 1);
    ASSERT_NE(GetGameDataTables().FindCaddieItem(partyDress), nullptr) << "the tables hold Poppy's party dress";
    caddie.SetWorld(course.world.get());
    caddie.TakeRound(round);
    caddie.TakeGame(data.game);
    caddie.OnInit();
    // Changes the caddie record and loads the same caddie object again, so both pictures differ
    // only in the costume.
    const auto dressed = [&](ItemTypeId costume, const char* name) {
        OwnedCaddieRecord& own = data.game.room.slots[0].caddie;
        own.caddieId = kPoppy;
        own.costumeId = costume;
        caddie.OnLoad();
        caddie.OnMessage(MakeMessage<CM_TURN_SETUP>());
        EXPECT_NE(caddie.Current(), nullptr) << name;
        // ASSERT cannot be used in a lambda that returns a value, so a missing caddie gives back
        // an empty name and picture.
        if (!caddie.Current())
            return std::pair<std::string, VDib>();
        caddie.Current()->actor->Update(0.02f);
        // Close up: the camera stands 10 units in front of the caddie.
        return std::pair(std::string(caddie.Current()->actor->GetModel()->Name()),
                         Picture(caddie.Position() + Vec3{0, -1.5f, 3}, name));
    };
    const auto [plainModel, plain] = dressed(0, "caddie_plain.png");
    const auto [dressModel, dress] = dressed(partyDress, "caddie_party_dress.png");
    EXPECT_EQ(plainModel, "poppy.pet");
    EXPECT_EQ(dressModel, "poppy_ex.pet");
    // The loop below reads both pictures at the same positions, so their widths must agree first.
    ASSERT_EQ(plain.Width(), dress.Width());
    int changed = 0;
    for (int y = 0; y < plain.Height(); ++y)
        for (int x = 0; x < plain.Width(); ++x)
            changed += RgbAt(plain, x, y) != RgbAt(dress, x, y);
    EXPECT_GT(changed, 200) << "the costume's pictures replace the caddie's own";
}

TEST_F(SampleCharacters, TheCaddieRunsAfterARecordedShot)
{
    caddie.SetWorld(course.world.get());
    caddie.TakeRound(round);
    caddie.TakeGame(data.game);
    caddie.OnInit();
    caddie.OnLoad();
    caddie.OnMessage(MakeMessage<CM_TURN_SETUP>());
    ASSERT_NE(caddie.Current(), nullptr);
    CBallState& ball = *course.ball;
    ball.ResetShot(ball.position);
    // Sample 0 is there from ResetShot, so the loop appends 1 to 250, each 0.2 further along z.
    // The landing at step 100 is then at z 20, and the last sample rests at z 50.
    for (int i = 1; i <= 250; ++i)
        ball.AppendSample()->position = {0, ball.radius, 50.0f * float(i) / 250};
    ball.GetSample(0)->velocity = {0, 0, 10};
    ball.landingStep = 100;
    // The shot is recorded in full before the caddie hears of it, and the round enters ball flight
    // only afterwards.
    caddie.OnMessage(MakeMessage<CM_SHOT_STRUCK>(std::nullopt, nullptr));
    round.stateBits = RS_BALL_FLIGHT;
    const Vec3 start = caddie.Position();
    for (int step = 0; step < 60; ++step) {
        caddie.Update(app.Step());
        caddie.Draw();
    }
    EXPECT_EQ(caddie.State(), CADDIE_RUN);
    const Vec3 target = caddie.RunTarget();
    const Vec3 now = caddie.Current()->actor->Position();
    // Only the distance over the ground counts, height left out, and it must have shrunk by more
    // than one unit after 60 steps.
    EXPECT_LT(std::hypot(now.x - target.x, now.z - target.z), std::hypot(start.x - target.x, start.z - target.z) - 1)
        << "the caddie closes on where the ball rests";
    const VDib picture = Picture(now + Vec3{0, 0, -10}, "caddie_running.png");
    EXPECT_GT(Covered(picture), 300) << "the running caddie is drawn";
}

} // namespace
