// sample_run login|room: runs the sample game up to the first frame of the log-in page, or into a game room. It ends
// there at once, without tidying up. On the manual clock, the game's fixed waits take no time.
#include "devkit/player/sample_game.h"
#include "devkit/player/walk.h"
#include "lobby/core/shown_page.h"

#include <cstdlib>

int main(int argc, char** argv)
{
    SampleGame game;
    if (argc > 1 && argv[1] == std::string_view("room"))
        Walk(game.Player(), "").ToGameRoom();
    else
        game.Player().WaitForPage(Page::kLogin);
    std::_Exit(EXIT_SUCCESS);
}
