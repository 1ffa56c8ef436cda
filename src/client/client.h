// The whole game in its window, run a frame at a time:
//
//     Client client;
//     while (client.Step()) {}
//
// The game folder is the working folder. What concerns the process rather than the game (the splash, the crash report,
// the guard against a second copy) is in start/run_client.h.
#pragma once

#include "app/app_state.h"

#include <functional>
#include <memory>

class CGameApp;
class CGameInfo;
class VVideoDevice;

/// Takes the window's video device and gives the one that the game is to draw with instead. Tests that look at no
/// picture give one that draws nothing; the window's device still follows the display mode.
using VideoStandIn = std::function<std::unique_ptr<VVideoDevice>(VVideoDevice& windowDevice)>;

class Client {
public:
    /// Opens the window and the devices, mounts the content and starts loading the first task. Throws `VException`
    /// with a text for the user if something is missing.
    explicit Client(std::string_view commandLine = {}, LaunchValues launch = {}, const VideoStandIn& standIn = {});
    /// May come at any time between steps, also while a task loads.
    ~Client();

    /// Handles the window's events and runs one frame. False once the game has ended. Throws what game code throws.
    bool Step();

    Window& GetWindow() { return *m_window; }
    /// What the game knows, for whoever looks at it between steps: the crash report, the dev kit's players and the
    /// tests.
    CGameInfo& Game();

private:
    std::unique_ptr<Display> m_display;
    std::unique_ptr<Window> m_window;
    std::unique_ptr<CGameApp> m_app;
};
