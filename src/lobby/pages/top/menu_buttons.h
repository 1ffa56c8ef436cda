// What the buttons of the main menu have in common, on whichever page they stand.
#pragma once

#include "ui/form.h"

class FrButton;

/// Gives the button the menu's click, and lets it report a pointer that rests on it.
void SetUpMenuButton(FrButton& button);

/// Opens a dialog that ESCAPE cancels and that zooms out of the button, if there is one. It stays in the middle of the
/// screen unless `top` is given. `flags` are further FrOpen bits.
void OpenFromButton(FrForm& dialog, const FrWnd* button, FrCloseCallback onClosed,
                    std::optional<float> top = std::nullopt, uint32_t flags = FrOpen::kNone);
