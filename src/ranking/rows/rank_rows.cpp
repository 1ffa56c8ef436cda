#include "ranking/rows/rank_rows.h"

#include "base/color.h"
#include "base/encoding.h"
#include "base/format.h"
#include "engine/core/draw2d/screen_shapes.h"
#include "engine/core/text/local_format.h"
#include "gamedata/levels.h"
#include "ranking/rows/rank_texts.h"
#include "ui/controls/control_metrics.h"
#include "ui/controls/list_box.h"
#include "ui/controls/list_rows.h"
#include "ui/manager.h"
#include "ui/render/renderer.h"

#include <cmath>

namespace {

constexpr uint32_t kRed = 0xFFFF0000, kBlue = 0xFF0000FF;
constexpr uint32_t kBandColour = 0xB4A09DFF, kSelectedColour = 0xA0FFFF00;
constexpr float kSelectionWidening = 23;

/// Where a kind of row writes its rank's change, and in which colours.
struct ChangeColumn {
    float winsX;   ///< "+%d승" beside the first place
    float newX;    ///< the picture of a new entry
    float fallenX; ///< the picture "dn"
    float risenX;  ///< the picture "up"
    float numberX; ///< the places, after the picture's width
    float sameX;   ///< "0"
    uint32_t fallenColour;
    uint32_t risenColour;
};

constexpr ChangeColumn kUserChange{37, 65, 65, 65, 67, 75, kRed, kBlue};
constexpr ChangeColumn kLadderChange{37, 60, 60, 60, 62, 70, kBlue, kRed};
constexpr ChangeColumn kSchoolChange{40, 60, 62, 60, 62, 70, kBlue, kRed};

/// A text at a place of the row, centred on it unless said.
template <class Entry>
struct TextColumn {
    float x;
    std::string (*text)(const Entry&, const RankRowContext&);
    FrAlign align = FrAlign::Centre;
};

const TextColumn<UserRankEntry> kUserColumns[] = {
    {395,
     [](const UserRankEntry& e, const RankRowContext& c) { return FormatText("%d", UserCountValue(e, c.category)); }},
    {482, [](const UserRankEntry& e, const RankRowContext& c) { return UserValueText(e.value, c.category); }},
};

const TextColumn<UserRankEntry> kLadderColumns[] = {
    {315, [](const UserRankEntry& e, const RankRowContext&) { return FormatText("%d", e.count); }},
    {387, [](const UserRankEntry& e, const RankRowContext&) { return LadderRateText(e.value); }},
    {472, [](const UserRankEntry& e, const RankRowContext&) { return LadderRecordText(e.wins, e.losses, e.draws); }},
};

const TextColumn<SchoolRankEntry> kSchoolColumns[] = {
    {120, [](const SchoolRankEntry& e, const RankRowContext&) { return e.name; }, FrAlign::Left},
    {308, [](const SchoolRankEntry& e, const RankRowContext&) { return FormatText("%d", e.count); }},
    {432, [](const SchoolRankEntry& e, const RankRowContext& c) { return SchoolValueText(e, c.category); }},
};

struct Band {
    float x, width, extraHeight;
};

Band BandOf(RankListKind kind, uint32_t category)
{
    switch (kind) {
    case RankListKind::Users: return category == 0 ? Band{282, 169, 1} : Band{451, 84, 1};
    case RankListKind::Ladder: return {282, 79, 1};
    case RankListKind::Schools: return {350, 186, 5};
    }
    return {};
}

const VDib* Picture(const FrListBox& list, std::string_view pack, std::string_view name)
{
    return list.GetManager().GetImage(pack, name);
}

void Write(FrListBox& list, Vec2 at, FrAlign align, std::string_view text, uint32_t colour = kBlack)
{
    FrRenderer& renderer = list.GetRenderer();
    renderer.SetColors(colour, kWhite);
    renderer.DrawText(at, align, text);
    renderer.SetColors(kBlack, kWhite);
}

void DrawSelection(const FrListBox& list, Vec2 corner)
{
    const Rect rect{corner.x + 1, corner.y - 3, static_cast<float>(list.GetItemWidth()) + kSelectionWidening,
                    static_cast<float>(list.GetItemHeight())};
    VDrawRect(list.GetRenderer().GetView(), rect, 0, kSelectedColour);
}

/// The rank, the first place's wins and the change since the previous ranking.
void DrawRankColumns(FrListBox& list, Vec2 corner, uint32_t rank, uint32_t previousRank, const ChangeColumn& column,
                     uint16_t firstPlaceWins)
{
    Write(list, corner + Vec2{10, 0}, FrAlign::Left, FormatText("%d", rank));
    if (rank == 1)
        Write(list, corner + Vec2{column.winsX, 0}, FrAlign::Centre, FormatLocal("+%d승"_ko, firstPlaceWins), kBlue);

    FrRenderer& renderer = list.GetRenderer();
    const RankChange change = RankChangeOf(rank, previousRank);
    switch (change.kind) {
    case RankChange::New: renderer.DrawImageAt(Picture(list, "ICONS", "new"), corner + Vec2{column.newX, 4}); break;
    case RankChange::Fallen:
    case RankChange::Risen: {
        const bool fallen = change.kind == RankChange::Fallen;
        const VDib* picture = Picture(list, "RANKING", fallen ? "dn" : "up");
        renderer.DrawImageAt(picture, corner + Vec2{fallen ? column.fallenX : column.risenX, 2});
        Write(list, corner + Vec2{ImageSize(picture).x + column.numberX, 0}, FrAlign::Left,
              FormatText("%d", change.places), fallen ? column.fallenColour : column.risenColour);
        break;
    }
    case RankChange::Same: Write(list, corner + Vec2{column.sameX, 0}, FrAlign::Left, "0", kRed); break;
    }
}

void DrawPerson(FrListBox& list, Vec2 corner, const UserRankEntry& entry)
{
    list.GetRenderer().DrawImageAt(Picture(list, "ICONS", entry.female ? "i_female" : "i_male"),
                                   corner + Vec2{113, -7});
    list.GetRenderer().SetColors(kBlack, kWhite);
    list.GetManager().DrawText(corner + Vec2{133, 0}, FrAlign::Left, entry.nickname, kAnyWidth);
}

template <class Entry, size_t N>
void DrawColumns(FrListBox& list, Vec2 corner, const TextColumn<Entry> (&columns)[N], const Entry& entry,
                 const RankRowContext& context)
{
    for (const TextColumn<Entry>& column : columns)
        Write(list, corner + Vec2{column.x, 0}, column.align, column.text(entry, context));
}

} // namespace

void DrawRankBand(const FrListBox& list, RankListKind kind, uint32_t category)
{
    const Band band = BandOf(kind, category);
    const Rect& area = list.GetScreenRect();
    VDrawRect(list.GetRenderer().GetView(), {band.x, area.y - 4, band.width, area.height + band.extraHeight}, 0,
              kBandColour);
}

void DrawUserRow(FrListBox& list, const FrListItem& row, const UserRankEntry& entry, const RankRowContext& context)
{
    const Vec2 corner = row.Position();
    if (row.selected)
        DrawSelection(list, corner);
    DrawRankColumns(list, corner, entry.rank, entry.previousRank, kUserChange, context.firstPlaceWins);
    DrawPerson(list, corner, entry);
    DrawColumns(list, corner, kUserColumns, entry, context);

    const std::string level = context.ladderLevels ? FormatText("ladder_%03d", LadderGradeOf(entry.count))
                                                   : FormatText("level_%03d", entry.level + 1);
    const VDib* picture = Picture(list, "LEVELS", level);
    const float halfWidth = std::trunc(ImageSize(picture).x / 2);
    list.GetRenderer().DrawImageAt(picture, corner + Vec2{313 - halfWidth, -2});
}

void DrawLadderRow(FrListBox& list, const FrListItem& row, const UserRankEntry& entry, const RankRowContext& context)
{
    const Vec2 corner = row.Position();
    if (row.selected)
        DrawSelection(list, corner);
    DrawRankColumns(list, corner, entry.rank, entry.previousRank, kLadderChange, context.firstPlaceWins);
    DrawPerson(list, corner, entry);
    DrawColumns(list, corner, kLadderColumns, entry, context);
}

void DrawSchoolRow(FrListBox& list, const FrListItem& row, const SchoolRankEntry& entry, const RankRowContext& context)
{
    const Vec2 corner = row.Position();
    if (row.selected)
        DrawSelection(list, corner);
    DrawRankColumns(list, corner, entry.rank, entry.previousRank, kSchoolChange, context.firstPlaceWins);
    DrawColumns(list, corner, kSchoolColumns, entry, context);
}
