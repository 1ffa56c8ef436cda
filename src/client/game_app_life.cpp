// How the application object comes up and goes down. The frame is in game_app_frame.cpp.
#include "app/debug/console.h"
#include "app/debug/graph_overlay.h"
#include "app/input/input_map.h"
#include "app/input/key_bindings.h"
#include "app/mount_archives.h"
#include "app/options/options.h"
#include "app/pointer/mouse_cursor.h"
#include "app/sound/sound_manager.h"
#include "app/sound/sound_setup.h"
#include "app/sound/wave_sound_table.h"
#include "base/random.h"
#include "base/text.h"
#include "client/apply_options.h"
#include "client/capture/screen_capture.h"
#include "client/debug/debug_overlay.h"
#include "client/game_app.h"
#include "client/session_notices.h"
#include "client/start/no_video.h"
#include "client/tools/integrity_report.h"
#include "community/chat/chat_filter.h"
#include "community/chat/chat_input.h"
#include "community/community.h"
#include "community/emblem_cache.h"
#include "dialogs/web_popup.h"
#include "engine/core/devices/device_manager.h"
#include "engine/core/devices/plugin.h"
#include "engine/core/files/file_layer.h"
#include "engine/core/fonts/font_base.h"
#include "engine/core/render/render_view.h"
#include "engine/core/resources/resource_manager.h"
#include "gamedata/game_info.h"
#include "lobby/lobby_task.h"
#include "net/network_manager.h"
#include "particles/fx_manager.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/exception.h"
#include "platform/files.h"
#include "platform/game_lock.h"
#include "platform/heap.h"
#include "platform/window.h"
#include "task/loading_screen.h"
#include "task/messages/lobby_messages.h"
#include "task/session_query.h"
#include "task/task_manager.h"
#include "task/task_names.h"
#include "ui/layout/xml.h"
#include "ui/ui.h"

namespace {

constexpr std::string_view kDebugFontFile = "data/Misc/font.bmp";
/// Asks for the content report, written beside the archives before the game goes on to start.
constexpr std::string_view kIntegritySwitch = "-integrity";
constexpr const char* kIntegrityReportFile = "ResrcIntegrity.txt";
/// What the log-in page loads, first the loading screen's.
constexpr std::string_view kLoginLayouts[] = {kLoadingLayoutFile, kLobbyLayoutFile};

// A refused switch ends the start with an exception, because there would be no task to run.
void SwitchToFirstTask(std::string_view taskClass, std::string_view documentClass = {})
{
    if (!CTaskManager::Instance().SwitchTask(taskClass, documentClass))
        throw VAppException(FormatText("The game cannot start without the task %s.", taskClass));
}

// The video mode is set before the switch in each case. Only training starts in the player's own
// mode; the log-in and the shop start in the safe one. Any other start mode starts no task.
void StartFirstTask(COptions& options)
{
    switch (options.GetStartMode()) {
    case kStartAtLogin:
        options.ApplySafeVideoMode();
        CMouseCursor::Instance().SetHold(false);
        SwitchToFirstTask(kLobbyTask);
        // The lobby is told which page to show only after the switch to it has been accepted.
        Post<LM_SHOW_PAGE>(kLobbyActor, "LOGIN");
        break;
    case kStartInTraining:
        options.ApplyVideoMode();
        SwitchToFirstTask(kGolfTask, "CGolfDoc");
        break;
    case kStartInShop:
        options.ApplySafeVideoMode();
        SwitchToFirstTask(kShopTask);
        break;
    default: break;
    }
}

} // namespace

// Makes what needs neither the window nor a video device. The order matters: the display is in the
// application state before the options are made, the game state exists before the task manager and
// both hosts get their pointers to it, and the options exist before `StartFirstLayouts` asks them
// for the start mode.
CGameApp::CGameApp(const Display* display, std::string_view commandLine)
{
    AppState& app = GetAppState();
    // Set before `Reset`, which reads it through `GetTime`; otherwise the simulated time would not
    // start at the present. It also seeds the random numbers.
    app.frameStamp = Clock::NowMs();
    app.commandLine = commandLine;
    app.display = display;
    app.host = &m_appHost;
    InstallTaskScene(&m_appHost);
    SeedRandom(app.frameStamp);
    Reset();

    m_devices = std::make_unique<VDeviceManager>();
    app.deviceManager = m_devices.get();
    m_resources = std::make_unique<VResourceManager>();
    m_game = std::make_unique<CGameInfo>();
    m_options = std::make_unique<COptions>();
    m_tasks = std::make_unique<CTaskManager>(m_game.get());
    m_networkHost.TakeGame(m_game.get());
    m_appHost.TakeGame(m_game.get());
    m_notices = std::make_unique<CNoticeBoard>();
    m_console = std::make_unique<CConsole>();
    StartFirstLayouts();
}

// Each goes before whatever it uses, and any may not have been made yet.
CGameApp::~CGameApp()
{
    const GameLock lock([this] {
        // The window is unknown until `Init` has run, and the start may fail before that.
        if (m_window)
            m_window->KeepAlive();
    });
    AppState& app = GetAppState();

    // The layouts come from the mounted content, so their parsing has to be over before the
    // archives are unmounted below.
    m_layoutsAhead.reset();
    m_webPopup.reset();
    m_capture.reset();
    m_debugOverlay.reset();
    // The tasks go while everything that `Services` handed them still exists: the pointer, chat
    // input, effects, options, input map and sound table are all deleted further down.
    m_tasks.reset();
    m_ui.reset();
    m_notices.reset();
    m_community.reset();
    m_pointer.reset();
    m_network.reset();
    m_traffic.reset();
    m_console.reset();
    m_chatInput.reset();
    // Both hosts let go of the game state before it is deleted, so neither is left with a dangling
    // pointer.
    m_networkHost.TakeGame(nullptr);
    m_appHost.TakeGame(nullptr);
    m_game.reset();
    m_effects.reset();
    m_options.reset();
    m_input.reset();
    m_sounds.reset();
    m_soundManager.reset();

    // The font is given back through the resource manager and so must go before it. `m_resources`
    // needs no test, since the constructor makes it; the font exists only if `CreateManagers` got
    // that far.
    if (app.debugFont)
        m_resources->ReleaseFont(app.debugFont);
    m_view.reset();
    m_resources.reset();
    VUnmountAllArchives();
    // The input devices were made by the device manager and are dropped before it goes.
    SetInputDevices({});
    m_videoStandIn.reset();
    m_devices.reset();

    InstallTaskScene(nullptr);
    // Wiped while the text is still within reach; the assignment below replaces the whole state.
    WipeText(app.launch.password);
    app = {};
}

void CGameApp::Init(Window& window, const VideoStandIn& standIn)
{
    m_window = &window;
    GetAppState().window = &window;
    // The sound device opens while the video device is made, which takes longest.
    const OptionValues& options = m_options->GetValues();
    // The options are read here, and the result is collected further down, after the video device
    // is there. The two openings overlap instead of adding up.
    std::future<OpenedSound> sound = StartOpeningSoundDevice(options);

    // The device manager has to know the window before `CreateDevice` asks it for a device that
    // draws there.
    m_devices->SetWindow(window);
    CreateDevice(standIn);
    SetInputDevices(m_devices->CreateInputDevices());

    // The table must exist before `InitSound`, which is given a reference to it.
    m_sounds = std::make_unique<CWaveSoundTable>();
    m_soundManager = InitSound(OpenSoundDevice(std::move(sound)), options, *m_sounds);

    // Shown last, so that the window appears only when its devices are ready.
    window.Show();
}

void CGameApp::CreateDevice(const VideoStandIn& standIn)
{
    const auto processing = static_cast<VVertexProcessing>(m_options->GetAppliedTnlMode());
    VVideoDevice* device = m_devices->CreateVideoDevice({}, kWindowVideoKind, processing);
    if (!device)
        ThrowNoVideo();
    if (standIn) {
        m_videoStandIn = standIn(*device);
        device = m_videoStandIn.get();
    }

    GetAppState().windowed = true;
    GetAppState().videoDevice = device;
    m_resources->SetVideoDevice(device);
}

void CGameApp::StartFirstLayouts()
{
    // The first screen's layouts are parsed while the window loads the display's drivers, which needs none of them and
    // allocates little. Content that is missing or damaged is left for OnCreate to report, after the device's own
    // errors.
    if (m_options->GetStartMode() != kStartAtLogin || !HasContent() || !MountArchivesQuietly())
        return;
    // Set only after the mount has succeeded. `MountContent` then does not mount a second time,
    // and after a failure it still tries again and reports what is wrong.
    m_contentMounted = true;
    // The parsing reads from the mounted content, so it cannot begin earlier.
    m_layoutsAhead.emplace(kLoginLayouts);
}

// Each step builds on those before it: the game data comes from the mounted content, the managers
// are given the game state, and the first task works with the managers. A step that throws leaves
// the rest unmade, which the destructor allows for.
void CGameApp::OnCreate()
{
    MountContent();
    LoadGameData();
    // The command line is put into lower case first, so "-INTEGRITY" works as well, and the switch
    // may stand anywhere in it.
    if (Contains(ToLowerAscii(GetAppState().commandLine), kIntegritySwitch))
        CIntegrityReport().Write(kIntegrityReportFile, *m_resources);
    CreateManagers();
    // Follows `CreateManagers`, which makes the network whose game link is asked about, and comes
    // before the first task, so that a practice round finds its course and time limits in place.
    ApplyTrainingRoom(*m_game, m_options->GetRuntimeValues());
    StartFirstTask(*m_options);
    m_layoutsAhead.reset();
    // The files read whole and the parsed layouts are gone by now.
    ReturnFreedPages();
}

bool CGameApp::HasContent() const
{
    // One archive in the working folder is enough, and so is the folder of loose files without any
    // archive.
    return !ListFiles(".", kArchivePattern).empty() || FolderExists(kLooseFileFolder);
}

void CGameApp::MountContent()
{
    if (m_contentMounted)
        return;
    if (!HasContent())
        throw VAppException(
            FormatText("There is no content: neither %s nor the folder \"%s\".", kArchivePattern, kLooseFileFolder));
    MountArchives();
}

void CGameApp::LoadGameData()
{
    // The data tables keep the reason for a failure, and it becomes the text of the exception.
    if (!m_game->LoadGameData())
        throw VAppException(m_game->GetDataTables().GetLoadError());
    m_game->ResetRoomSettings();
    // The game state owns the filter and is itself what the filter is built on. The word lists are
    // loaded once the filter is in its place.
    m_game->SetChatFilter(std::make_unique<CChatFilter>(*m_game));
    m_game->GetChatFilter()->LoadWordLists();
}

void CGameApp::CreateManagers()
{
    AppState& app = GetAppState();
    // The view comes first, because the application state and the options are given plain pointers
    // to it.
    m_view = m_resources->CreateRenderView();
    app.mainView = m_view.get();

    m_input = std::make_unique<CInputMap>();
    m_options->ClampExtraSettings();
    m_options->SetMainView(m_view.get());
    m_options->SetSoundTable(m_sounds.get());
    m_options->AttachInputMap(m_input.get());
    app.debugFont = m_resources->CreateFontByName(kDebugFontFile);
    // Needs the input map just made; without the bindings, keys asked for by name, such as the
    // capture key, would have nothing behind them.
    SetupKeyBindings(*m_input);

    m_chatInput = std::make_unique<CChatInput>(*m_game, m_options.get(), m_input.get());
    m_network = std::make_unique<CNetworkManager>(m_networkHost);
    m_traffic = std::make_unique<CGraphOverlay>();
    m_pointer = std::make_unique<CMouseCursor>();
    m_effects = std::make_unique<CFxManager>();
    // Made after the chat input, the pointer and the effects, because `Services` hands out
    // whatever pointers exist at the time of the call.
    m_community = std::make_unique<CCommunity>(EmblemSource::FromSettings(), *m_game, Services());
    m_options->AttachVideoDevice(app.videoDevice);
    m_ui = std::make_unique<FrUI>();

    m_console->ResetInput();
    m_capture = std::make_unique<ScreenCapture>(*app.videoDevice);
    m_debugOverlay = std::make_unique<DebugOverlay>(*app.videoDevice);
    m_webPopup = std::make_unique<CWebBrowserHost>(m_options.get(), m_input.get());
    // The task manager has existed since the constructor but gets its services only now that all
    // of them are made.
    m_tasks->TakeServices(Services());
}

// Hands out plain pointers; ownership stays here. A manager that is not made yet is null in the
// result, and a copy taken earlier does not learn of it later.
AppServices CGameApp::Services() const
{
    return {.options = m_options.get(),
            .input = m_input.get(),
            .pointer = m_pointer.get(),
            .sounds = m_sounds.get(),
            .effects = m_effects.get(),
            .chat = m_chatInput.get()};
}
