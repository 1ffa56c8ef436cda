// Turns a drawn picture into the files that the game looks for under its name.
#pragma once

#include "devkit/formats/named_bytes.h"

class VDib;

/// The extension picks the format. A JPEG file has no alpha, so a name with "[" or "+" in it gets a mask file too.
/// Throws std::invalid_argument for an extension that the game does not read.
std::vector<NamedBytes> EncodePicture(std::string_view name, const VDib& image);
