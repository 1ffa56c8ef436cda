/*
 * Runs the shop task itself on a prepared game state, with a packet trap in place of the servers.
 * The constructor loads the data tables, logs a player in and connects the link before it starts
 * the task, so the task finds a complete state from its first update. After that, updates and
 * drawing go through the task manager, while messages and packets are handed to the task under the
 * game lock.
 */
#include "support/shop_pages/shop_rig.h"
#include "support/sample/sample_game.h"

#include "community/chat/chat_filter.h"
#include "community/chat/chat_input.h"
#include "gamedata/lobby/lobby_state.h"
#include "gamedata/state/friend_list.h"
#include "platform/game_lock.h"
#include "screens/preview_stage.h"
#include "support/gamedata/game_data_rig.h"
#include "support/packets/packet_trap.h"
#include "support/shop/shop_dialog_rig.h"
#include "support/task/task_start.h"
#include "task/messages/shop_messages.h"
#include "task/task.h"
#include "task/task_manager.h"

#include <chrono>
#include <thread>

namespace {

void OwnCaddie(CGameInfo& game, uint32_t serial, ItemTypeId id, uint8_t contract)
{
    OwnedCaddieRecord caddie;
    caddie.serial = serial;
    caddie.caddieId = id;
    caddie.contract = contract;
    game.AddOwnedRecord(caddie);
}

// Needs the data tables loaded, because the character's default parts come from them.
void LogInAlex(CGameInfo& game)
{
    UserProfile& user = game.user;
    user.roomNumber = kNoRoom;
    user.info.userNumber = ShopRig::kOwnUser;
    user.info.observedUserNumber = kNoUser;
    user.info.loginName = "alex";
    user.info.nickname = "Alex";
    user.stats.level = 12;
    user.stats.zel = 18'400;
    user.stats.cookies = 60;

    EquipmentRecord finn;
    finn.characterId = CharacterId(0);
    finn.serial = ShopRig::kFinnSerial;
    game.GetDataTables().GetDefaultParts(finn.characterId, finn.parts);
    game.AddOwnedCharacter(finn);
    OwnCaddie(game, ShopRig::kPipSerial, MakeItemId(ItemType::Caddie, 0), 0);
    // Under contract, with no day left.
    OwnCaddie(game, ShopRig::kRestingSerial, MakeItemId(ItemType::Caddie, 2), OwnedCaddieRecord::kUnderContract);

    // The serials name the character and caddie added above, so the selection refers to records
    // that the game already owns.
    SelectionBlock selection;
    selection.characterSerial = ShopRig::kFinnSerial;
    selection.caddieSerial = ShopRig::kPipSerial;
    selection.clubSetId = kDefaultClubSetId;
    selection.ballId = kDefaultBallId;
    selection.titleId = kNoTitleId;
    game.SetSelection(selection);
    game.lobby.currentServer.name = "Sunny Bay";
    // Marks the lists as loaded although no server has sent any.
    game.lobby.listsLoaded = kAllListsLoaded;
}

} // namespace

// Built in the order of the members: the chat input, the trap and the task manager all use
// data.game, and the task manager's services also include the chat input.
struct ShopRig::Services {
    Services(const TempGameFolder& folder, const AppServices& app)
        : chatInput(data.game, app.options, app.input),
          servers(folder, &data.game),
          tasks(&data.game, WithChat(app, chatInput))
    {
    }

    GameDataRig data;
    CChatInput chatInput;
    PacketTrap servers;
    CTaskManager tasks;
};

ShopRig::ShopRig(RigVideo video) : UiRig(video)
{
    UseSampleContent(Folder());
    m_services = std::make_unique<Services>(Folder(), TaskServices());
    if (!Game().LoadGameData())
        throw std::runtime_error(Game().GetDataTables().GetLoadError());
    Game().SetChatFilter(std::make_unique<CChatFilter>(Game()));
    LogInAlex(Game());
    m_services->servers.Connect(Link::Game);

    StartTask(m_services->tasks, "CShopTask");
}

ShopRig::~ShopRig()
{
    // The task goes first, then the UI, both while the game in m_services still exists.
    m_services->tasks.ReleaseCurrent();
    Root().ReleaseManager();
}

CGameInfo& ShopRig::Game()
{
    return m_services->data.game;
}

CShopMain& ShopRig::Shop()
{
    return *ObjectCast<CShopMain>(m_services->tasks.GetCurrentTask()->GetMain());
}

// Leaves out UiRig::UpdateScene; the scene advances through the running task, as DrawScene draws
// through it.
void ShopRig::UpdateScene(float seconds)
{
    m_services->servers.Poll();
    m_services->tasks.Update(seconds);
}

void ShopRig::DrawScene()
{
    m_services->tasks.Render();
}

void ShopRig::ShowPage(std::string_view page)
{
    {
        // The lock covers only the message and is released before Settle runs its frames.
        const GameLock lock;
        Shop().OnMessage(MakeMessage<kShowPageMessage>(page));
    }
    Settle();
    // The first previews of the page.
    Wait(1);
}

void ShopRig::Wait(float seconds)
{
    UiRig::Wait(seconds);
    // The build runs in real time, so simulated frames would not hurry it. The loop sleeps without
    // updating, and one frame then takes up the finished preview.
    if (!Shop().Preview().IsBuilding())
        return;
    while (Shop().Preview().IsBuilding())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Frame();
}

bool ShopRig::Receive(const CPacketWriter& packet)
{
    // The reader is handed over from the packet's start, with the id still unread.
    CPacketReader in(packet);
    bool taken = false;
    {
        const GameLock lock;
        taken = m_services->tasks.GetCurrentTask()->OnPacket(in);
    }
    Frame();
    return taken;
}

Sent ShopRig::TakeSent()
{
    Frame();
    return ToSent(m_services->servers.TakeSent());
}

FrForm* ShopRig::FindForm(std::string_view name) const
{
    return FindLiveForm(const_cast<ShopRig*>(this)->Desktop(), name);
}

void ShopRig::KeepPicture(std::string_view name)
{
    Frame();
    UiRig::KeepPicture(name);
}
