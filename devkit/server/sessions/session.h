// One client's conversation with the log-in server or with a game server.
#pragma once

#include "devkit/server/world/world.h"

#include <memory>

namespace stand_in {

class Session {
public:
    virtual ~Session() = default;

    /// The request stands on its id. False, and no change, if it is unknown, malformed or out of place.
    virtual bool Answer(CPacketReader& request) = 0;
    /// After the requests of each poll.
    virtual void Update() {}
    /// The link has ended, and the session is about to go.
    virtual void End() {}
    /// Whether it is a session with the ranking server.
    virtual bool ServesRankings() const { return false; }

    Connection& Link() { return m_link; }

protected:
    Session(World& world, Connection link) : m_world(world), m_link(std::move(link)) {}

    World& m_world;
    Connection m_link;
};

/// A row of the cipher's tables, and its index for the greeting.
struct SessionKey {
    uint8_t index;
    const CipherKey& key;
};

/// Both greet the client.
std::unique_ptr<Session> StartLoginSession(World& world, CSocket socket, SessionKey key);
std::unique_ptr<Session> StartGameSession(World& world, GameServer& server, CSocket socket, SessionKey key);

} // namespace stand_in
