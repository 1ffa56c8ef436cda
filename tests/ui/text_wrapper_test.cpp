/*
 * Checks how CTextWrapper splits text into lines for a given width and where it draws them. Most
 * checks use EvenFont, whose fixed widths let every break and position be worked out by hand. The
 * last test first reads the positions that EvenFont recorded, then draws with the renderer's real
 * font and looks for coloured pixels on the screen.
 */
#include "engine/core/fonts/glyph_font.h"
#include "support/ui/ui_rig.h"
#include "ui/render/renderer.h"
#include "ui/render/text_wrapper.h"

#include <gtest/gtest.h>

namespace {

/// Spaces are 3 pixels wide and every other byte 5, so that the estimate and the measure agree.
class EvenFont : public VFontBase {
public:
    // Draws nothing: it only notes where each line starts, which is how a test sees the alignment.
    float DrawString(VRenderView&, float x, float, std::string_view text, uint32_t, uint32_t) override
    {
        drawnAt.push_back(x);
        return MeasureString(nullptr, text);
    }
    float MeasureString(const VRenderView*, std::string_view text) const override
    {
        float width = 0;
        for (const char c : text)
            width += c == ' ' ? 3.0f : 5.0f;
        return width;
    }

    std::vector<float> drawnAt;
};

using Lines = std::vector<std::string>;

Lines TextsOf(const CTextWrapper& wrapper)
{
    Lines texts;
    for (const WrappedLine& line : wrapper.Lines())
        texts.push_back(line.text);
    return texts;
}

TEST(TextWrapper, BreaksWhereTheEstimateReachesTheWidth)
{
    // A line breaks once its width would reach the limit, not only pass it. In "abcdefgh" at 20,
    // "abc" takes 15 and "d" would make exactly 20, so "d" moves down. In "ab  cd" at 13 the first
    // space makes 13 and is dropped, and the second opens the next line.
    const struct {
        std::string_view text;
        float width;
        Lines lines;
    } cases[] = {
        {"", 100, {""}},
        {"ab\n", 100, {"ab", ""}},
        {"ab\ncd", 100, {"ab", "cd"}},
        {"abc", 4, {"", "a", "b", "c"}},        // narrower than a letter
        {"abcdefgh", 20, {"abc", "def", "gh"}}, // the letter that reaches the width starts the next line
        {"abc def", 18, {"abc", "def"}},        // the space that reaches it is dropped
        {"abc\nd", 20, {"abc", "", "d"}},       // a newline that reaches it
        {"ab  cd", 13, {"ab", " c", "d"}},      // only the space at the break is dropped
    };
    for (const auto& c : cases) {
        EvenFont font;
        CTextWrapper wrapper(font);
        wrapper.SetWidth(c.width);
        wrapper.SetText(c.text);
        EXPECT_EQ(TextsOf(wrapper), c.lines) << "\"" << c.text << "\" in " << c.width;
    }
}

TEST(TextWrapper, KeepsNewlinesAsSpacesOnlyOnce)
{
    EvenFont font;
    CTextWrapper wrapper(font);
    wrapper.SetText("x");
    EXPECT_EQ(TextsOf(wrapper), (Lines{"", "x"})) << "without a width every byte breaks";

    CTextWrapper keeping(font);
    keeping.SetWidth(100);
    EXPECT_TRUE(keeping.Lines().empty()) << "a width alone wraps nothing";
    keeping.keepNewline = true;
    keeping.SetText("ab\ncd");
    // The newline still breaks the line on this first wrapping, but turns into a space at the head
    // of the next one: " cd" is 3 + 5 + 5 = 13 wide. The stored text keeps the space, so wrapping
    // again at 200 finds no newline and gives one line.
    EXPECT_EQ(TextsOf(keeping), (Lines{"ab", " cd"}));
    EXPECT_EQ(keeping.Lines()[1].width, 13);
    EXPECT_EQ(keeping.Text(), "ab cd");
    keeping.SetWidth(200);
    EXPECT_EQ(TextsOf(keeping), Lines{"ab cd"});
    EXPECT_EQ(font.Flags() & ~SpriteFlag::kSnap, 1u);
}

TEST(TextWrapper, DrawsAlignedLinesIntoTheMainView)
{
    UiRig ui(R"(<element type="LAYOUT" name="PAGE"><base/><item type="AREA" name="canvas"/></element>)");
    ui.Show("PAGE");
    EvenFont recording;
    CTextWrapper measured(recording);
    measured.SetWidth(40);
    measured.SetText("abcd ab\na");
    measured.alignment = CTextWrapper::kRight;
    measured.Draw(100, 0, 0, kWhite);
    // "abcd ab" is 33 wide and "a" is 5, so in a width of 40 from x 100 they start at 100 + 40 -
    // 33 = 107 and 100 + 40 - 5 = 135.
    EXPECT_EQ(recording.drawnAt, (std::vector<float>{107, 135}));

    VGlyphFont* font = ui.Manager().GetRenderer().GetFont();
    ASSERT_TRUE(font);
    CTextWrapper wrapper(*font);
    wrapper.SetWidth(300);
    wrapper.alignment = CTextWrapper::kCentred;
    wrapper.SetText("The wind turns at the ninth hole, so aim left of the flag and let the ball run.\nGood luck!");
    ASSERT_EQ(wrapper.Lines().size(), 3u);

    FrEventHandler receiver;
    receiver.AddEvents(&receiver, "PAGE").Draw("canvas", [&] { wrapper.Draw(50, 50, 0, 0xFFFFFF00); });
    ui.Find("canvas").SetEventTarget(&receiver);
    ui.Frame();
    ui.SavePng(::testing::TempDir() + "text_wrapper.png");

    // Looks for a pixel with full red and green, the yellow of the text, with the right and bottom
    // edges left out.
    const auto inked = [&](int left, int top, int right, int bottom) {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                if ((ui.Pixel(x, y) & 0xFFFF00) == 0xFFFF00)
                    return true;
        return false;
    };
    EXPECT_TRUE(inked(50, 50, 350, 70));
    EXPECT_TRUE(inked(50, 70, 350, 90));
    const float last = wrapper.Lines()[2].width;
    EXPECT_TRUE(inked(50 + static_cast<int>((300 - last) / 2), 90, 50 + static_cast<int>((300 + last) / 2), 110));
    EXPECT_FALSE(inked(50, 90, 40 + static_cast<int>((300 - last) / 2), 110)) << "the short last line is centred";
}

} // namespace
