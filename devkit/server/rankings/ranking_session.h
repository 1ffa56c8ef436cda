// The stand-in's ranking server: it greets a client and answers its requests for pages of the sample rankings.
#pragma once

#include "devkit/server/rankings/sample_rankings.h"
#include "devkit/server/sessions/session.h"

namespace stand_in {

/// A session that has been quiet this long is ended, with packet 253 first.
constexpr uint32_t kRankingIdleMs = 10 * 60 * 1000;

std::unique_ptr<Session> StartRankingSession(World& world, const SampleRankings& rankings, CSocket socket,
                                             SessionKey key);

/// Tells the client that its ranking session ends, and ends it.
void EndRankingSession(Session& session);

} // namespace stand_in
