// Writes zip archives: image packs, word lists, and the inside of the data archive.
#pragma once

#include "devkit/formats/named_bytes.h"

/// Deflates every member. The same members always give the same bytes.
Bytes MakeZip(const std::vector<NamedBytes>& members);
