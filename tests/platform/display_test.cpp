#include "platform/window.h"

#include <gtest/gtest.h>

namespace {

// No window here: the first window loads the display's drivers for the rest of the run, which other tests look for.
TEST(Display, ShowsTheDesktopUntilItClosesWhateverElseOpenedTheDisplay)
{
    const std::unique_ptr<Display> display = Display::Open();
    ASSERT_NE(display, nullptr);
    const std::optional<DesktopInfo> before = display->GetDesktop();
    ASSERT_TRUE(before) << "the options read this before there is a window";
    EXPECT_GT(before->width, 0);
    EXPECT_GT(before->height, 0);

    Display::Open().reset(); // As the splash, or a window, opens the display and closes it again.
    const std::optional<DesktopInfo> after = display->GetDesktop();
    ASSERT_TRUE(after) << "another's closing closed this display too";
    EXPECT_EQ(after->width, before->width);
    EXPECT_EQ(after->height, before->height);
}

} // namespace
