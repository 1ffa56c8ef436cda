/*
 * Checks two placement functions of the main form with plain numbers. PlaceChatView is given the
 * HUD's base line and the chat size, LayOutOneLineBoard the screen width and the left edge of the
 * guide book.
 */
#include "round/rules/main_form.h"

#include <gtest/gtest.h>

namespace {

TEST(MainFormLayout, TheChatViewHangsAHundredPixelsAboveTheHudsBaseLine)
{
    const Rect layout{12, 300, 340, 50};
    // The base is 706, so the view ends at 606 and starts at 503, or at 408 when extended. The
    // layout's own top and height are replaced; its left edge and width stay.
    const float base = 768 - 62;
    EXPECT_EQ(PlaceChatView(layout, base, false).height, 103);
    EXPECT_EQ(PlaceChatView(layout, base, true).height, 198);
    for (const bool extended : {false, true}) {
        const Rect placed = PlaceChatView(layout, base, extended);
        EXPECT_EQ(placed.Bottom(), base - 100);
        EXPECT_EQ(placed.x, 12);
        EXPECT_EQ(placed.width, 340);
    }
}

TEST(MainFormLayout, TheOneLineBoardSitsAt215OnANarrowScreenAndIsCentredOnAWideOne)
{
    const Rect button{0, 40, 30, 20};
    const Rect view{300, 40, 100, 20};
    // Button and view touch: 30 + 253 = 283, centred at (1024 - 283) / 2 = 370.5. In the last row
    // the pair is 30 + 190 = 220, so it starts at (1280 - 220) / 2 = 530.
    const struct {
        float screen, bookLeft;
        float buttonLeft, viewLeft, viewWidth;
    } cases[] = {
        {800, 580, 215, 245, 253},        // room enough: the full width
        {800, 400, 215, 245, 145},        // stops 10 short of the guide book
        {1024, 804, 370.5f, 400.5f, 253}, // a centred pair of 283
        {1280, 500, 530, 560, 190},       // the book limits the pair to 220
    };
    for (const auto& c : cases) {
        const OneLinePlaces places = LayOutOneLineBoard(button, view, c.bookLeft, c.screen);
        EXPECT_FLOAT_EQ(places.button.x, c.buttonLeft) << c.screen << " " << c.bookLeft;
        EXPECT_FLOAT_EQ(places.view.x, c.viewLeft) << c.screen << " " << c.bookLeft;
        EXPECT_FLOAT_EQ(places.view.width, c.viewWidth) << c.screen << " " << c.bookLeft;
        EXPECT_EQ(places.view.y, 40) << "tops and heights stay";
        EXPECT_EQ(places.button.height, 20);
    }
}

} // namespace
