/*
 * Each answer tests its pointers before the lookup, so a null game gives 0 yards or an empty
 * optional.
 */
#include "round/course/game_club_facts.h"

#include "gamedata/game_info.h"
#include "gamedata/tables/golf_data.h"
#include "round/scoring/round_seats.h"

float GameClubFacts::AccessoryYards(size_t slot) const
{
    if (!m_game)
        return 0.0f;
    return m_round ? AccessoryBonus(*m_game, *m_round, slot, AuxBonusKind::Distance)
                   : m_game->GetAuxPartBonus(slot, AuxBonusKind::Distance);
}

std::optional<uint8_t> GameClubFacts::PowerRangeItemLevel() const
{
    const ItemData* item = m_game ? m_game->GetDataTables().FindItem(CClubSet::kPowerRangeItem) : nullptr;
    // Empty means that the table has no such item, which a caller can tell apart from a required
    // level of 0.
    return item ? std::optional<uint8_t>(item->RequiredLevel()) : std::nullopt;
}

std::optional<uint8_t> GameClubFacts::CourseDifficulty() const
{
    const CourseData* course = m_game ? m_game->round.courseData : nullptr;
    return course ? std::optional<uint8_t>(course->Difficulty()) : std::nullopt;
}
