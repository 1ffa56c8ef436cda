/*
 * Carries the process from its arguments to its exit status. RunClient installs the crash filter
 * before anything else and turns exceptions into a message box and a failure status.
 * RunApplication reads the arguments, shows the splash, gives way to an instance that already
 * runs, and then steps the client until it asks to stop.
 */
#include "client/start/run_client.h"

#include "app/app_state.h"
#include "base/encoding.h"
#include "base/format.h"
#include "base/text.h"
#include "client/client.h"
#include "client/start/launch.h"
#include "engine/core/text/local_text.h"
#include "platform/crash_report.h"
#include "platform/exception.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/message_box.h"
#include "platform/single_instance.h"
#include "platform/splash_window.h"
#include "platform/window.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr std::string_view kInstanceName = "{071784A2-EE35-4e6a-92D0-6E7A4B985171}";
constexpr std::string_view kSplashFile = "ZelVoSetup.bmp";
constexpr uint32_t kSplashKeyColour = 0x00FF00;

std::optional<std::string_view> OnCrash()
{
    GetAppState().quitRequested = true;
    const IAppHost* host = GetAppState().host;
    return host ? host->CrashUserId() : std::nullopt;
}

/// Other users can list a process's arguments for as long as they stand.
Launch TakeArguments(int argc, char** argv)
{
    std::string commandLine;
    // `argc` may be 0, and then there is no program name to skip.
    for (char* argument : std::span(argv, static_cast<size_t>(argc)).subspan(argc > 0 ? 1 : 0)) {
        commandLine.append(commandLine.empty() ? "" : " ").append(argument);
        // Blanks over exactly the old length keep the terminating zero where it was.
        std::memset(argument, ' ', std::strlen(argument));
    }
    Launch launch = ReadLaunch(commandLine);
    // `launch` holds text of its own, so this wipe leaves it whole.
    WipeText(commandLine);
    return launch;
}

void RunApplication(int argc, char** argv)
{
    Launch launch = TakeArguments(argc, argv);
    CSplashWindow splash(kSplashFile, kSplashKeyColour);
    splash.Show();

    // Must outlive the loop below, which polls it for requests to raise the window.
    const SingleInstance instance(kInstanceName);
    if (!instance.IsFirst()) {
        Log("Zelvo is already running.");
        // A normal return, so a second start ends with the status for success.
        return;
    }

    if (launch.needsUpdater) {
        ShowMessageBox(GetLocalText("젤보 업데이트 프로그램을 먼저 실행해 주시기 바랍니다."_ko), "ZelVo");
        return;
    }

    Client client(launch.commandLine, launch.values);
    WipeText(launch.values.password);
    splash.Hide();

    while (client.Step()) {
        if (instance.TakeRequest())
            client.GetWindow().Raise();
    }
}

int Fail(std::string_view reason)
{
    ShowMessageBox(reason, "", MessageBoxKind::Error);
    return EXIT_FAILURE;
}

} // namespace

int RunClient(int argc, char** argv)
{
    InstallCrashFilter(kClientVersionText, OnCrash);
    try {
        RunApplication(argc, argv);
        return EXIT_SUCCESS;
    } catch (const VAppException& failure) {
        return Fail(FormatList("%s\n\nThe game folder is %s.", {failure.what(), WorkingFolder()}));
    } catch (const std::exception& failure) {
        return Fail(failure.what());
    }
}
