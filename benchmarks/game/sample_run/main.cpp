// sample_run: runs the sample game into a game room, and ends there at once, without tidying up but for removing its
// game folder. On the manual clock, the game's fixed waits take no time. The stand-in server runs in a process of its
// own, so that this process holds only what a player's game holds.
#include "devkit/player/sample_game.h"
#include "devkit/player/walk.h"

#include <cstdlib>

int main()
{
    SampleGame game(ServerPlace::OwnProcess, GameVideo::Drawn);
    Walk(game.Player(), "").ToGameRoom();
    game.EndAtOnce(EXIT_SUCCESS);
}
