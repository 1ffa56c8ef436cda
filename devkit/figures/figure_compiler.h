// Turns the text sources of the 3D figures into model files. devkit/content/figures/README.md has the form.
#pragma once

#include "devkit/formats/named_bytes.h"

/// The models of every "*.txt" of the folder, and a small texture of flat colours for each that has any. A mistake
/// throws a VAppException that names the file and the line.
std::vector<NamedBytes> CompileFigures(const std::string& folder);
