// New bitmaps made from old ones. Each gives null if a source has no pixels or is too small for the job.
#pragma once

#include "engine/core/images/dib.h"

#include <memory>
#include <optional>

/// The same picture at 24 bits. The source must have pixels.
VDib ToBgr(const VDib& image);

/// A copy of a part, at the same depth.
std::unique_ptr<VDib> CropImage(const VDib& image, const VPixelRect& part);

/// Half the width and height, by picking pixels.
std::unique_ptr<VDib> HalveImage(const VDib& image);

/// `colour` as 32 bits, with the first byte of each of the mask's pixels for alpha.
std::unique_ptr<VDib> CombineMask(const VDib& colour, const VDib& mask);

/// `overlay` laid over `base` by its alpha, as an opaque 32-bit bitmap.
std::unique_ptr<VDib> CompositeImages(const VDib& base, const VDib& overlay);

/// The patch that an image holds on a keyed background: pure green, or the first pixel's index at 8 bits. It is
/// measured along the row and the column of its top left pixel.
std::optional<VPixelRect> FindKeyedRect(const VDib& image);
