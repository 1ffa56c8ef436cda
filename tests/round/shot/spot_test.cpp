/*
 * Exercises the aiming spot: its place on the ground, its colour by height, its wandering under a
 * power shot and the marks of the room's players. The fixture binds the spot to a course world and
 * clubs, hands it a round and starts it; the tests then pass time through Update and steer it with
 * messages. Tests of the marks also lend it game data, whose player records the marks follow by
 * index. The drawing tests load the spot, draw it into a recording view and count or measure the
 * draws.
 */
#include "round/shot/spot.h"

#include "aim_rig.h"
#include "app/app_state.h"
#include "engine/core/fonts/glyph_font.h"
#include "round/data/spot_messages.h"
#include "round/shot/aid_flags.h"
#include "support/content/test_bitmaps.h"
#include "support/engine/recording_rig.h"
#include "support/engine/test_fonts.h"
#include "support/gamedata/game_data_rig.h"
#include "task/task.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A unit is 0.3125 yards and a yard 0.9144 metres, which makes about 3.5 units a metre.
constexpr float kUnitsPerMetre = 1 / (0.3125f * 0.9144f);

TEST(SpotColour, RunsFromRedAboveTheBallToGreenBelowIt)
{
    const struct {
        float metresBelow;
        uint32_t colour;
    } cases[] = {
        {4, 0xFF02FF42},
        {9, 0xFF02FF42},
        {-4, 0xFFFF0000},
        {-20, 0xFFFF0000},
        {0, 0xFFFFDE00},
        {-2, 0xFFFF8A00},
        {1, BlendSpotColours(0xFFFFDE00, 0xFF95FB21, 127)},
    };
    // Rows at a colour stop or beyond the ends expect the plain colour with alpha 0xFF. The 1
    // metre row lies between two stops, so it is compared with a blend at 127 of 255, about half.
    for (const auto& c : cases)
        EXPECT_EQ(SpotColourForDrop(c.metresBelow * kUnitsPerMetre), c.colour) << c.metresBelow;
    // Each channel is weighted out of 255 and divided by 256, so even opaque alpha comes out at 0xFE.
    EXPECT_EQ(BlendSpotColours(0xFFFF0000, 0xFF00FF00, 128), 0xFE7E7F00u);
}

// The course, clubs and round come from the AimRig base. Bases are built before members and
// destroyed after them, so what the spot is bound to outlives it.
struct SpotTest : testing::Test, AimRig {
    SpotTest()
    {
        spot.Bind(*course.world, clubs);
        spot.TakeRound(round);
        spot.OnStart(task);
    }
    // A step of 1/32 is exact in binary, so Run(1) makes exactly 32 steps. Other times round up:
    // 0.3 seconds take ten steps.
    void Run(float seconds, float step = 1.0f / 32)
    {
        for (float t = 0; t < seconds; t += step)
            spot.Update(step);
    }

    CTask task;
    CSpot spot;
};

TEST_F(SpotTest, TheSpotLiesOnTheAimLineAtTheClubsDistanceAndItsAnglesStayInOneTurn)
{
    float aim = 0.5f;
    spot.OnMessage({PM_SET_AIM, &aim});
    spot.Update(0.02f);
    // Club distances are in yards, 3.2 units each. An aim of 0 points along +z and a positive one
    // turns towards -x, hence the minus sign on the sine.
    const float reach = clubs.GetClubDistance() * 3.2f;
    EXPECT_NEAR(spot.spot.x, -std::sin(0.5f) * reach, 1e-3f);
    EXPECT_NEAR(spot.spot.z, std::cos(0.5f) * reach, 1e-3f);
    EXPECT_GE(spot.targetTriangle, 0);

    float seen = 0;
    // Twenty seconds in steps of 0.05. The bounds are checked after each step, and the peak kept
    // in `seen` proves that the pulse really climbs close to 1.
    for (int i = 0; i < 400; ++i) {
        spot.Update(0.05f);
        EXPECT_GE(spot.markerAngle, 0);
        EXPECT_LE(spot.markerAngle, 2 * kPi);
        EXPECT_LE(spot.pulse, 1);
        seen = std::max(seen, spot.pulse);
    }
    EXPECT_GT(seen, 0.95f);
    Vec3 point{10, 0, 10};
    float newAim = 0.2f;
    spot.OnMessage(MakeMessage<PM_SPOT_CLICK_TURN>(&newAim, &point));
    // The click restarts the pulse and the turn at once, with no Update in between.
    EXPECT_EQ(spot.pulse, 0.4f);
    EXPECT_EQ(spot.turnProgress, 0.0f);
}

TEST_F(SpotTest, APutterDrawsTheWholeLineInTheSpotsColour)
{
    clubs.SelectClub(CClubSet::kFirstPutter);
    Run(1);
    EXPECT_EQ(spot.liePower, 1.0f);
    clubs.SelectClub(0);
    Run(0.3f);
    EXPECT_LT(spot.liePower, 1.0f) << "the lie's power range swings";
}

TEST_F(SpotTest, InTheLadderAnArmedPowerShotMakesTheSpotWanderNearTheTarget)
{
    round.gameMode = GameMode::Ladder;
    Run(0.5f);
    EXPECT_EQ(spot.spot, spot.target);
    EXPECT_EQ(clubs.powerShotExtra, 0.0f);

    clubs.SetPowerShot(true);
    // Read after arming, because the power shot changes the club's distance.
    const float reach = clubs.GetClubDistance() * 3.2f;
    Vec3 last = spot.spot;
    int moves = 0;
    // One second in 64 steps holds about eight new points, so more than eight moves mean that the
    // spot also travels between them.
    for (int i = 0; i < 64; ++i) {
        spot.Update(1.0f / 64);
        const Vec3 off = spot.spot - spot.target;
        // At 250 yards, for example, the reach is 800 units and the spot may stray 800 × 0.02 ×
        // 1.9 = 30.4 units from the target.
        EXPECT_LE(std::hypot(off.x, off.z), reach * 0.02f * 1.9f);
        moves += spot.spot == last ? 0 : 1;
        last = spot.spot;
    }
    EXPECT_GT(moves, 8) << "a new point every eighth of a second";
    EXPECT_NE(clubs.powerShotExtra, 0.0f);
}

TEST_F(SpotTest, AThirtyPlayerMarkGlidesForFiveSecondsAndAHoledBallMovesToTheNextTee)
{
    GameDataRig game;
    spot.TakeGame(game.game);
    round.gameMode = GameMode::Tournament;
    game.game.round.holeCount = 2;
    game.game.round.holeOrder[0] = 1;
    game.game.round.holeOrder[1] = 2;
    round.GetHole(2)->teePosition = {500, 0, 0};
    game.game.room.players.resize(2);
    // OnLoad is not called in this test, so the marks are sized by hand, one for each player.
    spot.markers.assign(2, PlayerMarker{});

    spot.OnMessage(MakeMessage<PM_SPOT_MARK_HOLE>(uint32_t{1}, uint32_t{1}));
    EXPECT_EQ(spot.markers[1].hole, 1);
    spot.OnMessage(MakeMessage<PM_SPOT_MARK_HOLE>(uint32_t{7}, uint32_t{1})); // no such user
    spot.OnMessage(MakeMessage<PM_SPOT_MARK_HOLE>(uint32_t{0}, uint32_t{5})); // not in the order
    spot.OnMessage(MakeMessage<PM_SPOT_MARK_MOVED>(uint32_t{0xFFFFFFFF}, uint32_t{1}));
    // The refused messages leave no trace on the first player's mark.
    EXPECT_EQ(spot.markers[0].hole, PlayerMarker::kNoHole);

    spot.OnMessage(MakeMessage<PM_SPOT_MARK_MOVED>(uint32_t{1}, uint32_t{1}));
    game.game.room.players[1].position = {0, 0, 400}; // holed at the pin
    EXPECT_EQ(spot.markers[1].progress, 0.0f);
    // The glide lasts five seconds, so 4.5 of them bring the progress to about 0.9.
    Run(4.5f);
    EXPECT_GT(spot.markers[1].progress, 0.85f);
    EXPECT_LT(spot.markers[1].progress, 1.0f);
    Run(1);
    // A progress of -1 means no glide. Its end moved the mark on from hole 1 to the next in the
    // order and put the player on that hole's tee.
    EXPECT_EQ(spot.markers[1].progress, -1.0f);
    EXPECT_EQ(spot.markers[1].hole, 2);
    EXPECT_EQ(game.game.room.players[1].position, (Vec3{500, 0, 0}));
}

TEST_F(SpotTest, AGuildBattleShowsTheMarksOfTheOwnGuildOnly)
{
    RecordingRig rig({{"{indicator.bmp", EncodeBmpAs(SolidImage(4, 4, 0xFFFFFFFF))}});
    GameDataRig game;
    spot.TakeGame(game.game);
    round.gameMode = GameMode::GuildBattle;
    round.stateBits = RS_LOOK_AROUND;
    game.game.round.holeOrder[0] = round.holeNumber;
    game.game.user.info.userNumber = 10;
    const struct {
        UserNumber number;
        const char* guild;
    } users[] = {{10, "Oak"}, {11, "Oak"}, {12, "Elm"}, {13, "Oak"}};
    for (const auto& u : users) {
        RoomPlayerRecord& player = game.game.room.players.emplace_back();
        player.userNumber = u.number;
        player.guildName = u.guild;
        player.position = {0, 0, 40.0f + float(u.number)};
    }
    spot.OnLoad();
    ASSERT_EQ(spot.markers.size(), 4u);
    for (PlayerMarker& mark : spot.markers)
        mark.progress = 1;
    spot.OnMessage(MakeMessage<PM_SPOT_HIDE>());

    const auto indicators = [&] {
        spot.DrawInto(rig.view);
        rig.view.EndFrame();
        int count = 0;
        // Masking out the texture bits lets an indicator be recognised whatever texture it
        // carries.
        for (const RecordedDraw& draw : rig.TakeDraws())
            count += (draw.flags & ~Prim::kTextureMask) == AidFlags::kIndicator;
        return count;
    };
    // Users 11 and 13 share the guild of user 10, who gets no mark of his own; user 12 of the
    // other guild joins the count below.
    EXPECT_EQ(indicators(), 2) << "the two other players of the own guild";
    round.gameMode = GameMode::TeamTournament;
    // The helper ends the frame, so a new one has to begin before it draws again.
    rig.view.BeginFrame(kBlack, FrameStart::kAll);
    EXPECT_EQ(indicators(), 3) << "every other player outside a guild battle";
    // The fixture's spot outlives the local rig, so it is released while the rig still exists.
    spot.OnRelease();
}

TEST_F(SpotTest, AThirtyPlayerMarkShowsItsUsersNameAboveItInTheChatLinesFont)
{
    std::vector<NamedBytes> files = TestFonts();
    files.push_back({"{indicator.bmp", EncodeBmpAs(SolidImage(4, 4, 0xFFFFFFFF))});
    RecordingRig rig(files);
    struct Host : IAppHost {
        VFontBase* font = nullptr;
        VFontBase* GetConsoleFont() const override { return font; }
    } host;
    host.font = rig.content.Manager().CreateGlyphFont(kTestGlyphFont);
    // Checked before the host is swapped: a failure returns from the test here and must not leave
    // the global state pointing at a local object.
    ASSERT_NE(host.font, nullptr);
    IAppHost* const usual = std::exchange(GetAppState().host, &host);
    GameDataRig game;
    spot.TakeGame(game.game);
    round.gameMode = GameMode::Tournament;
    game.game.round.holeOrder[0] = round.holeNumber;
    game.game.user.info.userNumber = 10;
    for (const UserNumber number : {10, 11}) {
        RoomPlayerRecord& player = game.game.room.players.emplace_back();
        player.userNumber = number;
        player.nickname = number == 10 ? "Own" : "Robin";
        player.position = {0, 0, 60};
    }
    spot.OnLoad();
    for (PlayerMarker& mark : spot.markers)
        mark.progress = 1;
    spot.OnMessage(MakeMessage<PM_SPOT_HIDE>());

    // The quads that are not the indicator: the glyph font's texts, 7 pixels a letter and 14 high.
    const auto texts = [&] {
        spot.DrawInto(rig.view);
        rig.view.EndFrame();
        std::vector<Rect> seen;
        for (const RecordedDraw& draw : rig.TakeDraws()) {
            // A text is recognised by its four vertices and by flags other than the indicator's.
            if (draw.vertices.size() != 4 || (draw.flags & ~Prim::kTextureMask) == AidFlags::kIndicator)
                continue;
            float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
            for (const VVertex& v : draw.vertices) {
                left = std::min(left, v.x), top = std::min(top, v.y);
                right = std::max(right, v.x), bottom = std::max(bottom, v.y);
            }
            seen.push_back({left, top, right - left, bottom - top});
        }
        return seen;
    };
    VVertex at;
    const auto check = [&](uint32_t state, float above) {
        round.stateBits = state;
        rig.view.BeginFrame(kBlack, FrameStart::kAll);
        // The expected place is projected from the ground under the player, so the check needs no
        // fixed screen numbers.
        rig.view.ProjectWorldPoint(at, course.world->GetGroundHeight(0, 0, 60, true));
        const std::vector<Rect> seen = texts();
        ASSERT_EQ(seen.size(), 1u) << "state " << state;
        EXPECT_FLOAT_EQ(seen[0].width, 5 * 7) << "Robin's name, and not the own";
        EXPECT_NEAR(seen[0].Centre().x, at.x, 1) << "centred over the mark";
        EXPECT_NEAR(seen[0].y, at.y - above, 1) << "above the mark";
    };
    // The distance is measured to the top of a text 14 pixels high, so its lower edge clears the
    // mark by 18 pixels here and by 1 in the top view.
    check(RS_LOOK_AROUND, 32);
    check(RS_TOP_VIEW, 15);
    GetAppState().host = usual;
    spot.OnRelease();
}

} // namespace
