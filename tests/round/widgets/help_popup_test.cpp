// The help window: how its texts are cut into lines and codes, which entry it shows, and what it draws.
#include "app/pointer/mouse_cursor.h"
#include "base/encoding.h"
#include "engine/core/fonts/glyph_font.h"
#include "engine/core/resources/resource_manager.h"
#include "gamedata/game_info.h"
#include "round/data/round_document.h"
#include "round/data/round_states.h"
#include "round/sim/ball_state.h"
#include "round/sim/round_world.h"
#include "round/widgets/help_popup.h"
#include "support/app/app_rig.h"
#include "support/common/allocation_counter.h"
#include "support/gamedata/game_data_rig.h"
#include "task/app_services.h"
#include "tests/round/widgets/widget_pictures.h"
#include "tests/support/round_sim/test_round.h"

#include <gtest/gtest.h>

namespace {

using Kind = HelpToken::Kind;

HelpToken Text(std::string text)
{
    return {Kind::kText, std::move(text)};
}

// Serves both as an expected token and as the value that is counted to check the number of line
// breaks.
const HelpToken kBreak{Kind::kBreak};

/// The bytes of each line, and whether a two-byte character was split between runs.
std::vector<size_t> LineBytes(const HelpLayout& layout, bool& split)
{
    // Breaks separate lines, so counting starts with one line already open: two breaks make three
    // lines.
    std::vector<size_t> lines{0};
    split = false;
    for (const HelpToken& token : layout.tokens) {
        if (token.kind == Kind::kBreak) {
            lines.push_back(0);
            continue;
        }
        // Colour, value and key tokens add nothing to a line's byte count.
        if (token.kind != Kind::kText)
            continue;
        lines.back() += token.text.size();
        for (size_t i = 0; i < token.text.size(); ++i)
            if (static_cast<unsigned char>(token.text[i]) >= 0x81) {
                // A byte from 0x81 up is the first of a pair. If it is also the last byte of its
                // run, its partner went into another run. Otherwise the partner is skipped, so
                // that it isn't taken for the start of a new pair.
                split = split || i + 1 == token.text.size();
                ++i;
            }
    }
    return lines;
}

// Each text is cut into tokens that must match exactly. In the first case the colour code includes
// its closing "/c", so "cd" is what follows it, and the blanks after the newline vanish.
TEST(HelpText, CodesBreaksAndCutsBecomeTokens)
{
    const std::string korean = std::string("\xB0\xA1"); // one two-byte character
    // 14 characters of two bytes are 28 bytes, so the 26-byte limit leaves 13 on the first line
    // and one on the second. In the case after it, 25 letters leave room for only half a
    // character, so the cut comes at 25.
    std::string fourteen;
    for (int i = 0; i < 14; ++i)
        fourteen += korean;
    const struct {
        std::string text;
        std::vector<HelpToken> tokens;
    } cases[] = {
        {"ab/c0xFF007A39/ccd\n  /vX /k",
         {Text("ab"), {Kind::kColour, {}, 0xFF007A39}, Text("cd"), kBreak, {Kind::kValue}, Text("X "), {Kind::kKey}}},
        // Broken at the last space; the blanks after it start no line.
        {"the quick brown fox jumps over the lazy dog",
         {Text("the quick brown fox jumps"), kBreak, Text("over the lazy dog")}},
        // No space: cut at 26 bytes, between two characters.
        {fourteen, {Text(fourteen.substr(0, 26)), kBreak, Text(korean)}},
        {std::string(25, 'a') + korean, {Text(std::string(25, 'a')), kBreak, Text(korean)}},
        // A colour code that the text ends inside is dropped; a lead byte at the end stands alone.
        {"ab/c0xFF00", {Text("ab")}},
        {"abc\xB0", {Text("abc\xB0")}},
        // Something that only looks like a code is text.
        {"/c0xGG000000/cz", {Text("/"), Text("c0xGG000000/cz")}},
    };
    for (const auto& c : cases) {
        const HelpLayout layout = ParseHelpText(c.text);
        EXPECT_EQ(layout.tokens, c.tokens) << c.text;
        EXPECT_EQ(layout.lineBreaks, std::ranges::count(c.tokens, kBreak)) << c.text;
    }
}

// Goes through every built-in entry, so a new or longer text that breaks the line limit or splits
// a character fails here with its entry number.
TEST(HelpText, EveryEntryKeepsItsLinesShortAndItsCharactersWhole)
{
    TestRound round;
    // The entries are cut and measured without app services, game data or a font.
    CHelpPopup help{round, AppServices{}, nullptr};
    for (int entry = 0; entry < CHelpPopup::kEntries; ++entry) {
        help.Hide();
        help.SetText(entry);
        ASSERT_EQ(help.ShownEntry(), entry);
        // Set by the call in the loop header below, which runs once before the first line is
        // checked.
        bool split = false;
        for (const size_t bytes : LineBytes(help.Body(), split))
            EXPECT_LE(bytes, kHelpLineBytes) << entry;
        EXPECT_FALSE(split) << entry;
        const float title = help.Shown().title.empty() ? 0.0f : 20.0f;
        // A title takes 20, each break 15 and the rest 11, so a titled text with two breaks is 20
        // + 30 + 11 = 61 high.
        EXPECT_EQ(help.BodyHeight(), title + 15.0f * help.Body().lineBreaks + 11.0f) << entry;
    }
    help.SetText(13);
    EXPECT_EQ(std::ranges::count(help.Body().tokens, Kind::kColour, &HelpToken::kind), 3);
    help.SetText(-1);
    EXPECT_EQ(help.ShownEntry(), CHelpPopup::kNone);
    help.SetText(CHelpPopup::kEntries);
    EXPECT_EQ(help.ShownEntry(), CHelpPopup::kNone) << "an unknown entry hides";
}

// Gives each test a round in the aiming state with two players and a current hole, and a help
// window that the round itself holds.
class HelpPopupRound : public testing::Test {
protected:
    HelpPopupRound()
    {
        round.AllocPlayers(2);
        round.AllocHoles();
        round.holeNumber = 1;
        round.stateBits = RS_AIM;
        rig.Pointer().Reset(true);
    }

    // Moves the pointer and lets 0.1 s pass, so repeated calls also run the window's timers. A
    // failed assertion here leaves just this helper, not the test that called it.
    void PointAt(int region)
    {
        ASSERT_TRUE(rig.Pointer().SetRegion(region));
        help.Update(0.1f);
    }

    // Members are built in this order, and the window's initialiser uses the rig, the game data
    // and the round, so it has to stay last.
    AppRig rig;
    CGameInfo game;
    TestRound round;
    CHelpPopup& help = *(round.helpPopup = MakeSlot<CHelpPopup>(round, rig.TaskServices(),
                                                                &game)); ///< The round's, which `ShowHelp` finds.
};

TEST_F(HelpPopupRound, ThePointersRegionChoosesTheEntryAndItsLiveValue)
{
    // 9.001 seconds must show as 10.
    round.roundTimeMs = 9001;
    PointAt(20);
    EXPECT_EQ(help.ShownEntry(), 8);
    EXPECT_EQ(help.Value(), "(현재 10초)"_ko) << "whole seconds, rounded up";

    HoleEntry& hole = *round.CurrentHole();
    PlayerRoundRecord& player = *round.GetPlayer(0);
    player.ballPosition = {0, 0, 0};
    // 12.4 metres higher and 0.6 yards away.
    hole.pinPosition = {0.6f / 0.3125f, 12.4f / (0.3125f * 0.9144f), 0};
    PointAt(21);
    EXPECT_EQ(help.ShownEntry(), 3);
    EXPECT_EQ(help.Value(), "(높이:+12m, 거리:0.6y)"_ko);
    // 0.05 units is about 0.014 metres, which rounds to zero and is shown without a plus sign. A
    // distance of 40 yards drops its decimal, unlike the 0.6 above.
    hole.pinPosition = {40 / 0.3125f, 0.05f, 0};
    PointAt(21);
    EXPECT_EQ(help.Value(), "(높이:0.0m, 거리:40y)"_ko);

    // A gauge of 70 is shown as two power shots.
    round.GetPlayer(1)->powerGauge.Set(70.0f);
    PointAt(15);
    EXPECT_EQ(help.ShownEntry(), 0);
    EXPECT_EQ(help.Value(), "(파워샷을 2번 사용 가능)"_ko);

    // Region 9 has no entry of its own, so the previous one closes.
    PointAt(9);
    EXPECT_EQ(help.ShownEntry(), CHelpPopup::kNone);
}

// Counts heap allocations to prove that an unchanged value is not built again each frame. The
// names are long because a short string can live inside the string object, and rebuilding it would
// then go uncounted.
TEST_F(HelpPopupRound, AValueOrAnItemThatStaysUnderThePointerIsNotMadeAgain)
{
    DataArchiveWriter tables = SampleTables();
    tables.Add<ItemData>(0x18000004, "Power tee of the long green fairway");
    tables.Add<DescData>(0x18000004, "Hits harder than any other tee that a caddie carries.");
    ASSERT_TRUE(game.GetDataTables().Load(tables.Seal()));
    round.GetPlayer(0)->ballPosition = {0, 0, 0};
    // 40 units up is 40 * 0.3125 * 0.9144 = 11.4 metres. The distance is sqrt(300² + 10²) * 0.3125
    // = 93.8 yards, shown as 94.
    round.CurrentHole()->pinPosition = {300, 40, 10};
    help.readings.clubName = "Driver of the longest reach";
    help.readings.clubYards = 230;
    const auto steady = [&](int region, std::string_view value) {
        // Two frames let the window settle, and the value is compared before the counter exists,
        // so neither adds to the count.
        PointAt(region);
        PointAt(region);
        EXPECT_EQ(help.Value(), value) << region;
        const AllocationCounter allocations;
        for (int frame = 0; frame < 3; ++frame)
            PointAt(region);
        EXPECT_EQ(allocations.Count(), 0u) << "a steady frame over region " << region;
    };
    steady(21, "(높이:+11m, 거리:94y)"_ko);
    steady(1, "(230y용 Driver of the longest reach)"_ko);
    help.SetHoveredItem(0x18000004);
    steady(18, "");
    EXPECT_EQ(help.Shown().title, "Power tee of the long green fairway /k");

    // The height drops from 40 units to 1, which is 0.29 metres, while the distance stays the
    // same. The text must change even though half of it is equal.
    help.SetHoveredItem(0);
    round.CurrentHole()->pinPosition = {300, 1, 10};
    PointAt(21);
    EXPECT_EQ(help.Value(), "(높이:+0.3m, 거리:94y)"_ko) << "a changed reading is shown at once";
}

TEST_F(HelpPopupRound, ARefusalStaysTwoSecondsWhateverThePointerDoes)
{
    PointAt(5);
    ASSERT_EQ(help.ShownEntry(), 11);
    // Reaches the window through the round, as game code does, and overrides the entry that the
    // pointer had chosen.
    ShowHelp(&round, 16);
    // 19 steps of 0.1 s, alternating between two regions that have entries of their own. Neither
    // may replace the refusal.
    for (int step = 0; step < 19; ++step)
        PointAt(step % 2 ? 19 : 5);
    EXPECT_EQ(help.ShownEntry(), 16) << "1.9 s on";
    // 2.1 s in all. The pointer still rests on region 5, yet the update that closes the refusal
    // shows nothing in its place.
    help.Update(0.2f);
    EXPECT_EQ(help.ShownEntry(), CHelpPopup::kNone) << "closed after 2 s";
    PointAt(19);
    EXPECT_EQ(help.ShownEntry(), 9) << "and the pointer has its say again";

    round.ballMoveMode = 1;
    PointAt(5);
    EXPECT_EQ(help.ShownEntry(), 19) << "the ball-move mode overrides every region";
}

// The inventory is empty here, so refreshing the item entry finds no replay to offer when the
// flight state comes.
TEST_F(HelpPopupRound, WithoutTheReplayItemTheReplayIsNeverOffered)
{
    round.stateBits = RS_BALL_FLIGHT;
    help.RefreshItemEntry();
    help.Update(0.1f);
    EXPECT_EQ(help.ShownEntry(), CHelpPopup::kNone);
    round.stateBits = RS_AIM;
    // Opens entry 11 first, so the impact state has something to hide.
    PointAt(5);
    round.stateBits = RS_IMPACT;
    help.Update(0.1f);
    EXPECT_EQ(help.ShownEntry(), CHelpPopup::kNone) << "the flight hides every other entry";
}

TEST_F(HelpPopupRound, AnItemUnderThePointerShowsItsOwnNameAndDescription)
{
    DataArchiveWriter tables = SampleTables();
    tables.Add<ItemData>(0x18000004, "Power tee");
    tables.Add<DescData>(0x18000004, "Hits harder.");
    ASSERT_TRUE(game.GetDataTables().Load(tables.Seal()));
    // Opens another entry first, so the item's help has to replace it and doesn't merely fill an
    // empty window.
    PointAt(6);
    ASSERT_EQ(help.ShownEntry(), 6);
    help.SetHoveredItem(0x18000004);
    PointAt(18);
    EXPECT_EQ(help.ShownEntry(), CHelpPopup::kItemEntry);
    // The item's name gets the "/k" code appended, which marks where the key text below belongs.
    EXPECT_EQ(help.Shown().title, "Power tee /k");
    EXPECT_EQ(help.Shown().text, "Hits harder.");
    EXPECT_EQ(help.Shown().key, "(스페이스바)"_ko);
    // Leaving the item's region for one with an entry of its own clears the hint; a region without one brings the
    // item's help back.
    PointAt(5);
    EXPECT_EQ(help.ShownEntry(), 11);
    PointAt(9);
    EXPECT_EQ(help.ShownEntry(), CHelpPopup::kItemEntry);
    // Hiding also forgets the remembered item, so region 9 no longer brings it back.
    help.Hide();
    PointAt(9);
    EXPECT_EQ(help.ShownEntry(), CHelpPopup::kNone);
}

TEST_F(HelpPopupRound, TheOwnedReplayItemIsOfferedOnceTheBallRests)
{
    OwnedItemRecord replay;
    replay.itemId = CHelpPopup::kReplayItem;
    replay.SetCount(3);
    game.inventory.items.push_back(replay);
    // Has to follow the change to the inventory, since this is where the window learns that the
    // replay item is owned. The count is read afresh later: the change to 2 shows without another
    // refresh.
    help.RefreshItemEntry();
    round.stateBits = RS_BALL_FLIGHT;
    // The offer waits for the ball to stop; the flight state alone is not enough.
    WorldOf(round).ball.motion = kBallAtRest;
    help.Update(0.1f);
    EXPECT_EQ(help.ShownEntry(), CHelpPopup::kReplayEntry);
    EXPECT_EQ(help.Value(), "(3번 사용 가능)"_ko);
    // Changes the inventory's own record, as `replay` was copied into it.
    game.inventory.items.back().SetCount(2);
    help.Update(0.1f);
    EXPECT_EQ(help.Value(), "(2번 사용 가능)"_ko) << "a replay used one";
    round.stateBits = RS_AIM;
    // A region without an entry, so that nothing else replaces the replay entry and it has to
    // close by itself.
    rig.Pointer().SetRegion(9);
    help.Update(0.1f);
    EXPECT_NE(help.ShownEntry(), CHelpPopup::kReplayEntry) << "closed outside the flight and result states";
    round.phase = 3;
    round.stateBits = RS_BALL_FLIGHT;
    help.Update(0.1f);
    EXPECT_NE(help.ShownEntry(), CHelpPopup::kReplayEntry) << "not in the lessons";
}

TEST(HelpPopup, TheWindowGrowsUpFromTheBaseLineAndDrawsItsTextsInTheirColours)
{
    AppRig drawn({{"data/[help.jpg", EncodeJpeg(SolidImage(256, 64, 0xFFFFFFFF, 24), 100)}});
    VGlyphFont* font = Resources().CreateGlyphFont(kTestGlyphFont);
    ASSERT_TRUE(font);
    TestRound round;
    CHelpPopup window(round, drawn.TaskServices(), nullptr, font);
    window.Layout();
    // The window grows upwards: its bottom edge is fixed 110 above the HUD's base line, and a
    // longer text raises only the top.
    window.SetText(14); // no title, a red word, then black
    window.Draw(drawn.View());
    font->Flush(drawn.View());
    const VDib screen = drawn.Capture();
    KeepPicture(drawn, "help_popup");
    const int left = drawn.View().Width() - 168;
    const float bottom = drawn.Options().GetHudBaseY() - 110;
    EXPECT_EQ(window.Top(), bottom - window.BodyHeight() - 8);
    EXPECT_EQ(RgbAt(screen, left + 128, static_cast<int>(bottom) + 4), 0xFFFFFFu) << "the bottom band";
    EXPECT_EQ(RgbAt(screen, left + 128, static_cast<int>(window.Top()) - 2), 0u) << "nothing above the top band";
    int red = 0, dark = 0;
    // The frame is 256 wide but starts 168 from the right edge, so its last 88 columns lie off the
    // screen and the loop stops at the screen's width.
    for (int y = static_cast<int>(window.Top()); y < static_cast<int>(bottom); ++y)
        for (int x = left; x < std::min(left + 256, screen.Width()); ++x) {
            const uint32_t rgb = RgbAt(screen, x, y);
            // The white frame has full blue and so counts as neither. A red pixel needs strong red
            // with little blue, a dark one little of both.
            red += (rgb >> 16 & 0xFF) > 150 && (rgb & 0xFF) < 100;
            dark += (rgb >> 16 & 0xFF) < 100 && (rgb & 0xFF) < 100;
        }
    EXPECT_GT(red, 5) << "the coloured word";
    EXPECT_GT(dark, 20) << "the black text, on the white frame";
    Resources().ReleaseFont(font);
}

} // namespace
