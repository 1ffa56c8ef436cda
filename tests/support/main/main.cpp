/*
 * Keeps one headless environment alive around the whole GoogleTest run.
 */
#include "support/common/headless.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

int main(int argc, char** argv)
{
    // Looked up first, because InitGoogleTest takes the flags it knows out of argv.
    const bool deathTestChild = std::any_of(argv, argv + argc, [](const char* argument) {
        return std::string_view(argument).starts_with("--gtest_internal_run_death_test");
    });
    const HeadlessEnvironment environment(deathTestChild);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
