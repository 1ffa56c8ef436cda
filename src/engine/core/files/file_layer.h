// Finds a file by name: in the mounted archives, newest first, and then on the disk. Game code goes through
// VResourceManager::OpenFile, which also knows bare names. Mounting and the two switches are for start-up and exit;
// files may be opened from any thread.
#pragma once

#include "base/bytes.h"
#include "engine/core/files/stream.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

/// Mounts a pak file from the disk or from inside a mounted archive. False if it is missing or damaged.
bool VMountArchive(std::string_view path);
/// `name` is for the log.
bool VMountArchiveStream(std::unique_ptr<VStream> stream, std::string_view name);
/// Streams that are still open stay readable.
void VUnmountAllArchives();

/// Every distinct entry name: newest archive first, each in the order of its directory.
std::vector<std::string> VListArchiveNames();
/// The names of VListArchiveNames in the same order, and with them their repeats, copying none: each stays valid
/// until the archives are unmounted.
void VVisitArchiveNames(const std::function<void(std::string_view)>& visit);

/// Null if the name is found nowhere. ASCII case does not count; in archives the kind of slash does.
std::unique_ptr<VStream> VOpenFile(std::string_view name, int bufferSize = kDefaultFileBuffer,
                                   bool archivesOnly = false);

/// All of a file; nothing if it is missing or cannot be read to its end.
std::optional<Bytes> VReadFile(std::string_view name, bool archivesOnly = false);

/// From now on writes every name that is asked for into this file; an empty path stops it.
void VStartAccessLog(std::string_view path);
/// From now on copies every opened file into this folder; an empty name stops it.
void VSetExtractDirectory(std::string_view folder);
