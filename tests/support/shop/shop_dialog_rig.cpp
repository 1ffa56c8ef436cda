/*
 * Runs shop dialogs beside a small task whose main actor only records messages, with a packet trap
 * in place of the servers. Each update polls the trap, then advances the task, the UI and any
 * popup, and the Take methods hand over what has gathered and reset it. The constructor installs
 * the content, builds the services, starts the task and loads the layout, in that order. The
 * destructor releases the task and the UI while the game state still exists.
 */
#include "support/shop/shop_dialog_rig.h"

#include "base/encoding.h"
#include "dialogs/web_popup.h"
#include "engine/core/files/missing_files.h"
#include "engine/core/text/local_text.h"
#include "net/packet_writer.h"
#include "support/packets/packet_trap.h"
#include "support/sample/sample_game.h"
#include "task/actor_registry.h"
#include "task/messages/actor_messages.h"
#include "task/messages/shop_messages.h"
#include "task/task.h"
#include "task/task_manager.h"
#include "ui/controls/edit.h"

#include <cstdlib>
#include <regex>

namespace {

struct Heard {
    std::vector<std::string> notices;
    int waits = 0;
};
// Shared at file level because the listener is created by class name and gets no pointer to the
// rig. Each new rig resets it, so two rigs alive at once would mix their records.
Heard heard;

std::string WithoutColourCodes(std::string_view text)
{
    // Matches a backslash, "c0x", hex digits and a closing backslash with an optional "c". For
    // example, "\c0xff0000\cSold out" becomes "Sold out".
    static const std::regex kColourCode(R"(\\c0x[0-9a-fA-F]+\\c?)");
    return std::regex_replace(std::string(text), kColourCode, "");
}

// An edit is read line by line, counting from 1, and its lines are joined by line breaks; any
// other window gives its whole text.
std::string PlainTextOf(const FrWnd& window)
{
    const auto* edit = dynamic_cast<const FrEdit*>(&window);
    if (!edit)
        return WithoutColourCodes(window.GetText());
    std::string text;
    for (int line = 1; line <= edit->GetLineCount(); ++line)
        text += (line > 1 ? "\n" : "") + std::string(edit->GetLineText(line));
    return WithoutColourCodes(text);
}

/// Stands in for the shop's main actor: notes what the dialogs tell it.
class CShopListener : public IActor {
    DECLARE_CLASS(CShopListener, IActor);

public:
    void OnMessage(const ActorMessage& message) override
    {
        if (message.code == SM_NOTIFY)
            heard.notices.push_back(WithoutColourCodes(Unpack<SM_NOTIFY>(message).text));
        else if (message.code == SM_WAIT_BEGIN)
            ++heard.waits;
    }
};
REGISTER_ACTOR(CShopListener);

class CShopDialogRigTask : public CTask {
    DECLARE_CLASS(CShopDialogRigTask, CTask);

    void OnCreate() override { SetMain(CreateActor("CShopListener", kShopActor)); }
};
REGISTER_CLASS(CShopDialogRigTask);

} // namespace

// Member order matters: the trap and the task manager both take the address of data.game, so data
// is built first and destroyed last.
struct ShopDialogRig::Services {
    Services(const TempGameFolder& folder, const DataArchiveWriter& tables, const AppServices& app)
        : data(tables), servers(folder, &data.game), tasks(&data.game, app)
    {
    }

    GameDataRig data;
    PacketTrap servers;
    CTaskManager tasks;
};

ShopDialogRig::ShopDialogRig(const DataArchiveWriter& tables) : UiRig(RigVideo::Real)
{
    heard = {};
    // This unmounts every archive, so it has to come before Services, or it would drop anything
    // mounted there.
    UseSampleContent(Folder());
    m_services = std::make_unique<Services>(Folder(), tables, TaskServices());
    m_services->servers.Connect(Link::Game);
    CTaskManager& tasks = m_services->tasks;
    if (!tasks.SwitchTask("CShopDialogRigTask"))
        throw std::runtime_error("there is no rig task");
    while (!tasks.GetCurrentTask()->IsLoaded())
        tasks.Update(0);
    tasks.Update(0);
    if (!Root().LoadLayout("shop.xml", true))
        throw std::runtime_error("no shop.xml");

    UserProfile& user = Game().user;
    user.info.userNumber = 7;
    user.info.loginName = "alex";
    user.info.nickname = "Alex";
    user.stats.level = 4;
    user.stats.zel = 18'400;
    user.stats.cookies = 120;
    // Discards what was sent during the start, so that a test's first TakeSent holds only its own
    // packets.
    TakeSent();
}

ShopDialogRig::~ShopDialogRig()
{
    if (std::getenv("SHOW_MISSING"))
        for (const std::string& text : MissingContent())
            fprintf(stderr, "MISSING %s\n", text.c_str());
    // Dialogs from Make may hold a reference to the game inside m_services. That member is
    // destroyed before the UiRig base, so the UI is released here, while the reference is still
    // valid.
    m_services->tasks.ReleaseCurrent();
    Root().ReleaseManager();
}

CGameInfo& ShopDialogRig::Game()
{
    return m_services->data.game;
}

CFriendList& ShopDialogRig::Friends()
{
    return m_services->data.game.social.friends;
}

void ShopDialogRig::UpdateScene(float seconds)
{
    m_services->servers.Poll();
    m_services->tasks.Update(seconds);
    UiRig::UpdateScene(seconds);
    if (popup)
        popup->Update();
}

void ShopDialogRig::DrawScene()
{
    // A browsing popup replaces the whole scene with its cover; otherwise its hint goes on top of
    // the finished scene.
    if (popup && popup->IsBrowsing()) {
        popup->DrawCover(View());
        return;
    }
    UiRig::DrawScene();
    if (popup)
        popup->DrawHint(View());
}

void ShopDialogRig::OpenMade(FrForm& form, uint32_t flags)
{
    form.Open({}, flags);
    Settle();
}

FrForm* ShopDialogRig::FindForm(std::string_view name) const
{
    // The cast is needed only because Desktop() is not const; the search changes nothing.
    return FindLiveForm(const_cast<ShopDialogRig*>(this)->Desktop(), name);
}

void ShopDialogRig::Answer(std::string_view formName, std::string_view button)
{
    FrForm* form = FindForm(formName);
    if (!form)
        throw std::runtime_error("no such form open: " + std::string(formName));
    FrWnd* control = form->FindChild(button);
    if (!control)
        throw std::runtime_error("no such button: " + std::string(button));
    // Goes through the mouse at the control's centre rather than calling the button, so the click
    // takes the same route as a player's.
    ClickAt(control->GetScreenRect().Centre());
    Settle();
    Frame();
}

void ShopDialogRig::Press(std::string_view path)
{
    constexpr float kButtonRest = 1.3f;
    Wait(kButtonRest);
    Click(path);
    Settle();
}

void ShopDialogRig::SetField(std::string_view path, std::string_view text)
{
    auto& field = Find<FrEdit>(path);
    field.Clear();
    field.SetLineText(1, text);
    Frame();
}

std::string ShopDialogRig::MessageOf(std::string_view formName) const
{
    // A form that has no message edit also gives an empty string.
    const FrForm* form = FindForm(formName);
    return form && form->GetMessageEdit() ? PlainTextOf(*form->GetMessageEdit()) : std::string();
}

std::string ShopDialogRig::TextOf(std::string_view path)
{
    return PlainTextOf(Find(path));
}

std::vector<std::string> ShopDialogRig::TakeNotices()
{
    return std::exchange(heard.notices, {});
}

int ShopDialogRig::TakeWaits()
{
    return std::exchange(heard.waits, 0);
}

Sent ShopDialogRig::TakeSent()
{
    // The frame polls the trap before its packets are taken.
    Frame();
    return ToSent(m_services->servers.TakeSent());
}

std::vector<std::string> ShopDialogRig::MissingContent() const
{
    std::vector<std::string> missing;
    for (const std::string& file : MissingFiles())
        if (file.find("ICONS.bres") == std::string::npos)
            missing.push_back(file);
    // These texts are held in code page 949 and converted so that the list can be printed as
    // UTF-8.
    for (const std::string& text : UntranslatedTexts())
        missing.push_back(Cp949ToUtf8(text));
    return missing;
}

void ShopDialogRig::KeepPicture(std::string_view name)
{
    Frame();
    UiRig::KeepPicture(name);
}

Bytes PayloadOf(const CPacketWriter& packet)
{
    CPacketReader reader(packet);
    // Moves past the one-byte id, so a packet of 5 bytes gives a payload of 4.
    reader.ReadU8(); // the id
    const ByteSpan payload = reader.ReadBytes(reader.Remaining());
    return Bytes(payload.begin(), payload.end());
}
