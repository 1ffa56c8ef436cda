// The file that the data tables come in: an enciphered zip archive with one member for each table.
#pragma once

#include "base/crypto/xtea.h"
#include "gamedata/tables/avatar_data.h"
#include "gamedata/tables/golf_data.h"
#include "gamedata/tables/shop_data.h"

#include <string_view>
#include <tuple>

constexpr std::string_view kDataArchiveName = "ZelVo_brs.IFF";

/// The setting "data_archive_key".
XteaKey DataArchiveKey();

/// What a member begins with; its records follow back to back.
struct DataMemberHeader : WireRecord<DataMemberHeader, 8> {
    // Sixteen bits, so one member can announce at most 65535 records.
    uint16_t recordCount = 0;
    // Has to stay in the layout: with the two bytes of the count it fills the 8 bytes of the
    // header, and the first record begins right after them.
    UnknownBytes<6> unused{};

    static constexpr void Layout(auto& r, auto& io) { io(r.recordCount, r.unused); }
};

/// One `Of<Record>` for each table.
template <template <class...> class Of>
using PerDataTable = std::tuple<Of<CharacterData>, Of<PartData>, Of<ClubData>, Of<ClubSetData>, Of<BallData>,
                                Of<ItemData>, Of<CaddieData>, Of<CaddieItemData>, Of<SetItemData>, Of<CourseData>,
                                Of<MatchData>, Of<TitleData>, Of<EnchantData>, Of<SkinData>, Of<HairStyleData>,
                                Of<AuxPartData>, Of<QuestDropData>, Of<QuestData>, Of<DescData>>;

// Ties a record type to the item type that VisitTable selects it by, and to its member of the
// archive. A record type without a specialisation below still compiles, but gets the empty entry
// of the primary template, so a new table needs a line here as well as a place in PerDataTable.
struct DataTableInfo {
    ItemType type;
    std::string_view memberName;
};

// clang-format off
template <class Record> constexpr DataTableInfo kDataTableOf = {};
// No two tables may share an item type other than None: VisitTable visits every match, so a later
// table would overwrite what an earlier one gave to FindByHead or GetCount.
template <> inline constexpr DataTableInfo kDataTableOf<CharacterData>  = {ItemType::Character,  "Character.iff"};
template <> inline constexpr DataTableInfo kDataTableOf<PartData>       = {ItemType::Part,       "Part.iff"};
template <> inline constexpr DataTableInfo kDataTableOf<ClubData>       = {ItemType::Club,       "Club.iff"};
template <> inline constexpr DataTableInfo kDataTableOf<ClubSetData>    = {ItemType::ClubSet,    "ClubSet.iff"};
template <> inline constexpr DataTableInfo kDataTableOf<BallData>       = {ItemType::Ball,       "Ball.iff"};
template <> inline constexpr DataTableInfo kDataTableOf<ItemData>       = {ItemType::Item,       "Item.iff"};
template <> inline constexpr DataTableInfo kDataTableOf<CaddieData>     = {ItemType::Caddie,     "Caddie.iff"};
template <> inline constexpr DataTableInfo kDataTableOf<CaddieItemData> = {ItemType::CaddieItem, "CaddieItem.iff"};
template <> inline constexpr DataTableInfo kDataTableOf<SetItemData>    = {ItemType::SetItem,    "SetItem.iff"};
template <> inline constexpr DataTableInfo kDataTableOf<CourseData>     = {ItemType::Course,     "Course.iff"};
// Match records have only the NamedData head, so GetName finds them while FindAny, and with it the
// price lookups, does not. The same holds for titles.
template <> inline constexpr DataTableInfo kDataTableOf<MatchData>      = {ItemType::Match,      "Match.iff"};
template <> inline constexpr DataTableInfo kDataTableOf<TitleData>      = {ItemType::Title,      "Title.iff"};
template <> inline constexpr DataTableInfo kDataTableOf<EnchantData>    = {ItemType::Enchant,    "Enchant.iff"};
template <> inline constexpr DataTableInfo kDataTableOf<SkinData>       = {ItemType::Skin,       "Skin.iff"};
template <> inline constexpr DataTableInfo kDataTableOf<HairStyleData>  = {ItemType::HairStyle,  "HairStyle.iff"};
template <> inline constexpr DataTableInfo kDataTableOf<AuxPartData>    = {ItemType::AuxPart,    "AuxPart.iff"};
template <> inline constexpr DataTableInfo kDataTableOf<QuestDropData>  = {ItemType::QuestDrop,  "QuestDrop.iff"};
template <> inline constexpr DataTableInfo kDataTableOf<QuestData>      = {ItemType::Quest,      "Quest.iff"};
// None keeps this table out of VisitTable: FindAny, GetName and GetCount pass it by, and its
// records are reached through FindDesc or Table.
template <> inline constexpr DataTableInfo kDataTableOf<DescData>       = {ItemType::None,       "Desc.iff"};
// clang-format on
