#include "app/app_state.h"
#include "base/color.h"
#include "platform/exception.h"
#include "platform/game_lock.h"
#include "platform/log.h"
#include "support/ui/ui_rig.h"
#include "task/actor_registry.h"
#include "task/loading_screen.h"
#include "task/task.h"
#include "task/task_manager.h"
#include "task/task_scene.h"
#include "ui/controls/gauge_bar.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

enum ProbeMessage { kNote = 1, kRelay };

std::vector<std::string> diary;

std::vector<std::string> TakeDiary()
{
    return std::exchange(diary, {});
}

/// Notes what happens to it, under the name that it gets as its parameters.
class CProbe : public IActor {
    DECLARE_CLASS(CProbe, IActor);

public:
    void OnStart(CTask&) override { Note("start"); }
    void Update(float) override { Note("update"); }
    void Render() override { Note("render"); }
    void OnRelease() override { Note("release"); }

    void OnLoad() override
    {
        Note("load");
        if (load)
            load();
    }

    void OnMessage(const ActorMessage& message) override
    {
        switch (message.code) {
        case PM_CREATE_PARAMS: m_name = message.p1.AsText(); break;
        case kNote: Note(message.p1.AsText()); break;
        case kRelay: PostActorMessage(m_name, {kNote, message.p1}); break;
        }
    }

    void SetLayer(int layer) { m_layer = layer; }

    std::function<void()> load;

private:
    void Note(std::string_view what) const { diary.push_back(m_name + ' ' + std::string(what)); }

    std::string m_name;
};
REGISTER_ACTOR(CProbe);

class CPairTask : public CTask {
    DECLARE_CLASS(CPairTask, CTask);

    void OnCreate() override
    {
        CreateActor("CProbe", "a", 0, "a");
        SetMain(CreateActor("CProbe", "main", 0, "main"));
        SetLoadingImage("sea.tga");
    }

    void OnStarted() override { diary.push_back("started"); }
};
REGISTER_CLASS(CPairTask);

/// Makes its screen as it begins to load, as the lobby does.
class CPageTask : public CTask {
    DECLARE_CLASS(CPageTask, CTask);

    void OnCreate() override { SetMain(CreateActor("CProbe", "main", 0, "main")); }

    void Load() override
    {
        GetUI()->LoadLayout("page.xml", false);
        CTask::Load();
    }
};
REGISTER_CLASS(CPageTask);

class CPairDoc : public CTaskDoc {
    DECLARE_CLASS(CPairDoc, IObject);
};
REGISTER_CLASS(CPairDoc);

constexpr std::string_view kPageLayout = R"(
    <element type="RESOURCE" name="ART" filename="art.bres"/>
    <element type="LAYOUT" name="PAGE"><base/>
        <item type="BUTTON" name="go" id="ART" pos="10 10"><param name="normal" var="button"/></item>
    </element>)";

constexpr std::string_view kLoadingLayout = R"(
    <element type="LAYOUT" name="LOADING"><base/></element>
    <element type="FORM" name="TIP" size="300 100"><item type="GAUGEBAR" name="progress" rect="10 10 200 30"/></element>)";

struct Tasks : testing::Test, ITaskScene {
    Tasks() { InstallTaskScene(this); }

    ~Tasks() override
    {
        manager.ReleaseCurrent();
        InstallTaskScene(nullptr);
        diary.clear();
    }

    void UpdateWorld(float) override { diary.push_back("world update"); }
    void RenderWorld(VRenderView&) override { diary.push_back("world render"); }
    bool IsSwingViewOn() const override { return swingView; }

    CTask& Task() { return *manager.GetCurrentTask(); }
    CProbe& Probe(std::string_view name) { return *ObjectCast<CProbe>(Task().FindActor(name)); }

    void FinishLoading()
    {
        while (!Task().IsLoaded())
            manager.Update(0);
    }

    void StartPair()
    {
        manager.SwitchTask("CPairTask");
        FinishLoading();
        manager.Update(0);
        diary.clear();
    }

    UiRig rig{"",
              {LayoutFile("loading.xml", kLoadingLayout),
               LayoutFile("page.xml", kPageLayout),
               {"art.bres", MakeZip({PackImage("button", 40, 20, kWhite)})},
               {"tip.txt", "1 Aim left."},
               {"sea.tga", EncodeTga(SolidImage(64, 64, 0xFF0000C0))}}};
    GameLock lock;
    CTaskManager manager{nullptr, rig.TaskServices()};
    bool swingView = false;
};

TEST_F(Tasks, ASwitchLoadsStartsAndThenDeliversWhatWasPosted)
{
    StartPair();
    manager.RequestSwitch(std::string("CPairTask"), std::string("CPairDoc"));
    manager.RequestSwitch("CTask");
    PostActorMessage("a", {kRelay, std::string("third")});
    PostActorMessage("nobody", {kNote, "lost"});
    PostActorMessage("a", {kNote, "second"});
    manager.Render();
    EXPECT_THAT(diary, IsEmpty()) << "the old task is no longer drawn";

    manager.ProcessSwitch();
    EXPECT_TRUE(IsCurrentTask("CPairTask"));
    EXPECT_EQ(Probe("a").GetDocument()->GetTask(), &Task());
    FinishLoading();
    EXPECT_THAT(TakeDiary(), ElementsAre("a release", "main release", "a load", "main load"));

    manager.Update(0);
    EXPECT_THAT(TakeDiary(), ElementsAre("a start", "main start", "started", "a second", "a third", "main update",
                                         "a update", "world update"));
    Task().Start();
    EXPECT_THAT(diary, ElementsAre("a start", "main start"));
}

TEST_F(Tasks, TheFadeIsWhiteAndLastsTwentyFiveSlowUpdates)
{
    StartPair();
    manager.RequestSwitch("CPairTask");
    manager.Render();
    EXPECT_EQ(rig.Pixel(400, 300), 0xFFFFFFu);
    int updates = 0;
    for (; manager.IsFading(); ++updates)
        manager.Update(0.1f);
    EXPECT_EQ(updates, 25);
}

TEST_F(Tasks, TheLoadingScreenShowsThroughTheFade)
{
    StartPair();
    manager.RequestSwitch("CPairTask");
    manager.ProcessSwitch();
    Probe("a").load = [] {
        while (!CWorkerThread::StopRequested())
            Clock::Sleep(10);
    };
    for (int i = 0; i < 20; ++i)
        manager.Update(0.1f);
    manager.Render();
    EXPECT_NEAR(RedOf(rig.Pixel(10, 10)), 255 / 5, 2);

    while (manager.IsFading())
        manager.Update(0.1f);
    manager.Render();
    EXPECT_EQ(rig.Pixel(10, 10), 0x0000C0u);
}

TEST_F(Tasks, AScreenMadeWhileTheTaskLoadedIsDrawnInTheFrameThatStartsIt)
{
    manager.SwitchTask("CPageTask");
    FinishLoading();
    manager.Update(0);
    GetUI()->ShowScreen("PAGE", nullptr);
    rig.Frame();
    EXPECT_GT(RedOf(rig.Pixel(20, 20)), 0) << "the page fades in from the first frame";
}

TEST_F(Tasks, AnUnknownClassKeepsTheCurrentTask)
{
    StartPair();
    const LogRecorder log;
    for (const char* name : {"CMissingTask", "CProbe"}) {
        manager.RequestSwitch(name);
        manager.ProcessSwitch();
        EXPECT_FALSE(manager.IsSwitchPending());
        EXPECT_EQ(log.Count(name), 1);
    }
    EXPECT_THAT(diary, IsEmpty());
    EXPECT_EQ(Task().CreateActor("CTask"), nullptr);
}

TEST_F(Tasks, ActorsFollowLayersSuspensionAndTheFreeze)
{
    StartPair();
    Probe("a").SetLayer(3);
    manager.Render();
    EXPECT_THAT(TakeDiary(), ElementsAre("main render", "world render", "a render"));

    uint32_t state = 0x2;
    Task().SetSuspendMask(&state);
    Probe("a").SetFlags(0x4);
    swingView = true;
    manager.Update(0);
    state = 0x6;
    manager.Update(0);
    manager.Render();
    EXPECT_THAT(TakeDiary(), ElementsAre("main update", "a update", "main update", "main render"));

    state = 0;
    swingView = false;
    Task().SetFrozen(true);
    manager.Update(0);
    EXPECT_THAT(diary, ElementsAre("main update"));
    Task().SetSuspendMask(nullptr);
}

TEST_F(Tasks, AnActorTakesItsTasksFlagsAndOnlyItsTasksMaskSuspendsIt)
{
    StartPair();
    uint32_t state = 0x8;
    Task().SetSuspendMask(&state);
    Task().SetActorFlags(0x8);
    EXPECT_TRUE(Task().CreateActor("CProbe", "b")->IsSuspended());
    EXPECT_FALSE(Task().CreateActor("CProbe", "c", 0x8)->IsSuspended()) << "the creation clears it";
    const std::unique_ptr<IActor> outside = CActorRegistry::Instance().CreateActor("CProbe");
    outside->SetFlags(0x8);
    EXPECT_FALSE(outside->IsSuspended()) << "outside a task no mask holds";
    state = 0;
    EXPECT_FALSE(Task().FindActor("b")->IsSuspended()) << "the mask is read live";
    Task().SetSuspendMask(nullptr);
}

TEST_F(Tasks, MessagesReachTheNewestOfANameOrEverybody)
{
    StartPair();
    Task().CreateActor("CProbe", "a", 0, "newer");
    Probe("main").SendMessage("a", {kNote, "named"});
    Probe("main").SendMessage("", {kNote, "all"});
    EXPECT_THAT(diary, ElementsAre("newer named", "main all", "a all", "newer all"));
}

TEST_F(Tasks, EndingWhileLoadingWaitsForTheRunningStepOnly)
{
    manager.SwitchTask("CPairTask");
    Probe("a").load = [] {
        while (!CWorkerThread::StopRequested())
            Clock::Sleep(10);
        diary.push_back("step ended");
    };
    while (diary.empty())
        manager.Update(0);
    manager.ReleaseCurrent();
    EXPECT_THAT(diary, ElementsAre("a load", "step ended", "a release", "main release"));
}

TEST_F(Tasks, WhatALoadStepThrowsComesOutOnTheMainThread)
{
    manager.SwitchTask("CPairTask");
    Probe("a").load = [] { throw VAppException("no course"); };
    EXPECT_THROW(FinishLoading(), VAppException);
}

TEST_F(Tasks, TheGaugeFollowsTheLoadedActors)
{
    LoadingScreen screen("");
    screen.ShowTip(4);
    ASSERT_TRUE(screen.GetGauge());
    EXPECT_EQ(screen.GetGauge()->GetTargetValue(), 100);
    screen.ShowProgress(2);
    EXPECT_EQ(screen.GetGauge()->GetShownValue(), 200);
    EXPECT_EQ(screen.GetGauge()->GetTargetValue(), 300);
}

TEST(Tips, OneWithoutATextSpoilsTheFile)
{
    TestContent content;
    content.Mount({{"tip.txt", " 1 Aim\\nleft.\r\n \r\n2  Putt.\t3 Rest."}});
    EXPECT_THAT(LoadTips(), ElementsAre("Aim\nleft.", " Putt.", "Rest."));
    content.Mount({{"tip.txt", "1 Aim.\n2\tPutt."}});
    EXPECT_THAT(LoadTips(), IsEmpty());
}

} // namespace
