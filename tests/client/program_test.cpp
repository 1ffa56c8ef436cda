// The program as a user meets it: a process of its own, with real time and, where it matters, a real display.
#include "base/encoding.h"
#include "base/text.h"
#include "child_process.h"
#include "engine/core/images/image_writers.h"
#include "gamedata/tables/data_archive.h"
#include "platform/files.h"
#include "support/client/small_game.h"
#include "support/common/temp_folder.h"
#include "support/content/test_content.h"

#include <csignal>
#include <filesystem>
#include <gmock/gmock.h>

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

namespace {

// Each test gets a fresh game folder, which goes away with the fixture. Members are initialised in
// the order they are declared and `environment` asks `folder` for its path, so `folder` has to
// stay ahead of it.
struct Program : testing::Test {
    Program() { InstallGame(folder); }

    // The program's path goes in front as the child's own name. `environment` is read at the call,
    // so a test changes it before the start that should see the change.
    ChildProcess Start(std::vector<std::string> arguments = {"-safe"})
    {
        arguments.insert(arguments.begin(), program);
        return ChildProcess(arguments, environment);
    }

    /// Runs the program from a folder of its own.
    void CopyProgram(bool withPlugin)
    {
        // A second name is as good as a copy, and a program with its debug information is large.
        std::error_code acrossDisks;
        std::filesystem::create_hard_link(program, folder.Path("game"), acrossDisks);
        // A hard link can't cross file systems. The overload with an error code reports that
        // instead of throwing, and a real copy is made then.
        if (acrossDisks)
            std::filesystem::copy_file(program, folder.Path("game"));
        if (withPlugin)
            std::filesystem::create_symlink(ProgramFolder() + "/vornreal.so", folder.Path("vornreal.so"));
        // From here on `Start` runs the copy. The assignment comes last because the link and the
        // copy above are made from the old path.
        program = folder.Path("game");
    }

    // The child has to end by itself with EXIT_FAILURE. A default `where` is an empty text, which
    // any output contains, so that check then passes. The last one keeps a sanitizer's report from
    // passing for a refusal.
    void ExpectRefusal(std::string_view what, std::string_view where = {})
    {
        ChildProcess game = Start();
        EXPECT_EQ(game.Wait(), EXIT_FAILURE) << game.Output();
        EXPECT_THAT(game.Output(), HasSubstr(std::string(what)));
        EXPECT_THAT(game.Output(), HasSubstr(std::string(where)));
        EXPECT_THAT(game.Output(), Not(HasSubstr("Sanitizer")));
    }

    TempGameFolder folder;
    std::string program = ProgramFolder() + "/small_game";
    ChildProcess::Environment environment = {{"XDG_RUNTIME_DIR", folder.Path()}, {"SDL_NO_SIGNAL_HANDLERS", ""}};
};

struct ProgramOnDisplay : Program {
    void SetUp() override
    {
        // Xvfb picks a free display and writes its number and a line break to its standard output.
        // Waiting for the break means that the whole number has arrived: "12\n" gives the display
        // ":12".
        ASSERT_TRUE(display.WaitFor("\n")) << "Xvfb did not start";
        environment["DISPLAY"] = ":" + std::to_string(ParseFirstInt(display.Output(), -1));
        environment["SDL_VIDEODRIVER"] = "x11";
        WriteBmpFile("ZelVoSetup.bmp", SolidImage(64, 64, 0x336699, 24));
    }

    // No window manager runs on this display, so the window is given the focus here. Both --sync
    // options make xdotool wait, first for a visible window with that title and then for the
    // focus, and window 0 sends the key to the window that has it.
    void Press(const char* key)
    {
        ChildProcess keyboard({"xdotool", "search", "--sync", "--onlyvisible", "--name", "Season 2", "windowfocus",
                               "--sync", "key", "--window", "0", key},
                              environment);
        ASSERT_EQ(keyboard.Wait(), 0) << keyboard.Output();
    }

    // `exec` puts Xvfb in the shell's place, so the child process is the server itself and no
    // shell stays between them. Without -noreset the server would reset whenever its last client
    // leaves, which happens between the programs of one test.
    ChildProcess display{
        {"sh", "-c", "exec Xvfb -displayfd 1 -noreset -nolisten tcp -screen 0 1024x768x24 2>/dev/null"}};
};

TEST_F(ProgramOnDisplay, RunsSwitchesCapturesAndKeepsAnOption)
{
    ChildProcess game = Start();
    ASSERT_TRUE(game.WaitFor("CLobbyTask has started, whispers 1")) << game.Output();

    // A start beside a running game ends at once with 0 and never reaches the lobby.
    ChildProcess second = Start();
    EXPECT_EQ(second.Wait(), 0) << second.Output();
    EXPECT_THAT(second.Output(), Not(HasSubstr("CLobbyTask")));

    Press("F11");
    // The log line is awaited first, so that looking for the file doesn't race with the frame that
    // writes it.
    ASSERT_TRUE(game.WaitFor("capture/zelvo_000.jpg")) << game.Output();
    EXPECT_TRUE(FileExists("capture/zelvo_000.jpg"));

    // The first start reported whispers 1, so this key turns them to 0, the value that the last
    // start has to report.
    Press("h");
    ASSERT_TRUE(game.WaitFor("whispers flipped")) << game.Output();
    Press("q");
    ASSERT_TRUE(game.WaitFor("CGolfTask is loading behind the fade")) << game.Output();
    ASSERT_TRUE(game.WaitFor("CGolfTask has started")) << game.Output();
    EXPECT_EQ(game.Close(), 0) << game.Output();

    // This has to follow the close above: beside a running game it would end at once, as `second`
    // did.
    ChildProcess again = Start({});
    EXPECT_TRUE(again.WaitFor("CLobbyTask has started, whispers 0")) << again.Output();
    EXPECT_EQ(again.Close(), 0) << again.Output();
}

TEST_F(ProgramOnDisplay, WritesTheContentReportWhenAskedAndStartsAsUsual)
{
    ChildProcess game = Start({"-safe", "-INTEGRITY"});
    ASSERT_TRUE(game.WaitFor("CLobbyTask has started")) << game.Output();
    EXPECT_EQ(game.Close(), 0) << game.Output();
    const std::string report = folder.ReadText("ResrcIntegrity.txt");
    for (const std::string_view check :
         {"* character check\n\n", "* part check\n\n", "* caddie check\n\n", "* club check\n\n", "* ball check\n\n"})
        EXPECT_THAT(report, HasSubstr(std::string(check)));

    // The first run's report has to go, or the check below would find it whatever the second run
    // does.
    std::filesystem::remove(folder.Path("ResrcIntegrity.txt"));
    ChildProcess plain = Start();
    ASSERT_TRUE(plain.WaitFor("CLobbyTask has started")) << plain.Output();
    EXPECT_EQ(plain.Close(), 0) << plain.Output();
    EXPECT_FALSE(FileExists(folder.Path("ResrcIntegrity.txt"))) << "only on request";
}

TEST_F(ProgramOnDisplay, ClosesInTheMiddleOfLoading)
{
    // The loader now loops until it is asked to stop, so the close below falls within loading
    // however fast the machine is.
    environment["SMALL_GAME_LOAD"] = "endless";
    ChildProcess game = Start({"-safe", "*ann", "s3cret", "x", "1"});
    ASSERT_TRUE(game.WaitFor("the loader is at work")) << game.Output();

    // Another process reads the command line, as any process list could. It has to finish before
    // the close, because the /proc entry goes away with the game.
    ChildProcess arguments({"cat", "/proc/" + std::to_string(game.Id()) + "/cmdline"});
    EXPECT_EQ(arguments.Wait(), 0);
    EXPECT_EQ(game.Close(), 0) << game.Output();
    // Guards the check below, which an empty command line would pass too.
    EXPECT_THAT(arguments.Output(), HasSubstr("small_game"));
    EXPECT_THAT(game.Output() + arguments.Output(), Not(HasSubstr("s3cret")));
    EXPECT_THAT(game.Output(), Not(HasSubstr("has started")));
}

TEST_F(Program, ACrashLeavesAReportWhoseNameStaysBesideTheProgram)
{
    // The report is looked for in the folder, so the program has to run from there.
    CopyProgram(/*withPlugin=*/true);
#ifdef __SANITIZE_THREAD__ // The race detector itself does not survive a stack overflow.
    const std::string manners[] = {"crash"};
#else
    const std::string manners[] = {"crash", "overflow"};
#endif
    for (const std::string& manner : manners) {
        environment["SMALL_GAME_LOAD"] = manner;
        ChildProcess game = Start();
        // The child is ended by the signal itself and doesn't exit with a code of its own; the
        // wait gives that as the negative signal number. SIGSEGV is 11, the 0x0000000b in the
        // report.
        EXPECT_EQ(game.Wait(), -SIGSEGV) << game.Output();
        // The loader sets the login name to "../crash test", and the file name has
        // ".._crash_test": the slash and the space become underscores, so the name can't lead out
        // of the folder.
        EXPECT_THAT(folder.ReadText("game=2.15a+.._" + manner + "_test.dmp"),
                    testing::StartsWith("[0x0000000b] exception error raised at [0x"));
    }
    EXPECT_THAT(folder.ReadText("game=2.15a+.._crash_test.dmp"), HasSubstr("CTask")) << "the call stack";
}

TEST_F(Program, WantsTheUpdaterFirst)
{
    ChildProcess game = Start({"-babo"});
    // Asking for the updater is a normal end, not a failure. The literal is CP949 and the output
    // UTF-8, hence the conversion below.
    EXPECT_EQ(game.Wait(), 0);
    EXPECT_THAT(game.Output(), HasSubstr(Cp949ToUtf8("업데이트"_ko)));
    EXPECT_THAT(game.Output(), Not(HasSubstr("CLobbyTask")));
}

TEST_F(Program, SaysThatThePluginIsMissing)
{
    CopyProgram(/*withPlugin=*/false);
    ExpectRefusal("no usable vornreal.so", folder.Path());
}

TEST_F(Program, SaysThatThereIsNoOpenGl)
{
    // SDL's dummy driver opens no real window and offers no OpenGL, whatever display the machine
    // has.
    environment["SDL_VIDEODRIVER"] = "dummy";
    ExpectRefusal("OpenGL 3.3");
}

TEST_F(Program, SaysWhatContentIsMissingOrDamaged)
{
    environment["SMALL_GAME_LOAD"] = "throw";
    ExpectRefusal("course.dat is damaged", folder.Path());

    std::vector<NamedBytes> files = SmallGameFiles();
    std::erase_if(files, [](const NamedBytes& file) { return file.name == kDataArchiveName; });
    InstallGame(folder, files);
    ExpectRefusal(kDataArchiveName, folder.Path());

    files.emplace_back(kDataArchiveName, "not an archive");
    InstallGame(folder, files);
    ExpectRefusal(kDataArchiveName, folder.Path());
    // Without a video device that refusal comes first, and the damaged archive is not mentioned.
    environment["SDL_VIDEODRIVER"] = "dummy";
    // Started by hand, because `ExpectRefusal` can't check that a text is absent.
    ChildProcess withoutVideo = Start();
    EXPECT_EQ(withoutVideo.Wait(), EXIT_FAILURE);
    EXPECT_THAT(withoutVideo.Output(), AllOf(HasSubstr("OpenGL 3.3"), Not(HasSubstr(kDataArchiveName))));
    // Otherwise the last case would still run without video.
    environment.erase("SDL_VIDEODRIVER");

    RemoveFile("velmora001.pak");
    ExpectRefusal("velmora*.pak", folder.Path());
}

} // namespace
