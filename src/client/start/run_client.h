// The life of the process, from the splash to the exit status.
#pragma once

/// Runs the game until it is closed. Whatever keeps it from starting or going on is shown, and is a failure. The
/// arguments are blanked once they are read, as they may hold a password.
int RunClient(int argc, char** argv);
