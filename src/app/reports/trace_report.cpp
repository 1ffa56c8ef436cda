/*
 * Turns chat reports and connection problems into command lines for a separate program. A problem
 * travels entirely in the arguments. A chat report is first written to a text file, and the
 * arguments then carry the file's path, so the write has to succeed before the program starts.
 */
#include "app/reports/trace_report.h"

#include "app/app_state.h"
#include "base/encoding.h"
#include "base/format.h"
#include "engine/core/text/local_text.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/process.h"

namespace {

constexpr std::string_view kReportingProgram = "ZelTrace.exe";
constexpr std::string_view kChatReportFile = "chat_history.txt";
constexpr size_t kRuleLength = 60;

/// It follows the reasons of the report dialog.
constexpr int kRoundChatReason = 4;

// The number itself is sent as the second argument, so renumbering a value changes what the
// reporting program is told.
enum class Problem { UnansweredRequest = 1, LostGameServer = 3 };

std::string InGameFolder(std::string_view name)
{
    return WorkingFolder() + '/' + ResolvePath(name);
}

bool StartReporter(const std::vector<std::string>& arguments)
{
    return SpawnDetached(InGameFolder(kReportingProgram), arguments);
}

void ReportProblem(Problem problem, std::string_view detail)
{
    StartReporter({"app_log", FormatText("%d", problem), GetAppHost().GetOwnUserId(), std::to_string(kClientVersion),
                   std::string(kClientVersionText), std::string(detail)});
}

std::string RuleLine()
{
    return std::string(kRuleLength, '-') + '\n';
}

/// `subject` is the lines between the time and the chat.
bool ReportChat(int reason, const std::string& subject, const std::vector<std::string>& chatHistory)
{
    const LocalTime now = Clock::Local();
    // Year, month and day come first: 2024, 3, 7, 9, 5, 3 prints as `2024:03:07 09:05:03`.
    std::string report = FormatText(GetLocalText("신고시간 : %d:%02d:%02d %02d:%02d:%02d\n"_ko), now.year, now.month,
                                    now.day, now.hour, now.minute, now.second);
    report += subject + RuleLine();
    for (const std::string& line : chatHistory)
        report += line + '\n';

    if (!WriteWholeFile(kChatReportFile, AsBytes(report)))
        return false;
    return StartReporter(
        {"crime_log", GetAppHost().GetOwnUserId(), std::to_string(reason), InGameFolder(kChatReportFile)});
}

} // namespace

bool ReportLobbyChat(std::string_view reportedUser, int reason, const std::vector<std::string>& chatHistory)
{
    return ReportChat(reason, FormatText(GetLocalText("신고대상 유저 : %s\n"_ko), reportedUser), chatHistory);
}

bool ReportRoundChat(const std::vector<ReportedPlayer>& players, const std::vector<std::string>& chatHistory)
{
    // `ReportChat` adds a rule only after the subject, so the roster brings its own to stand
    // between two. A player `ann` with the nickname `Bee` becomes the line `ann : Bee`.
    std::string roster = RuleLine() + GetLocalText("아이디 : 대화명\n"_ko);
    for (const ReportedPlayer& player : players)
        roster += FormatText("%s : %s\n", player.loginId, player.nickname);
    return ReportChat(kRoundChatReason, roster, chatHistory);
}

void ReportUnansweredRequest(std::string_view waitName)
{
    ReportProblem(Problem::UnansweredRequest, waitName);
}

void ReportLostGameConnection(int socketError)
{
    // A socket error of 10054 goes out as problem `3` with the detail `10054`.
    ReportProblem(Problem::LostGameServer, std::to_string(socketError));
}
