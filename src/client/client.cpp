#include "client/client.h"

#include "base/encoding.h"
#include "base/text.h"
#include "client/game_app.h"
#include "client/start/no_video.h"
#include "engine/core/text/local_text.h"
#include "platform/game_lock.h"
#include "platform/heap.h"
#include "platform/window.h"

Client::Client(std::string_view commandLine, LaunchValues launch, const VideoStandIn& standIn)
{
    ShareOneHeap(); // Before the device's and the loaders' threads.
    if (!HasDevicePlugin())
        ThrowNoVideo();

    m_display = Display::Open();

    const GameLock lock;
    // The application comes first: making the window loads the display's drivers, and the first screen's layouts are
    // parsed meanwhile.
    m_app = std::make_unique<CGameApp>(m_display.get(), commandLine);
    m_window = Window::Create(kLobbyScreenWidth, kLobbyScreenHeight);
    if (!m_window)
        ThrowNoVideo();
    m_window->SetTitle(GetLocalText("젤보 Season 2"_ko));
    m_app->Init(*m_window, standIn);
    m_app->OnCreate();
    GetAppState().launch = launch;
    WipeText(launch.password);
}

Client::~Client() = default;

bool Client::Step()
{
    const GameLock lock([this] { m_window->KeepAlive(); });
    while (const std::optional<WindowEvent> event = m_window->PollEvent())
        m_app->OnWindowEvent(*event);
    return m_app->FrameStep();
}

CGameInfo& Client::Game()
{
    return m_app->Game();
}
