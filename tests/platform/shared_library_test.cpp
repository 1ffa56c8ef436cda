/*
 * Compares the list of loaded libraries before, during and after the life of a window, to show
 * that closing it unloads none of those that opening it brought in.
 */
#include "platform/shared_library.h"
#include "platform/window.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Keeps the order of the wanted files.
std::vector<std::string> Missing(const std::vector<std::string>& wanted, const std::vector<std::string>& present)
{
    std::vector<std::string> missing;
    for (const std::string& file : wanted)
        if (std::find(present.begin(), present.end(), file) == present.end())
            missing.push_back(file);
    return missing;
}

TEST(SharedLibraries, AWindowThatNeverDrewLeavesItsDisplayDriversLoaded)
{
    const std::vector<std::string> before = SharedLibrary::ListLoaded();
    std::vector<std::string> opened;
    {
        const std::unique_ptr<Window> window = Window::Create(16, 16);
        ASSERT_NE(window, nullptr);
        // Listed while the window still lives; the block's end destroys it before the final
        // comparison.
        opened = Missing(SharedLibrary::ListLoaded(), before);
    }
    ASSERT_FALSE(opened.empty()) << "opening the display loaded no library, so this shows nothing";
    EXPECT_EQ(Missing(opened, SharedLibrary::ListLoaded()), std::vector<std::string>{})
        << "these were unloaded with the records that they never free";
}

} // namespace
