/*
 * Checks by table how text breaks into lines, and how colour codes are read, written and stripped.
 * Wrapped joins the lines that WrapText returns into one string with a mark after each, so a case
 * compares a whole layout at once. The colour test passes the result of WrapInColour on to
 * StripColourCodes, which ties the two to one syntax.
 */
#include "ui/controls/colour_codes.h"
#include "ui/controls/word_wrap.h"

#include <gtest/gtest.h>

namespace {

/// The lines, each followed by "|", or by "$" where it ends a paragraph. Every character is one unit wide.
std::string Wrapped(std::string_view text, float width)
{
    std::string joined;
    for (const FrWrappedLine& line : WrapText(text, width, [](auto part) { return static_cast<float>(part.size()); }))
        joined.append(line.text).append(line.endsParagraph ? "$" : "|");
    return joined;
}

TEST(WordWrap, BreaksAtLineEndsThenSpacesThenAnywhere)
{
    // With unit-wide characters "one two" measures 7, which fits a width of 8 but not one of 7. A
    // width of 1 has room for no character, so no line comes out.
    const struct {
        const char* text;
        float width;
        const char* lines;
    } cases[] = {
        {"one two three", 8, "one two|three$"},
        {"one two three", 7, "one|two|three$"}, // a line must be narrower than the width
        {"abcdefgh", 4, "abc|def|gh$"},
        {"abc\tdef", 4, "abc\t|def$"}, // a trailing blank takes no room
        {"a\r\n\nb", 9, "a$$b$"},
        {"", 9, "$"},
        {"abc\nd", 1, ""},
        {"\\c0xffff0000\\cab\\cO\\cc def", 4, "\\c0xffff0000\\cab\\cO\\cc|def$"},
        {"ab\\c0xffff never closed", 4, "ab\\c0xffff never closed$"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Wrapped(c.text, c.width), c.lines) << c.text << " in " << c.width;
}

TEST(ColourCodes, TakeTwoColoursAndAStyleInAnyOrder)
{
    // The first two colours count, with or without 0x; the third changes neither.
    const FrColourCode full = ParseColourCode("\\cs,0xff102030,x,80405060,ffffffff\\c");
    EXPECT_EQ(full.textColour, 0xFF102030);
    EXPECT_EQ(full.shadowColour, 0x80405060);
    EXPECT_EQ(full.style, FrTextStyle::Shadowed);

    const FrColourCode styleOnly = ParseColourCode("\\cO\\c");
    EXPECT_FALSE(styleOnly.textColour);
    EXPECT_EQ(styleOnly.style, FrTextStyle::Outlined);

    const std::string wrapped = WrapInColour("hi", 0xFFFF0000, 0xFF808080, 0x00C0C0C0);
    EXPECT_EQ(wrapped, "\\c0xffff0000\\chi\\c0xff808080,0x00c0c0c0\\c");
    EXPECT_EQ(StripColourCodes("a" + wrapped + "b"), "ahib");
}

} // namespace
