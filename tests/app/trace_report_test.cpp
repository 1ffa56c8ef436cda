/*
 * Sends reports through an external program and checks the arguments that reach it and the chat
 * file written beforehand. The fixture puts a small shell script in the program's place, which
 * stores its arguments in a file of the game folder. The program runs detached, so each test waits
 * for that file to appear. The fixture also acts as the host that supplies the user's id.
 */
#include "app/reports/trace_report.h"

#include "app/app_state.h"
#include "base/encoding.h"
#include "base/format.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/process.h"
#include "support/common/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

namespace {

/// A game folder whose reporting program writes down its arguments, each followed by a bar.
class TraceReport : public testing::Test, IAppHost {
protected:
    TraceReport()
    {
        // The script writes to another name and renames the file when it is complete, so the
        // waiting test cannot read half of it.
        const std::string program =
            folder.Write("zeltrace.exe", "#!/bin/sh\nprintf '%s|' \"$@\" > part && mv part arguments\n");
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
        GetAppState().host = this;
    }
    ~TraceReport() override { GetAppState().host = nullptr; }

    // The blank, the semicolon and the $( ) would split the id or be acted on if a shell parsed
    // the command line. The tests expect it to arrive as one unchanged argument.
    std::string GetOwnUserId() const override { return "a b; $(exit)"; }

    std::string AwaitArguments() const
    {
        // Waits at most 2000 * 10 ms = 20 s. The file is removed afterwards, so the next report
        // cannot be answered with the old one.
        for (int waits = 0; waits < 2000 && !FileExists("arguments"); ++waits)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const std::string arguments = folder.ReadText("arguments");
        RemoveFile("arguments");
        return arguments;
    }

    TempGameFolder folder;
    ManualClock clock;
};

TEST_F(TraceReport, ProblemsReachTheProgramWordForWord)
{
    ReportLostGameConnection(104);
    EXPECT_EQ(AwaitArguments(), "app_log|3|a b; $(exit)|44|2.15a|104|");
    ReportUnansweredRequest("shot");
    EXPECT_EQ(AwaitArguments(), "app_log|1|a b; $(exit)|44|2.15a|shot|");
}

TEST_F(TraceReport, ChatReportsWriteTheirFileFirst)
{
    const LocalTime now = Clock::Local();
    // The time of day can be written as fixed text because the manual clock is not moved from
    // noon.
    const std::string time = FormatText("신고시간 : %d:%02d:%02d 12:00:00\n"_ko, now.year, now.month, now.day);
    const std::string rule = std::string(60, '-') + "\n";
    const std::string path = WorkingFolder() + "/chat_history.txt";

    ASSERT_TRUE(ReportLobbyChat("Rude", 2, {"Rude : 100%s", "Me : hey"}));
    // A lobby report passes on the number it was given, here 2, while a round report takes no
    // number and sends 4.
    EXPECT_EQ(AwaitArguments(), "crime_log|a b; $(exit)|2|" + path + "|");
    // The "100%s" in the chat line must come out as typed, which fails if chat text is used as a
    // format.
    EXPECT_EQ(folder.ReadText("chat_history.txt"),
              time + "신고대상 유저 : Rude\n"_ko + rule + "Rude : 100%s\nMe : hey\n");

    ASSERT_TRUE(ReportRoundChat({{"id1", "Ann"}, {"id2", "Bob"}}, {"Ann : hi"}));
    EXPECT_EQ(AwaitArguments(), "crime_log|a b; $(exit)|4|" + path + "|");
    EXPECT_EQ(folder.ReadText("chat_history.txt"),
              time + rule + "아이디 : 대화명\n"_ko + "id1 : Ann\nid2 : Bob\n" + rule + "Ann : hi\n");
}

TEST_F(TraceReport, FailuresAreToldApart)
{
    // A folder that already has the file's name makes writing impossible, so the report returns
    // false.
    MakeFolder("chat_history.txt");
    EXPECT_FALSE(ReportLobbyChat("Rude", 1, {}));
    // A program that cannot be started is reported to the caller even though it would run
    // detached.
    EXPECT_FALSE(SpawnDetached("./missing"));
    EXPECT_TRUE(SpawnDetached("true"));
    EXPECT_FALSE(OpenUrl("file:///etc/passwd"));
}

} // namespace
