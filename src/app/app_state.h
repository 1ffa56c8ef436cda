// What the whole game knows of the running application, without seeing the application object itself.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class VDeviceManager;
class VFontBase;
class VRenderView;
class VVideoDevice;
class Display;
class Window;

constexpr int kClientVersion = 44;
constexpr std::string_view kClientVersionText = "2.15a";

/// What the services of this layer ask of the layers above. The defaults are those of a program with no game in it.
class IAppHost {
public:
    virtual ~IAppHost() = default;

    /// Unlocks the input, silences sounds and effects, closes pop-ups and returns to the lobby's screen size.
    virtual void ResetInputState() {}
    /// The screen is about to shrink to the lobby's size: whatever was made for the round's size must go.
    virtual void OnSafeVideoMode() {}

    /// The log-in id; empty before the log-in.
    virtual std::string GetOwnUserId() const { return {}; }
    /// The same for the crash report, which may neither allocate nor lock: none without a game, nor for an id that
    /// fills its whole field.
    virtual std::optional<std::string_view> CrashUserId() const { return std::nullopt; }
    virtual bool IsGameLinkUp() const { return false; }
    /// Whether the current task is a round of golf.
    virtual bool IsInRound() const { return false; }

    /// Draws the right-button icon with its top-left corner at the point.
    virtual void DrawPointerTip(float /*x*/, float /*y*/) {}
    /// The chat line's font.
    virtual VFontBase* GetConsoleFont() const { return nullptr; }
};

/// The log-in values that came with the command line or from the launcher. The log-in dialog uses and clears them.
struct LaunchValues {
    bool autoLogin = false;
    bool handOff = false;
    std::string userId;
    std::string password;
    std::string extraText;
    int32_t number = 0;
};

struct AppState {
    /// The clock's milliseconds, taken once at the start of each frame.
    uint32_t frameStamp = 0;
    /// Anybody may set this; the program ends after the current frame.
    bool quitRequested = false;
    /// Multiplies the frame time. It falls back to 1 outside a round.
    float timeScale = 1.0f;

    bool windowActive = true;
    /// Set while the round draws lean for the swing gauge; the frame loop then runs at `targetFrameRate`.
    bool swingDrawing = false;
    /// Frames per second that the video device asked for when the lean drawing began; 0 for the usual pace.
    float targetFrameRate = 0;
    bool windowed = false;
    /// Whether the debug overlay and the debug lines of the course are drawn.
    bool debugInfo = false;

    /// The program's arguments, separated by blanks.
    std::string commandLine;
    LaunchValues launch;

    Window* window = nullptr;
    /// Open from before the window is made; what the options read of the desktop until then.
    const Display* display = nullptr;
    VDeviceManager* deviceManager = nullptr;
    VVideoDevice* videoDevice = nullptr;
    VRenderView* mainView = nullptr;
    /// The font of `ConsolePrintf`.
    VFontBase* debugFont = nullptr;

    IAppHost* host = nullptr;

    /// The main view's size in pixels, or the lobby's while there is no view.
    float GetScreenWidth() const;
    float GetScreenHeight() const;
};

/// Every screen but a round runs at this size.
constexpr int kLobbyScreenWidth = 800;
constexpr int kLobbyScreenHeight = 600;

AppState& GetAppState();

/// The installed host, or one that does nothing.
IAppHost& GetAppHost();
