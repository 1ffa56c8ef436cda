/*
 * Builds a round around a task whose actors are listeners that append what they hear to one
 * file-wide list. The constructor runs the task until it is loaded, fills in the round and then
 * empties the list, so a test begins with nothing heard. Heard() and HeardBy() take from that
 * list, and SentOf() takes the sent packets in the same way.
 */
#include "hud_rig.h"

#include "engine/core/images/image_writers.h"
#include "task/actor_registry.h"
#include "task/messages/actor_messages.h"
#include "task/task.h"

namespace {

constexpr std::string_view kLayouts = R"(
    <element type="LAYOUT" name="LOADING"><base/></element>
    <element type="FORM" name="TIP" size="300 100"><item type="GAUGEBAR" name="progress" rect="10 10 200 30"/></element>)";

std::vector<HeardMessage> heard;

/// Notes every message, under the name that it gets as its parameters.
class CHudListener : public IActor {
    DECLARE_CLASS(CHudListener, IActor);

public:
    void OnMessage(const ActorMessage& message) override
    {
        // The creation parameters arrive as a message too; they only set the name and are not
        // noted.
        if (message.code == PM_CREATE_PARAMS) {
            m_name = message.p1.AsText();
            return;
        }
        HeardMessage note{.actor = m_name, .code = message.code};
        if (message.p1.IsInteger())
            note.word = message.p1.As<int64_t>();
        // A text in p1 wins over one in p2; an integer p1 with a text p2 fills both word and text.
        if (message.p1.IsText())
            note.text = message.p1.AsText();
        else if (message.p2.IsText())
            note.text = message.p2.AsText();
        heard.push_back(std::move(note));
    }

private:
    std::string m_name;
};
REGISTER_ACTOR(CHudListener);

class CHudRigTask : public CTask {
    DECLARE_CLASS(CHudRigTask, CTask);

    void OnCreate() override
    {
        SetMain(CreateActor("CHudListener", kGolfRuleActor, 0, kGolfRuleActor));
        for (const char* name : {"Caddie", "Tutorial", "Item", "Player", "Score", "Spot", "Spin", "Grid", "Screen"})
            CreateActor("CHudListener", name, 0, name);
    }
};
REGISTER_CLASS(CHudRigTask);

std::vector<NamedBytes> WithLayouts(std::vector<NamedBytes> files)
{
    files.push_back(LayoutFile("loading.xml", kLayouts));
    files.push_back({"tip.txt", "1 Aim left."});
    return files;
}

} // namespace

NamedBytes SolidPicture(std::string_view name, int width, int height, uint32_t argb)
{
    std::string file(name);
    if (file.ends_with(".jpg"))
        file.replace(file.size() - 4, 4, ".png");
    return {"data/" + file, EncodePng(SolidImage(width, height, argb))};
}

// rig has to stay declared before servers and manager, whose initialisers ask it for its folder
// and services.
HudRig::HudRig(const std::vector<NamedBytes>& files, std::string_view elements) : rig(elements, WithLayouts(files))
{
    manager.SwitchTask("CHudRigTask");
    while (!manager.GetCurrentTask()->IsLoaded())
        manager.Update(0);
    manager.Update(0);
    round.AllocPlayers(2);
    round.AllocSides();
    round.AllocHoles();
    round.playerCount = 2;
    round.stateBits = RS_AIM;
    data.game.round.playType = PlayType::Practice;
    // Drops what the listeners heard during the start, and anything an earlier test left in the
    // file-wide list.
    Heard();
}

HudRig::~HudRig()
{
    // Runs before the members are destroyed, so the task goes while the game data and services
    // still exist.
    manager.ReleaseCurrent();
}

std::vector<HeardMessage> HudRig::Heard()
{
    return std::exchange(heard, {});
}

// Goes through Heard(), so messages for other actors or codes are dropped as well. A test that
// wants two kinds must call Heard() once and sort them itself.
std::vector<HeardMessage> HudRig::HeardBy(std::string_view actor, int code)
{
    std::vector<HeardMessage> found;
    for (HeardMessage& message : Heard())
        if (message.actor == actor && message.code == code)
            found.push_back(std::move(message));
    return found;
}

std::vector<CPacketReader> HudRig::SentOf(ToGame id)
{
    servers.Poll();
    std::vector<CPacketReader> found;
    for (CPacketReader& packet : servers.TakeSent())
        if (packet.Id() == static_cast<uint8_t>(id)) {
            found.push_back(packet);
            // Leaves the reader just behind the id byte, at the packet's first field.
            found.back().RewindToId();
            found.back().ReadU8();
        }
    return found;
}

void HudRig::GoOnline()
{
    servers.Connect(Link::Game);
    data.game.round.playType = PlayType::Online;
    servers.Poll();
    // Discards what connecting sent, so that SentOf() gives only later packets.
    servers.TakeSent();
}
