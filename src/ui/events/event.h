// What a window can report to its receiver, and what comes with the report.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

class FrWnd;
struct FrInputState;
struct FrListItem;

enum class FrEvent {
    Created = 1,        ///< a control was built from its layout item; from the desktop, a screen is about to be built
    LeftPressed = 3,    ///< from a combo box: an entry was picked, which comes as the row
    Clicked = 4,        ///< the left button was released
    RightPressed = 5,   ///< only from controls that were told to take the right button
    RightClicked = 6,   ///< likewise
    DoubleClicked = 7,  ///< from lists and viewers
    OwnerDraw = 8,      ///< from a list: once without a row, then once for each visible row
    TextEntered = 9,    ///< ENTER in an edit; comes with the text, which a true answer clears
    FocusLost = 10,     ///< comes with the input state
    PointerRested = 11, ///< needs FrWnd::SetHoverEvents
    PointerLeft = 12,   ///< only after PointerRested
    ScreenShown = 13,   ///< from the desktop, when a screen has been built
    ChecksumDone = 0xADB1, ///< from a gauge that showed a checksum's progress; comes with the checksum
};

/// An event's argument. Handlers do not see this record: they name the pieces that they want as their parameters.
struct FrEventArg {
    FrEventArg() = default;
    FrEventArg(FrListItem* listRow) : row(listRow) {}
    FrEventArg(std::string_view enteredText) : text(enteredText) {}
    FrEventArg(const FrInputState& inputState) : input(&inputState) {}

    FrWnd* sender = nullptr; ///< filled in by FrWnd::RaiseEvent
    FrListItem* row = nullptr;
    std::string_view text;
    const FrInputState* input = nullptr;
    std::optional<uint32_t> checksum;
};
