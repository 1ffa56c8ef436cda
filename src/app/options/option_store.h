// Where the options are kept: one text value each in the registry.
#pragma once

#include <string>

struct OptionValues;

/// Reads every stored value as it stands, first creating those that are missing. A number that cannot be had leaves
/// its field alone.
void ReadStoredOptions(OptionValues& values);
void WriteStoredOptions(const OptionValues& values);
/// Writes this one value, for when the program may not live to save them all.
void WriteStoredRestoreStamp(int stamp);

/// The updater writes this one; the game only creates it.
std::string ReadInstalledVersion();
/// The desktop's own setting for left-handed users.
bool ReadMouseButtonsSwapped();
