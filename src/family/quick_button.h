// The arrows and buttons of family play step at every click, without the buttons' usual pause between presses.
#pragma once

#include "ui/controls/button.h"

inline void TakeEveryClick(FrButton& button)
{
    button.SetRepeatDelay(0);
    button.SetRepeatTimer(0.1f);
}
