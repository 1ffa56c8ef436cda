// Turns the readable tables of the sample content into the data archive. devkit/content/tables/README.md has the form.
#pragma once

#include "devkit/formats/named_bytes.h"

/// Takes every "*.txt" of the folder. A mistake throws a VAppException that names the file and the line.
NamedBytes CompileTables(const std::string& folder);
