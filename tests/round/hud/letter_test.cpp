/*
 * Drives a CLetter by hand on top of HudRig: Load() takes it through its start calls for a game
 * mode, Show() sends it a message, and Run() steps the time and records the state after each
 * frame. The tests then check frame counts, the current letter and its place on the screen. The
 * last three tests call static functions of CLetter, CLogo and CBubble and need no rig.
 */
#include "round/hud/letter.h"

#include "round/hud/bubble.h"
#include "round/hud/logo.h"

#include "app/app_state.h"
#include "base/encoding.h"
#include "hud_rig.h"
#include "round/data/letter_messages.h"

#include <cmath>

namespace {

// A letter whose picture is not in this list cannot be shown; the check with "NoPlay" counts on
// that.
std::vector<NamedBytes> LetterPictures()
{
    return {SolidPicture("[hole_end.jpg", 512, 512),   SolidPicture("[replay-icon.jpg", 64, 32),
            SolidPicture("[forward-icon.jpg", 64, 32), SolidPicture("[demo.png", 128, 64),
            SolidPicture("[approach30.jpg", 256, 64),  SolidPicture("[for_win1_2.jpg", 256, 64),
            SolidPicture("[wait.jpg", 128, 64)};
}

struct LetterTest : HudRig {
    LetterTest() : HudRig(LetterPictures()) { Load(GameMode::Stroke); }

    void Load(GameMode mode)
    {
        // The constructor has already loaded once, so a second Load() must first let go of the old
        // letters. On the first call this runs before any OnInit(), which OnRelease() has to bear.
        letters.OnRelease();
        // Set before the start calls, because the mode decides which letters exist.
        round.gameMode = mode;
        letters.TakeRound(round);
        letters.TakeServices(rig.TaskServices());
        letters.OnInit();
        letters.OnLoad();
        letters.OnStart(*manager.GetCurrentTask());
    }

    /// Frames of 10 ms for so long; returns the state after each.
    std::vector<int> Run(float seconds)
    {
        std::vector<int> states;
        // Rounded rather than cut, so that a product just below a whole number does not lose a
        // frame. Run(0.01f) is one frame.
        for (int frames = static_cast<int>(std::lround(seconds * 100)); frames > 0; --frames) {
            letters.Update(0.01f);
            states.push_back(letters.state);
        }
        return states;
    }

    // A null `seconds` makes the letter hold without a time limit.
    void Show(std::string_view key, const float* seconds)
    {
        letters.OnMessage(MakeMessage<LETTER_SHOW>(key, seconds, false));
    }

    CLetter letters;
};

int Frames(const std::vector<int>& states, int state)
{
    return static_cast<int>(std::count(states.begin(), states.end(), state));
}

TEST_F(LetterTest, ATimedLetterFadesInForHalfASecondHoldsAndFadesOut)
{
    const float seconds = 2;
    Show("버디"_ko, &seconds);
    ASSERT_NE(letters.Current(), nullptr);
    EXPECT_EQ(letters.Current()->key, "버디"_ko);
    // Half a second in, two held and half a second out make three, so the fourth second finds the
    // letter hidden. The counts may be off by one frame, as the steps of 0.01f add up inexactly.
    const std::vector<int> states = Run(4);
    EXPECT_NEAR(Frames(states, CLetter::kFadingIn), 50, 1);
    EXPECT_NEAR(Frames(states, CLetter::kHolding), 200, 1);
    EXPECT_NEAR(Frames(states, CLetter::kFadingOut), 50, 1);
    EXPECT_EQ(letters.state, CLetter::kHidden);
    EXPECT_FLOAT_EQ(letters.alpha, 0);

    // The part of the picture and its place, centred a quarter down the screen.
    const CLetter::Letter& birdie = *letters.Current();
    EXPECT_FLOAT_EQ(birdie.source.x, 0.5f);
    // The source is in fractions of the picture: 0.125 of 512 is 64 pixels high, and half of that
    // is the 32 taken off the height below.
    EXPECT_FLOAT_EQ(birdie.source.height, 0.125f);
    EXPECT_FLOAT_EQ(birdie.place.width, 256);
    EXPECT_FLOAT_EQ(birdie.place.x, std::trunc(GetAppState().GetScreenWidth() / 2 - 128));
    EXPECT_FLOAT_EQ(birdie.place.y, std::trunc(GetAppState().GetScreenHeight() / 4 - 32));
}

TEST_F(LetterTest, AnUntimedLetterHoldsUntilTheRulesOrAnyCommandKeyForAnApproachLetter)
{
    Show("파"_ko, nullptr);
    Run(5);
    EXPECT_EQ(letters.state, CLetter::kHolding);

    Show("어프로치30"_ko, nullptr);
    // Goes past the half second of fading in, so the letter is holding when the key comes.
    Run(1);
    EXPECT_EQ(letters.state, CLetter::kHolding);
    rig.Input().SetChatMode(false);
    rig.Input().ForceAction("HOME");
    rig.Step();
    // A single frame is enough for the command to start the fade.
    Run(0.01f);
    EXPECT_EQ(letters.state, CLetter::kFadingOut) << "any command key";

    letters.OnMessage(MakeMessage<LETTER_SHOW>("NoPlay", nullptr, true));
    EXPECT_EQ(letters.Current(), nullptr) << "a letter whose picture is missing is not there";
}

TEST_F(LetterTest, ClearingWithATextClearsOnlyALetterWhoseKeyHoldsIt)
{
    Show("winningshot2", nullptr);
    // The text may stand anywhere in the key: "hot2" is the end of "winningshot2", while "hot3" is
    // not in it.
    letters.OnMessage(MakeMessage<LETTER_CLEAR>(std::string_view("hot3")));
    EXPECT_NE(letters.Current(), nullptr);
    letters.OnMessage(MakeMessage<LETTER_CLEAR>(std::string_view("hot2")));
    EXPECT_EQ(letters.Current(), nullptr);

    Show("파"_ko, nullptr);
    letters.OnMessage(MakeMessage<LETTER_REPLAY>());
    // Without a text, whatever letter is shown is cleared.
    letters.OnMessage(MakeMessage<LETTER_CLEAR>(std::nullopt));
    EXPECT_EQ(letters.Current(), nullptr);
    EXPECT_EQ(letters.ReplayIcon(), nullptr) << "both icons go too";
}

TEST_F(LetterTest, TheDuelsHaveWinLoseAndDrawInPlaceOfTheAlbatross)
{
    EXPECT_NE(letters.Find("알바트로스"_ko), nullptr);
    EXPECT_EQ(letters.Find("win"), nullptr);
    Load(GameMode::Match);
    EXPECT_EQ(letters.Find("알바트로스"_ko), nullptr);
    // Asking for a letter that this mode does not have leaves nothing current.
    Show("알바트로스"_ko, nullptr);
    EXPECT_EQ(letters.Current(), nullptr);
    for (const char* key : {"win", "lose", "draw", "+4", "+9", "+10"})
        EXPECT_NE(letters.Find(key), nullptr) << key;
    // "+9" begins 320 pixels into a picture 512 wide, which is 0.625.
    EXPECT_FLOAT_EQ(letters.Find("+9")->source.x, 320.0f / 512);
}

TEST_F(LetterTest, AResizeCentresTheLettersAgainButLeavesTheIconsInTheirCorner)
{
    letters.OnMessage({PM_SCREEN_RESIZED});
    const CLetter::Letter& replay = *letters.Find("Replay");
    // The icon is 64 by 32 and centred on the point 45, 52, so its corner is at 13, 36 whatever
    // the screen size.
    EXPECT_FLOAT_EQ(replay.place.x, 45 - 32);
    EXPECT_FLOAT_EQ(replay.place.y, 52 - 16);
    EXPECT_FLOAT_EQ(letters.Find("FastForward")->place.x, 45 - 32);
    const float width = GetAppState().GetScreenWidth(), height = GetAppState().GetScreenHeight();
    EXPECT_FLOAT_EQ(letters.Find("Wait")->place.y, std::trunc(height * 0.18f - 32));
    EXPECT_FLOAT_EQ(letters.Find("Demo")->place.y, std::trunc(height * 0.18f - 32));
    EXPECT_FLOAT_EQ(letters.Find("파"_ko)->place.x, std::trunc(width / 2 - 128));
}

TEST(LetterNumbers, StartLeftOfTheirPointByTheirAlignment)
{
    // The shift is taken from 43 - 3 = 40: all of it for right (60), half for centre (80) and none
    // for left (100).
    EXPECT_FLOAT_EQ(CLetter::NumberStart(100, 43, 3, CLetter::kAlignRight), 60);
    EXPECT_FLOAT_EQ(CLetter::NumberStart(100, 43, 3, CLetter::kAlignCentre), 80);
    EXPECT_FLOAT_EQ(CLetter::NumberStart(100, 43, 3, CLetter::kAlignLeft), 100);
}

TEST(CourseLogo, TakesTheCourseNumberWithoutItsVariantBitButForTheLessonCourse)
{
    // 0x83 without its top bit 0x80 is 3. 253 has that bit too but keeps it; without it the name
    // would hold 125.
    EXPECT_EQ(CLogo::PictureName(0x83), "[logo_3.png");
    EXPECT_EQ(CLogo::PictureName(253), "[logo_253.png");
    EXPECT_EQ(CLogo::PictureName(0), "[logo_0.png");
}

TEST(SpeechBalloons, FadeFromSixtyFourUnitsAwayAndAreGoneAtThreeHundredAndTwenty)
{
    EXPECT_FLOAT_EQ(CBubble::DistanceFade(30), 1);
    EXPECT_FLOAT_EQ(CBubble::DistanceFade(64), 1);
    // The fade is linear between the two distances: (320 - 200) / (320 - 64) = 120 / 256 =
    // 0.46875. Outside them it stays at 1 or 0.
    EXPECT_FLOAT_EQ(CBubble::DistanceFade(200), 0.46875f);
    EXPECT_FLOAT_EQ(CBubble::DistanceFade(320), 0);
    EXPECT_FLOAT_EQ(CBubble::DistanceFade(400), 0);
}

} // namespace
