/*
 * Runs the log-in, game and ranking servers and a small web site on loopback, all over one shared
 * world. The constructor fills the world first and opens the listeners afterwards, because each
 * game listener points at a server of that world and the rankings are made from its contents. From
 * then on traffic moves in Poll: new sockets become sessions, sessions answer what has arrived,
 * timed work and web requests follow, and the replies are flushed last. The remaining methods
 * report on the world or stir up trouble in it between polls.
 */
#include "devkit/server/stand_in_server.h"

#include "devkit/server/rankings/ranking_session.h"
#include "devkit/server/round/round_start.h"
#include "devkit/server/sessions/session.h"
#include "devkit/server/web/web_listener.h"
#include "devkit/server/world/billing_site.h"
#include "devkit/server/world/sample_site.h"
#include "devkit/server/world/sample_world.h"
#include "platform/log.h"

using namespace stand_in;

// Members are destroyed in reverse order, so the sessions go before the rankings, the world and
// the cipher tables that they were started with. Keep the sessions declared below those three.
struct StandInServer::State {
    enum class Role { Login, Game, Ranking };

    struct Listener {
        CSocket socket;
        Role role;
        GameServer* server; ///< Only for a game server.
    };

    uint16_t Listen(uint16_t port, Role role, GameServer* server = nullptr);
    std::unique_ptr<Session> StartSession(const Listener& listener, CSocket socket, SessionKey key);
    void Accept(Listener& listener);
    /// False once the session is over.
    bool Serve(Session& session);

    const PacketCipherTables tables = PacketCipherTables::BuiltIn();
    World world;
    /// Made from the world once it is populated.
    std::unique_ptr<SampleRankings> rankings;
    // The ports really bound, which differ from the ones asked for when those were 0.
    LoginPorts ports;
    std::vector<Listener> listeners;
    /// Oldest first, so that a client which changes its link is seen to go before it comes.
    std::vector<std::unique_ptr<Session>> sessions;
    // Counts sessions of every role together; Accept derives the cipher row from it.
    uint32_t sessionsStarted = 0;
    int ignoredRequests = 0;
    /// The guilds' emblems and news.
    WebListener web;
    BillingSite billing;
};

// Returns the port the socket really has, so a request for port 0 yields the number the system
// picked.
uint16_t StandInServer::State::Listen(uint16_t port, Role role, GameServer* server)
{
    CSocket socket;
    socket.Bind({kLoopbackHost, port});
    socket.Listen();
    listeners.push_back({std::move(socket), role, server});
    return listeners.back().socket.OwnPort();
}

std::unique_ptr<Session> StandInServer::State::StartSession(const Listener& listener, CSocket socket, SessionKey key)
{
    switch (listener.role) {
    case Role::Login: return StartLoginSession(world, std::move(socket), key);
    case Role::Game: return StartGameSession(world, *listener.server, std::move(socket), key);
    case Role::Ranking: return StartRankingSession(world, *rankings, std::move(socket), key);
    }
    // Not reached for the three roles above; it gives the function a value on every path.
    return nullptr;
}

// Takes all connections that are waiting, not one per poll.
void StandInServer::State::Accept(Listener& listener)
{
    while (std::optional<CSocket> socket = listener.socket.Accept()) {
        // The remainder keeps the index below the number of rows, which the dereference of the key
        // relies on. The count is raised first, so the first session uses 1 % kRows, and later
        // ones step through the rows and wrap round.
        const auto index = static_cast<uint8_t>(++sessionsStarted % PacketCipherTables::kRows);
        const SessionKey key{index, *tables.Key(index)};
        sessions.push_back(StartSession(listener, std::move(*socket), key));
    }
}

bool StandInServer::State::Serve(Session& session)
{
    // Requests already read are answered before the link is checked, so a client that sends
    // something and leaves at once can still have it handled.
    session.Link().Receive();
    while (std::optional<CPacketReader> request = session.Link().NextRequest()) {
        if (!session.Answer(*request)) {
            // An ignored request does not end the session; the loop goes on with the next one.
            Log("stand-in server: ignored request %d", request->Id());
            ++ignoredRequests;
        }
    }
    session.Update();
    if (session.Link().IsOpen())
        return true;
    // End runs here, before Poll erases the session, while the object is still whole.
    session.End();
    return false;
}

StandInServer::StandInServer(LoginPorts ports) : m_state(std::make_unique<State>())
{
    Populate(m_state->world);
    ServeSampleSite(m_state->web);
    m_state->billing.Serve(m_state->web, m_state->world);
    m_state->rankings = std::make_unique<SampleRankings>(m_state->world);
    // A braced list is evaluated from left to right, so the first port is bound before the second.
    m_state->ports = {m_state->Listen(ports.first, State::Role::Login),
                      m_state->Listen(ports.second, State::Role::Login)};
    // Listeners keep the address of their server, so the servers must not move after this loop.
    for (GameServer& server : m_state->world.servers)
        server.entry.port = m_state->Listen(0, State::Role::Game, &server);
    m_state->world.rankingPort = m_state->Listen(0, State::Role::Ranking);
}

// Defined here because State is incomplete in the header, and the unique pointer needs the full
// type to delete it.
StandInServer::~StandInServer() = default;

std::span<const SampleAccount> StandInServer::Accounts()
{
    return SampleAccounts();
}

LoginPorts StandInServer::Ports() const
{
    return m_state->ports;
}

std::string StandInServer::ClientSettings() const
{
    const std::string site = m_state->web.BaseUrl();
    // The game servers tell the client where the ranking server is; the line only says so.
    return FormatText("login_host = %s\nlogin_port = %d\nlogin_port2 = %d\nemblem_url = %s/emblem/\nguild_url = %s\n"
                      "billing_url = %s\nlogout_url = %s\n# the ranking server listens on %s port %d\n",
                      kLoopbackHost, Ports().first, Ports().second, site, site, site, site, kLoopbackHost,
                      m_state->world.rankingPort);
}

void StandInServer::Poll()
{
    State& state = *m_state;
    for (State::Listener& listener : state.listeners)
        state.Accept(listener);

    // Erasing in place keeps the order of the remaining sessions, oldest first.
    for (auto at = state.sessions.begin(); at != state.sessions.end();)
        at = state.Serve(**at) ? at + 1 : state.sessions.erase(at);
    state.world.agenda.RunWhatIsDue();
    state.web.Poll();
    // Follows the web poll, so a button pressed in this poll is credited in this poll.
    state.billing.Credit(state.web, state.world);

    // Comes last because one session's request, or timed work, can cause packets for other
    // sessions too.
    for (const std::unique_ptr<Session>& session : state.sessions)
        session->Link().Flush();
}

int StandInServer::IgnoredRequests() const
{
    return m_state->ignoredRequests;
}

const std::map<UserNumber, std::vector<uint8_t>>& StandInServer::LastRoundCards() const
{
    return m_state->world.lastCards;
}

const stand_in::World& StandInServer::GetWorld() const
{
    return m_state->world;
}

void StandInServer::CutLinks()
{
    // All sessions are ended before any is destroyed, so ending one can still reach the others.
    for (const std::unique_ptr<Session>& session : m_state->sessions)
        session->End();
    m_state->sessions.clear();
}

void StandInServer::EndRankingSessions()
{
    for (const std::unique_ptr<Session>& session : m_state->sessions)
        if (session->ServesRankings() && session->Link().IsOpen())
            EndRankingSession(*session);
}

void StandInServer::StopListening()
{
    // Poll then finds no listener to accept from. The web site has a socket of its own and keeps
    // answering.
    m_state->listeners.clear();
}

namespace {

/// The rooms in which a round has begun; the action may close them.
std::vector<Room*> RoomsInRound(World& world)
{
    // Gathered before anything is done to them, so that no loop walks a channel's rooms while an
    // action removes one.
    std::vector<Room*> rooms;
    for (GameServer& server : world.servers)
        for (Channel& channel : server.channels)
            for (Room& room : channel.rooms)
                if (room.round)
                    rooms.push_back(&room);
    return rooms;
}

} // namespace

void StandInServer::EndRounds()
{
    for (Room* room : RoomsInRound(m_state->world))
        EndRound(*room);
}

void StandInServer::KickFromRounds(uint16_t reason)
{
    for (Room* room : RoomsInRound(m_state->world))
        KickFromRound(*room, reason);
}

void StandInServer::RunOutTournamentTime()
{
    // Passes on every room in a round, whatever its mode.
    for (Room* room : RoomsInRound(m_state->world))
        RunOutFieldTime(m_state->world, *room);
}

void StandInServer::SetCapacity(uint32_t users)
{
    // Changes what later server lists report; nothing is sent from here.
    for (GameServer& server : m_state->world.servers)
        server.entry.capacity = users;
}
