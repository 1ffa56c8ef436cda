// A stand-in for the log-in server and the game servers, on loopback. It holds a small world in memory: a few accounts,
// channels, rooms, and scripted golfers who keep the real ones company.
#pragma once

#include "gamedata/basics/user_basics.h"

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace stand_in {
struct World;
}

struct SampleAccount {
    std::string_view loginName;
    std::string_view password;
    std::string_view nickname;
    bool hasCharacter = true; ///< One without is asked to make it at the first log-in.
    uint32_t title = 0;       ///< The number in the title table of the title the user holds; 0 for none.
};

/// The client uses either of the two. 0 takes a free port.
struct LoginPorts {
    uint16_t first = 0;
    uint16_t second = 0;
};

/// Belongs to one thread at a time, which may be the client's own. It takes its time from `Clock` and leaves nothing to
/// chance, so the same requests at the same times get the same answers.
class StandInServer {
public:
    /// Listens at once; the game servers always take free ports. Throws `VSysException` if a port is taken.
    explicit StandInServer(LoginPorts ports = {});
    ~StandInServer();

    /// Two seasoned golfers, one a point short of his next level, then a newcomer without a character.
    static std::span<const SampleAccount> Accounts();

    LoginPorts Ports() const;
    /// The lines of `zelvo.ini` that lead a client here.
    std::string ClientSettings() const;

    /// Accepts connections, answers every request that has arrived, and lets the scripted golfers act. Never blocks.
    void Poll();

    /// How many requests were unknown, malformed or out of place. Each is logged.
    int IgnoredRequests() const;
    /// The strokes of each hole of the last round that was played to its end, by player; also logged.
    const std::map<UserNumber, std::vector<uint8_t>>& LastRoundCards() const;
    /// What the server holds now, for a test to read.
    const stand_in::World& GetWorld() const;

    // Trouble for a client to cope with

    /// Closes every client's link without a word.
    void CutLinks();
    /// Ends every session with the ranking server, as it does one that has been idle too long: with packet 253.
    void EndRankingSessions();
    /// Refuses connections from now on, at every server. The links that stand are kept.
    void StopListening();
    /// What the server list says of every game server from now on.
    void SetCapacity(uint32_t users);

    // The end of the rounds that are played

    /// Every round's real players are done with it, and go back to the room list (packet 16).
    void EndRounds();
    /// Every round's real players are sent out of it for that reason (packet 88).
    void KickFromRounds(uint16_t reason);
    /// The game time of every thirty-player round runs out now (packet 105).
    void RunOutTournamentTime();

private:
    struct State;
    std::unique_ptr<State> m_state;
};
