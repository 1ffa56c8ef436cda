// Writes the pair of files that GetLocalText reads.
#pragma once

#include "devkit/formats/named_bytes.h"

#include <vector>

struct Translation {
    std::string source;     ///< CP949.
    std::string translated; ///< Latin-1.
};

std::vector<NamedBytes> EncodeTranslationFiles(const std::vector<Translation>& translations);

/// Writes both files into the folder; false if either could not be written.
bool WriteTranslationFiles(std::string_view folder, const std::vector<Translation>& translations);
