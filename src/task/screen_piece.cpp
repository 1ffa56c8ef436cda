#include "task/screen_piece.h"

#include "app/input/input_map.h"
#include "ui/manager.h"

bool WasActionPressed(const CInputMap* input, std::string_view action)
{
    return input && input->IsPressed(action) != kNotPressed;
}

bool WasControlActionPressed(const CInputMap* input, std::string_view action)
{
    constexpr bool kPastTheChatLine = false;
    return input && (input->IsDown("LCONTROL", kPastTheChatLine) || input->IsDown("RCONTROL", kPastTheChatLine)) &&
           input->IsPressed(action, kPastTheChatLine) != kNotPressed;
}

bool WasEscapePressedOnPage(const CInputMap* input)
{
    // A form that this very press has closed is gone by now, but it has marked the press as handled.
    const FrManager* manager = GetUIManager();
    return input && manager && input->IsPressed("ESCAPE") == kFreshPress && !manager->HasCancellableForm();
}
