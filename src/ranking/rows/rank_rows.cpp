/*
 * Turns ranking entries into finished lists of pictures and texts, and paints them. Each LookOf
 * function runs a LookWriter over an empty look: first the rank and its change, then the person
 * where there is one, then the columns of that kind's table. DrawRankRow later paints the look at
 * the row's corner and formats nothing. A look therefore holds the category, the first place's
 * wins and the level style of the moment it was made, and has to be made again when they change.
 */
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
// The top byte is the opacity: 0xB4 is 180 of 255 for the band and 0xA0 is 160 for the selection,
// so what lies beneath shows through.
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

// Users show a fall in red and a rise in blue; the ladder and the schools have the two colours the
// other way round.
constexpr ChangeColumn kUserChange{37, 65, 65, 65, 67, 75, kRed, kBlue};
constexpr ChangeColumn kLadderChange{37, 60, 60, 60, 62, 70, kBlue, kRed};
constexpr ChangeColumn kSchoolChange{40, 60, 62, 60, 62, 70, kBlue, kRed};

/// A text at a place of the row, centred on it unless said.
template <class Entry>
struct TextColumn {
    float x;
    // A plain function pointer, so the lambdas in the tables cannot capture; what they need beside
    // the entry has to come through the context.
    std::string (*text)(const Entry&, const RankRowContext&);
    FrAlign align = FrAlign::Centre;
};

// Only the two number columns. The rank, nickname and level picture have places of their own in
// RankColumns, Person and LookOfUserRow.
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
    // Category 0 marks the first number column, any other category the value column. The two bands
    // meet without a gap: 282 + 169 = 451.
    case RankListKind::Users: return category == 0 ? Band{282, 169, 1} : Band{451, 84, 1};
    case RankListKind::Ladder: return {282, 79, 1};
    case RankListKind::Schools: return {350, 186, 5};
    }
    // Reached only by a value outside the enum; the band then has no width.
    return {};
}

const VDib* Picture(const FrManager& manager, std::string_view pack, std::string_view name)
{
    return manager.GetImage(pack, name);
}

/// Writes a row's columns into its look.
class LookWriter {
public:
    // Keeps references only, so the look and the manager must outlive the writer.
    LookWriter(const FrManager& manager, RankRowLook& look) : m_manager(manager), m_look(look) {}

    void Put(const VDib* image, Vec2 at) { m_look.pictures.push_back({image, at}); }
    void Write(Vec2 at, FrAlign align, std::string text, uint32_t colour = kBlack, bool emoticons = false)
    {
        m_look.texts.push_back({std::move(text), at, align, colour, emoticons});
    }

    /// The rank, the first place's wins and the change since the previous ranking.
    void RankColumns(uint32_t rank, uint32_t previousRank, const ChangeColumn& column, uint16_t firstPlaceWins)
    {
        Write({10, 0}, FrAlign::Left, FormatText("%d", rank));
        // The wins come from the context and not from the entry, so if several rows share rank 1,
        // each shows the same number.
        if (rank == 1)
            Write({column.winsX, 0}, FrAlign::Centre, FormatLocal("+%d승"_ko, firstPlaceWins), kBlue);

        const RankChange change = RankChangeOf(rank, previousRank);
        switch (change.kind) {
        case RankChange::New: Put(Picture(m_manager, "ICONS", "new"), {column.newX, 4}); break;
        case RankChange::Fallen:
        case RankChange::Risen: {
            const bool fallen = change.kind == RankChange::Fallen;
            const VDib* picture = Picture(m_manager, "RANKING", fallen ? "dn" : "up");
            Put(picture, {fallen ? column.fallenX : column.risenX, 2});
            // The number follows the picture's width. In the user list a picture 10 wide starts at
            // 65 and ends at 75, and the number starts at 10 + 67 = 77.
            Write({ImageSize(picture).x + column.numberX, 0}, FrAlign::Left, FormatText("%d", change.places),
                  fallen ? column.fallenColour : column.risenColour);
            break;
        }
        case RankChange::Same: Write({column.sameX, 0}, FrAlign::Left, "0", kRed); break;
        }
    }

    void Person(const UserRankEntry& entry)
    {
        Put(Picture(m_manager, "ICONS", entry.female ? "i_female" : "i_male"), {113, -7});
        // The nickname is the one text here with emoticons on, which sends it through the
        // manager's DrawText in DrawRankRow.
        Write({133, 0}, FrAlign::Left, entry.nickname, kBlack, true);
    }

    // The table's length is deduced, so a column added to a table needs no change here.
    template <class Entry, size_t N>
    void Columns(const TextColumn<Entry> (&columns)[N], const Entry& entry, const RankRowContext& context)
    {
        for (const TextColumn<Entry>& column : columns)
            Write({column.x, 0}, column.align, column.text(entry, context));
    }

private:
    const FrManager& m_manager;
    RankRowLook& m_look;
};

// The ground starts 1 right of the corner and 3 above it, and is 23 wider than the item, so it
// reaches beyond the row's own box.
void DrawSelection(const FrListBox& list, Vec2 corner)
{
    const Rect rect{corner.x + 1, corner.y - 3, static_cast<float>(list.GetItemWidth()) + kSelectionWidening,
                    static_cast<float>(list.GetItemHeight())};
    VDrawRect(list.GetRenderer().GetView(), rect, 0, kSelectedColour);
}

} // namespace

void DrawRankBand(const FrListBox& list, RankListKind kind, uint32_t category)
{
    const Band band = BandOf(kind, category);
    const Rect& area = list.GetScreenRect();
    // Only the vertical place and height follow the list. The band's x is used as a screen
    // coordinate, so moving the list sideways means changing the numbers in BandOf.
    VDrawRect(list.GetRenderer().GetView(), {band.x, area.y - 4, band.width, area.height + band.extraHeight}, 0,
              kBandColour);
}

RankRowLook LookOfUserRow(const FrManager& manager, const UserRankEntry& entry, const RankRowContext& context)
{
    RankRowLook look;
    LookWriter row(manager, look);
    row.RankColumns(entry.rank, entry.previousRank, kUserChange, context.firstPlaceWins);
    row.Person(entry);
    row.Columns(kUserColumns, entry, context);

    // With ladder levels the grade is worked out from the entry's count. Otherwise the picture's
    // number is one above the level: level 0 takes "level_001".
    const std::string level = context.ladderLevels ? FormatText("ladder_%03d", LadderGradeOf(entry.count))
                                                   : FormatText("level_%03d", entry.level + 1);
    const VDib* picture = Picture(manager, "LEVELS", level);
    // Centres the picture on 313. Half the width is cut to a whole number, so a picture 25 wide
    // goes to 313 - 12 = 301 and not to a half pixel.
    row.Put(picture, {313 - std::trunc(ImageSize(picture).x / 2), -2});
    return look;
}

RankRowLook LookOfLadderRow(const FrManager& manager, const UserRankEntry& entry, const RankRowContext& context)
{
    RankRowLook look;
    LookWriter row(manager, look);
    row.RankColumns(entry.rank, entry.previousRank, kLadderChange, context.firstPlaceWins);
    row.Person(entry);
    row.Columns(kLadderColumns, entry, context);
    return look;
}

RankRowLook LookOfSchoolRow(const FrManager& manager, const SchoolRankEntry& entry, const RankRowContext& context)
{
    RankRowLook look;
    LookWriter row(manager, look);
    row.RankColumns(entry.rank, entry.previousRank, kSchoolChange, context.firstPlaceWins);
    row.Columns(kSchoolColumns, entry, context);
    return look;
}

void DrawRankRow(FrListBox& list, const FrListItem& row, const RankRowLook& look)
{
    // The order matters, since later drawing covers earlier: the selection, then the pictures,
    // then the texts.
    const Vec2 corner = row.Position();
    if (row.selected)
        DrawSelection(list, corner);
    FrRenderer& renderer = list.GetRenderer();
    for (const RankRowLook::Picture& picture : look.pictures)
        renderer.DrawImageAt(picture.image, corner + picture.at);
    for (const RankRowLook::Text& text : look.texts) {
        // The colour is state of the renderer, so each text sets its own before it is drawn.
        renderer.SetColors(text.colour, kWhite);
        if (text.emoticons)
            list.GetManager().DrawText(corner + text.at, text.align, text.text, kAnyWidth);
        else
            renderer.DrawText(corner + text.at, text.align, text.text);
    }
    // Puts the colours back, or whatever is drawn next without setting its own would take the last
    // text's colour.
    renderer.SetColors(kBlack, kWhite);
}
