// The name of the player's machine, for error reports.
#pragma once

#include <string>

/// At most 16 characters; empty if the system has none.
std::string GetComputerNameString();
