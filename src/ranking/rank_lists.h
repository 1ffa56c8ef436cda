// The last page of each ranking that the server sent. They outlive the ranking screen, which shows them again when it
// comes back, and only the next page replaces them.
#pragma once

#include "gamedata/records/rank_records.h"

#include <vector>

/// In the order received.
using UserRankList = std::vector<UserRankEntry>;
using SchoolRankList = std::vector<SchoolRankEntry>;

struct RankLists {
    UserRankList users;
    SchoolRankList schools;
    /// Of the last page of either kind; shown beside the first place.
    uint16_t firstPlaceWins = 0;
    /// Each allows the long notice about a missing record once a visit.
    bool ownRankNoticePending = true;
    bool schoolRankNoticePending = true;
};

RankLists& GetRankLists();
