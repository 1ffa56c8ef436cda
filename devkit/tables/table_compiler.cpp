#include "devkit/tables/table_compiler.h"

#include "base/encoding.h"
#include "base/format.h"
#include "devkit/formats/gamedata/data_archive_writer.h"
#include "devkit/formats/outline.h"
#include "platform/files.h"

#include <algorithm>
#include <concepts>
#include <limits>
#include <set>

namespace {

// Values

template <size_t Width>
void Assign(const Statement& in, FixedText<Width>& field, std::string_view utf8)
{
    const std::string text = Utf8ToLatin1(utf8);
    if (text.size() >= Width)
        in.Fail(FormatText("the text is longer than %d characters", static_cast<int>(Width) - 1));
    field = text;
}

template <size_t Width>
void Read(Statement& in, FixedText<Width>& field)
{
    Assign(in, field, in.Word());
}

template <std::unsigned_integral Number>
void Read(Statement& in, Number& field)
{
    field = static_cast<Number>(in.Integer(std::numeric_limits<Number>::max()));
}

void Read(Statement& in, float& field)
{
    field = in.Real();
}

template <class Value, size_t Count>
void Read(Statement& in, std::array<Value, Count>& field)
{
    for (Value& value : field)
        Read(in, value);
}

/// If the line begins with the key, reads the values after it.
template <class... Values>
bool Field(Statement& in, std::string_view key, Values&... values)
{
    if (!in.Accept(key))
        return false;
    (Read(in, values), ...);
    return true;
}

// The fields of each table. False for a line that is none of them.

bool ReadItemField(Statement& in, ItemBaseData& item)
{
    const bool inCookies = Field(in, "cookies", item.price);
    if (inCookies || Field(in, "price", item.price)) {
        item.flags = static_cast<uint8_t>(ItemSaleKind::BuyOrGift) | (inCookies ? ItemBaseData::kCookiePrice : 0);
        return true;
    }
    return Field(in, "icon", item.icon) || Field(in, "level", item.level);
}

bool ReadOwnField(Statement& in, CharacterData& character)
{
    return Field(in, "model", character.modelName) || Field(in, "skin", character.skinTexture) ||
           Field(in, "hair", character.hairTexture) || Field(in, "shirt", character.shirtTexture) ||
           Field(in, "slots", character.partSlots, character.extraSlots) || Field(in, "scale", character.scale) ||
           Field(in, "stats", character.startStats) || Field(in, "max", character.maxStats);
}

bool ReadOwnField(Statement& in, PartData& part)
{
    return Field(in, "model", part.modelName) || Field(in, "bonus", part.statBonus) ||
           Field(in, "swap", part.textureSwaps.replaced[0], part.textureSwaps.replacements[0]);
}

bool ReadOwnField(Statement& in, ClubData& club)
{
    return Field(in, "model", club.modelName);
}

bool ReadOwnField(Statement& in, ClubSetData& set)
{
    if (Field(in, "clubs", set.clubs)) {
        for (ItemTypeId& club : set.clubs)
            club = MakeItemId(ItemType::Club, club);
        return true;
    }
    return Field(in, "bonus", set.statBonus) || Field(in, "max", set.maxStats);
}

bool ReadOwnField(Statement& in, BallData& ball)
{
    return Field(in, "model", ball.modelName) || Field(in, "pack", ball.packSize);
}

bool ReadOwnField(Statement& in, ItemData& item)
{
    return Field(in, "pack", item.packSize) || Field(in, "success", item.successPercent);
}

bool ReadOwnField(Statement& in, CaddieData& caddie)
{
    return Field(in, "model", caddie.modelName) || Field(in, "bonus", caddie.statBonus) ||
           Field(in, "fee", caddie.rehireFee);
}

bool ReadOwnField(Statement& in, CaddieItemData& costume)
{
    return Field(in, "face", costume.faceTexture) || Field(in, "body", costume.bodyTexture);
}

bool ReadOwnField(Statement& in, CourseData& course)
{
    // The kind is the byte's high four bits, the difficulty its low four.
    const bool difficulty = in.Accept("difficulty");
    if (difficulty || in.Accept("kind")) {
        const auto value = static_cast<uint8_t>(in.Integer(0x0F));
        course.kindAndDifficulty = difficulty ? static_cast<uint8_t>((course.kindAndDifficulty & 0xF0) | value)
                                              : static_cast<uint8_t>((course.kindAndDifficulty & 0x0F) | value << 4);
        return true;
    }
    return Field(in, "stem", course.fileStem) || Field(in, "slope", course.slopeFactor) ||
           Field(in, "properties", course.propertyFile) || Field(in, "background", course.backgroundAnimation);
}

bool ReadOwnField(Statement& in, MatchData& match)
{
    // The pictures of gold, silver and bronze, in "TROPHY".
    return Field(in, "trophies", match.trophyNames[0], match.trophyNames[1], match.trophyNames[2]);
}

bool ReadOwnField(Statement&, TitleData&)
{
    return false;
}

bool ReadOwnField(Statement& in, AuxPartData& accessory)
{
    if (in.Accept("distance")) {
        accessory.distanceBonus = static_cast<int8_t>(in.Integer(std::numeric_limits<int8_t>::max()));
        return true;
    }
    return Field(in, "pack", accessory.packSize) || Field(in, "bonus", accessory.statBonus) ||
           Field(in, "max", accessory.maxBonus) || Field(in, "drops", accessory.itemDropPercent) ||
           Field(in, "combo", accessory.comboGaugePercent) || Field(in, "zel", accessory.zelPercent);
}

bool ReadOwnField(Statement&, QuestDropData&)
{
    return false;
}

/// `needs DROP COUNT` once for each material, `direct` for a reward that the server hands out at once.
bool ReadOwnField(Statement& in, QuestData& quest)
{
    if (in.Accept("needs")) {
        const auto free = std::ranges::find(quest.requiredItems, ItemTypeId{0});
        if (free == quest.requiredItems.end())
            in.Fail("a quest needs at most five materials");
        const size_t slot = static_cast<size_t>(free - quest.requiredItems.begin());
        quest.requiredItems[slot] = MakeItemId(ItemType::QuestDrop, in.Integer(ItemNumberOf(UINT32_MAX)));
        quest.requiredCounts[slot] = static_cast<uint8_t>(in.Integer(std::numeric_limits<uint8_t>::max()));
        return true;
    }
    if (in.Accept("direct")) {
        quest.kind = QuestKind::Direct;
        return true;
    }
    return Field(in, "icon", quest.icon) || Field(in, "level", quest.level);
}

// Records

constexpr uint32_t kMaxItemNumber = ItemNumberOf(UINT32_MAX);

/// Bits 21 to 25 of a costume's number name the caddie who wears it.
constexpr uint32_t kCostumeCaddieShift = 21;
constexpr uint32_t kMaxCostumeCaddie = 0x1F;

/// The caddie's number and the costume's.
ItemTypeId ReadCostumeId(Statement& in)
{
    const uint32_t caddie = in.Integer(kMaxCostumeCaddie);
    const uint32_t costume = in.Integer((1u << kCostumeCaddieShift) - 1);
    return MakeItemId(ItemType::CaddieItem, caddie << kCostumeCaddieShift | costume);
}

/// The character, the slot, and "default" or the part's number.
ItemTypeId ReadPartId(Statement& in)
{
    const uint32_t character = in.Integer(PartCharacterOf(UINT32_MAX));
    const uint32_t slot = in.Integer(kMaxPartSlots - 1);
    return PartId(character, slot, in.Accept("default") ? PART_DEFAULT : in.Integer(PART_VARIANT - 1));
}

class TableCompiler {
public:
    void Add(Statement& in)
    {
        const bool known =
            Try<CharacterData>(in, "character") || Try<PartData>(in, "part") || Try<ClubData>(in, "club") ||
            Try<ClubSetData>(in, "clubset") || Try<BallData>(in, "ball") || Try<ItemData>(in, "item") ||
            Try<CaddieData>(in, "caddie") || Try<CaddieItemData>(in, "costume") || Try<CourseData>(in, "course") ||
            Try<MatchData>(in, "match") || Try<TitleData>(in, "title") || TryEnchant(in) ||
            Try<AuxPartData>(in, "auxpart") || Try<QuestDropData>(in, "questdrop") || Try<QuestData>(in, "quest");
        if (!known)
            in.Fail(FormatText("\"%s\" is not a table", in.Word()));
    }

    Bytes Seal() const { return m_writer.Seal(); }

private:
    /// One step of an ability: `enchant STAT LEVEL ZEL`, what raising the stat from that upgrade level costs.
    bool TryEnchant(Statement& in)
    {
        constexpr uint32_t kMaxEnchantLevel = (1u << 20) - 1;
        if (!in.Accept("enchant"))
            return false;
        const uint32_t stat = in.Integer(kStatCount - 1);
        const uint32_t level = in.Integer(kMaxEnchantLevel);
        const ItemTypeId id = EnchantId(stat, level);
        if (!m_ids.insert(id).second)
            in.Fail("another record has this number");
        m_writer.Add<EnchantData>(id).price = in.Integer();
        in.ExpectEnd();
        return true;
    }

    template <class Record>
    bool Try(Statement& in, std::string_view keyword)
    {
        if (!in.Accept(keyword))
            return false;

        constexpr bool kIsPart = std::is_same_v<Record, PartData>;
        ItemTypeId id = 0;
        if constexpr (kIsPart)
            id = ReadPartId(in);
        else if constexpr (std::is_same_v<Record, CaddieItemData>)
            id = ReadCostumeId(in);
        else
            id = MakeItemId(kDataTableOf<Record>.type, in.Integer(kMaxItemNumber));
        if (!m_ids.insert(id).second)
            in.Fail("another record has this number");

        Record& record = m_writer.Add<Record>(id);
        Read(in, record.name);
        in.ExpectEnd();
        if constexpr (kIsPart)
            record.slotMask = SlotBit(PartSlotOf(id));
        ReadFields(in, record);
        return true;
    }

    template <class Record>
    void ReadFields(Statement& in, Record& record)
    {
        std::string description;
        for (Statement& line : in.children) {
            if (line.Accept("text"))
                description += (description.empty() ? "" : " ") + line.Word();
            else if (!ReadOwnField(line, record)) {
                if constexpr (std::is_base_of_v<ItemBaseData, Record>)
                    ReadItemField(line, record);
            }
            line.ExpectEnd();
        }
        if (!description.empty())
            Assign(in, m_writer.Add<DescData>(record.id).text, description);
    }

    DataArchiveWriter m_writer;
    std::set<ItemTypeId> m_ids;
};

} // namespace

NamedBytes CompileTables(const std::string& folder)
{
    TableCompiler compiler;
    for (const std::string& fileName : ListFiles(folder, "*.txt"))
        for (Statement& record : ReadOutline(folder, fileName))
            compiler.Add(record);
    return {kDataArchiveName, compiler.Seal()};
}
