// round_run: runs the sample game into a round with the guest, up to the first aim on its first hole, and ends there
// at once, without tidying up. On the manual clock, the game's fixed waits take no time.
#include "devkit/player/sample_game.h"
#include "devkit/player/walk.h"

#include <cstdlib>

int main()
{
    SampleGame game;
    Walk walk(game.Player(), "", &game.Server());
    walk.ToGameRoom();
    walk.StartTheRound();
    std::_Exit(EXIT_SUCCESS);
}
