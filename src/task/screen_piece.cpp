#include "task/screen_piece.h"

#include "app/input/input_map.h"
#include "ui/manager.h"

bool WasActionPressed(std::string_view action)
{
    return CInputMap::Instance().IsPressed(action) != kNotPressed;
}

bool WasControlActionPressed(std::string_view action)
{
    const CInputMap& input = CInputMap::Instance();
    constexpr bool kPastTheChatLine = false;
    return (input.IsDown("LCONTROL", kPastTheChatLine) || input.IsDown("RCONTROL", kPastTheChatLine)) &&
           input.IsPressed(action, kPastTheChatLine) != kNotPressed;
}

bool WasEscapePressedOnPage()
{
    // A form that this very press has closed is gone by now, but it has marked the press as handled.
    const FrManager* manager = GetUIManager();
    return manager && CInputMap::Instance().IsPressed("ESCAPE") == kFreshPress && !manager->HasCancellableForm();
}
