// What the program was started with: its command line, and the block that the launcher leaves in shared memory.
// docs/client.md describes both.
#pragma once

#include "app/app_state.h"
#include "base/bytes.h"

struct Launch {
    /// The program was started in a way that only the updater may; it says so and ends.
    bool needsUpdater = false;
    LaunchValues values;
    /// With the password blanked out.
    std::string commandLine;
};

/// Also reads the launcher's block, if the command line asks for that.
Launch ReadLaunch(std::string_view commandLine);

constexpr size_t kHandOffSize = 1028;

/// Takes the user's id and password from the launcher's block. False, and no change, for anything else.
bool DecodeHandOff(ByteSpan block, LaunchValues& values);
