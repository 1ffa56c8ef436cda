/*
 * Runs the client's frame loop and network host together, with simple tasks and a controlled
 * clock. A test sends window events, keys, packets or lost links, steps the program frame by frame
 * and reads the outcome from the log, the current task or the files written. Tasks load on another
 * thread, so the game's state is shared under GameLock and a switch takes several steps to
 * complete. A step that returns false means that the program ends.
 */
#include "app/options/options.h"
#include "base/encoding.h"
#include "client/app_network_host.h"
#include "engine/core/images/dib.h"
#include "engine/core/images/image_decoders.h"
#include "engine/core/render/render_view.h"
#include "gamedata/game_info.h"
#include "net/packet_writer.h"
#include "platform/files.h"
#include "platform/game_lock.h"
#include "platform/keys.h"
#include "support/client/client_rig.h"
#include "support/device/device_rig.h"
#include "task/task_manager.h"
#include "task/task_names.h"
#include "ui/desktop.h"
#include "ui/manager.h"
#include "ui/ui.h"

#include <gmock/gmock.h>

#include <atomic>
#include <thread>

using enum WindowEvent::Type;

namespace {

struct Application : testing::Test, ClientRig {
    // The host needs the game before the first packet is dispatched.
    Application() { host.TakeGame(&client->Game()); }

    void Dispatch(const CPacketWriter& sent)
    {
        // Packets change the same state that a loading task uses, so the lock is held for the
        // whole dispatch.
        const GameLock lock;
        CPacketReader packet(sent);
        host.DispatchPacket(packet);
    }

    void DispatchText(std::string_view text)
    {
        // A task that receives this packet logs its text as "packet ..." and thereby shows when
        // and in what order packets arrive.
        CPacketWriter packet(kStandInPacket);
        packet.WriteString(text);
        Dispatch(packet);
    }

    std::vector<std::string> LinesStartingWith(std::string_view start) const
    {
        std::vector<std::string> lines = log.Lines();
        std::erase_if(lines, [&](const std::string& line) { return !line.starts_with(start); });
        return lines;
    }

    /// False if the game ends.
    bool ConfirmNotice()
    {
        // A second passes first so that the notice can come up. Without an open form the Enter key
        // would go to the task instead.
        Step(1000);
        EXPECT_TRUE(GetUIManager()->HasOpenForm());
        return Tap(Key::kEnter);
    }

    // As a member it is built after the client rig and destroyed before it, so the game outlives
    // the host.
    NetworkHost host;
};

TEST_F(Application, ARoundKeepsItsTimeScaleAndSwallowsAltF4)
{
    SwitchTo(kGolfTask);
    GetAppState().timeScale = 2;
    // The same event is ignored during a round and ends the program in the lobby, where the time
    // scale is back at 1.
    Send({CloseByKeys});
    EXPECT_TRUE(Step());
    EXPECT_EQ(GetAppState().timeScale, 2);

    SwitchTo(kLobbyTask);
    Send({CloseByKeys});
    EXPECT_FALSE(Step());
    EXPECT_EQ(GetAppState().timeScale, 1);
}

TEST_F(Application, AnInactiveWindowRestsInEachStep)
{
    const auto msOfTwoSteps = [&] {
        clock.SetHeld(true);
        Step();
        clock.SetHeld(false);
        // The 200 ms given to the step are added to the start beforehand, so the difference is
        // what the steps took on top: under 50 ms with the focus, at least 100 without.
        const uint32_t start = Clock::NowMs() + 200;
        Step(200);
        return Clock::NowMs() - start;
    };
    EXPECT_LT(msOfTwoSteps(), 50u);
    Send({FocusLost});
    EXPECT_GE(msOfTwoSteps(), 100u);
}

TEST_F(Application, AFrameWaitsForTheRunningLoadStep)
{
    // Atomic because the load callback runs on another thread than the test.
    std::atomic<bool> begun = false;
    std::atomic<bool> ended = false;
    standIns.OnLoad([&](CGameInfo&) {
        begun = true;
        begun.notify_one();
        std::this_thread::sleep_for(std::chrono::milliseconds(300)); // Unlike the clock's sleep, this keeps the lock.
        ended = true;
    });
    {
        // Held for the switch alone. If it were still held at the wait below, the loader could not
        // take it and the wait would never end.
        const GameLock lock;
        CTaskManager::Instance().SwitchTask(kGolfTask);
    }
    // Makes sure that the load step is under way, so that the next Step has to wait for the lock.
    // When it returns, the 300 ms are over and ended is set.
    begun.wait(false);
    Step();
    EXPECT_TRUE(ended);
    StepUntilStarted();
    standIns.OnLoad({}); // It holds this test's locals.
}

TEST_F(Application, PacketsAfterASwitchRequestWaitForTheNextTaskToStart)
{
    // This only asks for the switch; the old task stays current until the next step, and a packet
    // in between belongs to its successor.
    CTaskManager::Instance().RequestSwitch(kGolfTask);
    DispatchText("one");
    host.DeliverHeld();
    EXPECT_EQ(log.Count("packet"), 0) << "not to the task that is ending";
    Step();
    // This packet lacks its content and the next has no handler. Each must be reported once,
    // whatever is held back around them.
    Dispatch(CPacketWriter(FromGame::ServerClock));
    Dispatch(CPacketWriter(FromGame::Greeting));
    DispatchText("two");
    host.DeliverHeld();
    EXPECT_EQ(log.Count("packet"), 0) << "not while it loads";

    StepUntilStarted();
    host.DeliverHeld();
    // Held packets come out in the order of arrival, ahead of later ones. From here on the task
    // runs and "three" goes straight through.
    EXPECT_THAT(LinesStartingWith("packet"), testing::ElementsAre("packet one", "packet two"));
    DispatchText("three");
    EXPECT_THAT(LinesStartingWith("packet"), testing::ElementsAre("packet one", "packet two", "packet three"));
    EXPECT_EQ(log.Count("short packet 106 from the game server"), 1);
    EXPECT_EQ(log.Count("unhandled packet 1 "), 1);
}

TEST_F(Application, ATasksPacketEndsTheFramesBatchAndChatDoesNot)
{
    StepUntilStarted();
    // Taken here because the test calls the host directly: the helper above drops the result that
    // matters in this case.
    const GameLock lock;
    CPacketWriter chat(FromGame::Chat);
    chat.WriteString("al");
    chat.WriteString("hello");
    CPacketReader shown(chat);
    EXPECT_TRUE(host.DispatchPacket(shown)) << "the next packet may follow in the same frame";
    CPacketWriter task(kStandInPacket);
    task.WriteString("moved");
    CPacketReader moved(task);
    EXPECT_FALSE(host.DispatchPacket(moved)) << "the next waits for a frame that sees the task move";
}

TEST_F(Application, ANewResolutionReachesTheActorsAndALostServerUndoesIt)
{
    SwitchTo(kGolfTask);
    OptionValues values = COptions::Instance().GetValues();
    // The new size takes effect in the next step, not at once: the actors get message 10010 and
    // the desktop becomes 640 wide.
    values.screen = {640, 480, 32};
    COptions::Instance().SetPending(values, true);
    Step();
    EXPECT_EQ(log.Count("message 10010"), 1);
    EXPECT_EQ(GetUI()->GetDesktop()->GetScreenRect().width, 640);

    host.OnLinkLost(Link::Game, 0);
    ConfirmNotice();
    StepUntilStarted();
    EXPECT_TRUE(IsCurrentTask(kLobbyTask));
    // One LOGIN comes from the start of the lobby and one from the lost server. The view is then
    // back at its 800 pixels.
    EXPECT_EQ(log.Count("message 0 LOGIN"), 2);
    EXPECT_EQ(GetAppState().mainView->Width(), 800);

    host.OnLinkLost(Link::Login, 0); // The program ends with this notice open.
}

TEST_F(Application, ALostLinkNoticeOutlivesATaskSwitchAndClosedFormsUntilItIsAnswered)
{
    CTaskManager::Instance().RequestSwitch(kGolfTask);
    host.OnLinkLost(Link::Game, 0); // in the frame before the switch, which deletes every window
    StepUntilStarted();
    EXPECT_TRUE(IsCurrentTask(kGolfTask));
    // Takes the notice away once more; the following step has to bring it back, or ConfirmNotice
    // finds no form.
    GetUIManager()->CloseAllForms(false); // as a new screen does
    Step();

    ConfirmNotice();
    StepUntilStarted();
    EXPECT_TRUE(IsCurrentTask(kLobbyTask));
    EXPECT_EQ(log.Count("message 0 LOGIN"), 2);
    Step(1000);
    EXPECT_FALSE(GetUIManager()->HasOpenForm()) << "an answered notice stays answered";
}

TEST_F(Application, ALostRankingServerLeadsBackToTheRoomList)
{
    host.OnLinkLost(Link::Ranking, 0);
    StepUntilStarted();
    // The first line is from the start of the lobby. The lost link adds the other two, in this
    // order.
    EXPECT_THAT(LinesStartingWith("message"),
                testing::ElementsAre("message 0 LOGIN", "message 0 ROOMLIST", "message 26 "));
}

TEST_F(Application, ASecondLogInEndsTheProgramAfterItsNotice)
{
    CPacketWriter packet(FromGame::Friends);
    // The code 23 in a Friends packet brings up the notice, and confirming it makes the step
    // return false.
    packet.WriteU16(23);
    Dispatch(packet);
    EXPECT_FALSE(ConfirmNotice());
}

TEST_F(Application, AScreenshotTakesAFreeNameAndCarriesTheLogo)
{
    COptions::Instance().GetRuntimeValues().captureFormat = kCaptureBitmap;
    // Takes the first number, so the new picture has to go to 001 and leave this file untouched.
    folder.Write("capture/zelvo_000.bmp", "old");
    Tap(Key::Function(11));

    EXPECT_EQ(folder.ReadText("capture/zelvo_000.bmp"), "old");
    const auto shot = DecodeImage(ToBytes(folder.ReadText("capture/zelvo_001.bmp")), "the screenshot");
    ASSERT_TRUE(shot && shot->Prepare());
    // On the bottom row of the 800 pixel wide picture the lobby's colour reaches to column 783,
    // and the logo fills in from 784.
    EXPECT_EQ(RgbAt(*shot, 783, 599), kStandInLobbyColour);
    EXPECT_EQ(RgbAt(*shot, 784, 599), 0x8F2F5Fu);

    // The next one shows the red line that announced this one.
    Tap(Key::Function(11));
    const auto next = DecodeImage(ToBytes(folder.ReadText("capture/zelvo_002.bmp")), "the screenshot");
    // Counts pure red pixels along one row through the line of text. A count above 50 proves the
    // line without depending on the exact shape of its letters.
    int red = 0;
    for (int x = 0; x < next->Width(); ++x)
        red += RgbAt(*next, x, 581) == 0xFF0000;
    EXPECT_GT(red, 50);
}

TEST_F(Application, AFailedScreenshotIsNotAnnouncedAsSaved)
{
    // With a file of that name in the way the folder cannot be made, so saving fails.
    folder.Write("capture", "a file in the folder's place");
    Tap(Key::Function(11));
    // The log holds UTF-8 while the literals are CP949, so they are converted before the search.
    EXPECT_EQ(log.Count(Cp949ToUtf8("실패"_ko)), 1);
    EXPECT_EQ(log.Count(Cp949ToUtf8("저장되었습니다"_ko)), 0);
}

TEST_F(Application, TheCaptureKeyStartsAndStopsAMovie)
{
    COptions::Instance().GetRuntimeValues().captureFormat = kCaptureVideo;
    GetAppState().debugInfo = true;
    Tap(Key::Function(11));
    Step();
    // The same key closes the movie, and the file name and number of frames are looked up in the
    // log after that.
    Tap(Key::Function(11));
    EXPECT_EQ(log.Count("(capture/zelvo_000.avi)"), 1);
    EXPECT_EQ(log.Count("3 Frames"), 1);
    EXPECT_TRUE(FileExists("capture/zelvo_000.avi"));
}

} // namespace
