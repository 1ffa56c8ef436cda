/*
 * Checks how chat text with slash codes is cut into coloured, measured segments and lines, which
 * frame belongs to a line count, and how a balloon is drawn and fades. The parser takes its
 * measuring function as an argument, so its tests run without a font or an engine. The drawing
 * test needs both, and follows a balloon from hidden, through its first text, to the end of its
 * fade.
 */
#include "base/encoding.h"
#include "engine/core/fonts/glyph_font.h"
#include "round/widgets/chat_balloon.h"
#include "tests/round/widgets/widget_pictures.h"

#include <gtest/gtest.h>

namespace {

/// Each byte is 7 pixels wide.
float ByteWidths(std::string_view text)
{
    return 7.0f * static_cast<float>(text.size());
}

std::vector<std::string> TextsOf(const BalloonText& balloon)
{
    std::vector<std::string> texts;
    for (const BalloonSegment& segment : balloon.segments)
        texts.push_back(segment.text);
    return texts;
}

// A colour code closes the current segment, even an empty one, and gives its colour to that
// segment as well as to the text after it. A line code closes the segment with a break. Widths
// come from the 7-pixel bytes, so "Hi" is 14 and "you" 21.
TEST(BalloonText, ColourAndLineCodesCutTheTextIntoSegments)
{
    const BalloonText balloon = ParseBalloonText("/cFF0000Hi/n/c0000FFyou", ByteWidths);
    const std::vector<BalloonSegment> wanted{
        {"", 0, 0xFF0000, false}, {"Hi", 14, 0xFF0000, true}, {"", 0, 0x0000FF, false}, {"you", 21, 0x0000FF, true}};
    EXPECT_EQ(balloon.segments, wanted);
    EXPECT_EQ(balloon.lines, 2);
    EXPECT_EQ(balloon.chatCopy, "Hiyou");

    // The slash before x is dropped and the letter kept. The six characters ZZ00ff read as 0000FF,
    // so lower-case digits count too.
    const BalloonText other = ParseBalloonText("a/xb/cZZ00ffc", ByteWidths);
    EXPECT_EQ(TextsOf(other), (std::vector<std::string>{"a", "xb", "c"})) << "a slash before another letter";
    EXPECT_EQ(other.segments[1].colour, 0x0000FFu) << "a character that is no digit counts as 0";
}

TEST(BalloonText, LinesBreakAtThirtyBytesBetweenCharacters)
{
    const std::string letters(45, 'a');
    const BalloonText plain = ParseBalloonText(letters, ByteWidths);
    EXPECT_EQ(TextsOf(plain), (std::vector<std::string>{letters.substr(0, 30), letters.substr(0, 15)}));
    EXPECT_EQ(plain.lines, 2);
    EXPECT_TRUE(plain.segments[0].lineBreak && plain.segments[1].lineBreak);

    std::string blank = letters;
    // Byte 31 is a blank, so the first line takes 31 bytes and 14 letters remain.
    blank[30] = ' ';
    EXPECT_EQ(TextsOf(ParseBalloonText(blank, ByteWidths)),
              (std::vector<std::string>{letters.substr(0, 30) + " ", letters.substr(0, 14)}))
        << "the blank after a full line goes with it";

    // A two-byte character that would reach past the 30th byte stays whole.
    const std::string korean = std::string(29, 'a') + "가"_ko + "b";
    const BalloonText wide = ParseBalloonText(korean, ByteWidths);
    ASSERT_EQ(wide.segments.size(), 2u);
    EXPECT_EQ(wide.segments[0].text, std::string(29, 'a') + "가"_ko);
    EXPECT_EQ(wide.segments[1].text, "b");
}

TEST(BalloonText, AnyLengthIsKeptAndACodeCutShortStopsAtTheEnd)
{
    const BalloonText longText = ParseBalloonText(std::string(600, 'q'), ByteWidths);
    EXPECT_EQ(longText.chatCopy.size(), 600u);
    // 600 bytes at 30 to a line.
    EXPECT_EQ(longText.lines, 20);

    // The code gives only two of its six digits, so 12 is filled up to 120000.
    const BalloonText cut = ParseBalloonText("Hi/c12", ByteWidths);
    EXPECT_EQ(TextsOf(cut), (std::vector<std::string>{"Hi"}));
    EXPECT_EQ(cut.segments[0].colour, 0x120000u) << "the missing digits count as 0";
    EXPECT_EQ(ParseBalloonText("/c", ByteWidths).segments.size(), 1u);
    // A slash that ends the text has no letter to form a code with, so it stays as text.
    EXPECT_EQ(ParseBalloonText("/", ByteWidths).chatCopy, "/");
}

TEST(BalloonFrames, OneToThreeLinesHaveTheirOwnFrameAndAnyOtherCountTheOneLineHeight)
{
    EXPECT_EQ(BalloonFrameFor(1).height, 30);
    EXPECT_EQ(BalloonFrameFor(2).lineAdvance, 16);
    EXPECT_EQ(BalloonFrameFor(3).cell.x, 0.5f);
    EXPECT_EQ(BalloonFrameFor(4).height, 30);
    // An unknown count keeps a usable height but gets an empty cell.
    EXPECT_EQ(BalloonFrameFor(4).cell.width, 0);
}

TEST(ChatBalloon, ItDrawsItsFrameTailAndColouredTextThenFadesAfterThreeSeconds)
{
    EngineRig rig({{"data/chat_box.bmp", EncodeBmp(SolidImage(128, 128, 0xFFFFFFFF, 24))}});
    VGlyphFont* font = Resources().CreateGlyphFont(kTestGlyphFont);
    ASSERT_TRUE(font);
    CChatBalloon balloon("chat_box.bmp", font);
    EXPECT_FALSE(balloon.IsVisible());
    balloon.Draw(rig.View(), 400, 300, 1);
    EXPECT_EQ(rig.Pixel(400, 270), 0u) << "hidden before its first text";

    balloon.Say("/cFF0000Hi/nthere", "Caddie");
    ASSERT_TRUE(balloon.IsVisible());
    balloon.Draw(rig.View(), 400, 300, 1);
    const VDib screen = rig.Capture();
    KeepPicture(rig, "balloon");
    // Two lines: a frame 40 high whose top is 59 above the tip, centred on it.
    const float widest = font->MeasureText(nullptr, "there");
    // The frame is centred on x = 400 and reaches 6 pixels beyond the widest line on its left
    // side.
    const int left = static_cast<int>(400 - 6 - widest * 0.5f);
    // The frame's top is at 300 - 59 = 241 and its bottom at 281, so this row is just inside, 236
    // is above it, and 292 lies in the tail between frame and tip.
    EXPECT_EQ(RgbAt(screen, left + 2, 243), 0xFFFFFFu) << "the frame";
    EXPECT_EQ(RgbAt(screen, 400, 292), 0xFFFFFFu) << "the tail";
    EXPECT_EQ(RgbAt(screen, left - 3, 260), 0u) << "left of the frame";
    EXPECT_EQ(RgbAt(screen, 400, 236), 0u) << "above the frame";
    EXPECT_LT(ColourDistance(RgbAt(screen, left + 8, 252), 0xFF0000), 60) << "the first line, in red";
    // 16 rows below the first sample, which is the line advance of the two-line frame.
    EXPECT_LT(ColourDistance(RgbAt(screen, left + 8, 268), 0xFF0000), 60) << "the second line, still red";

    balloon.Update(3.0f);
    EXPECT_EQ(balloon.Alpha(), 255);
    // The fade takes one second after the three full ones: half a second in, 255 * 0.5 = 127.5 is
    // left. The next 0.6 s goes past its end.
    balloon.Update(0.5f);
    EXPECT_NEAR(balloon.Alpha(), 127.5f, 0.01f);
    balloon.Update(0.6f);
    EXPECT_FALSE(balloon.IsVisible());
    Resources().ReleaseFont(font);
}

} // namespace
