// The players' boxes' rules, and the main form's requests that the screen carries out: unplayable, pause and the chat
// function panel.
#include "hud_rig.h"
#include "round/data/round_messages.h"
#include "round/data/scene_camera.h"
#include "round/hud/chat_func_dialog.h"
#include "round/hud/player_info_panel.h"
#include "round/hud/round_option_menu.h"
#include "round/sim/ball_state.h"
#include "round/sim/course_collision.h"
#include "task/messages/actor_messages.h"
#include "ui/controls/button.h"
#include "ui/controls/edit.h"

#include "app/app_state.h"
#include "round/sim/round_world.h"

#include <cstdlib>

#include <gmock/gmock.h>

namespace {

// The smallest forms the menu needs. The item names are the ones the tests look up and click. The
// hide and show buttons share one rectangle because one of them is visible at a time.
constexpr std::string_view kForms = R"(
    <element type="FORM" name="notify" size="300 100"><item type="STATIC" name="message" pos="10 30"/></element>
    <element type="FORM" name="chat_func" size="320 250">
      <item type="EDIT" name="chatview" rect="10 30 300 190"/>
      <item type="BUTTON" name="hidechat" rect="10 200 70 230"/>
      <item type="BUTTON" name="showchat" rect="10 200 70 230"/>
      <item type="BUTTON" name="savechat" rect="80 200 140 230"/>
      <item type="BUTTON" name="accuse" rect="150 200 210 230"/>
      <item type="BUTTON" name="closedlg" rect="220 200 280 230"/>
    </element>)";

// Each segment stands for 33 points. 70 fills two and leaves 4, and 4 * 20 / 33 is 2.4, cut to 2
// pixels. A rest too small for a whole pixel, like 0.5, draws nothing.
TEST(PlayerBoxes, TheSpecialGaugeFillsThreeSegmentsOfTwentyPixels)
{
    EXPECT_THAT(CPlayerInfoPanel::GaugeSegments(70), testing::ElementsAre(20, 20, 2));
    EXPECT_THAT(CPlayerInfoPanel::GaugeSegments(99), testing::ElementsAre(20, 20, 20));
    EXPECT_THAT(CPlayerInfoPanel::GaugeSegments(33), testing::ElementsAre(20, 0, 0));
    EXPECT_THAT(CPlayerInfoPanel::GaugeSegments(0.5f), testing::ElementsAre(0, 0, 0));
}

// With state 1 the strokes decide: against the 4 passed in, nine is a given-up hole, eight a holed
// ball and none gives no stamp. With state 0 the pose decides, and just for the player in turn.
TEST(PlayerBoxes, TheStampTellsAHoledBallFromAGivenUpHole)
{
    const struct {
        uint32_t state;
        int strokes;
        bool current;
        uint32_t bits;
        const char* stamp;
    } cases[] = {
        {1, 9, false, RS_AIM, "GiveUp"},         {1, 8, false, RS_AIM, "HoleOut"},
        {1, 0, false, RS_AIM, nullptr},          {0, 3, true, RS_HOLE_IN_POSE, "HoleOut"},
        {0, 3, true, RS_DESPAIR_POSE, "GiveUp"}, {0, 3, false, RS_HOLE_IN_POSE, nullptr},
    };
    for (const auto& c : cases) {
        const char* stamp = CPlayerInfoPanel::StampOf(c.state, c.strokes, 4, c.current, c.bits);
        // No stamp is a null pointer, which is turned into an empty text on both sides so that the
        // two can be compared.
        EXPECT_STREQ(stamp ? stamp : "", c.stamp ? c.stamp : "") << c.state << " " << c.strokes;
    }
}

// The time limit is set because a round without a shot clock refuses pauses. The menu is a member,
// so it is made after the base has its round and services ready.
struct Requests : HudRig {
    Requests() : HudRig({}, kForms) { data.game.SetTimeLimit(30000); }

    CRoundOptionMenu menu{round, rig.TaskServices(), &data.game};
};

TEST_F(Requests, TwoPausesAGameAndTheThirdOnlySaysSo)
{
    menu.RequestPause();
    menu.RequestPause();
    // Reading the messages also takes them away, so the list read after the third request holds
    // that request's answer alone.
    EXPECT_EQ(HeardBy(kGolfRuleActor, PM_PAUSE_NOTICE).size(), 2u) << "offline the rules pause the game";
    menu.RequestPause();
    const std::vector<HeardMessage> told = Heard();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].code, PM_SHOW_TEXT);
    EXPECT_EQ(menu.PausesLeft(), 0);
}

// Online the request leaves as a packet whose first byte is 1, and the local rules hear nothing.
// They are not told to pause from here.
TEST_F(Requests, OnlineAPauseAsksTheServerAndNothingPausesWithoutAShotClockOrInTheBigFields)
{
    GoOnline();
    menu.RequestPause();
    std::vector<CPacketReader> sent = SentOf(ToGame::Pause);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].ReadU8(), 1);
    EXPECT_TRUE(Heard().empty());

    // The two refusals are tried one at a time: first no limit in an ordinary mode, then the limit
    // back and a tournament. Neither uses up a pause, so one of the two is still left after the
    // first request.
    data.game.SetTimeLimit(0);
    menu.RequestPause();
    data.game.SetTimeLimit(30000);
    data.game.round.mode = GameMode::Tournament;
    menu.RequestPause();
    EXPECT_TRUE(SentOf(ToGame::Pause).empty());
    EXPECT_EQ(menu.PausesLeft(), 1);
}

// The lie decides: on lie 1 the menu opens a form and leaves the round as it was, on lie 4 it
// marks the ball unplayable and moves the view for the drop.
TEST_F(Requests, TheFairwayRefusesUnplayableOnceAndTheRoughTakesIt)
{
    WorldOf(round).ball.lie = 1;
    menu.DeclareUnplayable();
    ASSERT_NE(menu.NotifyForm(), nullptr);
    FrForm* refusal = menu.NotifyForm();
    menu.DeclareUnplayable();
    EXPECT_EQ(menu.NotifyForm(), refusal) << "one form at a time";
    EXPECT_FALSE(rig.Pointer().IsRegionEnabled(CRoundOptionMenu::kUnplayableRegion));
    // Closing the form is not enough by itself. The menu lets go of it and gives the pointer its
    // region back by the end of the next frame.
    refusal->Close(FrResult::Ok, false);
    rig.Frame();
    EXPECT_EQ(menu.NotifyForm(), nullptr);
    EXPECT_TRUE(rig.Pointer().IsRegionEnabled(CRoundOptionMenu::kUnplayableRegion));
    EXPECT_EQ(round.unplayable, 0);
    EXPECT_EQ(round.ballMoveMode, 0);

    WorldOf(round).ball.lie = 4;
    WorldOf(round).ball.position = {10, 5, -20};
    // Cleared first so that the position found below can have come from nothing but the
    // declaration.
    SceneCamera().translation = {};
    menu.DeclareUnplayable();
    EXPECT_EQ(round.unplayable, 1);
    EXPECT_EQ(round.ballMoveMode, 1) << "the drop's place is chosen from above";
    // The view is expected 192 units above the ground under the ball, not above the ball's own
    // height of 5.
    const Vec3 ground = WorldOf(round).collision.GetGroundHeight(10, 5, -20, false);
    EXPECT_EQ(SceneCamera().translation, (Vec3{ground.x, ground.y + 192, ground.z})) << "the view stands over the ball";
    const std::vector<HeardMessage> entered = HeardBy(kGolfRuleActor, PM_SET_STATE);
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(entered[0].word, RS_TOP_VIEW);
    // With the unplayable byte still set, a second declaration must not ask for the top view
    // again.
    menu.DeclareUnplayable();
    EXPECT_TRUE(HeardBy(kGolfRuleActor, PM_SET_STATE).empty()) << "until the rules clear the byte";
}

TEST_F(Requests, TheChatPanelOpensOnlineWithTheRoundsChatAndRemembersAHiddenChatWindow)
{
    menu.OpenChatPanel();
    EXPECT_EQ(menu.ChatPanel(), nullptr) << "offline there is no panel";
    GoOnline();
    // Two lines from before the panel was opened. They have to come first and in this order, with
    // the forwarded line after them; lines are counted from 1.
    data.game.chat.history = {{"first", 0xFFFFFFFF}, {"second", 0xFF00FF00}};
    menu.OpenChatPanel();
    ASSERT_NE(menu.ChatPanel(), nullptr);
    rig.Settle();
    menu.ForwardChatLine("third", 0xFFFFFFFF);
    const FrEdit& view = rig.Find<FrEdit>("chatview");
    ASSERT_EQ(view.GetLineCount(), 3);
    EXPECT_THAT(view.GetLineText(1), testing::HasSubstr("first"));
    EXPECT_THAT(view.GetLineText(2), testing::HasSubstr("second"));
    EXPECT_THAT(view.GetLineText(3), testing::HasSubstr("third")) << "a line that comes while it is open";
    EXPECT_TRUE(rig.Find<FrButton>("hidechat").IsVisible());
    // The choice is stored in the round and not in the panel, which is why a panel opened later
    // starts with the show button.
    rig.Click("hidechat");
    EXPECT_EQ(round.chatVisible, 0);
    rig.Click("closedlg");
    rig.Settle();
    EXPECT_EQ(menu.ChatPanel(), nullptr);

    menu.OpenChatPanel();
    rig.Settle();
    EXPECT_TRUE(rig.Find<FrButton>("showchat").IsVisible());
}

// Four players, of whom the one in slot 2 has left. The pictures are plain colours made in memory,
// and the box's colour is not black, so counting lit pixels tells where a box was drawn.
struct PlayerBoxPictures : HudRig {
    PlayerBoxPictures()
        : HudRig({SolidPicture("[info_1p.jpg", 256, 64, 0xFF203050), SolidPicture("info_hp.jpg", 8, 4),
                  SolidPicture("[nplayer.jpg", 64, 64)})
    {
        round.AllocPlayers(4);
        round.playerCount = 4;
        round.holeNumber = 1;
        round.GetHole(1)->par = 4;
        for (uint8_t slot = 0; slot < 4; ++slot) {
            data.game.room.Slot(slot)->info.nickname = "golfer";
            round.players[slot].powerGauge.Set(70.0f);
            round.players[slot].playerColour = 0xFF0000;
        }
        round.players[2].state = PlayerRoundRecord::kLeft;
    }

    // Counts the pixels that aren't black, ignoring alpha. The right and bottom edges are left
    // out, so neighbouring areas share no pixel.
    int LitIn(const VDib& picture, int x0, int y0, int x1, int y1)
    {
        int lit = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                lit += (RgbAt(picture, x, y) & 0xFFFFFF) != 0;
        return lit;
    }
};

// Slots 0 and 1 stand at the left, 2 and 3 at the right, the second of each pair 94 lower. A box
// covers most of a 120 by 64 area, 7680 pixels, so 3000 leaves room for its contents.
TEST_F(PlayerBoxPictures, EachPlayerHasABoxInItsCornerButOneWhoLeft)
{
    CPlayerInfoPanel panel(round, rig.TaskServices(), &data.game);
    panel.ShowAtOnce();
    EXPECT_TRUE(panel.BoxOf(0).has_value());
    EXPECT_FALSE(panel.BoxOf(2).has_value()) << "the player who left";
    const float width = GetAppState().GetScreenWidth();
    EXPECT_FLOAT_EQ(panel.BoxOf(3)->x, width - CPlayerInfoPanel::kBoxWidth);
    EXPECT_FLOAT_EQ(panel.BoxOf(1)->y, 124);

    rig.NextFrame();
    panel.Draw(rig.View());
    rig.View().SetDeviceState();
    if (const char* folder = std::getenv("SCENE_PICTURES"))
        rig.SavePng(std::string(folder) + "/player_boxes.png");
    const VDib picture = rig.Capture();
    EXPECT_GT(LitIn(picture, 0, 30, 120, 94), 3000) << "slot 0, top left";
    EXPECT_GT(LitIn(picture, 0, 124, 120, 188), 3000) << "slot 1 below it";
    EXPECT_GT(LitIn(picture, static_cast<int>(width) - 120, 124, static_cast<int>(width), 188), 3000) << "slot 3";
    EXPECT_EQ(LitIn(picture, static_cast<int>(width) - 120, 30, static_cast<int>(width), 94), 0) << "slot 2 left";

    panel.HideAtOnce();
    EXPECT_FALSE(panel.BoxOf(0).has_value());
}

TEST_F(PlayerBoxPictures, ThePointersSpotsLieOnTheBoxesAndTheirGaugesAndInAMatchOnTheSidesAndTheirMembers)
{
    CPlayerInfoPanel panel(round, rig.TaskServices(), &data.game);
    panel.ShowAtOnce();
    std::vector<HotRegion> spots;
    const auto declare = [&] {
        spots.clear();
        panel.DeclareHotSpots([&](const HotRegion& spot) { spots.push_back(spot); });
        std::vector<int> ids;
        for (const HotRegion& spot : spots)
            ids.push_back(spot.id);
        return ids;
    };
    // A gauge's id is 14 plus the slot and a box's is 10 plus the slot, so slot 2 would have been
    // 16 and 12.
    EXPECT_EQ(declare(), (std::vector<int>{14, 10, 15, 11, 17, 13})) << "each gauge before its box; none for who left";
    EXPECT_EQ(spots[1].area, *panel.BoxOf(0));

    // The gauge drawn in slot 0's box, below its badge and name, lies within its spot.
    rig.NextFrame();
    panel.Draw(rig.View());
    rig.View().SetDeviceState();
    const VDib picture = rig.Capture();
    int gauge = 0, gaugeInSpot = 0;
    for (int y = 46; y < 94; ++y)
        for (int x = 0; x < 120; ++x)
            if (((RgbAt(picture, x, y) >> 16) & 0xFF) > 0xC0) {
                ++gauge;
                gaugeInSpot += spots[0].Contains({static_cast<float>(x), static_cast<float>(y)});
            }
    EXPECT_GT(gauge, 20);
    EXPECT_EQ(gaugeInSpot, gauge);

    // In a match each side's box has its gauge and a row per member, 49 pixels apart.
    round.gameMode = GameMode::Match;
    // Players 1 and 3 make up one side and player 0 is left alone on the other. The gauges, 14 and
    // 15, now belong to the sides, and the rows keep their player's id, so 11 and 13 follow 15.
    round.players[1].team = 1;
    round.players[3].team = 1;
    panel.Relayout();
    EXPECT_EQ(declare(), (std::vector<int>{14, 10, 15, 11, 13}));
    EXPECT_FLOAT_EQ(spots[3].area.y, 45);
    EXPECT_FLOAT_EQ(spots[4].area.y, 94);
    EXPECT_FLOAT_EQ(spots[4].area.x, GetAppState().GetScreenWidth() - CPlayerInfoPanel::kBoxWidth);

    // Hidden boxes declare no spots, or the pointer would react over an empty part of the screen.
    panel.HideAtOnce();
    EXPECT_TRUE(declare().empty());
}

} // namespace
