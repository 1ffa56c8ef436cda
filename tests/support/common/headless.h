// Keeps a test or a benchmark away from the user's display, sound card, saved options and kept programs.
#pragma once

#include "support/common/temp_folder.h"

#include <optional>

class HeadlessEnvironment {
public:
    /// A death test's child, which runs the test program again, takes its parent's environment and folder as they are:
    /// it ends without tidying up, so a folder of its own would be left behind.
    explicit HeadlessEnvironment(bool deathTestChild = false);

private:
    std::optional<TempFolder> m_configuration;
};
