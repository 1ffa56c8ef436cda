/*
 * Runs the my-room task in a test, with a packet trap standing in for the servers. The constructor
 * loads the sample tables, fills an account, connects the game link and steps the task until it
 * has started; from then on each frame polls the links, updates the task and draws it. Workers
 * that build previews need the game lock, so the rig takes it for short spans and waits for them
 * outside those. Packets from the client are read off the trap, while replies go straight to the
 * task.
 */
#include "support/my_rooms/my_rooms_rig.h"

#include "myroom/leave_state.h"
#include "net/packet_reader.h"
#include "platform/game_lock.h"
#include "platform/worker_thread.h"
#include "support/gamedata/game_data_rig.h"
#include "support/my_rooms/owned_items.h"
#include "support/packets/packet_trap.h"
#include "support/sample/sample_game.h"
#include "task/task.h"
#include "task/task_manager.h"
#include "ui/controls/list_box.h"

#include <chrono>
#include <stdexcept>
#include <thread>

namespace {

/// Two characters, both caddies, both club sets, two entries of one ball, and items of which one is in the bag.
void FillAccount(CGameInfo& game)
{
    const CGameDataTables& tables = game.GetDataTables();
    for (uint32_t number = 0; number < 2; ++number) {
        EquipmentRecord character;
        character.characterId = CharacterId(number);
        character.serial = number + 1;
        tables.GetDefaultParts(character.characterId, character.parts);
        game.AddOwnedCharacter(character);
    }
    // One counter numbers caddies, club sets, balls and items, so their serials differ from each
    // other and from the characters' 1 and 2. It is raised before use: the first caddie gets 101,
    // the serial that the selection below names.
    uint32_t serial = 100;
    for (const CaddieData& data : tables.Table<CaddieData>()) {
        OwnedCaddieRecord caddie;
        caddie.serial = ++serial;
        caddie.caddieId = data.id;
        game.AddOwnedRecord(caddie);
    }
    Inventory& inventory = game.inventory;
    for (const ClubSetData& clubSet : tables.Table<ClubSetData>())
        inventory.clubSets.push_back(Owned(++serial, clubSet.id, 0));
    // The two entries of kRigBall have serials of their own, so the account holds 10 and 5 of it
    // rather than 15 in one.
    inventory.balls = {Owned(++serial, kDefaultBallId, 30), Owned(++serial, kRigBall, 10),
                       Owned(++serial, kRigBall, 5)};
    for (const ItemTypeId id : {kRigPotion, kRigPotion, kRigPotion, kRigTee})
        inventory.items.push_back(Owned(++serial, id, 1));

    SelectionBlock selection;
    // The character and the caddie are chosen by serial, the club set and the balls by item id. A
    // change to the numbering above must be carried over here.
    selection.characterSerial = 1;
    selection.caddieSerial = 101;
    selection.clubSetId = kDefaultClubSetId;
    selection.ballId = kRigBall;
    selection.titleId = kNoTitleId;
    selection.items = {kRigPotion};
    game.SetSelection(selection);
    game.user.info.nickname = "Alex";
    game.user.stats.level = 12;
    game.user.stats.zel = 123456;
    game.user.stats.cookies = 75;
}

} // namespace

struct MyRoomsRig::Services {
    Services(const TempGameFolder& folder, const AppServices& app) : servers(folder, &data.game), tasks(&data.game, app)
    {
    }

    // The order matters: the trap and the task manager take the address of the game data, so it is
    // built before them and destroyed after them.
    GameDataRig data;
    PacketTrap servers;
    CTaskManager tasks;
};

MyRoomsRig::MyRoomsRig(RigVideo video) : UiRig(video)
{
    UseSampleContent(Folder());
    m_services = std::make_unique<Services>(Folder(), TaskServices());
    if (!Game().LoadGameData())
        throw std::runtime_error(Game().GetDataTables().GetLoadError());
    Game().ResetRoomSettings();
    FillAccount(Game());
    // These replies live outside the rig, so what an earlier test left is cleared here, and the
    // destructor clears them again.
    GetMyRoomReplies() = {};
    m_services->servers.Connect(Link::Game);

    const GameLock lock;
    CTaskManager& tasks = m_services->tasks;
    if (!tasks.SwitchTask("CMyRoomTask"))
        throw std::runtime_error("there is no my-room task");
    // Updates of zero seconds carry the start forward without any game time passing.
    while (!tasks.GetCurrentTask()->IsStarted())
        tasks.Update(0);
}

MyRoomsRig::~MyRoomsRig()
{
    // Comes before the lock is taken: a worker still busy needs that lock, and would never finish
    // while this thread held it.
    AwaitWorkers();
    const GameLock lock;
    // The task goes first, while the links and the game data that it was given still exist.
    m_services->tasks.ReleaseCurrent();
    Root().ReleaseManager();
    GetMyRoomReplies() = {};
}

CGameInfo& MyRoomsRig::Game()
{
    return m_services->data.game;
}

// Valid only while the my-room task is the current one.
CMyRoomMain& MyRoomsRig::Main()
{
    return *ObjectCast<CMyRoomMain>(m_services->tasks.GetCurrentTask()->GetMain());
}

void MyRoomsRig::ShowRoom(std::string_view room)
{
    {
        // The inner block lets go of the lock before Settle, whose frames take it again and wait
        // for workers that need it.
        const GameLock lock;
        Main().SwitchRoom(room);
    }
    Settle();
    // Drops what the client sent while the room opened, so that the next TakeSent shows only what
    // the test itself brings about.
    TakeSent();
}

void MyRoomsRig::Tell(const ActorMessage& message)
{
    {
        const GameLock lock;
        Main().OnMessage(message);
    }
    Frame();
}

Sent MyRoomsRig::TakeSent()
{
    // Polls by hand, so that packets can be collected without running a frame.
    m_services->servers.Poll();
    return ToSent(m_services->servers.TakeSent());
}

Vec2 MyRoomsRig::RowPoint(std::string_view list, size_t row, Vec2 offset) const
{
    // Find is not const, though the lookup here only reads the row's position.
    auto& self = const_cast<MyRoomsRig&>(*this);
    const FrListItem* item = self.Find<FrListBox>(list).GetItem(row);
    if (!item)
        throw std::runtime_error("the list has no such row");
    return item->Position() + offset;
}

void MyRoomsRig::UpdateScene(float seconds)
{
    // A preview asked for by the test between frames is built before the frame, as the game's own frames would
    // see it on a machine with time to spare.
    AwaitWorkers();
    {
        const GameLock lock;
        m_services->servers.Poll();
        m_services->tasks.Update(seconds);
    }
    // Waits for the previews that this update asked for, so that the drawing which follows does
    // not depend on how fast a worker is.
    AwaitWorkers();
}

void MyRoomsRig::DrawScene()
{
    const GameLock lock;
    m_services->tasks.Render();
}

void MyRoomsRig::AwaitWorkers()
{
    // The worker needs the game lock, which this thread does not hold here. Real time, since the manual clock
    // stands still for the worker.
    constexpr auto kPatience = std::chrono::seconds(60);
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (CWorkerThread::AnyBusy()) {
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error("a preview is never built");
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

bool MyRoomsRig::Receive(const CPacketWriter& packet)
{
    // The packet skips the links and goes directly to the task, so it is handled before this
    // returns.
    CPacketReader reader(packet);
    const GameLock lock;
    return m_services->tasks.GetCurrentTask()->OnPacket(reader);
}

bool MyRoomsRig::IsLeaving() const
{
    return m_services->tasks.IsSwitchPending();
}

FrForm* MyRoomsRig::FindForm(std::string_view name)
{
    return FindLiveForm(Desktop(), name);
}
