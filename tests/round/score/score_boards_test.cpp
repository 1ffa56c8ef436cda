// The score boards actor with the scorecard, the award form and the item strip, built from the sample content's
// golf.xml over a round of four players whose holes are played in a shuffled order.
#include "gamedata/levels.h"
#include "round/data/score_messages.h"
#include "round/score/award_form.h"
#include "round/score/match_items.h"
#include "round/score/score_form.h"
#include "support/packets/packet_trap.h"
#include "support/round_score/score_rig.h"
#include "ui/controls/button.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The shuffled hole order that the rig plays. An entry of 0 stands for no hole, so loops over it
// skip zeros.
constexpr auto& kOrder = ScoreRig::kOrder;

} // namespace

TEST(ScoreCardRules, ColoursRevealAndHalves)
{
    // Results beyond the ends of the colour range take the colour at the end instead of indexing
    // past it.
    EXPECT_EQ(StrokeColour(5), StrokeColour(3)) << "par + 5 is coloured like par + 3";
    EXPECT_EQ(StrokeColour(0), 0xFFFFFFFFu);
    EXPECT_EQ(StrokeColour(-2), 0xFFFF4F4Fu);
    EXPECT_EQ(GraphColour(-7), 0xFFFF0000u);
    // One column shows from the start, four more have followed after 0.2 seconds, and by 0.45
    // seconds the nine of a half are out.
    EXPECT_EQ(RevealedColumns(0), 1);
    EXPECT_EQ(RevealedColumns(0.2f), 5);
    EXPECT_EQ(RevealedColumns(0.45f), 9);
    EXPECT_EQ(SignedScore(3), "+3");
    EXPECT_EQ(SignedScore(-2), "-2");
    EXPECT_EQ(SignedScore(0), "0");
    // The arguments are the number of holes, the position in the order and whether a play-off is
    // on. A nine-hole round has no back half, so even position 12 opens on the front.
    EXPECT_TRUE(OpensOnFrontNine(9, 12, false));
    EXPECT_TRUE(OpensOnFrontNine(18, 9, false));
    EXPECT_FALSE(OpensOnFrontNine(18, 10, false));
    EXPECT_TRUE(OpensOnFrontNine(18, 10, true));
}

TEST(ScoreCardRules, RowGroundsByModeListAndSession)
{
    constexpr uint32_t own = 0x809B9DFF, left = 0x80808080;
    using Fills = std::vector<uint32_t>;
    // In each row, `names` picks the list of names over the list of holes, and `own` and `left`
    // describe the player of that row.
    const struct {
        GameMode mode;
        bool names, online, own, left;
        // Compared with its order: offline, an own row of a player who left gets both fills in the
        // list of holes, the left one before the own one.
        Fills fills;
    } cases[] = {
        {GameMode::Stroke, false, true, true, true, {own}},
        {GameMode::Stroke, false, true, false, true, {left}},
        {GameMode::Stroke, true, true, false, false, {}},
        {GameMode::ZelBattle, true, true, true, true, {left}},
        {GameMode::ZelBattle, false, true, true, true, {own}},
        {GameMode::GuildBattle, true, true, false, false, {own}},
        {GameMode::GuildBattle, false, true, false, false, {}},
        {GameMode::GuildBattle, true, false, false, false, {own}},
        {GameMode::Stroke, false, false, true, true, {left, own}},
        {GameMode::Stroke, true, false, true, true, {own}},
        {GameMode::ZelBattle, true, false, false, true, {left}},
    };
    // The table has no names for its rows, so a failure prints the mode and the flags that were
    // set.
    for (const auto& c : cases)
        EXPECT_EQ(RowGroundFills(c.mode, c.names, c.online, c.own, c.left), c.fills)
            << static_cast<int>(c.mode) << (c.names ? " names" : " holes") << (c.online ? " online" : " offline")
            << (c.own ? " own" : "") << (c.left ? " left" : "");
}

TEST(ScoreCardRules, ColumnsAndPuttsFollowTheHoleOrder)
{
    const std::array<uint8_t, 18> order{18, 3, 12, 7, 5, 1, 2, 4, 6, 8, 9, 10, 11, 13, 14, 15, 16, 17};
    // The halves are cut by position in the order and not by hole number, so hole 18, played
    // first, belongs to the front and hole 8, played tenth, to the back.
    EXPECT_EQ(ShownHoles(order, 18, true), (std::vector<uint8_t>{18, 3, 12, 7, 5, 1, 2, 4, 6}));
    EXPECT_EQ(ShownHoles(order, 18, false), (std::vector<uint8_t>{8, 9, 10, 11, 13, 14, 15, 16, 17}));
    // A round of four holes fills part of the front half and leaves the back empty.
    EXPECT_EQ(ShownHoles(order, 4, true), (std::vector<uint8_t>{18, 3, 12, 7}));
    EXPECT_TRUE(ShownHoles(order, 4, false).empty());

    PlayerRoundRecord player;
    // Putts are stored by hole number less one, whatever the order of play, so the sums have to go
    // through the order to find them.
    player.holePutts[18 - 1].Set(2); // the first hole of the order
    player.holePutts[8 - 1].Set(3);  // the tenth
    player.holePutts[9 - 1].Set(4);  // hole 9, which is not among the first nine played
    EXPECT_EQ(ShownPutts(player, order, 18, true), 2);
    // The back half's figure includes the front: 2 from hole 18, 3 from hole 8 and 4 from hole 9
    // make 9.
    EXPECT_EQ(ShownPutts(player, order, 18, false), 9);
    // The entries not written out are 0 as well, so hole 18 with its 2 putts is the one valid hole
    // in this order.
    const std::array<uint8_t, 18> wild{0, 19, 255, 18};
    EXPECT_EQ(ShownPutts(player, wild, 18, false), 2) << "hole numbers outside 1..18 count nothing";
}

TEST(ScoreBoards, TheEndOfHoleCardShowsTheShuffledHolesAndTheCloseButtonClosesIt)
{
    ScoreRig rig;
    // The record has to be filled before Load, which builds the card from it. Five holes are
    // finished and the sixth of the order is the current one.
    rig.Play(5);
    rig.Load();
    FrScoreForm* card = rig.score->GetScoreCard();
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->IsVisible());
    EXPECT_EQ(card->GetRowCount(), 4);
    EXPECT_EQ(card->GetRowValues(), (RowOrder{0, 1, 2, 3}));

    rig.score->OnMessage(MakeMessage<SCORE_HOLE_CARD>(1));
    EXPECT_EQ(rig.score->GetCardState(), ScoreCardState::FadingIn);
    EXPECT_EQ(card->GetOpen(), ScoreCardOpen::HoleEnd);
    EXPECT_TRUE(card->IsVisible());
    EXPECT_EQ(card->GetCaptionLine(), "Ana leads with a score of -5 and 0 Zel.");
    // After 1.2 seconds the fade has ended and the columns are revealed, so the pixels below can
    // be compared without an animation in them.
    rig.Run(1.2f);
    EXPECT_FLOAT_EQ(rig.score->GetWallpaperAlpha(), 1.0f);
    rig.KeepPicture("scorecard_strokes");

    // The card is sized for its four rows; the first row's played columns carry digits, while the current hole's,
    // which nobody has finished, and those after it stay the card's own ground.
    const Rect rect = card->GetScreenRect();
    // 58 pixels for each of the four rows plus 164 for the rest of the card: 396.
    EXPECT_EQ(rect.height, 58.0f * 4 + 164);
    const VDib screen = rig.Capture();
    const auto inkIn = [&](float x0, float y0, float x1, float y1) {
        int ink = 0;
        // The ground colour is sampled at the cell's upper right, where no digit reaches. Every
        // pixel that differs from it counts as ink.
        const uint32_t ground = RgbAt(screen, static_cast<int>(x1) - 1, static_cast<int>(y0) + 2);
        for (int y = static_cast<int>(y0); y < static_cast<int>(y1); ++y)
            for (int x = static_cast<int>(x0); x < static_cast<int>(x1); ++x)
                ink += RgbAt(screen, x, y) != ground;
        return ink;
    };
    // The first row starts 126 pixels below the card's top and its first column 129 from the left;
    // the columns follow at 38 pixels.
    const float rowTop = rect.y + 126, columnLeft = rect.x + 129;
    for (int column = 0; column < 9; ++column) {
        const float x = columnLeft + 38.0f * column;
        const int ink = inkIn(x + 8, rowTop + 18, x + 30, rowTop + 40);
        if (column < 5)
            EXPECT_GT(ink, 10) << "column " << column << " has a number";
        else
            EXPECT_EQ(ink, 0) << "column " << column << " is the current hole or after it";
    }

    for (const char* page : {"graph", "putt", "zel"}) {
        rig.Click(std::string("score.") + page);
        // Half a second is longer than the 0.45 seconds in which the nine columns appear.
        rig.Run(0.5f);
        rig.KeepPicture(std::string("scorecard_") + page);
        if (std::string_view(page) != "putt")
            continue;
        // The putts keep the current hole's dash while it is not played, and nothing after it.
        const VDib putts = rig.Capture();
        const auto puttInk = [&](int column) {
            const float x = columnLeft + 38.0f * column;
            int ink = 0;
            // This page gets its own sample point, level with the row's digits at the right of the
            // cell.
            const uint32_t ground = RgbAt(putts, static_cast<int>(x + 29), static_cast<int>(rowTop + 20));
            for (int y = static_cast<int>(rowTop + 18); y < static_cast<int>(rowTop + 40); ++y)
                for (int px = static_cast<int>(x + 8); px < static_cast<int>(x + 30); ++px)
                    ink += RgbAt(putts, px, y) != ground;
            return ink;
        };
        EXPECT_GT(puttInk(5), 0) << "the current hole's dash";
        EXPECT_EQ(puttInk(6), 0);
    }
    // The loop ends on the Zel page, and a page stays chosen until another is clicked.
    EXPECT_EQ(card->GetPage(), ScoreCardPage::Zel);

    rig.Click("score.close");
    EXPECT_EQ(card->GetOpen(), ScoreCardOpen::Closed) << "the close button closes the card";
    EXPECT_EQ(rig.score->GetCardState(), ScoreCardState::Closed);
    EXPECT_FALSE(card->IsVisible());
}

TEST(ScoreBoards, TabTogglesTheCardButNotWithAltNorDuringTheEndOfHoleCard)
{
    ScoreRig rig;
    rig.Play(3);
    // The state is set before Load so that TAB is pressed while the player is aiming.
    rig.round.stateBits = RS_AIM;
    rig.Load();
    FrScoreForm* card = rig.score->GetScoreCard();
    ASSERT_NE(card, nullptr);
    // One full key stroke. The press is held through a step and an update so that the boards see
    // it, and the release gets a step of its own so that the next call counts as a new press.
    const auto tab = [&](bool alt = false) {
        // Alt goes down before TAB and comes up after it, so the boards never see TAB alone in
        // this variant.
        if (alt)
            rig.PressKey(Key::kLeftAlt);
        rig.PressKey(Key::kTab);
        rig.Step();
        rig.score->Update(UiRig::kFrameSeconds);
        rig.ReleaseKey(Key::kTab);
        if (alt)
            rig.ReleaseKey(Key::kLeftAlt);
        rig.Step();
    };
    tab();
    EXPECT_EQ(card->GetOpen(), ScoreCardOpen::ByKey);
    rig.Run(0.5f);
    rig.KeepPicture("scorecard_by_tab");
    tab();
    EXPECT_EQ(card->GetOpen(), ScoreCardOpen::Closed);
    tab(true);
    EXPECT_EQ(card->GetOpen(), ScoreCardOpen::Closed) << "TAB with Alt";
    rig.score->OnMessage(MakeMessage<SCORE_HOLE_CARD>(1));
    tab();
    EXPECT_EQ(card->GetOpen(), ScoreCardOpen::HoleEnd) << "TAB does nothing to the end-of-hole card";
    // A hole card message with 0 is what closes the end-of-hole card, since TAB leaves it alone.
    rig.score->OnMessage(MakeMessage<SCORE_HOLE_CARD>(0));
    EXPECT_EQ(card->GetOpen(), ScoreCardOpen::Closed);
}

TEST(ScoreBoards, SpecialShotPracticeHasNoCardAndTheIdleAnswersHold)
{
    ScoreRig rig;
    rig.Game().round.playType = PlayType::SpecialShotPractice;
    rig.Load();
    EXPECT_EQ(rig.score->GetScoreCard(), nullptr);
    EXPECT_EQ(rig.score->GetItems(), nullptr);
    // With neither card nor items present, these messages must pass without touching either.
    rig.score->OnMessage(MakeMessage<SCORE_ROWS_CHANGED>());
    rig.score->OnMessage(MakeMessage<SCORE_HOLE_CARD>(1));
    // An out parameter: the message carries the address, and the boards write through it while
    // OnMessage runs. Starting at 0 shows that the answer was really written.
    uint8_t done = 0;
    rig.score->OnMessage(MakeMessage<SCORE_PODIUM_DONE>(&done));
    EXPECT_EQ(done, 1) << "without a podium its show is over";
}

TEST(ScoreBoards, TheAwardFormOpensAfterThreeSecondsAndCountsTheExperienceIn)
{
    ScoreRig rig;
    rig.Play(9);
    // The experience of a hole depends on how many played it, so each real hole of the order is
    // given four active players.
    for (uint8_t hole : kOrder)
        if (hole)
            rig.round.GetHole(hole)->activePlayers = 4;
    // Nearly a level's worth already: the first place's 9 holes of four (8 x 4 = 32) raise it.
    const int needed = static_cast<int>(GetPlayerLevel(3).needed);
    // Ten points short of the next level. With the gain of 32 the first place passes it by 22,
    // which the bar shows as 220 tenths at level 4.
    rig.Game().room.slots[0].stats.experience = static_cast<uint32_t>(needed - 10);
    rig.Load();
    rig.score->OnMessage(MakeMessage<SCORE_AWARD>(1));
    rig.score->OnMessage(MakeMessage<SCORE_ROUND_CARD>());
    // 2.9 seconds and then 0.3 more put the two checks on either side of the three-second delay.
    rig.Run(2.9f);
    EXPECT_EQ(rig.score->GetAwardForm(), nullptr) << "not before three seconds";
    rig.Run(0.3f);
    FrAwardForm* form = rig.score->GetAwardForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->GetOrder(), (RowOrder{0, 1, 2, 3}));
    rig.Run(0.5f);
    rig.KeepPicture("award_counting");
    rig.Run(5.0f);
    rig.KeepPicture("award_counted");
    const ExperienceBar& first = form->GetBar(0);
    EXPECT_TRUE(first.done);
    EXPECT_EQ(first.level, 4) << "the first place levelled up";
    EXPECT_EQ(first.experience, (needed - 10 + 32) * 10 - needed * 10);
    // The second place starts from no experience and gains 8 x 3 = 24 points, which is 240 tenths
    // and no new level.
    EXPECT_EQ(form->GetBar(1).experience, (0 + 8 * 3) * 10) << "the second place's 3 a hole";
    EXPECT_TRUE(rig.Find<FrWnd>("levelup0").IsVisible());

    // Ending the sequence and starting it again removes the form that was open and starts the
    // delay afresh, so the next form needs its own three seconds.
    rig.score->OnMessage(MakeMessage<SCORE_AWARD>(0));
    rig.score->OnMessage(MakeMessage<SCORE_AWARD>(1));
    EXPECT_EQ(rig.score->GetAwardForm(), nullptr) << "a new award sequence closes the old form";
    rig.Run(3.2f);
    ASSERT_NE(rig.score->GetAwardForm(), nullptr);
    rig.score->OnRelease();
    EXPECT_EQ(rig.score->GetAwardForm(), nullptr) << "the boards go with the round";
    EXPECT_EQ(rig.score->GetScoreCard(), nullptr);
}

TEST(ScoreBoards, TheItemStripShowsEverySecondHoleOfEighteenInTheLadder)
{
    ScoreRig rig(GameMode::Ladder);
    rig.Game().round.holeCount = 18;
    std::array<uint8_t, 18> order{};
    // The holes are played from 18 down to 1. Position and hole number then have opposite parity,
    // so a strip that went by the hole number would fail the checks below.
    for (uint8_t i = 0; i < 18; ++i)
        order[i] = static_cast<uint8_t>(18 - i);
    rig.Game().round.holeOrder = order;
    // The ladder's two players are allocated before Load, which builds the strip.
    rig.round.AllocPlayers(2);
    rig.round.playerCount = 2;
    rig.Load();
    FrMatchItems* items = rig.score->GetItems();
    ASSERT_NE(items, nullptr);
    for (uint8_t position = 1; position <= 4; ++position) {
        rig.round.holeNumber = order[position - 1];
        rig.score->OnMessage(MakeMessage<SCORE_HOLE_CARD>(1));
        // The strip appears at positions 2 and 4 and stays hidden at 1 and 3, though the same
        // message opens the card each time.
        EXPECT_EQ(items->IsVisible(), position % 2 == 0) << "position " << int{position};
        rig.score->OnMessage(MakeMessage<SCORE_HOLE_CARD>(0));
        EXPECT_FALSE(items->IsVisible());
        EXPECT_TRUE(items->IsAnimating()) << "hiding arms the stamp again";
    }
}

TEST(ScoreBoards, AMatchOfPairsListsTheWinnersFirstEachPairInSlotOrder)
{
    ScoreRig rig(GameMode::Match);
    rig.round.AllocSides();
    // Slots 0 and 2 form one pair and slots 1 and 3 the other, each naming the other as partner.
    const uint8_t teams[] = {0, 1, 0, 1}, partners[] = {2, 3, 0, 1};
    for (size_t s = 0; s < 4; ++s) {
        rig.round.players[s].team = teams[s];
        rig.round.players[s].partner = partners[s];
    }
    // The winner is a team number, so team 1 puts slots 1 and 3 in front of 0 and 2.
    rig.round.matchWinner = 1;
    rig.round.sides[1].holesWon = 3;
    rig.Load();
    rig.score->OnMessage(MakeMessage<SCORE_AWARD>(1));
    rig.Run(3.5f);
    FrAwardForm* form = rig.score->GetAwardForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->GetOrder(), (RowOrder{1, 3, 0, 2}));
    // Both halves of the byte carry the same standing, written by the award sequence: slot 1 is
    // first (0x11), slot 3 second, slot 0 third and slot 2 fourth.
    const uint8_t standings[] = {0x33, 0x11, 0x44, 0x22};
    for (size_t s = 0; s < 4; ++s)
        EXPECT_EQ(rig.round.players[s].turnNibbles, standings[s]) << "slot " << s;
    rig.KeepPicture("award_match");
}

TEST(ScoreBoards, WildValuesDrawWithoutHarm)
{
    ScoreRig rig;
    // Hole numbers below, above and far above 1..18, and hole 7 twice. The entries not listed are
    // 0.
    rig.Game().round.holeOrder = {0, 19, 255, 7, 7, 18, 1, 2, 3, 250};
    rig.Game().round.holeCount = 18;
    rig.Play(0);
    for (size_t s = 0; s < 4; ++s) {
        PlayerRoundRecord& player = rig.round.players[s];
        // Slot 0 gets 15 in both halves of the byte, a standing that none of the four rows can
        // take.
        player.turnNibbles = s == 0 ? 0xFF : static_cast<uint8_t>(s << 4);
        // Index 6 is hole 7, which stands in the order, so the wild strokes and values are really
        // drawn.
        player.holeStrokes[6].Set(200);
        player.holeValues[6].Set(-1);
        rig.Game().room.slots[s].stats.level = static_cast<uint8_t>(s == 1 ? 200 : 50);
        // The ends of the 16-bit range: slot 2 loses as much as the field can hold and the others
        // gain as much.
        rig.round.finalResults[s].experienceGain = static_cast<int16_t>(s == 2 ? -32768 : 32767);
    }
    rig.round.holeNumber = 255;
    rig.round.playerCount = 4;
    rig.Load();
    rig.score->OnMessage(MakeMessage<SCORE_HOLE_CARD>(1));
    rig.score->OnMessage(MakeMessage<SCORE_ROWS_CHANGED>());
    rig.Run(0.5f);
    rig.KeepPicture("scorecard_wild");
    for (const char* page : {"graph", "putt", "zel", "shot"}) {
        rig.Click(std::string("score.") + page);
        rig.Run(0.3f);
    }
    // It starts at -1, so that the expected 0 can come only from the boards' answer.
    int32_t experience = -1;
    rig.score->OnMessage(MakeMessage<SCORE_FIRST_PLACE_EXPERIENCE>(&experience));
    EXPECT_EQ(experience, 0) << "no hole of the order was played by two to four";
    rig.score->OnMessage(MakeMessage<SCORE_AWARD>(1));
    rig.Run(8.0f);
    rig.KeepPicture("award_wild");
    ASSERT_NE(rig.score->GetAwardForm(), nullptr);
    EXPECT_EQ(rig.score->GetAwardForm()->GetOrder()[0], kNoRow) << "a position of 15 takes no row";
}

namespace {

/// A ladder round of two at its first hole's end, with the item strip shown under the card.
FrMatchItems* ShowItemStrip(ScoreRig& rig)
{
    // The two players must exist before Play writes their round, and the strip exists only after
    // Load.
    rig.round.AllocPlayers(2);
    rig.round.playerCount = 2;
    rig.Play(0);
    rig.round.holeNumber = ScoreRig::kOrder[0];
    rig.Load();
    FrMatchItems* items = rig.score->GetItems();
    if (items)
        rig.score->OnMessage(MakeMessage<SCORE_HOLE_CARD>(1));
    // Gives null both when no strip was made and when it stayed hidden, so one check in the caller
    // covers both.
    return items && items->IsVisible() ? items : nullptr;
}

} // namespace

TEST(ScoreBoards, TheItemStripStampsTheLastSlotWhenNoSlotHoldsTheMarkedItem)
{
    ScoreRig rig(GameMode::Ladder);
    FrMatchItems* items = ShowItemStrip(rig);
    ASSERT_NE(items, nullptr);
    const Vec2 origin = items->GetOrigin();
    // The slots follow each other at 49 pixels, so the eighth lies 7 x 49 = 343 to the right of
    // the strip's origin.
    const Rect stamp{origin.x + 49 * 7, origin.y + 8, 64, 64};
    // The pixels of the stamp's place that differ from `before`.
    const auto changed = [&](const VDib& before) {
        const VDib now = rig.Capture();
        int count = 0;
        for (int y = static_cast<int>(stamp.y); y < static_cast<int>(stamp.Bottom()); ++y)
            for (int x = static_cast<int>(stamp.x); x < static_cast<int>(stamp.Right()); ++x)
                count += RgbAt(now, x, y) != RgbAt(before, x, y);
        return count;
    };
    // The clock starts at -3 and grows by 0.1 a drawing: the first cell shows at about the 29th.
    for (int frame = 0; frame < 25; ++frame)
        rig.Frame();
    EXPECT_TRUE(items->IsAnimating());
    const VDib before = rig.Capture();
    int cells = 0;
    // The bound of 30 keeps the loop from running on if the animation failed to end.
    for (int frame = 0; frame < 30 && items->IsAnimating(); ++frame) {
        rig.Frame();
        // A cell may stay for several drawings, and the second condition takes just the first of
        // them for the comparison.
        if (items->GetCurrentCell() == 3 && cells == 0) {
            cells = 1;
            rig.KeepPicture("items_stamp");
            EXPECT_GT(changed(before), 200) << "the stamp plays at the eighth slot's place";
        }
    }
    EXPECT_EQ(cells, 1);
    EXPECT_FALSE(items->IsAnimating()) << "the stamp plays once a showing";
}

TEST(ScoreBoards, TheMarkedItemsOwnSlotShowsItOnceTheStampIsOver)
{
    ScoreRig rig(GameMode::Ladder);
    PacketTrap server{rig.Folder()};
    server.Connect(Link::Game);
    rig.Game().round.playType = PlayType::Online;
    // The two items are added to the sample tables with their icons, and the set is loaded before
    // the strip is shown.
    DataArchiveWriter tables = SampleTables();
    tables.Add<ItemData>(0x18000001, "Tea").icon = "item_tea";
    tables.Add<ItemData>(FrMatchItems::kMarkedItem, "Juice").icon = "item_juice";
    ASSERT_TRUE(rig.Game().GetDataTables().Load(tables.Seal()));
    rig.Game().room.slotOfUser[ScoreRig::kOwnUser] = 0;
    FrMatchItems* items = ShowItemStrip(rig);
    ASSERT_NE(items, nullptr);
    // Filled in after the strip is up, with the marked item second. The strip has to read the
    // selection while drawing.
    rig.Game().room.slots[0].selection.items = {0x18000001, FrMatchItems::kMarkedItem};
    // 80 drawings carry the clock from -3 to about 5, which leaves room for the whole stamp.
    for (int frame = 0; frame < 80 && items->IsAnimating(); ++frame)
        rig.Frame();
    ASSERT_FALSE(items->IsAnimating());
    rig.Frame();
    rig.KeepPicture("items_marked");
    const VDib shown = rig.Capture();
    // Emptying the selection gives a second picture of the same strip, so the pixels that differ
    // between the two come from the items.
    rig.Game().room.slots[0].selection.items = {};
    rig.Frame();
    const VDib empty = rig.Capture();
    const Vec2 origin = items->GetOrigin();
    const auto drawn = [&](float x) {
        int count = 0;
        for (int y = static_cast<int>(origin.y + 28); y < static_cast<int>(origin.y + 28 + 54); ++y)
            for (int dx = 0; dx < 54; ++dx)
                count += RgbAt(shown, static_cast<int>(x) + dx, y) != RgbAt(empty, static_cast<int>(x) + dx, y);
        return count;
    };
    EXPECT_GT(drawn(origin.x + 8), 500) << "the first item";
    EXPECT_GT(drawn(origin.x + 8 + 49), 500) << "the marked item in its own slot";
}

TEST(ScoreBoards, EveryModeOpensItsEndOfHoleCardButTheTournamentsShowTheirBoardsInstead)
{
    const struct {
        GameMode mode;
        // Null stands for a mode that keeps its card hidden at the end of a hole; the others name
        // the picture to keep.
        const char* picture;
        ScoreCardPage page;
        // A match and a guild battle list the two sides, the other modes the four players.
        int rows;
    } cases[] = {
        {GameMode::Match, "scorecard_match", ScoreCardPage::Versus, 2},
        {GameMode::Ladder, "scorecard_ladder", ScoreCardPage::Versus, 4},
        {GameMode::ZelBattle, "scorecard_zel_battle", ScoreCardPage::Skins, 4},
        {GameMode::GuildBattle, nullptr, ScoreCardPage::Versus, 2},
        {GameMode::Tournament, nullptr, ScoreCardPage::Strokes, 4},
    };
    for (const auto& c : cases) {
        ScoreRig rig(c.mode);
        rig.round.AllocSides();
        for (size_t s = 0; s < 4; ++s)
            rig.round.players[s].team = static_cast<uint8_t>(s % 2);
        rig.Play(3);
        rig.round.GetHole(ScoreRig::kOrder[0])->holeState = 1;
        // A negative and a large positive hole value on played holes, so the pages that draw
        // values meet both signs.
        rig.round.players[1].holeValues[ScoreRig::kOrder[1] - 1].Set(-1);
        rig.round.players[2].holeValues[ScoreRig::kOrder[2] - 1].Set(150);
        rig.Load();
        FrScoreForm* card = rig.score->GetScoreCard();
        ASSERT_NE(card, nullptr);
        // Page and row count are set by Load already, so they are checked for the two hidden cards
        // as well.
        EXPECT_EQ(card->GetPage(), c.page);
        EXPECT_EQ(card->GetRowCount(), c.rows);
        rig.score->OnMessage(MakeMessage<SCORE_HOLE_CARD>(1));
        rig.Run(0.6f);
        EXPECT_EQ(card->IsVisible(), c.picture != nullptr);
        if (c.picture)
            rig.KeepPicture(c.picture);
    }
}

TEST(ScoreBoards, EighteenHolesOpenOnTheCurrentHalfAndAfterTheLastHoleOnTheFront)
{
    ScoreRig rig;
    rig.Game().round.holeCount = 18;
    std::array<uint8_t, 18> order{};
    // 7 has no common factor with 18, so the steps visit every hole once: 1, 8, 15, 4 and so on.
    for (uint8_t i = 0; i < 18; ++i)
        order[i] = static_cast<uint8_t>((i * 7) % 18 + 1);
    rig.Game().round.holeOrder = order;
    rig.Load();
    FrScoreForm* card = rig.score->GetScoreCard();
    ASSERT_NE(card, nullptr);
    const auto openAt = [&](uint8_t hole, bool playOff) {
        rig.round.holeNumber = hole;
        rig.round.playOff = playOff;
        // The half is chosen on opening, so the hole and the play-off flag are set first, and
        // closing the card afterwards makes the next call choose anew.
        card->SetOpen(ScoreCardOpen::ByKey);
        const bool front = card->IsFrontNine();
        card->SetOpen(ScoreCardOpen::Closed);
        return front;
    };
    EXPECT_TRUE(openAt(order[8], false)) << "the ninth of the order";
    EXPECT_FALSE(openAt(order[9], false)) << "the tenth of the order";
    // Position 13 would open on the back half, but the play-off flag brings the front.
    EXPECT_TRUE(openAt(order[12], true)) << "past the order's end, in a play-off";
}
