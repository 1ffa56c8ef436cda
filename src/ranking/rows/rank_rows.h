// The owner-drawn rows of the ranking lists: users, ladder players and schools. Each kind of row is a table of
// columns at fixed places from the row's corner.
#pragma once

#include "gamedata/records/rank_records.h"
#include "ui/controls/list_box.h"

#include <vector>

/// What the rows take from the screen, beside their entry.
struct RankRowContext {
    uint32_t category = 0;     ///< of the last request
    bool ladderLevels = false; ///< the level pictures are the ladder's grades
    uint16_t firstPlaceWins = 0;
};

/// The kinds of list, for the band behind the ranked column.
enum class RankListKind { Users, Ladder, Schools };

/// The band behind the column that the ranking is by; drawn before the rows.
void DrawRankBand(const FrListBox& list, RankListKind kind, uint32_t category);

void DrawUserRow(FrListBox& list, const FrListItem& row, const UserRankEntry& entry, const RankRowContext& context);
void DrawLadderRow(FrListBox& list, const FrListItem& row, const UserRankEntry& entry, const RankRowContext& context);
void DrawSchoolRow(FrListBox& list, const FrListItem& row, const SchoolRankEntry& entry, const RankRowContext& context);

/// Makes a row of each entry, in order, and selects those that stand out.
template <class Entry, class StandsOut>
void FillRankList(FrListBox* list, const std::vector<Entry>& entries, StandsOut standsOut)
{
    if (!list)
        return;
    list->Clear();
    for (const Entry& entry : entries) {
        FrListItem* row = list->AddItem(&entry);
        if (standsOut(entry))
            list->Select(row);
    }
}
