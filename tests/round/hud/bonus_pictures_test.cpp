// The bonus panel, the item window and the help window with the sample content, drawn and probed: the counted
// readout, a cell, the item icons in their slots and the help's frame and text.
#include "app/mount_archives.h"
#include "devkit/sample_content/sample_content.h"
#include "engine/core/files/file_layer.h"
#include "engine/core/fonts/glyph_font.h"
#include "engine/core/resources/resource_manager.h"
#include "engine/core/text/local_text.h"
#include "gamedata/game_info.h"
#include "platform/files.h"
#include "round/data/item_window_messages.h"
#include "round/data/round_document.h"
#include "round/hud/item_window.h"
#include "round/hud/shot_bonus_panel.h"
#include "round/sim/ball_state.h"
#include "round/sim/club_set.h"
#include "round/sim/course_collision.h"
#include "round/sim/round_world.h"
#include "round/widgets/help_popup.h"
#include "round/widgets/round_overlays.h"
#include "support/app/app_rig.h"
#include "support/common/temp_folder.h"
#include "tests/round/widgets/widget_pictures.h"
#include "tests/support/round_sim/test_round.h"

#include <gtest/gtest.h>

namespace {

using enum ShotBonusKind;

// The largest of the three channels, so a strong single colour counts as bright. The ground colour
// 0x406080 gives 0x80, which is 128.
int Brightness(uint32_t rgb)
{
    return static_cast<int>(std::max({rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF}));
}

// Installs the sample content into a temporary folder and works from there. The working folder,
// the mounted archives, the local texts and the table pointer are shared by the process, so the
// destructor has to put them back.
struct BonusPictures : testing::Test {
    BonusPictures()
    {
        VUnmountAllArchives();
        // A fatal assertion cannot be used in a constructor, so the results are gathered in ok and
        // the test asserts it first.
        ok = InstallSampleContent(folder.Path()) && SetWorkingFolder(folder.Path());
        MountArchives();
        ReloadLocalTexts();
        ok = ok && game.GetDataTables().Load();
        // The global pointer refers to a member of this fixture and is cleared in the destructor,
        // before that member goes.
        SetGameDataTables(&game.GetDataTables());
        round.AllocPlayers(2);
        round.AllocHoles();
        round.CurrentHole()->par = 4;
        round.stateBits = RS_BALL_FLIGHT;
        game.round.course = 2;
        game.round.playType = PlayType::Family;
    }
    ~BonusPictures() override
    {
        SetGameDataTables(nullptr);
        VUnmountAllArchives();
        // The working folder moves back before the members, among them the temporary folder, are
        // destroyed.
        SetWorkingFolder(previous);
        ReloadLocalTexts();
    }

    TempFolder folder;
    // Read while the members are initialised, before the constructor's body changes the working
    // folder.
    std::string previous = WorkingFolder();
    AppRig app;
    bool ok = false;
    CGameInfo game;
    TestRound round{game};
    CBallState ball;
    CCourseCollision world{ball};
};

TEST_F(BonusPictures, TheBonusPanelCountsABirdieAndTheItemWindowShowsItsItems)
{
    ASSERT_TRUE(ok);
    // A birdie holed off two course objects: the hole score and the chain.
    WorldOf(round).clubs.currentIndex = 5;
    PlayerRoundRecord& player = *round.GetPlayer(0);
    player.roundZel.Set(480);
    // Three strokes on the par 4 set by the fixture: one under par.
    player.holeStrokes[0].Set(3);
    CHudShotBonus panel(round, app.TaskServices(), &ball, &world);
    panel.BeginShot();
    const Vec3 pin{32, 0, 0};
    round.CurrentHole()->pinPosition = pin;
    ball.ResetShot({0, 0, 0});
    ball.GetSample(0)->motion = kBallRolling;
    // 60 rolling samples lead from the origin to the pin. The last has the factor 60 / 60 and so
    // lies exactly at the pin, at rest.
    for (int i = 1; i <= 60; ++i) {
        BallSample& sample = *ball.AppendSample();
        sample.position = pin * (static_cast<float>(i) / 60);
        sample.motion = i == 60 ? kBallAtRest : kBallRolling;
    }
    // Two different objects, touched at steps 20 and 40 of the roll, make the chain.
    world.contacts = {{.objectRow = 3, .step = 20}, {.objectRow = 5, .step = 40}};
    ball.holed.Set(1);
    panel.Evaluate(false);
    // 24 for the hole score and 72 for the chain, 96 in all. The readout therefore has to go from
    // 480 to 576.
    ASSERT_EQ(panel.ZelTotal(), 24 + 3 * 24);
    // The replay runs through all the samples first, so that the panel passes both contacts and
    // the holing.
    for (int i = 0; i <= ball.sampleCount; ++i) {
        ball.replayIndex = i;
        panel.Update(0.02f);
    }
    // Until the hole score has been counted in and the chain is on its way.
    for (int frame = 0; frame < 400 && panel.CellOf(HoleScore).state != CHudShotBonus::kDone; ++frame)
        panel.Update(0.02f);
    ASSERT_EQ(panel.CellOf(HoleScore).state, CHudShotBonus::kDone);
    // The hole score alone brings the readout to 504, and it must still be below the final 576.
    EXPECT_GE(panel.ReadoutOf(0).shown, 480 + 24);
    EXPECT_LT(panel.ReadoutOf(0).shown, 480 + 96) << "the chain is still counting in";
    CHudShotBonus::NumberText text;
    EXPECT_EQ(panel.CellText(ContactChain, text), "x4");

    // Three items in the window, fully open.
    game.round.playType = PlayType::Family;
    game.room.slots[0].selection.items = {0x18000000, 0x18000001, 0x18000002};
    player.hasItems = 3;
    CItemWindow window;
    window.TakeRound(round);
    window.TakeGame(game);
    window.OnLoad();
    round.stateBits = RS_AIM;
    window.OnMessage(MakeMessage<ITEM_HOLD_FOR_QUESTION>());
    // At most 200 frames of 0.01 s, so a window that does not open fails the assertion after the
    // loop and does not hang the test.
    for (int frame = 0; frame < 200 && GetItemWindowState(&round) != ItemWindowState::Open; ++frame)
        window.Update(0.01f);
    ASSERT_EQ(GetItemWindowState(&round), ItemWindowState::Open);

    // Fills the frame with the colour that the probes below compare with: a pixel that differs has
    // been drawn on.
    app.NextFrame(0xFF406080);
    // The panel is drawn in the flight state and the window in the aim state, so the state is
    // switched between the two draws to get both into one picture.
    round.stateBits = RS_BALL_FLIGHT;
    panel.Draw(app.View());
    round.stateBits = RS_AIM;
    window.Draw(app.View());
    // A refused club change in the help window above them.
    VGlyphFont* font = Resources().CreateGlyphFont("fnt_Arial_14.wft");
    ASSERT_TRUE(font);
    font->SetStyle(FontStyle::Keyed); // as the chat line's font is
    CHelpPopup help(round, app.TaskServices(), &game, font);
    help.SetText(16);
    help.Draw(app.View());
    const VDib screen = app.Capture();
    KeepPicture(app, "bonus_panel_and_item_window");
    const int base = static_cast<int>(app.Options().GetHudBaseY());
    const int width = app.View().Width();
    const uint32_t ground = 0x406080;
    EXPECT_NE(RgbAt(screen, width - 12, base - 90), ground) << "the Zel readout's digits";
    // The first of three icons starts at (8 - 3) x 49 + 49 + window x + 8, 8 below the window's top.
    const int iconX = static_cast<int>((8 - 3) * 49 + 49 + window.WindowX() + 8);
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(RgbAt(screen, iconX + 49 * i + 20, base - 25 + 8 + 20), ground) << "icon " << i;
    const int helpLeft = width - 168;
    EXPECT_NE(RgbAt(screen, helpLeft + 128, static_cast<int>(help.Top()) + 4), ground) << "the help's top band";
    // Counts pixels darker than 60. The ground's brightness is 128, so untouched ground adds
    // nothing.
    int dark = 0;
    for (int y = static_cast<int>(help.Top()); y < base - 110; ++y)
        for (int x = helpLeft; x < helpLeft + 256 && x < width; ++x)
            dark += Brightness(RgbAt(screen, x, y)) < 60;
    EXPECT_GT(dark, 20) << "the help's black text";
    Resources().ReleaseFont(font);
    window.OnRelease();
    SetItemWindowState(&round, ItemWindowState::Closed);

    round.stateBits = RS_BALL_FLIGHT;
    // Up to 20 s of frames let the chain finish counting, after which the readout must show the
    // whole sum.
    for (int frame = 0; frame < 1000 && !panel.IsFinished(); ++frame)
        panel.Update(0.02f);
    EXPECT_TRUE(panel.IsFinished());
    EXPECT_EQ(panel.ReadoutOf(0).shown, 480 + 96);
}

} // namespace
