// The console's font: one picture of the 128 ASCII codes in 16 columns, drawn 8 x 16 pixels each and never clipped.
#pragma once

#include "engine/core/fonts/font_base.h"

class VSheetFont : public VFontBase {
public:
    /// Pure blue in the picture is transparent.
    bool Load(std::string_view name, uint32_t textureFlags = 0);

    float DrawString(VRenderView& view, float x, float y, std::string_view text, uint32_t flags,
                     uint32_t colour) override;
    float MeasureString(const VRenderView* view, std::string_view text) const override;
};
