// What the user is told when the game cannot draw.
#pragma once

/// Whether the device plug-in is there and can be loaded.
bool HasDevicePlugin();

/// Throws `VSysException` with the usual advice, followed by what is missing.
[[noreturn]] void ThrowNoVideo();
