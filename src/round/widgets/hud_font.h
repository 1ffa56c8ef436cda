// The base of every readout of the round's screen: it selects one of the bitmap fonts by its sheet, measures texts and
// draws them cell by cell in a colour and an alignment. The screen and the other owners drive a readout through the
// operations below; the base does nothing in any of them.
#pragma once

#include "round/widgets/hud_fonts.h"

#include <cstdint>
#include <memory>
#include <string_view>

class VRenderView;

/// A font of the table and the engine's font built from it. A readout has one; one that writes in several fonts keeps
/// further targets of its own.
struct FontTarget {
    std::unique_ptr<VFont> font;
    const HudFontDef* row = nullptr;
};

class CHudFont {
public:
    enum Alignment : uint32_t { kAlignLeft = 0, kAlignCentre = 1, kAlignRight = 2 };

    CHudFont() = default;
    virtual ~CHudFont();
    CHudFont(const CHudFont&) = delete;
    CHudFont& operator=(const CHudFont&) = delete;

    virtual void Update(float /*seconds*/) {}
    /// Into the main view.
    virtual void Draw() {}
    /// Selects the font of that sheet for the target (null: the readout's own) among the fonts of the round's mode, and
    /// puts the colour back to opaque white and the alignment to the left. A sheet that the round lacks selects none,
    /// and the target then draws nothing.
    virtual void SetFont(std::string_view sheet, FontTarget* target = nullptr);
    /// Where the readout sits on the screen; only the readouts that others point at answer.
    virtual void GetAnchor(int32_t& /*x*/, int32_t& /*y*/) const {}
    /// Reads the round's values again, when a shot or a hole begins.
    virtual void Refresh() {}

    /// Half a glyph of the readout's own font for every character, and twice the spacing; the glyphs are not looked at.
    float TextWidth(std::string_view text, float spacing, float scale) const;
    /// The top left corner of the first cell at (x, y), into the main view. A character without a cell draws nothing.
    void DrawText(float x, float y, std::string_view text, float spacing, uint32_t flags, float scale,
                  const FontTarget* target = nullptr) const;
    void DrawText(VRenderView& view, float x, float y, std::string_view text, float spacing, uint32_t flags,
                  float scale, const FontTarget* target = nullptr) const;

    uint32_t colour = 0xFFFFFFFF;
    Alignment alignment = kAlignLeft;

protected:
    FontTarget m_font;
};
