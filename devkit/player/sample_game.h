// The sample game inside one process, off-screen and silent: a temporary game folder with the sample content, the
// stand-in server, and the real client in the hands of the scripted player.
#pragma once

#include "devkit/player/scripted_player.h"
#include "devkit/server/stand_in_server.h"

class SampleGame {
public:
    /// Becomes the working folder. Throws if the game cannot start.
    SampleGame();
    ~SampleGame();

    ScriptedPlayer& Player() { return *m_player; }
    StandInServer& Server() { return m_server; }

private:
    /// Removed with all that the game wrote into it.
    struct Folder {
        Folder();
        ~Folder();

        std::string path;
    };

    ManualClock m_clock;
    Folder m_folder;
    StandInServer m_server;
    std::unique_ptr<ScriptedPlayer> m_player;
};
