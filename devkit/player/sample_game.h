// The sample game, off-screen and silent: a temporary game folder with the sample content, the stand-in server, and the
// real client in the hands of the scripted player.
#pragma once

#include "devkit/player/scripted_player.h"
#include "devkit/server/stand_in_server.h"

/// Where the stand-in server runs. Beside the client a test can reach into it; in a process of its own, what the
/// client's process holds is the game's alone, as on a player's machine. Either way it answers at the same moments of
/// the game's time, before each frame.
enum class ServerPlace { InProcess, OwnProcess };

/// Drawing takes most of a scripted game's time, and only its pictures need it: a game that draws nothing runs the same
/// frames, with a video device that keeps what it is given and follows the window's display mode.
enum class GameVideo { Drawn, DrawsNothing };

/// Drawn where SCENE_PICTURES names a folder in which tests keep pictures for a person to look at; else nothing is.
GameVideo VideoForTestPictures();

class SampleGame {
public:
    /// Becomes the working folder. Throws if the game cannot start.
    explicit SampleGame(ServerPlace place = ServerPlace::InProcess, GameVideo video = VideoForTestPictures());
    ~SampleGame();

    ScriptedPlayer& Player() { return *m_player; }
    /// Ends the process at once, without tidying the game up, for a run that measures the game as it stands. Only the
    /// game folder is removed first, since nothing else would remove it; the server's process uses none of it.
    [[noreturn]] void EndAtOnce(int status);
    /// Only a server in this process; throws otherwise.
    StandInServer& Server();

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

    class ServerProcess;

    ManualClock m_clock;
    Folder m_folder;
    std::string m_oldPath;
    std::unique_ptr<StandInServer> m_server;
    std::unique_ptr<ServerProcess> m_serverProcess;
    std::unique_ptr<ScriptedPlayer> m_player;
};
