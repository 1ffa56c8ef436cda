#include "support/client/small_game.h"

#include "app/input/input_map.h"
#include "app/options/options.h"
#include "base/object_factory.h"
#include "community/chat/word_list.h"
#include "devkit/formats/pak_writer.h"
#include "devkit/formats/word_list_writer.h"
#include "engine/core/draw2d/screen_shapes.h"
#include "net/packet_reader.h"
#include "platform/log.h"
#include "support/engine/test_fonts.h"
#include "support/gamedata/game_data_rig.h"
#include "support/ui/ui_rig.h"
#include "task/actor_registry.h"
#include "task/messages/lobby_messages.h"
#include "task/task.h"
#include "task/task_manager.h"
#include "task/task_names.h"

namespace {

// Written by the test and read on the loader's thread, so change it while no load is running.
std::function<void(CGameInfo&)> loadHook;

class CStandInActor : public IActor {
    DECLARE_CLASS(CStandInActor, IActor);

    void OnLoad() override
    {
        // Without a hook or without a game state, loading goes on and nothing is called.
        if (CGameInfo* game = FindGame(); loadHook && game)
            loadHook(*game);
    }

    void OnMessage(const ActorMessage& message) override
    {
        // A parameter that holds no text is logged as an empty string, because %s needs text.
        Log("message %d %s", message.code, message.p1.IsText() ? message.p1.AsText() : "");
    }
};
REGISTER_ACTOR(CStandInActor);

class StandInTask : public CTask {
    // The actor is found by its registered name, so this string has to match the class given to
    // REGISTER_ACTOR.
    void OnCreate() override { SetMain(CreateActor("CStandInActor", kLobbyActor)); }

    void Load() override
    {
        GetUI()->LoadLayout("screen.xml", false);
        CTask::Load();
        // The suffix lets a test tell a load that runs during the fade from one that does not.
        Log("%s is loading%s", GetClassInfo().name, CTaskManager::Instance().IsFading() ? " behind the fade" : "");
    }

    void OnStarted() override
    {
        Log("%s has started, whispers %d", GetClassInfo().name, COptions::Instance().IsWhisperAllowed());
    }

    void Update(float seconds) override
    {
        CTask::Update(seconds);
        GetUI()->Update(seconds);
        // The target depends on the task's own class: the golf task asks for the lobby, and the
        // lobby asks for golf.
        if (CInputMap::Instance().IsPressed("RANK"))
            CTaskManager::Instance().RequestSwitch(IsKindOf(kGolfTask) ? kLobbyTask : kGolfTask);
        if (CInputMap::Instance().IsPressed("HIDE"))
            FlipWhispers();
    }

    void Render() override
    {
        VRenderView& view = *GetAppState().mainView;
        // The rectangle reaches past the view on every side, so nothing of an earlier frame shows
        // at the edges. The colour constant has a zero top byte, so the alpha has to come from
        // kBlack.
        VDrawRect(view, {-1, -1, view.Width() + 2, view.Height() + 2}, 0, kBlack | kStandInLobbyColour);
        GetUI()->Draw(false);
    }

    bool OnPacket(CPacketReader& packet) override
    {
        // Reading the identifier moves the packet on to its payload, which is why ReadString below
        // gets the text. Any other identifier is reported as not handled.
        if (packet.Read<FromGame>() != kStandInPacket)
            return false;
        Log("packet %s", packet.ReadString());
        return true;
    }

    static void FlipWhispers()
    {
        OptionValues values = COptions::Instance().GetValues();
        values.allowWhispers = !values.allowWhispers;
        COptions::Instance().SetPending(values, false);
        Log("whispers flipped");
    }
};

// The unnamed namespace keeps this class apart from the real one of the same name, so that both
// fit in one program. DECLARE_CLASS names CTask as the parent because StandInTask declares no
// class information of its own.
class CLobbyTask : public StandInTask {
    DECLARE_CLASS(CLobbyTask, CTask);
};

class CGolfTask : public StandInTask {
    DECLARE_CLASS(CGolfTask, CTask);
};

} // namespace

std::vector<NamedBytes> SmallGameFiles()
{
    std::vector<NamedBytes> files = TestFonts();
    files.insert(files.end(), {
                                  {kDataArchiveName, SampleTables().Seal()},
                                  {kChatWordFile, MakeChatWordList({"drat"})},
                                  {kNickWordFile, MakeNickWordList({{"admin"}})},
                                  {"Emoticon.xml", "<emoticon/>"},
                                  {"tip.txt", "1 Aim left."},
                                  {"zelvo_s2.tga", EncodeTga(SolidImage(16, 16, WithAlpha(kSmallGameLogoColour, 128)))},
                                  LayoutFile("loading.xml", R"(<element type="LAYOUT" name="LOADING"><base/></element>
            <element type="FORM" name="TIP" size="300 100"/>)"),
                                  LayoutFile("screen.xml", R"(
            <element type="FORM" name="notify" size="300 100"><item type="STATIC" name="message" pos="10 30"/></element>)"),
                              });
    return files;
}

void InstallGame(const TempFolder& folder, const std::vector<NamedBytes>& files)
{
    folder.Write("velmora001.pak", MakePak(files));
}

StandInTasks::StandInTasks(std::function<void(CGameInfo&)> onLoad)
    : m_lobby(CObjectFactory::Instance().Find(kLobbyTask)), m_round(CObjectFactory::Instance().Find(kGolfTask))
{
    OnLoad(std::move(onLoad));
    const ClassRegistration<CLobbyTask> lobby;
    const ClassRegistration<CGolfTask> round;
}

StandInTasks::~StandInTasks()
{
    CObjectFactory::Instance().Restore(kGolfTask, m_round);
    CObjectFactory::Instance().Restore(kLobbyTask, m_lobby);
    loadHook = {};
}

void StandInTasks::OnLoad(std::function<void(CGameInfo&)> onLoad)
{
    loadHook = std::move(onLoad);
}
