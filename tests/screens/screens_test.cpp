// What the screens of every task share: the wait for a server, the notice line, the top bar's texts, the music and the
// item icons.
#include "gamedata/tables/game_data_tables.h"
#include "platform/game_lock.h"
#include "screens/item_icons.h"
#include "screens/music.h"
#include "screens/notice_line.h"
#include "screens/preview_stage.h"
#include "screens/server_wait.h"
#include "screens/top_bar.h"
#include "support/gamedata/game_data_rig.h"
#include "support/ui/ui_rig.h"
#include "ui/controls/edit.h"

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

namespace {

// The form "wait" is the box that ServerWait opens; its cancel button is what the wait tests look
// at. PAGE supplies the controls for the notice line and the preview stage. The pack names matter
// too, as the icon test expects each table to use its own.
constexpr std::string_view kLayout = R"(
    <element type="RESOURCE" name="ART" filename="art.bres"/>
    <element type="RESOURCE" name="ITEMS" filename="items.bres"/>
    <element type="RESOURCE" name="ITEMS_FASHION" filename="fashion.bres"/>
    <element type="RESOURCE" name="SKINS" filename="skins.bres"/>
    <element type="FORM" name="wait" size="300 100">
        <item type="STATIC" name="message" pos="10 30"/>
        <item type="BUTTON" name="cancel" id="ART" pos="10 60"><param name="normal" var="button"/></item>
    </element>
    <element type="LAYOUT" name="PAGE"><base/>
        <item type="EDIT" name="chatview" rect="10 10 300 30"/>
        <item type="AREA" name="pet" rect="400 100 600 400"/>
        <item type="GAUGEBAR" name="pet_load" rect="400 420 600 430"/>
    </element>)";

// The fixture is itself the event handler of the page and the owner handed to each ServerWait, so
// the box's events reach the wait through it.
struct Screens : testing::Test, FrEventHandler {
    Screens() { ui.Show("PAGE", this); }

    // Counts the open windows of that name on the desktop. One that is already closing is left
    // out, since it can stay among the children for some frames.
    int CountForms(std::string_view name)
    {
        int count = 0;
        for (const auto& window : ui.Desktop().GetChildren())
            count += window->GetName() == name && !window->IsClosing();
        return count;
    }

    /// Frames of the rig with the wait's own update before each, as a task's main actor runs them.
    void Run(ServerWait& wait, float seconds)
    {
        // Runs whole frames, so the time may go past the request by up to one frame. The tests
        // therefore probe a tenth of a second or more away from the limits.
        for (float done = 0; done < seconds; done += UiRig::kFrameSeconds) {
            wait.Update(UiRig::kFrameSeconds);
            ui.Frame();
        }
    }

    UiRig ui{kLayout,
             {{"art.bres", MakeZip({PackImage("button", 40, 20, kWhite)})},
              {"items.bres", MakeZip({PackImage("ball", 24, 24, kWhite)})},
              {"fashion.bres", MakeZip({PackImage("shirt", 24, 24, kWhite)})},
              {"skins.bres", MakeZip({PackImage("sky", 24, 24, kWhite)})}}};
};

TEST_F(Screens, TheShopsWaitBoxComesAfterHalfASecondAndLetsThePlayerGiveUpAfterFifteen)
{
    int givenUp = 0;
    ServerWait wait(*this, kShopWaitSeconds, [&] { ++givenUp; });
    wait.Begin();
    // The total is 0.4 seconds here and 0.6 after the next run, one on each side of the half
    // second.
    Run(wait, 0.4f);
    EXPECT_EQ(CountForms("wait"), 0);
    Run(wait, 0.2f);
    ASSERT_EQ(CountForms("wait"), 1);
    ui.Settle();
    // The box opens with its button disabled. The player can't leave the wait until the long limit
    // has passed.
    EXPECT_FALSE(ui.Find("wait.cancel").IsEnabled());
    EXPECT_TRUE(wait.IsCounting());

    Run(wait, 15);
    EXPECT_TRUE(ui.Find("wait.cancel").IsEnabled());
    // Reaching the limit ends the counting and enables the button, but it doesn't give up by
    // itself: the callback runs once, on the click.
    EXPECT_FALSE(wait.IsCounting());
    EXPECT_EQ(givenUp, 0);
    ui.Click("wait.cancel");
    ui.Settle();
    EXPECT_EQ(givenUp, 1);
    EXPECT_EQ(CountForms("wait"), 0);
}

TEST_F(Screens, AnAnswerClosesTheWaitBoxWithoutGivingUp)
{
    int givenUp = 0;
    ServerWait wait(*this, kLobbyWaitSeconds, [&] { ++givenUp; });
    wait.Begin();
    // The lobby's delay is longer than the shop's: nothing at 2.9 seconds, the box at 3.1.
    Run(wait, 2.9f);
    EXPECT_EQ(CountForms("wait"), 0);
    Run(wait, 0.2f);
    EXPECT_EQ(CountForms("wait"), 1);
    wait.End();
    ui.Settle();
    EXPECT_EQ(CountForms("wait"), 0);
    EXPECT_FALSE(wait.IsCounting());
    // Goes well past both limits to show that an ended wait neither opens its box again nor calls
    // back.
    Run(wait, 20);
    EXPECT_EQ(CountForms("wait"), 0);
    EXPECT_EQ(givenUp, 0);
}

TEST_F(Screens, TheNoticeLineStaysSevenSecondsAfterTheLastNotice)
{
    NoticeLine notices;
    auto& line = ui.Find<FrEdit>("chatview");
    notices.Bind(line);
    // Binding hides the line until there is something to say.
    EXPECT_FALSE(line.IsVisible());

    notices.Add("Bought.", 0);
    EXPECT_TRUE(line.IsVisible());
    notices.Update(5);
    notices.Add("Sent.", 0);
    // By now 11.8 seconds have passed since the first notice but 6.8 since the second, so a new
    // notice restarts the time. The line is gone at 6.95.
    notices.Update(6.8f);
    EXPECT_TRUE(line.IsVisible());
    notices.Update(0.15f);
    EXPECT_FALSE(line.IsVisible());
    // Lines are numbered from 1, so the count itself is the index of the last one. Hiding the line
    // keeps its text.
    EXPECT_EQ(line.GetLineText(line.GetLineCount() - 1), "Bought.");
    EXPECT_EQ(line.GetLineText(line.GetLineCount()), "Sent.");

    // A notice without a line to show it in is harmless.
    NoticeLine unbound;
    unbound.Add("Nobody reads this.", 0);
    unbound.Update(10);
}

TEST_F(Screens, TheIconMapTakesEachTablesPackAndLeavesOutWhatHasNoPicture)
{
    DataArchiveWriter records;
    constexpr ItemTypeId kBall = MakeItemId(ItemType::Ball, 1);
    constexpr ItemTypeId kShirt = MakeItemId(ItemType::Part, 0x10);
    // Differs from kShirt in the bit 0x400 alone and names the same existing picture, yet the map
    // is expected to leave it out: the id decides here, not the picture.
    constexpr ItemTypeId kDefaultShirt = MakeItemId(ItemType::Part, 0x410);
    constexpr ItemTypeId kSky = MakeItemId(ItemType::Skin, 1);
    constexpr ItemTypeId kUnpictured = MakeItemId(ItemType::Item, 1);
    records.Add<BallData>(kBall).icon = "ball";
    records.Add<PartData>(kShirt).icon = "shirt";
    records.Add<PartData>(kDefaultShirt).icon = "shirt";
    records.Add<SkinData>(kSky).icon = "sky";
    // Names a picture that the ITEMS pack doesn't have, so no entry is made.
    records.Add<ItemData>(kUnpictured).icon = "ball_of_another_pack";
    CGameDataTables tables;
    ASSERT_TRUE(tables.Load(records.Seal()));

    ItemIconMap icons;
    icons.Fill(tables, ui.Manager());
    EXPECT_EQ(icons.Find(kBall), ui.Manager().GetImage("ITEMS", "ball"));
    EXPECT_EQ(icons.Find(kShirt), ui.Manager().GetImage("ITEMS_FASHION", "shirt"));
    EXPECT_EQ(icons.Find(kSky), ui.Manager().GetImage("SKINS", "sky"));
    // Two null pointers would pass the comparison above, so this makes sure that a picture was
    // really found.
    EXPECT_NE(icons.Find(kSky), nullptr);
    EXPECT_EQ(icons.Find(kDefaultShirt), nullptr);
    EXPECT_EQ(icons.Find(kUnpictured), nullptr);
    EXPECT_EQ(icons.Size(), 3u);
}

/// A preview whose first build waits until the test lets it go, and which notes what it was asked to build.
struct HeldPreview {
    // The stage calls Build through the lambda, which captures this, so the object must stay where
    // it was constructed for as long as the stage lives.
    explicit HeldPreview(Screens& screens)
        : gauge(screens.ui.Find<FrGaugeBar>("pet_load")),
          stage([this](ItemTypeId item, const Rect& area) { return Build(item, area); })
    {
        stage.BindArea(screens.ui.Find("pet"));
        stage.BindGauge(gauge);
    }

    // Runs away from the test's thread. The item and area are noted before started is set, so the
    // test can rely on them after AwaitStart. While held, it keeps yielding the game lock, which
    // lets Update on the other thread get its turn. Returning null stands for an item without a
    // view.
    std::unique_ptr<CAvatarView> Build(ItemTypeId item, const Rect& area)
    {
        built.push_back(item);
        areas.push_back(area);
        started = true;
        while (held)
            GameLock::Yield();
        return nullptr;
    }

    /// A frame's update, which holds the game lock as the main thread does.
    void Update()
    {
        const GameLock frame;
        stage.Update(UiRig::kFrameSeconds, false);
    }

    // Waits until the first build is really running and not just queued. The flag is never reset,
    // so it says nothing about later builds.
    void AwaitStart()
    {
        while (!started)
            std::this_thread::yield();
    }

    FrGaugeBar& gauge;
    std::vector<ItemTypeId> built;
    std::vector<Rect> areas;
    std::atomic<bool> started = false;
    // Once false it stays false, so later builds run straight through. A test must clear it before
    // the stage is cleared, or the running build would never end.
    std::atomic<bool> held = true;
    // Declared last and so destroyed first, while the lists and flags that Build uses still exist.
    PreviewStage stage;
};

TEST_F(Screens, FastChoicesBuildOnlyTheRunningPreviewAndTheLast)
{
    HeldPreview preview(*this);
    ASSERT_TRUE(preview.stage.Show(1));
    // Without this, item 1 might still be waiting when the next choices arrive and be replaced
    // like them.
    preview.AwaitStart();
    // Items 2, 3 and 4 are each accepted and then replaced by the next choice while item 1 is
    // held, which leaves 5 as the one still to build.
    for (ItemTypeId item = 2; item <= 5; ++item)
        EXPECT_TRUE(preview.stage.Show(item));
    preview.held = false;
    while (preview.stage.IsBuilding())
        std::this_thread::yield();
    EXPECT_EQ(preview.built, (std::vector<ItemTypeId>{1, 5}));
    // The layout gives left, top, right, bottom as 400 100 600 400, and the stage passes on
    // position and size: 200 wide and 300 high.
    EXPECT_EQ(preview.areas.front(), (Rect{400, 100, 200, 300}));
}

TEST_F(Screens, ClearingDropsTheWaitingBuildsAndWaitsForTheRunningOne)
{
    HeldPreview preview(*this);
    ASSERT_TRUE(preview.stage.Show(1));
    preview.AwaitStart();
    EXPECT_TRUE(preview.stage.Show(2));
    // As a page switch does, on the main thread, which holds the game lock: the running build ends before the view
    // goes, and the one still waiting never starts.
    const GameLock frame;
    preview.held = false;
    preview.stage.Clear();
    EXPECT_FALSE(preview.stage.IsBuilding());
    EXPECT_EQ(preview.built, (std::vector<ItemTypeId>{1}));
    EXPECT_EQ(preview.stage.GetView(), nullptr);
}

TEST_F(Screens, ALongBuildShowsTheGaugeWhichEndsFullAndHidden)
{
    HeldPreview preview(*this);
    const FrGaugeBar& gauge = preview.gauge;
    EXPECT_FALSE(gauge.IsVisible());
    preview.stage.Show(1);
    preview.AwaitStart();
    preview.Update();
    EXPECT_FALSE(gauge.IsVisible()) << "too soon";
    // The gauge follows the rig's clock and not the seconds given to Update, so the test can pass
    // the delay without sleeping.
    ui.Time().Advance(301);
    preview.Update();
    EXPECT_TRUE(gauge.IsVisible());

    preview.held = false;
    preview.stage.Clear();
    EXPECT_FALSE(gauge.IsVisible());
    // The build ended long before the gauge could fill by time, so finishing is what moves it to
    // its end value.
    EXPECT_EQ(gauge.GetShownValue(), 300);
    EXPECT_EQ(preview.stage.GetView(), nullptr) << "an item without a 3D view leaves the stage empty";
}

TEST(ScreenTexts, TheSiteNamesServerAndChannelOnlyOnline)
{
    GameDataRig rig;
    // Sets both names and describes the site in one step, so each case below states its whole
    // input apart from the play type.
    const auto site = [&](std::string_view server, std::string_view channel) {
        rig.game.lobby.currentServer.name = server;
        rig.game.lobby.currentChannel.name = channel;
        return DescribeSite(rig.game);
    };
    rig.game.round.playType = PlayType::Online;
    EXPECT_EQ(site("Sunny Bay", "Free 1"), "Sunny Bay > Free 1");
    // Without a channel the separator goes as well, and without both names the text is empty.
    EXPECT_EQ(site("Sunny Bay", ""), "Sunny Bay");
    EXPECT_EQ(site("", ""), "");
    rig.game.round.playType = PlayType::Practice;
    // The names are still set here, so it is the play type that hides them.
    EXPECT_EQ(site("Sunny Bay", "Free 1"), "OFFLINE PLAY");
}

TEST(ScreenTexts, TheLateEveningHasItsOwnTune)
{
    // Hours on both sides of the change at 22, and both ends of the day: the late tune lasts
    // through 23, and hour 0 is back to the usual one.
    const struct {
        int hour;
        std::string_view track;
    } cases[] = {
        {0, "tea_time_piano.mp3"},
        {21, "tea_time_piano.mp3"},
        {22, "tea_time_vibra.mp3"},
        {23, "tea_time_vibra.mp3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChooseTeaTimeTrack(c.hour), c.track) << c.hour;
}

} // namespace
