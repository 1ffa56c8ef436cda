/*
 * Gives menu buttons their shared sound and hover behaviour, and opens dialogs that appear to grow
 * out of them.
 */
#include "lobby/pages/top/menu_buttons.h"

#include "lobby/dialogs/choice_cells.h"
#include "ui/controls/button.h"

void SetUpMenuButton(FrButton& button)
{
    constexpr float kRestSeconds = 0.5f;
    button.SetClickSound(kMenuClickSound);
    button.SetHoverEvents(true, kRestSeconds);
}

void OpenFromButton(FrForm& dialog, const FrWnd* button, FrCloseCallback onClosed, std::optional<float> top,
                    uint32_t flags)
{
    const Vec2 centred = dialog.GetPosition();
    dialog.OpenAt(std::move(onClosed), {centred.x, top.value_or(centred.y)},
                  flags | FrOpen::kEscapeCancels | FrOpen::kKeepZoomOrigin);
    // Set after OpenAt, so without a button the dialog zooms from the place it has just taken.
    dialog.SetTransitionOrigin((button ? button : &dialog)->GetScreenRect());
}
