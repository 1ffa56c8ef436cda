// The rankings that the stand-in's ranking server serves: the world's users with as many made-up golfers as make about
// 120, and the sample schools, each ranked in every category and on every course. Some have no record in a category.
// Everything follows from the world and a fixed seed, so the same requests get the same pages.
#pragma once

#include "devkit/server/world/world.h"
#include "gamedata/records/rank_records.h"

#include <optional>

namespace stand_in {

struct RankedGolfer {
    std::string nickname;
    bool female = false;
    uint16_t level = 0;
    uint32_t experience = 0;
    uint32_t wins = 0, losses = 0, draws = 0;
    uint32_t seed = 0; ///< the golfer's own values come from it
    /// A user's own averages over all courses, as his record has them; the made-up golfers have none.
    std::optional<float> averageStrokes, fairwayRate, puttingRate;
    uint32_t holesCounted = 0;
};

struct RankedSchool {
    uint32_t id = 0;
    uint32_t seed = 0;
};

class SampleRankings {
public:
    explicit SampleRankings(const World& world);

    /// Answers request 0; also pages without rows.
    RankUserPagePacket AnswerUsers(const RankUserRequestPacket& request) const;
    /// Answers request 1.
    RankSchoolPagePacket AnswerSchools(const RankSchoolRequestPacket& request) const;

    size_t GolferCount() const { return m_golfers.size(); }

private:
    /// The ranked rows of one ranking, best first; empty for a category that is not ranked.
    std::vector<UserRankEntry> UserRanking(uint8_t course, uint8_t category) const;
    std::vector<SchoolRankEntry> SchoolRanking(uint8_t kind, uint8_t category) const;
    std::optional<UserRankEntry> UserRow(const RankedGolfer& golfer, uint8_t course, uint8_t category) const;
    std::optional<SchoolRankEntry> SchoolRow(const RankedSchool& school, uint8_t category) const;

    std::vector<RankedGolfer> m_golfers;
    std::vector<RankedSchool> m_schools;
};

} // namespace stand_in
