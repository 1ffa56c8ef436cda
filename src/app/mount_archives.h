// Makes the game's content reachable at start-up.
#pragma once

#include <string_view>

constexpr std::string_view kArchivePattern = "velmora*.pak";
constexpr std::string_view kLooseFileFolder = "data";

/// Mounts the game folder's archives in the byte order of their names, so that later ones override earlier ones, and
/// then the loose files of "data". A damaged archive is reported to the user, and then VAppException is thrown.
void MountArchives();
/// The same without a word to the user: a damaged archive leaves nothing mounted and gives false, for a later
/// `MountArchives` to report at its own time.
bool MountArchivesQuietly();
