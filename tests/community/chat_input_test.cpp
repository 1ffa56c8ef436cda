/*
 * Runs the chat input line against the fake round: sliding in and out, echoing lines, reporting
 * silence, sending macros and editing by key. The tests play the part of the main loop: they put a
 * key into the rig, step the application so that the input sees it, and then call the update
 * method concerned. Results are read from the actors' messages, the round's fields and the drawn
 * pixels.
 */
#include "chat_fixture.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using ChatLine = ChatFixture;

TEST_F(ChatLine, SpringsInAndClosesOnAnArrowKey)
{
    EnterRound();
    input.Open(true);
    EXPECT_EQ(Round().hudAlpha, 128);

    float farthest = 0;
    // The limit of 100 steps ends the loop if the line never opens. The messages are checked
    // before the update, so the one about opening may come only with the step that completes it.
    for (int step = 0; step < 100 && !input.IsOpen(); ++step) {
        EXPECT_THAT(TakeMessages(), IsEmpty());
        input.UpdateSlide(0.02f);
        // The maximum is kept because the final position alone need not show how far the line
        // went.
        farthest = std::max(farthest, input.GetSlideX());
    }
    EXPECT_EQ(farthest, 111);
    EXPECT_THAT(TakeMessages(), ElementsAre("GolfRule 36 1"));

    input.DrawFrame();
    const struct {
        int x;
        uint32_t colour;
    } probes[] = {{89, 0}, {93, 0xFF0000}, {232, 0xFFFFFF}, {612, 0xFFFF00}, {676, 0}};
    for (const auto& probe : probes)
        EXPECT_EQ(app.Pixel(probe.x, 560), probe.colour) << probe.x;

    app.TapKey(Key::kLeft);
    app.Step();
    input.Update();
    // One long step is enough to finish closing. Only then are the old HUD alpha of 200 and the
    // closing message expected.
    input.UpdateSlide(1);
    EXPECT_EQ(input.GetSlideState(), CChatInput::SlideState::Closed);
    EXPECT_EQ(Round().hudAlpha, 200);
    EXPECT_THAT(TakeMessages(), ElementsAre("GolfRule 36 0"));

    // It is now the turn of slot 1, so opening the line must leave the HUD as it is.
    Round().currentSlot = 1;
    input.Open(true);
    EXPECT_EQ(Round().hudAlpha, 200) << "dimmed in another player's turn";
}

TEST_F(ChatLine, EchoesLinesOnlyInARoundAndReportsSilence)
{
    input.ShowLine("lost", 0xFFFFFFFF, true);
    EXPECT_THAT(game.chat.history, IsEmpty());

    EnterRound();
    // The chat window is hidden, yet both lines are sent and kept in the history. White arrives as
    // black, while 123456 keeps its colour. The last argument adds the message to GolfRule.
    Round().chatWindowShown = false;
    input.ShowLine("a", 0xFFFFFFFF, false);
    input.ShowLine("b", 0xFF123456, true);
    EXPECT_THAT(TakeMessages(), ElementsAre("Screen 41 a ff000000", "GolfRule 41 b ff123456", "Screen 41 b ff123456"));
    EXPECT_EQ(game.chat.history.size(), 2u);

    // Silence is reported after more than 10000 ms, so exactly 10000 gives nothing. The second
    // CheckIdle after that must not repeat the report.
    app.Step(10000);
    input.CheckIdle();
    EXPECT_THAT(TakeMessages(), IsEmpty());
    app.Step(1);
    input.CheckIdle();
    input.CheckIdle();
    EXPECT_THAT(TakeMessages(), ElementsAre("GolfRule 42"));
}

TEST_F(ChatLine, SendsAMacroUnlessAltIsHeld)
{
    // Macros count from 0, so index 1 belongs to F2.
    app.Options().GetValues().macros[1] = "Nice!";
    const auto tapF2 = [&] {
        app.PressKey(Key::Function(2));
        app.Step(1000);
        input.RunMacroKeys();
        // The key is released and another step taken, so that the next tap counts as a new press.
        app.ReleaseKey(Key::Function(2));
        app.Step();
        return TakePackets();
    };
    EXPECT_THAT(tapF2(), ElementsAre("5:[5][0]Alice[5][0]Nice!"));
    app.PressKey(Key::kLeftAlt);
    EXPECT_THAT(tapF2(), IsEmpty());
}

} // namespace

namespace {

/// Every byte of a text that the program puts in counts as a character of its own, also those of a Korean text, so
/// that the cursor and the deleting keys step a byte at a time and never leave half a character behind.
TEST_F(ChatLine, SetTextsCharactersAreSingleBytesToTheKeys)
{
    const std::string korean = "한글"_ko; // four bytes
    ASSERT_EQ(korean.size(), 4u);
    input.SetActive(true, false);
    input.SetText(korean + "ab");
    const auto press = [&](int key) {
        app.TapKey(key);
        app.Step();
        input.Update();
    };
    // The caret starts behind all six bytes, so three steps put it between the two bytes of the
    // second syllable. Backspace then takes the first of these bytes and Delete the other.
    for (int step = 0; step < 3; ++step)
        press(Key::kLeft);
    EXPECT_EQ(input.GetText().beforeCaret, korean.substr(0, 3)) << "three steps left are three bytes";
    press(Key::kBackspace);
    EXPECT_EQ(input.GetText().Joined(), korean.substr(0, 2) + korean.substr(3) + "ab");
    press(Key::kDelete);
    EXPECT_EQ(input.GetText().Joined(), korean.substr(0, 2) + "ab");
    press(Key::kRight);
    EXPECT_EQ(input.GetText().beforeCaret, korean.substr(0, 2) + "a");
}

} // namespace
