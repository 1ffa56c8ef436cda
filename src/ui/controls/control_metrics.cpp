/*
 * Looks up images and measures them, so that a missing pack or image ends as a zero size.
 */
#include "ui/controls/control_metrics.h"

#include "engine/core/images/dib.h"
#include "ui/layout/layout_elements.h"

Vec2 ImageSize(const VDib* image)
{
    if (!image)
        return {0.0f, 0.0f};
    return {static_cast<float>(image->Width()), static_cast<float>(image->Height())};
}

const VDib* ImageOf(const FrImagePack* pack, std::string_view name)
{
    return pack ? pack->GetImage(name) : nullptr;
}
