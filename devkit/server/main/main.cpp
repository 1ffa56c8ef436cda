// The stand-in server as a program. It runs until it is interrupted.
#include "base/format.h"
#include "base/text.h"
#include "devkit/server/stand_in_server.h"
#include "platform/clock.h"
#include "platform/files.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace {

constexpr const char* kUsage = "usage: zelvo-server [--ports FIRST SECOND] [SETTINGS_FILE]";
constexpr uint32_t kPollPeriodMs = 5;

struct Arguments {
    LoginPorts ports;
    std::string settingsFile;
};

// Accepts only the plain decimal form, since the number is turned back into text and compared:
// "080" and "80x" both end in the usage message. The range check keeps the cast from cutting off
// bits; 0 passes.
uint16_t ParsePort(const std::string& text)
{
    const int port = LeadingInt(text);
    if (port < 0 || port > UINT16_MAX || std::to_string(port) != text)
        throw std::runtime_error(kUsage);
    return static_cast<uint16_t>(port);
}

// The ports are taken only from the front, and their three words are removed, so that at most the
// settings file remains. "--ports 7000 7001 out.txt" gives both ports and the file, while "--ports
// 7000" leaves two words and is refused.
Arguments ParseArguments(std::vector<std::string> words)
{
    Arguments arguments;
    if (words.size() >= 3 && words[0] == "--ports") {
        arguments.ports = {ParsePort(words[1]), ParsePort(words[2])};
        words.erase(words.begin(), words.begin() + 3);
    }
    if (words.size() > 1 || (!words.empty() && words[0].starts_with('-')))
        throw std::runtime_error(kUsage);
    if (!words.empty())
        arguments.settingsFile = words[0];
    return arguments;
}

void Introduce(const StandInServer& server)
{
    std::string text = FormatText("The stand-in server listens on the loopback ports %d and %d. Its accounts:\n",
                                  server.Ports().first, server.Ports().second);
    for (const SampleAccount& account : StandInServer::Accounts()) {
        text += FormatText("  id %-6s password %s%s\n", account.loginName, account.password,
                           account.hasCharacter ? "" : "  (new: has no character yet)");
    }
    std::fputs(text.c_str(), stdout);
    // Output to a pipe or file is usually held back in a buffer, and the endless loop in main
    // would keep it there.
    std::fflush(stdout);
}

} // namespace

// The try block is the whole body, so a std::exception from the arguments, the start or the
// polling ends in one line on stderr and a failing exit code.
int main(int argc, char** argv)
try {
    const Arguments arguments = ParseArguments({argv + 1, argv + argc});
    StandInServer server(arguments.ports);
    Introduce(server);
    // The file appears whole, so whoever waits for it knows that the server listens.
    if (!arguments.settingsFile.empty() && !WriteWholeFile(arguments.settingsFile, AsBytes(server.ClientSettings())))
        throw std::runtime_error(arguments.settingsFile + " cannot be written");

    for (;;) {
        server.Poll();
        Clock::Sleep(kPollPeriodMs);
    }
} catch (const std::exception& fault) {
    std::fprintf(stderr, "%s\n", fault.what());
    return EXIT_FAILURE;
}
