// Which of the lobby's pages the user interface shows.
#pragma once

#include "gamedata/lobby/page_names.h"

/// Empty while there is no user interface.
std::string_view GetShownPage();
bool IsPageShown(std::string_view page);

/// One of the two pages on which the players of a room wait for their round.
bool IsWaitingPage(std::string_view page);
bool IsWaitingPageShown();
