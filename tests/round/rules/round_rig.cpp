/*
 * Puts a client into a running golf round without a server, so that a test can feed it packets and
 * compare the state before and after. The constructor mounts the sample content, builds the
 * services, fills in the room, switches to the golf task and runs frames until that task has
 * started; then it seats the players in the document. From there Feed hands packets to the task,
 * TakeSent returns what the client sent on the game link, and Snapshot turns the document and game
 * state into bytes. Task and Document look up the current objects at each call and throw when
 * there is no round, so references taken from them must not outlive EndRound or a switch of task.
 */
#include "round/rules/round_rig.h"

#include "app/app_state.h"
#include "base/format.h"
#include "community/chat/chat_filter.h"
#include "community/chat/chat_input.h"
#include "engine/core/files/file_layer.h"
#include "engine/core/text/local_text.h"
#include "gamedata/state/friend_list.h"
#include "platform/files.h"
#include "platform/game_lock.h"
#include "round/sim/club_set.h"
#include "round/sim/round_world.h"
#include "round/widgets/running_round.h"
#include "support/gamedata/game_data_rig.h"
#include "support/packets/packet_trap.h"
#include "support/sample/sample_game.h"
#include "task/task_manager.h"
#include "task/task_names.h"

#include <ostream>
#include <stdexcept>

namespace {

// The limit on the frames that loading may take, so that a round which never starts fails the test
// instead of hanging it.
constexpr int kMostFrames = 2000;

// Indexed by the player's place in the room. Places beyond the table get a made-up name: the fifth
// player, index 4, is "Guest 4".
constexpr std::string_view kNicknames[] = {"Alice", "Bruno", "Carmen", "Dmitri"};

/// The room and its rules as the lobby leaves them when the server starts the round: three holes from the first.
void EnterRoom(CGameInfo& game, size_t players, GameMode mode, uint8_t course)
{
    game.user.roomNumber = 3;
    game.user.info.userNumber = RoundRig::kOwnUser;
    game.user.info.observedUserNumber = kNoUser;
    game.user.info.nickname = std::string(kNicknames[0]);
    game.user.stats.level = 12;
    game.user.stats.zel = 128'450;

    // The assignment yields currentRoom itself, so the reference writes straight into the game
    // state after clearing what the entry held.
    LobbyRoomEntry& room = game.lobby.currentRoom = {};
    room.roomNumber = 3;
    room.mode = mode;
    room.players = static_cast<uint8_t>(players);
    game.lobby.roomPlayers.clear();
    // The index is a byte, so the number of players must stay at 255 or below for the loop to end.
    for (uint8_t index = 0; index < players; ++index) {
        UserListEntry& player = game.lobby.roomPlayers.emplace_back();
        // Numbers run on from the own user: 7, 8, 9 and so on. SeatPlayers derives the same
        // numbers from the slots, and the two must agree.
        player.userNumber = RoundRig::kOwnUser + index;
        player.nickname =
            index < std::size(kNicknames) ? std::string(kNicknames[index]) : FormatText("Guest %d", index);
        // Seats count from one while slots count from zero, so the player in slot 0 has seat 1.
        player.seat = index + 1;
        player.Set(UserListEntry::kMaster, index == 0);
    }

    game.SetCourse(course);
    game.SetGameMode(mode);
    game.SetHoleSelection(HoleSelection::Front);
    game.SetHoleCount(IsLessonMode(mode) ? 1 : 3);
    game.SetTimeLimit(40'000);
    // Holes are played in their natural order with fixed seeds, so each rig starts from the same
    // values: hole 1 has seed 101 at index 0, hole 2 has seed 102 at index 1.
    for (uint8_t hole = 1; hole <= kCourseHoles; ++hole) {
        game.round.SetHoleSeed(hole - 1u, 100u + hole);
        game.round.holeOrder[hole - 1u] = hole;
    }
}

/// The players' seats, as the set-up of the round gives them.
void SeatPlayers(CGameInfo& game, CGolfDoc& round, size_t players)
{
    // The records must be allocated before the loop below writes to them by slot.
    round.AllocPlayers(static_cast<uint8_t>(players));
    round.AllocSides();
    game.room.slotOfUser.clear();
    for (size_t slot = 0; slot < players; ++slot) {
        const UserNumber number = RoundRig::kOwnUser + static_cast<UserNumber>(slot);
        round.players[slot].connectionId = number;
        // The way back from a user number to its slot: with two players, 7 leads to 0 and 8 to 1.
        game.room.slotOfUser[number] = static_cast<uint8_t>(slot);
        game.room.slots[slot].info.userNumber = number;
        // The names come from the lobby list, so EnterRoom must have run before with at least as
        // many players.
        game.room.slots[slot].info.nickname = std::next(game.lobby.roomPlayers.begin(), slot)->nickname;
    }
}

// Part of Snapshot. Held values go through GetInt, so two snapshots compare the numbers and not
// the way they are stored. A field that a packet handler starts to change has to be added here, or
// a comparison will not notice it.
void Write(ByteWriter& out, const PlayerRoundRecord& player)
{
    WriteFields(out, player.state, player.order, player.connectionId, player.presentBefore, player.totalScore);
    WriteFields(out, player.totalStrokesByte, player.roundZel.GetInt(), player.roundValue.GetInt(), player.hasItems);
    WriteFields(out, player.armedItem, player.powerGauge.GetInt(), player.lieVariant, player.penaltyCount);
    WriteFields(out, player.chatBlocked, player.prizes.prizeItems, player.prizes.extraValues, player.prizes.extraCount);
    WriteFields(out, player.holePosition, player.teePosition.x, player.ballPosition.z);
    for (size_t hole = 0; hole < kCourseHoles; ++hole)
        WriteFields(out, player.holeStrokes[hole].GetInt(), player.holeScores[hole].GetInt());
}

// The same for a player's entry in the room: the results of the hole, the running totals, the
// position and the ranks.
void Write(ByteWriter& out, const RoomPlayerRecord& user)
{
    WriteFields(out, user.userNumber, user.status, user.holeScore, user.holeStrokeCount, user.holeZel);
    WriteFields(out, user.scoreTotal, user.strokeTotal, user.zelTotal, user.extraTotal, user.currentHole);
    WriteFields(out, user.position.x, user.position.z, user.giveUpRank, user.finishRank, user.rankValue);
    WriteFields(out, user.guildValue);
}

} // namespace

// What the round runs on. The members are built in the order of their declaration and destroyed in
// reverse: the chat input, the links and the tasks all take data.game, and the tasks take the chat
// input too, so data must stay first and tasks last.
struct RoundRig::Services {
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

RoundRig::RoundRig(size_t players, GameMode mode, uint8_t course, RigVideo video, CFxManager* effects) : UiRig(video)
{
    UseSampleContent(Folder());

    AppServices services = TaskServices();
    services.effects = effects;
    // The sample content is already in the folder at this point, and the effects have to be set
    // before, since the task manager is given these services here.
    m_services = std::make_unique<Services>(Folder(), services);
    CGameInfo& game = Game();
    if (!game.LoadGameData())
        throw std::runtime_error(game.GetDataTables().GetLoadError());
    game.ResetRoomSettings();
    game.SetChatFilter(std::make_unique<CChatFilter>(game));
    m_services->servers.Connect(Link::Game);
    m_services->servers.Connect(Link::Login);
    // Comes after the reset of the room settings, so that the reset cannot undo the mode, the
    // holes and the time limit set here.
    EnterRoom(game, players, mode, course);

    // Held to the end of the constructor, over the switch, the loading frames and the seating.
    const GameLock lock;
    if (!m_services->tasks.SwitchTask(kGolfTask, kGolfDocument))
        throw std::runtime_error("there is no golf task");
    // Task() throws unless the golf task is current, so the switch must have taken effect when
    // SwitchTask returns. The limit is tested before the frame is run: at most 2000 frames pass,
    // and a task still not started then ends in the exception.
    for (int frame = 0; !Task().IsStarted(); ++frame) {
        if (frame == kMostFrames)
            throw std::runtime_error("the round does not load");
        Frame();
    }
    // Waits until the task has started, because the seats are written into the task's document.
    SeatPlayers(game, Document(), players);
}

RoundRig::~RoundRig()
{
    // The task goes first, while the interface and the services that it uses still exist; the
    // services follow once the root has let go of its manager.
    m_services->tasks.ReleaseCurrent();
    Root().ReleaseManager();
    // The tests that come after find the texts untranslated, as they are without the content.
    m_services.reset();
    VUnmountAllArchives();
    // Both text files have to be gone before the reload below, or it would read them again.
    for (const std::string_view file : {kSourceTextFile, kTranslationFile})
        RemoveFile(FormatText("%s/%s", Folder().Path(), file));
    ReloadLocalTexts();
}

CGameInfo& RoundRig::Game()
{
    return m_services->data.game;
}

void RoundRig::EndRound()
{
    // The destructor calls ReleaseCurrent once more, so after this call it runs a second time on
    // the same manager.
    m_services->tasks.ReleaseCurrent();
}

void RoundRig::UpdateScene(float seconds)
{
    // Polled before the update, so that whatever the poll brings is there for the tasks in the
    // same frame.
    m_services->servers.Poll();
    m_services->tasks.Update(seconds);
}

void RoundRig::DrawScene()
{
    m_services->tasks.Render();
}

std::vector<SentPacket> RoundRig::TakeSent()
{
    // Taking empties the trap for both links. Packets of the login link are dropped here and do
    // not turn up in a later call.
    Sent sent = ToSent(m_services->servers.TakeSent());
    std::erase_if(sent, [](const SentPacket& packet) { return packet.link != Link::Game; });
    return sent;
}

CGolfTask& RoundRig::Task()
{
    // The cast gives null both for no task and for a task of another kind, so either ends in the
    // exception.
    auto* task = dynamic_cast<CGolfTask*>(m_services->tasks.GetCurrentTask());
    if (!task)
        throw std::runtime_error("no round is running");
    return *task;
}

CGolfDoc& RoundRig::Document()
{
    auto* round = dynamic_cast<CGolfDoc*>(Task().GetDocument());
    if (!round)
        throw std::runtime_error("the round has no golf document");
    return *round;
}

bool RoundRig::Feed(const Bytes& packet)
{
    // An empty packet has no id to read, so it is refused without reaching the task.
    if (packet.empty())
        return false;
    // The first byte is the id and the rest the payload; a packet of one byte has an empty
    // payload.
    CPacketReader reader(Link::Game, packet[0], ByteSpan(packet).subspan(1));
    return Task().OnPacket(reader);
}

bool RoundRig::HasRound() const
{
    // Unlike Task(), this does not throw without a round. The golf task can still be current while
    // a switch is waiting, which is why both are asked.
    return dynamic_cast<CGolfTask*>(m_services->tasks.GetCurrentTask()) && !m_services->tasks.IsSwitchPending();
}

bool RoundRig::IsSwitchPending() const
{
    return m_services->tasks.IsSwitchPending();
}

// Take one snapshot before a packet and one after: equal bytes mean that none of the written
// fields changed. The order of the fields matters only in that both calls share it. A round must
// be running, since Document() throws without one.
Bytes RoundRig::Snapshot()
{
    ByteWriter out;
    const CGolfDoc& round = Document();
    WriteFields(out, round.stateBits, round.holeNumber, round.currentSlot, round.aimYaw);
    out.WriteBytes(round.shotRecord.Write());
    for (const ShotEndReport& report : round.shotEndRecords)
        out.WriteBytes(report.Write());
    WriteFields(out, round.finalResults, round.shooterEvent, round.roundFinished);
    WriteFields(out, round.reportAccepted, round.reportRequested, round.roundTimeMs, round.matchWinner);
    WriteFields(out, round.zelBattleHoleWinner, round.zelBattleRoundWinner, round.zelBattleTurnKind);
    // The counts go in ahead of the records, so a player added or removed shows in the bytes as a
    // number too.
    WriteFields(out, static_cast<uint32_t>(round.relayIds.size()), static_cast<uint32_t>(round.players.size()));
    for (const PlayerRoundRecord& player : round.players)
        Write(out, player);
    for (const PlayerInfoRecord& side : round.sides)
        WriteFields(out, side.holesWon);

    const CGameInfo& game = Game();
    WriteFields(out, game.user.roomNumber, game.user.stats.zel, game.user.info.observedUserNumber);
    WriteFields(out, game.aftermath.kickReason, game.aftermath.showResults, game.round.matchId, game.round.course);
    WriteFields(out, game.round.mode, game.round.holeCount, game.round.holeOrder, game.round.shotTimeMs);
    WriteFields(out, game.room.results.stats[0].experience, GetAppState().timeScale, game.room.guildBattle.scores);
    WriteFields(out, static_cast<uint32_t>(game.inventory.items.size()));
    for (const OwnedItemRecord& item : game.inventory.items)
        WriteFields(out, item);
    for (const UserInfoRecord& slot : game.room.slots)
        WriteFields(out, slot.info.userNumber, slot.stats.zel, slot.clubSet.clubSetId);
    for (const RoomPlayerRecord& user : game.room.players)
        Write(out, user);
    for (const auto* list : {&game.lobby.roomPlayers, &game.lobby.gallery})
        for (const UserListEntry& entry : *list)
            WriteFields(out, entry.userNumber, entry.seat, entry.state);
    WriteFields(out, game.lobby.currentRoom.roomNumber, game.lobby.currentRoom.players);
    for (const auto& [name, record] : game.social.friends.GetMap())
        WriteFields(out, record);
    WriteFields(out, WorldOf(*RunningRound()).clubs.currentIndex, Task().PeerLoading().size(), Task().LeaveCountdown());
    return out.Take();
}
