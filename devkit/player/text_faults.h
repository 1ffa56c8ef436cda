// The texts of a drawn frame as the UI laid them out: one that its clip cuts, or that lies over another text or over
// the edge of a button of the same form. The check reads the rectangles of the windows and of the texts as the
// renderer measured and placed them, not the pixels.
#pragma once

#include "engine/core/draw2d/rect.h"
#include "ui/render/renderer.h"

#include <string>
#include <vector>

class FrManager;

struct TextFault {
    enum class Kind { Cut, OverText, OverButton };
    Kind kind = Kind::Cut;
    std::string control; ///< The path of names from the form, as "form.control".
    std::string text;
    Rect bounds;         ///< Of the text.
    std::string against; ///< The other text's control or the button; empty for a cut.
    Rect otherBounds;    ///< The other text's, the button's or the clip.

    /// One line: what, where and against what.
    std::string Describe() const;
};

/// The faults among the texts of one frame, drawn while the renderer recorded them.
std::vector<TextFault> FindTextFaults(const FrManager& manager, const std::vector<FrDrawnText>& drawn);
