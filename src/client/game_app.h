// The application object: it owns the devices and the long-lived managers, and calls them in order in each frame.
// Everybody else reaches a manager through that manager's own header.
#pragma once

#include "client/app_host.h"
#include "client/app_network_host.h"
#include "client/client.h"
#include "client/frame_loop.h"
#include "task/app_services.h"
#include "ui/layout/xml.h"

#include <memory>
#include <optional>

class CChatInput;
class CCommunity;
class CConsole;
class CFxManager;
class CGameInfo;
class CGraphOverlay;
class CInputMap;
class CMouseCursor;
class CNoticeBoard;
class CNetworkManager;
class COptions;
class CSoundManager;
class CTaskManager;
class CWaveSoundTable;
class DebugOverlay;
class FrUI;
class ScreenCapture;
class VResourceManager;
struct WindowEvent;
class CWebBrowserHost;

/// All calls but the destructor's need the game lock.
class CGameApp : public CFrameLoop {
public:
    /// At the log-in this mounts the content and starts parsing the first screen's layouts, which needs no window:
    /// they are parsed while the window loads the display's drivers.
    /// The options read the desktop from the display while there is no window.
    CGameApp(const Display* display, std::string_view commandLine);
    ~CGameApp() override;

    // The start, in order. Each throws `VException` for what is missing.

    /// Opens the devices in the window and shows it; the game draws with the stand-in, if given, instead of the
    /// window's device.
    void Init(Window& window, const VideoStandIn& standIn = {});
    /// Mounts the content, makes the managers that need it, and starts the first task.
    void OnCreate();

    /// The input devices have already seen the event.
    void OnWindowEvent(const WindowEvent& event);
    /// False once the game has ended.
    bool FrameStep();

    /// Made with the application, gone with it.
    CGameInfo& Game() { return *m_game; }

private:
    /// The services that the application hands down, as far as they are made.
    AppServices Services() const;
    void CreateDevice(const VideoStandIn& standIn);
    bool HasContent() const;
    void StartFirstLayouts();
    void MountContent();
    void LoadGameData();
    void CreateManagers();

    uint32_t GetTime() const override;
    void OnTick() override;
    void Update(float seconds) override;
    void Render() override;
    void Present() override;
    void RestWhileInactive() const;

    Window* m_window = nullptr;
    /// Set when the content was mounted ahead of the video device.
    bool m_contentMounted = false;
    /// The first screen's layouts, parsed while the window and the video device are made, and taken by the first task.
    std::optional<XmlFilesParsedAhead> m_layoutsAhead;
    AppHost m_appHost;
    NetworkHost m_networkHost;

    std::unique_ptr<VDeviceManager> m_devices;
    std::unique_ptr<VVideoDevice> m_videoStandIn;
    std::unique_ptr<VResourceManager> m_resources;
    std::unique_ptr<VRenderView> m_view;
    std::unique_ptr<CSoundManager> m_soundManager;
    std::unique_ptr<CWaveSoundTable> m_sounds;
    std::unique_ptr<CInputMap> m_input;
    std::unique_ptr<COptions> m_options;
    std::unique_ptr<CGameInfo> m_game;
    std::unique_ptr<CConsole> m_console;
    std::unique_ptr<CChatInput> m_chatInput;
    std::unique_ptr<CGraphOverlay> m_traffic;
    std::unique_ptr<CNetworkManager> m_network;
    std::unique_ptr<CMouseCursor> m_pointer;
    std::unique_ptr<CCommunity> m_community;
    std::unique_ptr<CFxManager> m_effects;
    std::unique_ptr<FrUI> m_ui;
    std::unique_ptr<CNoticeBoard> m_notices;
    std::unique_ptr<CTaskManager> m_tasks;
    std::unique_ptr<ScreenCapture> m_capture;
    std::unique_ptr<DebugOverlay> m_debugOverlay;
    std::unique_ptr<CWebBrowserHost> m_webPopup; ///< made after the others, and deleted first
};
