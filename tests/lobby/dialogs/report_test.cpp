// The chat report from the room list: the file it writes, the program it starts, and what the player hears.
#include "app/app_state.h"
#include "base/encoding.h"
#include "dialogs/report_dialog.h"
#include "engine/core/text/local_text.h"
#include "lobby/room_list/channel_rig.h"
#include "platform/files.h"
#include "ui/controls/combo_box.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

// The fixture is the application's host as well, so the report takes the reporter's name "alice"
// from GetOwnUserId.
class ChatReport : public testing::Test, protected ChannelRig, IAppHost {
protected:
    ChatReport()
    {
        // Set before the dialog opens, so that the host is there whenever the report asks for the
        // own user.
        GetAppState().host = this;
        Game().chat.history = {{"Rude : go away", kWhite}};
        Push("report");
    }
    // The application state outlives the fixture and would otherwise keep a pointer to a destroyed
    // host.
    ~ChatReport() override { GetAppState().host = nullptr; }

    std::string GetOwnUserId() const override { return "alice"; }

    /// The stand-in of the reporting program writes down its arguments, each followed by a bar.
    void InstallReporter()
    {
        // The script writes to "part" and then renames it, so "arguments" appears only when it is
        // complete and the waiting test cannot read half of it.
        const std::string program =
            Folder().Write("ZelTrace.exe", "#!/bin/sh\nprintf '%s|' \"$@\" > part && mv part arguments\n");
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    }

    std::string AwaitArguments() const
    {
        // The reporter runs as a process of its own, so the test polls for its file: 2000 waits of
        // 10 ms, about 20 seconds at most.
        for (int waits = 0; waits < 2000 && !FileExists("arguments"); ++waits)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return Folder().ReadText("arguments");
    }

    // The frame at the end lets the dialog take in the name, on which the state of its OK button
    // depends.
    void Name(std::string_view user)
    {
        Click("report.id");
        Type(user);
        Frame();
    }
};

TEST_F(ChatReport, IsFiledWithTheShownReasonAndTheKeptChat)
{
    InstallReporter();
    EXPECT_FALSE(IsEnabled("report.ok")) << "nobody named yet";
    Name("Rude");
    ASSERT_TRUE(IsEnabled("report.ok"));
    // The reason is set as the visible line. Its leading "2" is what the program receives as its
    // third argument.
    Find<FrComboBox>("report.reason").SetLineText(1, GetLocalText("2.부모/성적욕설"_ko));

    Push("report.ok");
    EXPECT_EQ(AwaitArguments(), "crime_log|alice|2|" + WorkingFolder() + "/chat_history.txt|");
    const std::string file = Folder().ReadText("chat_history.txt");
    EXPECT_NE(file.find(FormatText(GetLocalText("신고대상 유저 : %s\n"_ko), "Rude")), std::string::npos) << file;
    // The kept chat comes last, below a rule of 60 dashes.
    EXPECT_TRUE(file.ends_with(std::string(60, '-') + "\nRude : go away\n")) << file;
    EXPECT_FALSE(IsInSight("report.id"));
    EXPECT_EQ(TakeNotice(), GetLocalText("신고가 정상적으로 접수되었습니다."_ko));
}

TEST_F(ChatReport, AnEmoticonGoesIntoTheNamedUser)
{
    Name("Rude");
    Push("report.emoticon");
    ASSERT_TRUE(IsInSight("emoticon.list"));
    ClickRow("emoticon.list", 0);
    Settle();
    EXPECT_FALSE(IsInSight("emoticon.list"));
    // The emoticon is added behind the name in brackets, and the keyboard goes back to the name
    // field so that typing can go on.
    const std::string named = TextOf("report.id");
    EXPECT_TRUE(named.starts_with("Rude(") && named.ends_with(")")) << named;
    EXPECT_TRUE(Find("report.id").HasFocus());
    KeepPicture("chat_report_emoticon");
}

TEST_F(ChatReport, WithoutTheProgramOrTheFileItSaysSoAndStaysOpen)
{
    Name("Rude");
    Push("report.ok");
    EXPECT_EQ(TakeNotice(), GetLocalText("신고 접수에 실패했습니다."_ko)) << "the program is missing";
    EXPECT_TRUE(IsInSight("report.id"));

    // With the program in place, only the file can make the second attempt fail.
    InstallReporter();
    RemoveFile("chat_history.txt");
    // A folder of that name cannot be opened as a file. A file left by the first attempt has to go
    // first, as it would hold the name.
    MakeFolder("chat_history.txt");
    Push("report.ok");
    EXPECT_EQ(TakeNotice(), GetLocalText("신고 접수에 실패했습니다."_ko)) << "the file cannot be written";
    EXPECT_TRUE(IsInSight("report.id"));
    // The file is written before the program starts, so a failed write must start nothing.
    EXPECT_FALSE(FileExists("arguments"));
    KeepPicture("chat_report");
}

} // namespace
