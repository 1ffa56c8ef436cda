/*
 * Answers one client's requests for ranking pages and ends the link when the client stays quiet
 * too long. The constructor hands the greeting and the key to the base session; after that, Answer
 * reads each request's id and passes the rest to a handler, which has the shared rankings build
 * the page and sends it.
 */
#include "devkit/server/rankings/ranking_session.h"

#include "platform/clock.h"

namespace stand_in {
namespace {

constexpr std::string_view kRankingVersion = "0.007";

class RankingSession final : public Session {
public:
    // The cast to uint32_t fixes the width of the index in the greeting, as Packet writes a number
    // as wide as its type.
    RankingSession(World& world, const SampleRankings& rankings, CSocket socket, SessionKey key)
        : Session(world,
                  {std::move(socket), Packet(FromRanking::Greeting, uint32_t{key.index}, kRankingVersion), key.key}),
          m_rankings(rankings),
          m_lastRequestMs(Clock::NowMs())
    {
    }

    bool Answer(CPacketReader& request) override
    {
        // Set before the id is read, so even a request that is then refused restarts the idle
        // time.
        m_lastRequestMs = Clock::NowMs();
        switch (request.Read<ToRanking>()) {
        case ToRanking::UserRanking: return OnUserRanking(request);
        case ToRanking::SchoolRanking: return OnSchoolRanking(request);
        }
        return false;
    }

    bool ServesRankings() const override { return true; }

    void Update() override
    {
        // Closing marks the link as not open, so the farewell goes out once and not again on the
        // next update.
        if (m_link.IsOpen() && Clock::NowMs() - m_lastRequestMs > kRankingIdleMs)
            EndRankingSession(*this);
    }

private:
    bool OnUserRanking(CPacketReader& request)
    {
        const RankUserRequestPacket asked = RankUserRequestPacket::Read(request);
        if (request.Failed() || asked.rows != kRowsPerPage)
            return false;
        CPacketWriter page(FromRanking::UserPage);
        m_rankings.AnswerUsers(asked).Write(page);
        m_link.Send(page);
        return true;
    }

    bool OnSchoolRanking(CPacketReader& request)
    {
        const RankSchoolRequestPacket asked = RankSchoolRequestPacket::Read(request);
        if (request.Failed() || asked.rows != kRowsPerPage)
            return false;
        CPacketWriter page(FromRanking::SchoolPage);
        m_rankings.AnswerSchools(asked).Write(page);
        m_link.Send(page);
        return true;
    }

    // Held by reference, so the rankings must outlive the session.
    const SampleRankings& m_rankings;
    uint32_t m_lastRequestMs;
};

} // namespace

std::unique_ptr<Session> StartRankingSession(World& world, const SampleRankings& rankings, CSocket socket,
                                             SessionKey key)
{
    return std::make_unique<RankingSession>(world, rankings, std::move(socket), key);
}

void EndRankingSession(Session& session)
{
    // The packet has to be queued before Close, which flushes the queue and then marks the link as
    // ended.
    session.Link().Send(Packet(FromRanking::Close));
    session.Link().Close();
}

} // namespace stand_in
