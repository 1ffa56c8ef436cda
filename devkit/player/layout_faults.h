// Faults of a drawn frame as the UI laid it out: a text that its clip cuts, or that lies over another text or over the
// edge of a button of the same form; a button that lies partly over another one of its form, or that a form does not
// hold whole. The checks read the rectangles of the windows and of the texts as the renderer measured and placed them,
// not the pixels.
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

struct ButtonFault {
    enum class Kind { OverButton, OutOfForm };
    Kind kind = Kind::OverButton;
    std::string button; ///< The path of names from the form, as "form.button".
    Rect bounds;
    std::string against; ///< The other button, or the form.
    Rect otherBounds;

    std::string Describe() const;
};

/// The shown buttons of the open forms and of the screen under them that lie partly over each other, and those of a
/// form that reach out of it.
std::vector<ButtonFault> FindButtonFaults(const FrManager& manager);
