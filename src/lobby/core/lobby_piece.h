// The base of the lobby's pages, and of the panels that several pages share (see task/screen_piece.h).
#pragma once

#include "lobby/core/lobby_calls.h"
#include "lobby/core/shown_page.h"
#include "lobby/lobby_main.h"
#include "task/screen_piece.h"
#include "ui/form.h"
#include "ui/window_ref.h"

class FrButton;

using LobbyPiece = ScreenPiece<CLobbyMain>;
