// The owner-drawn rows of the ranking lists: users, ladder players and schools. Each kind of row is a table of
// columns at fixed places from the row's corner. A row's texts and pictures are worked out once, when its page comes
// or what they depend on changes, so that a frame only draws them.
#pragma once

#include "engine/core/draw2d/rect.h"
#include "gamedata/records/rank_records.h"
#include "ui/controls/list_box.h"
#include "ui/render/text_style.h"

#include <string>
#include <vector>

class FrManager;
class VDib;

/// What the rows take from the screen, beside their entry.
struct RankRowContext {
    uint32_t category = 0;     ///< of the last request
    bool ladderLevels = false; ///< the level pictures are the ladder's grades
    uint16_t firstPlaceWins = 0;

    bool operator==(const RankRowContext&) const = default;
};

/// A row's pictures and texts, at their places from its corner, in the order in which they are drawn.
struct RankRowLook {
    struct Picture {
        const VDib* image; ///< null draws nothing
        Vec2 at;
    };
    struct Text {
        std::string text;
        Vec2 at;
        FrAlign align;
        uint32_t colour;
        bool emoticons; ///< a nickname, whose emoticon codes expand
    };

    std::vector<Picture> pictures;
    std::vector<Text> texts;
};

RankRowLook LookOfUserRow(const FrManager& manager, const UserRankEntry& entry, const RankRowContext& context);
RankRowLook LookOfLadderRow(const FrManager& manager, const UserRankEntry& entry, const RankRowContext& context);
RankRowLook LookOfSchoolRow(const FrManager& manager, const SchoolRankEntry& entry, const RankRowContext& context);

/// The looks of a list's rows, in the order of its entries, made again whenever the context changes.
template <class Entry>
class RankRowLooks {
public:
    using Maker = RankRowLook (*)(const FrManager&, const Entry&, const RankRowContext&);

    /// The look of one of the entries, which must be those of `entries`.
    const RankRowLook* Find(const FrManager& manager, const std::vector<Entry>& entries, const Entry& entry,
                            const RankRowContext& context, Maker make)
    {
        if (entries.empty() || &entry < entries.data() || &entry >= entries.data() + entries.size())
            return nullptr;
        if (context != m_context || m_entries != entries.data() || m_looks.size() != entries.size()) {
            m_looks.clear();
            for (const Entry& each : entries)
                m_looks.push_back(make(manager, each, context));
            m_context = context;
            m_entries = entries.data();
        }
        return &m_looks[static_cast<size_t>(&entry - entries.data())];
    }

    /// The entries have been replaced.
    void Forget() { m_looks.clear(); }

private:
    std::vector<RankRowLook> m_looks;
    RankRowContext m_context;
    const Entry* m_entries = nullptr;
};

/// The kinds of list, for the band behind the ranked column.
enum class RankListKind { Users, Ladder, Schools };

/// The band behind the column that the ranking is by; drawn before the rows.
void DrawRankBand(const FrListBox& list, RankListKind kind, uint32_t category);

/// With the selection's ground first when the row is selected.
void DrawRankRow(FrListBox& list, const FrListItem& row, const RankRowLook& look);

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
