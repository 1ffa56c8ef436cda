/*
 * Runs the lobby task on the sample content, with a PacketTrap in place of the servers. The
 * constructor loads the game data and connects both links before it starts the task. EnterChannel
 * and EnterRoom log in, fill in the game state and only then show the page. Both end by emptying
 * the trap, so that a test sees just the packets it causes itself.
 */
#include "support/lobby/lobby_rig.h"
#include "support/sample/sample_game.h"

#include "community/chat/chat_filter.h"
#include "community/chat/chat_input.h"
#include "gamedata/game_mode_info.h"
#include "gamedata/state/friend_list.h"
#include "platform/registry.h"
#include "support/gamedata/game_data_rig.h"
#include "support/packets/packet_trap.h"
#include "support/task/task_start.h"
#include "support/ui/screen_reading.h"
#include "task/task.h"
#include "task/task_manager.h"
#include "ui/controls/edit.h"

#include <ostream>

namespace {

constexpr std::string_view kChannelName = "Free Play 1";
constexpr std::string_view kNicknames[] = {"Alice", "Bruno", "Carmen", "Dmitri"};

// Adds one item for each record of a table. The serial is taken by reference, so that the next
// call goes on counting and no two items share one.
template <class Record>
void OwnEvery(Inventory& inventory, uint32_t& serial)
{
    for (const Record& record : GetGameDataTables().Table<Record>()) {
        OwnedItemRecord item;
        item.serial = ++serial;
        item.itemId = record.id;
        // Balls are owned by number, here 25; other items carry a count of 0.
        item.SetCount(ItemTypeOf(record.id) == ItemType::Ball ? 25 : 0);
        inventory.AddItem(item);
    }
}

EquipmentRecord MakeCharacter(uint32_t number)
{
    EquipmentRecord character;
    character.characterId = CharacterId(number);
    // One above the character's number, so character 0 has serial 1, the one FillInventory
    // selects.
    character.serial = number + 1;
    GetGameDataTables().GetDefaultParts(character.characterId, character.parts);
    return character;
}

void FillInventory(CGameInfo& game)
{
    for (const CharacterData& character : GetGameDataTables().Table<CharacterData>())
        game.AddOwnedCharacter(MakeCharacter(ItemNumberOf(character.id)));
    // Counting goes up before use, so the first caddie gets 101, the serial selected below.
    uint32_t serial = 100;
    for (const CaddieData& data : GetGameDataTables().Table<CaddieData>()) {
        OwnedCaddieRecord caddie;
        caddie.serial = ++serial;
        caddie.caddieId = data.id;
        game.AddOwnedRecord(caddie);
    }
    OwnEvery<ClubSetData>(game.inventory, serial);
    OwnEvery<BallData>(game.inventory, serial);

    SelectionBlock selection;
    selection.characterSerial = 1;
    selection.caddieSerial = 101;
    selection.clubSetId = kDefaultClubSetId;
    selection.ballId = kDefaultBallId;
    selection.titleId = kNoTitleId;
    game.SetSelection(selection);
}

// Index 0 is the user's own entry, master and ready, with the number and nickname that LogIn
// gives. Index 5 is "Guest 5" in seat 6, female, with character 1 and level 17.
UserListEntry MakePlayer(uint8_t index)
{
    UserListEntry player;
    player.userNumber = LobbyRig::kOwnUser + index;
    player.nickname = index < std::size(kNicknames) ? std::string(kNicknames[index]) : FormatText("Guest %d", index);
    player.seat = index + 1;
    player.characterId = CharacterId(index % 2);
    player.Set(UserListEntry::kFemale, index % 2 != 0);
    player.Set(UserListEntry::kMaster, index == 0);
    player.Set(UserListEntry::kReady, index == 0);
    player.SetField(UserListEntry::kLevelMask, 12 + index);
    return player;
}

} // namespace

// Members are built in the order they are declared and destroyed in reverse. The chat input, the
// trap and the tasks are all given data.game, and the tasks the chat input too, so data must stay
// first and tasks last.
struct LobbyRig::Services {
    Services(const TempGameFolder& folder, const AppServices& app)
        : chatInput(data.game, app.options, app.input),
          servers(folder, &data.game),
          tasks(&data.game, WithChat(app, chatInput))
    {
    }

    GameDataRig data{SampleTables()};
    CChatInput chatInput;
    PacketTrap servers;
    CTaskManager tasks;
};

LobbyRig::LobbyRig(RigVideo video) : UiRig(video)
{
    // The folder is filled first, as the services are built on it and the game data is loaded
    // after them.
    UseSampleContent(Folder());
    InstallVersion(kClientVersionText);

    m_services = std::make_unique<Services>(Folder(), TaskServices());
    if (!Game().LoadGameData())
        throw std::runtime_error(Game().GetDataTables().GetLoadError());
    // GameDataRig did this with the tables it was given; it is done again now that LoadGameData
    // has run.
    Game().ResetRoomSettings();
    Game().SetChatFilter(std::make_unique<CChatFilter>(Game()));
    m_services->servers.Connect(Link::Game);
    m_services->servers.Connect(Link::Login);

    StartTask(m_services->tasks, "CLobbyTask");
}

LobbyRig::~LobbyRig()
{
    // The services are still alive here, since members are destroyed only after this body: first
    // the task goes, then the manager.
    m_services->tasks.ReleaseCurrent();
    Root().ReleaseManager();
}

CGameInfo& LobbyRig::Game()
{
    return m_services->data.game;
}

const CGameInfo& LobbyRig::Game() const
{
    return m_services->data.game;
}

CLobbyMain& LobbyRig::Lobby()
{
    // Only for use while the lobby task is the current one, as the cast expects its main object.
    return *ObjectCast<CLobbyMain>(m_services->tasks.GetCurrentTask()->GetMain());
}

void LobbyRig::InstallVersion(std::string_view version)
{
    VRegistryKey product;
    product.SetPath("HKEY_LOCAL_MACHINE\\Software\\Drovic\\Zelvo");
    product.WriteValueF("Ver", "%s", version);
    Options().Save();
    Options().Load();
}

void LobbyRig::UpdateScene(float seconds)
{
    // Polling comes first, so that what it takes in is there for this same update.
    m_services->servers.Poll();
    m_services->tasks.Update(seconds);
}

void LobbyRig::DrawScene()
{
    m_services->tasks.Render();
}

void LobbyRig::ShowPage(std::string_view page)
{
    Lobby().ShowPage(page);
    // A wrong page name is caught here, not later as a control that cannot be found.
    if (!IsPageShown(page))
        throw std::runtime_error("no such page: " + std::string(page));
    Settle();
}

void LobbyRig::LogIn()
{
    UserProfile& user = Game().user;
    // The user number marks a finished login. A second call changes nothing, so the inventory is
    // not filled twice and a test's own changes to the profile stay.
    if (user.info.userNumber == kOwnUser)
        return;
    user.roomNumber = kNoRoom;
    user.info.userNumber = kOwnUser;
    user.info.observedUserNumber = kNoUser;
    user.info.loginName = "alice";
    user.info.nickname = kNicknames[0];
    user.stats.level = 12;
    user.stats.zel = 128'450;
    user.stats.cookies = 320;
    FillInventory(Game());
    Game().server.version = kClientVersionText;
    Game().lobby.currentServer.name = "Sunny Bay";
    Game().lobby.listsLoaded = kAllListsLoaded;
}

void LobbyRig::EnterChannel(uint32_t channelFlags)
{
    LogIn();
    Game().lobby.currentChannel.name = kChannelName;
    Game().lobby.currentChannel.flags = channelFlags;
    ShowPage(Page::kRoomList);
    TakeSent();
}

void LobbyRig::EnterRoom(size_t players, GameMode mode)
{
    LogIn();
    Game().lobby.currentChannel.name = kChannelName;
    // Clears what an earlier room left behind; the reference is to the current room itself.
    LobbyRoomEntry& room = Game().lobby.currentRoom = {};
    room.title = "A friendly nine";
    room.roomNumber = Game().user.roomNumber = 3;
    room.isWaiting = 1;
    room.mode = mode;
    room.maxPlayers = FindGameMode(mode)->maxPlayers;
    room.players = static_cast<uint8_t>(players);
    room.holeCount = 9;
    // A tournament is timed as a whole, here 20 minutes, and other modes by the shot, 40 seconds.
    // The field not set keeps its cleared value.
    if (IsTournamentMode(mode))
        room.gameTimeMs = 1'200'000;
    else
        room.shotTimeMs = 40'000;
    // Without this, entering a second room would add to the first one's players.
    Game().lobby.roomPlayers.clear();
    for (uint8_t index = 0; index < players; ++index)
        Game().lobby.roomPlayers.push_back(MakePlayer(index));

    ShowPage(IsTournamentMode(mode) ? Page::kLargeRoom : Page::kGameRoom);
    // The players were listed before the page was shown; now each is announced to it with a
    // character. The entry passed is the one in the list, but the character is a local that lasts
    // only for this round of the loop.
    for (UserListEntry& player : Game().lobby.roomPlayers) {
        EquipmentRecord character = MakeCharacter(ItemNumberOf(player.characterId));
        TellLobby<LM_ROOM_PLAYER_SET>(&player, &character);
    }
    TellLobby<LM_READY_PROMPT>();
    // The frame runs before the trap is emptied, so packets sent in answer to these messages are
    // dropped as well.
    Frame();
    TakeSent();
}

bool LobbyRig::Receive(const CPacketWriter& packet)
{
    return Receive(CPacketReader(packet));
}

bool LobbyRig::Receive(CPacketReader packet)
{
    // Handed straight to the current task without passing through the trap; the result is the
    // task's own.
    return m_services->tasks.GetCurrentTask()->OnPacket(packet);
}

Sent LobbyRig::TakeSent()
{
    return ToSent(m_services->servers.TakeSent());
}

std::string LobbyRig::TextOf(std::string_view editPath)
{
    return PlainTextOf(Find<FrEdit>(editPath));
}

std::string LobbyRig::TakeNotice()
{
    // The leading colons are needed, as the member's name hides the free function's.
    return ::TakeNotice(*this);
}

std::vector<std::string> LobbyRig::MissingContent() const
{
    // Without the colons this would call itself without end.
    return ::MissingContent();
}
