#include "task/screen_piece.h"

#include "app/input/input_map.h"
#include "ui/manager.h"

bool WasActionPressed(std::string_view action)
{
    return CInputMap::Instance().IsPressed(action) != kNotPressed;
}

bool WasEscapePressedOnPage()
{
    // A form that this very press has closed is gone by now, but it has marked the press as handled.
    const FrManager* manager = GetUIManager();
    return manager && CInputMap::Instance().IsPressed("ESCAPE") == kFreshPress && !manager->HasCancellableForm();
}
