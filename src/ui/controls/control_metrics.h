// The measures, colours and sounds that several controls share.
#pragma once

#include "engine/core/draw2d/rect.h"
#include "ui/render/text_style.h"

#include <string_view>

class VDib;
struct FrImagePack;

inline constexpr uint32_t kUntinted = 0xFFFFFFFF;
inline constexpr std::string_view kDefaultClickSound = "ui_icon_click";

/// How edits and labels write while they are disabled.
inline constexpr float kDisabledTextAlpha = 0.4f;
inline constexpr uint32_t kDisabledShadowColour = 0xFFFFFFFF;

/// The whole pixels that go before something of size `inner` to centre it in `outer`.
constexpr float CentreOffset(float outer, float inner)
{
    return static_cast<float>(static_cast<int>((outer - inner + 1.0f) * 0.5f));
}

/// Zero for a missing image.
Vec2 ImageSize(const VDib* image);

/// Null when the pack or the image is missing.
const VDib* ImageOf(const FrImagePack* pack, std::string_view name);
