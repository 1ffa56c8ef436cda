/*
 * Drives the ranking task in a test, with a packet trap on the game and ranking links. The
 * constructor clears lists left from earlier tests, loads the sample content, connects both links,
 * describes the player and only then starts the task. A test opens a page, takes the request that
 * the client sent, and answers it with rows from UsersPage or SchoolsPage. Requests leave the
 * client when the links are polled at the start of a frame, so reading them costs a frame.
 */
#include "support/ranking/ranking_rig.h"

#include "base/format.h"
#include "community/chat/chat_input.h"
#include "engine/core/files/missing_files.h"
#include "gamedata/lobby/lobby_state.h"
#include "gamedata/school_names.h"
#include "ranking/rank_lists.h"
#include "support/gamedata/game_data_rig.h"
#include "support/packets/packet_trap.h"
#include "support/sample/sample_game.h"
#include "support/task/task_start.h"
#include "support/ui/screen_reading.h"
#include "task/actor_message.h"
#include "task/messages/actor_messages.h"
#include "task/task.h"
#include "task/task_manager.h"
#include "task/task_names.h"
#include "ui/controls/edit.h"

#include <bit>

namespace {

constexpr uint32_t kSampleSchools[] = {100001, 100002, 200001, 300001, 300002, 400001, 400002};

} // namespace

struct RankingRig::Services {
    Services(const TempGameFolder& folder, const AppServices& app)
        : chatInput(data.game, app.options, app.input),
          servers(folder, &data.game),
          tasks(&data.game, WithChat(app, chatInput))
    {
    }

    // Built from top to bottom: the chat input and the trap need the game data, and the task
    // manager needs the chat input as well. Destruction runs the other way, so nothing outlives
    // what it refers to.
    GameDataRig data;
    CChatInput chatInput;
    PacketTrap servers;
    CTaskManager tasks;
};

RankingRig::RankingRig(RigVideo video) : UiRig(video)
{
    UseSampleContent(Folder());
    // The missing files, the school list and the rank lists are kept outside the rig. Without
    // these resets, a test would see what the one before it left.
    ForgetMissingFiles();
    ForgetSchoolList();
    GetRankLists() = {};

    m_services = std::make_unique<Services>(Folder(), TaskServices());
    CGameInfo& game = m_services->data.game;
    if (!game.LoadGameData())
        throw std::runtime_error(game.GetDataTables().GetLoadError());
    // Both links are up, with their log-ins discarded, before the task starts and may want to
    // send.
    m_services->servers.Connect(Link::Game);
    m_services->servers.Connect(Link::Ranking);

    game.user.info.nickname = kOwnNickname;
    game.user.info.schoolId = kOwnSchool;
    game.user.stats.level = 12;
    game.user.stats.experience = 300;
    game.lobby.currentChannel.name = "Free Play 1";

    StartTask(m_services->tasks, kRankingTask);
}

RankingRig::~RankingRig()
{
    // Released by hand while the links, the chat input and the game data still stand.
    m_services->tasks.ReleaseCurrent();
    Root().ReleaseManager();
}

CGameInfo& RankingRig::Game()
{
    return m_services->data.game;
}

CRankingMain& RankingRig::Main()
{
    // Holds only while the ranking task is the current one.
    return *ObjectCast<CRankingMain>(m_services->tasks.GetCurrentTask()->GetMain());
}

void RankingRig::Open(std::string_view page)
{
    // The message is posted, not handled here; the frames that Settle runs deliver it.
    m_services->tasks.PostMessage(kRankingActor, MakeMessage<kShowPageMessage>(page));
    Settle();
    // Discards the requests made while the page opened, so a later TakeUserRequest or
    // TakeSchoolRequest finds only the one that the test causes.
    TakeSent();
}

bool RankingRig::Receive(const CPacketWriter& packet, Link link)
{
    CPacketReader reader(packet);
    reader.SetLink(link);
    return m_services->tasks.GetCurrentTask()->OnPacket(reader);
}

bool RankingRig::ReceiveUsers(const RankUserPagePacket& page)
{
    CPacketWriter packet(FromRanking::UserPage);
    page.Write(packet);
    return Receive(packet);
}

bool RankingRig::ReceiveSchools(const RankSchoolPagePacket& page)
{
    CPacketWriter packet(FromRanking::SchoolPage);
    page.Write(packet);
    return Receive(packet);
}

// Moves the task and the screen on by one frame with every call, also when called through
// TakeUserRequest or TakeSchoolRequest.
Sent RankingRig::TakeSent()
{
    // What was sent leaves with the next poll.
    Frame();
    return ToSent(m_services->servers.TakeSent());
}

namespace {

/// The one request of that id among those sent, read back.
template <class Request>
Request ReadOnlyRequest(const Sent& sent, ToRanking id)
{
    // Strict on purpose of the count: a second packet fails the test even if it went to the game
    // server, and so does silence.
    if (sent.size() != 1 || sent[0].link != Link::Ranking || sent[0].id != static_cast<uint8_t>(id))
        throw std::runtime_error(FormatText("not one request %d but %d packets", static_cast<int>(id), sent.size()));
    ByteReader in(sent[0].payload);
    Request request = Request::Read(in);
    // Catches both kinds of misfit: bytes left over after the last field, and a payload that ends
    // too early.
    if (!in.AtEnd() || in.Failed())
        throw std::runtime_error(FormatText("request %d does not read as one", static_cast<int>(id)));
    return request;
}

} // namespace

RankUserRequestPacket RankingRig::TakeUserRequest()
{
    return ReadOnlyRequest<RankUserRequestPacket>(TakeSent(), ToRanking::UserRanking);
}

RankSchoolRequestPacket RankingRig::TakeSchoolRequest()
{
    return ReadOnlyRequest<RankSchoolRequestPacket>(TakeSent(), ToRanking::SchoolRanking);
}

std::string RankingRig::TakeNotice()
{
    // The :: reaches the free function, which the member of the same name would otherwise hide.
    return ::TakeNotice(*this);
}

std::string RankingRig::LineOf(std::string_view editPath)
{
    return Find<FrEdit>(editPath).GetLineText(1);
}

bool RankingRig::IsLeaving() const
{
    return m_services->tasks.IsSwitchPending();
}

std::vector<std::string> RankingRig::MissingContent() const
{
    return ::MissingContent();
}

void RankingRig::UpdateScene(float seconds)
{
    // Polling comes first, so what the task sends during this update goes out with the next
    // frame's poll.
    m_services->servers.Poll();
    m_services->tasks.Update(seconds);
}

void RankingRig::DrawScene()
{
    m_services->tasks.Render();
}

RankUserPagePacket UsersPage(uint8_t category, uint32_t firstRank, size_t rows, uint8_t status)
{
    RankUserPagePacket page;
    page.status = status;
    page.category = category;
    // Independent of the number of rows, so a page can claim to be part of a much longer ranking.
    page.total = 500;
    page.firstPlaceWins = 7;
    for (size_t row = 0; row < rows; ++row) {
        UserRankEntry entry;
        entry.rank = firstRank + static_cast<uint32_t>(row);
        entry.female = row % 2 != 0;
        entry.nickname = FormatText("Player%d", entry.rank);
        // Every third row, from the first on, has 0 for its previous rank, and the others have
        // climbed one place. From rank 11 on, the rows get 0, 13, 14, 0.
        entry.previousRank = row % 3 == 0 ? 0 : entry.rank + 1;
        entry.level = static_cast<uint16_t>(row);
        entry.experience = 100;
        // The field carries raw bits, here those of a float: row 2 holds the pattern of 72.5.
        entry.value.bits = std::bit_cast<uint32_t>(70.5f + static_cast<float>(row));
        entry.count = 10 * entry.rank;
        entry.wins = 3;
        entry.losses = 2;
        entry.draws = 1;
        page.rows.push_back(entry);
    }
    return page;
}

RankSchoolPagePacket SchoolsPage(uint8_t category, size_t rows, uint8_t status)
{
    RankSchoolPagePacket page;
    page.status = status;
    page.category = category;
    page.total = 40;
    page.firstPlaceWins = 3;
    for (size_t row = 0; row < rows; ++row) {
        SchoolRankEntry entry;
        entry.rank = static_cast<uint32_t>(row + 1);
        // Starts over after the seventh school, so row 7 shows 100001 again and longer pages
        // repeat schools under new ranks.
        entry.schoolId = kSampleSchools[row % std::size(kSampleSchools)];
        entry.previousRank = static_cast<uint32_t>(row + 2);
        entry.count = 20;
        entry.wholeValue = 90'000;
        // A plain whole number in the same raw field that holds a float's bits in the user rows.
        entry.value.bits = 1'200;
        page.rows.push_back(entry);
    }
    return page;
}
