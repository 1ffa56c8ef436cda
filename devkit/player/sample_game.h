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

    /// Every address that the game handed to the system's browser, oldest first. A recorder that only writes them
    /// down stands first on the PATH under the name of the system's URL opener.
    std::vector<std::string> OpenedUrls() const;
    /// Those, once the recorder has written down at least `count` of them; fewer only when it never does.
    std::vector<std::string> WaitForOpenedUrls(size_t count) const;

private:
    /// Removed with all that the game wrote into it.
    struct Folder {
        Folder();
        ~Folder();

        std::string path;
    };

    ManualClock m_clock;
    Folder m_folder;
    std::string m_oldPath;
    StandInServer m_server;
    std::unique_ptr<ScriptedPlayer> m_player;
};
