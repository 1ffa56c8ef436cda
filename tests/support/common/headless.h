// Keeps a test or a benchmark away from the user's display, sound card, saved options and kept programs.
#pragma once

#include "support/common/temp_folder.h"

class HeadlessEnvironment {
public:
    HeadlessEnvironment();

private:
    TempFolder m_configuration;
};
