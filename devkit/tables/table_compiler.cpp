/*
 * Compiles the text tables in a folder into one sealed data archive. An outline statement is one
 * record: its first word picks the record type, the words after it give the id parts and the name,
 * and its child lines fill the fields. TableCompiler makes the record in the archive writer, then
 * offers a child line to the ReadOwnField overload for that type and, for records built on
 * ItemBaseData, to ReadItemField. Readers consume words from the statement as they go, so the
 * order of calls is the order of words in the text, and ExpectEnd catches what no reader took.
 */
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
    // The length is checked after the conversion because Latin-1 has one byte per character: "é"
    // takes two bytes in UTF-8 but counts once here.
    const std::string text = Utf8ToLatin1(utf8);
    // One byte of the field stays free, so a Width of 40 takes 39 characters and refuses 40.
    if (text.size() >= Width)
        in.Fail(FormatText("the text is longer than %d characters", static_cast<int>(Width) - 1));
    field = text;
}

template <size_t Width>
void Read(Statement& in, FixedText<Width>& field)
{
    Assign(in, field, in.Word());
}

// The bound comes from the field's own type, 255 for a uint8_t, so the cast has nothing to cut
// off. Signed fields don't match this overload and need a branch of their own, as "distance" has.
template <std::unsigned_integral Number>
void Read(Statement& in, Number& field)
{
    field = static_cast<Number>(in.Integer(std::numeric_limits<Number>::max()));
}

void Read(Statement& in, float& field)
{
    field = in.Real();
}

// Takes as many values from the line as the array has elements. It stands below the scalar
// overloads because a call on a plain float or integer element finds only the overloads declared
// before it.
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
    // Accept consumes the key only on a match, so a chain of Field calls joined by || can try one
    // key after another on the same word. The fold then reads the values from left to right.
    if (!in.Accept(key))
        return false;
    (Read(in, values), ...);
    return true;
}

// The fields of each table. False for a line that is none of them.

void ReadDate(Statement& in, SystemTime& date)
{
    date.year = static_cast<uint16_t>(in.Integer(9999));
    date.month = static_cast<uint16_t>(in.Integer(12));
    date.day = static_cast<uint16_t>(in.Integer(31));
}

/// The way a thing is sold, after its price: "sale 8" gives it only, "mark new hot", a reduced price, a period.
bool ReadSaleField(Statement& in, ItemBaseData& item)
{
    if (in.Accept("sale")) {
        const uint32_t kind = in.Integer(static_cast<uint32_t>(ItemBaseData::kSaleKindMask));
        if (kind & ~static_cast<uint32_t>(ItemBaseData::kSaleKindMask))
            in.Fail("a sale kind is 0, 4, 8, 12, 16 or 28");
        // The old kind is cleared first, so a second "sale" line replaces the first instead of
        // mixing its bits in.
        item.flags = static_cast<uint8_t>((item.flags & ~ItemBaseData::kSaleKindMask) | kind);
        return true;
    }
    if (in.Accept("mark")) {
        while (!in.AtEnd()) {
            if (in.Accept("new"))
                item.flags |= ItemBaseData::kMarkNew;
            else if (in.Accept("hot"))
                item.flags |= ItemBaseData::kMarkHot;
            else
                in.Fail("a mark is \"new\" or \"hot\"");
        }
        return true;
    }
    // Takes six numbers: year, month and day of the start, then the same for the end.
    if (in.Accept("period")) {
        ReadDate(in, item.saleStart);
        ReadDate(in, item.saleEnd);
        return true;
    }
    if (in.Accept("limit")) {
        // The level is the highest that may buy it, not the lowest.
        item.level |= ItemBaseData::kLevelIsLimit;
        return true;
    }
    if (Field(in, "refund", item.secondPrice)) {
        // What a refund pays; a thing with a refund may be refunded.
        item.flags |= ItemBaseData::kRefundable;
        return true;
    }
    return Field(in, "discount", item.salePrice);
}

// The fields shared by the records built on ItemBaseData. False leaves the line unread, for the
// caller's ExpectEnd to refuse.
bool ReadItemField(Statement& in, ItemBaseData& item)
{
    const bool inCookies = Field(in, "cookies", item.price);
    if (inCookies || Field(in, "price", item.price)) {
        // A sale kind set by an earlier "sale" line survives the price; without one the thing
        // becomes BuyOrGift. A "sale" line after the price replaces that default.
        const uint8_t kind = item.flags & ItemBaseData::kSaleKindMask ? item.flags & ItemBaseData::kSaleKindMask
                                                                      : static_cast<uint8_t>(ItemSaleKind::BuyOrGift);
        // The cookie flag is cleared along with the kind, so of several "price" and "cookies"
        // lines the last decides both the amount and the currency.
        item.flags = static_cast<uint8_t>((item.flags & ~(ItemBaseData::kSaleKindMask | ItemBaseData::kCookiePrice)) |
                                          kind | (inCookies ? ItemBaseData::kCookiePrice : 0));
        // Without a reduced price so far, the sale price equals the full one. A "discount" line
        // works on either side of the price: an earlier one is nonzero and kept, a later one
        // overwrites this.
        if (item.salePrice == 0)
            item.salePrice = item.price;
        return true;
    }
    if (in.Accept("level")) {
        // The limit flag is carried over and the level gets at most 127, so "level 20" and "limit"
        // give the same byte in either order.
        item.level = static_cast<uint8_t>((item.level & ItemBaseData::kLevelIsLimit) | in.Integer(0x7F));
        return true;
    }
    return Field(in, "icon", item.icon) || ReadSaleField(in, item);
}

// The ReadOwnField overloads are picked by record type, so one key can mean different things:
// "slots" here fills partSlots and then extraSlots from a single line, while for a part it fills
// maxBonus.
bool ReadOwnField(Statement& in, CharacterData& character)
{
    return Field(in, "model", character.modelName) || Field(in, "skin", character.skinTexture) ||
           Field(in, "hair", character.hairTexture) || Field(in, "shirt", character.shirtTexture) ||
           Field(in, "slots", character.partSlots, character.extraSlots) || Field(in, "scale", character.scale) ||
           Field(in, "stats", character.startStats) || Field(in, "max", character.maxStats);
}

bool ReadOwnField(Statement& in, PartData& part)
{
    // Adds to the mask, which Try has already set to the part's own slot: a part in slot 2 with
    // "covers 3 4" ends up with slots 2, 3 and 4.
    if (in.Accept("covers")) {
        while (!in.AtEnd())
            part.slotMask |= SlotBit(in.Integer(kMaxPartSlots - 1));
        return true;
    }
    return Field(in, "model", part.modelName) || Field(in, "bonus", part.statBonus) ||
           Field(in, "slots", part.maxBonus) || Field(in, "category", part.category) ||
           Field(in, "needs", part.requiredPartName) ||
           Field(in, "swap", part.textureSwaps.replaced[0], part.textureSwaps.replacements[0]);
}

bool ReadOwnField(Statement& in, ClubData& club)
{
    return Field(in, "model", club.modelName);
}

bool ReadOwnField(Statement& in, ClubSetData& set)
{
    if (Field(in, "clubs", set.clubs)) {
        // The text gives bare club numbers; this second pass turns them into full item ids in
        // place.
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
    return Field(in, "face", costume.faceTexture) || Field(in, "body", costume.bodyTexture) ||
           Field(in, "rent", costume.rentalPrices);
}

// Fail must not return, since no value follows it here.
SkinScroll ReadScroll(Statement& in)
{
    if (in.Accept("still"))
        return SkinScroll::Still;
    if (in.Accept("back"))
        return SkinScroll::Backwards;
    if (in.Accept("on"))
        return SkinScroll::Forwards;
    in.Fail("a skin scrolls \"still\", \"back\" or \"on\"");
}

bool ReadOwnField(Statement& in, SkinData& skin)
{
    if (in.Accept("scroll")) {
        // The horizontal word comes first: "scroll on still" moves the skin forwards in x and
        // leaves y at rest.
        skin.scrollX = ReadScroll(in);
        skin.scrollY = ReadScroll(in);
        return true;
    }
    return Field(in, "image", skin.imageName) || Field(in, "rent", skin.rentalPrices);
}

bool ReadOwnField(Statement& in, HairStyleData& hair)
{
    return Field(in, "colour", hair.hairColour) || Field(in, "character", hair.characterSerial);
}

bool ReadOwnField(Statement& in, SetItemData& set)
{
    if (!in.Accept("items"))
        return false;
    // Things are appended, so a set may spread them over several "items" lines. The numbers are
    // stored as written, without MakeItemId, so they have to be full item ids, unlike the club
    // numbers of a club set.
    while (!in.AtEnd()) {
        if (set.itemCount == set.itemIds.size())
            in.Fail(FormatText("a set holds at most %d things", static_cast<int>(set.itemIds.size())));
        set.itemIds[set.itemCount++] = in.Integer();
    }
    return true;
}

bool ReadOwnField(Statement& in, CourseData& course)
{
    // The kind is the byte's high four bits, the difficulty its low four.
    const bool difficulty = in.Accept("difficulty");
    if (difficulty || in.Accept("kind")) {
        const auto value = static_cast<uint8_t>(in.Integer(0x0F));
        // Each key replaces its own half and keeps the other: "kind 4" makes 0x40, and "difficulty
        // 3" after it makes 0x43. The reverse order ends at the same byte.
        course.kindAndDifficulty = difficulty ? static_cast<uint8_t>((course.kindAndDifficulty & 0xF0) | value)
                                              : static_cast<uint8_t>((course.kindAndDifficulty & 0x0F) | value << 4);
        return true;
    }
    return Field(in, "stem", course.fileStem) || Field(in, "slope", course.slopeFactor) ||
           Field(in, "properties", course.propertyFile) || Field(in, "background", course.backgroundAnimation);
}

bool ReadOwnField(Statement& in, MatchData& match)
{
    // A name of more lines: each "line" follows the name after a line break.
    if (in.Accept("line")) {
        // The stored name is Latin-1 and Assign expects UTF-8, so it is converted back before the
        // new line is joined on. The line break counts towards the field's length.
        Assign(in, match.name, Latin1ToUtf8(match.name.View()) + '\n' + in.Word());
        return true;
    }
    // The pictures of gold, silver and bronze, in "TROPHY".
    return Field(in, "trophies", match.trophyNames[0], match.trophyNames[1], match.trophyNames[2]);
}

// No keys of its own; its lines are left to the description and the common item fields.
bool ReadOwnField(Statement&, TitleData&)
{
    return false;
}

bool ReadOwnField(Statement& in, AuxPartData& accessory)
{
    if (in.Accept("distance")) {
        // The field is signed, hence the bound of 127 and the separate branch.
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
        // An id of 0 marks a free place, so materials fill the array from the front: the third
        // "needs" line lands at index 2, with its count at the same index.
        const auto free = std::ranges::find(quest.requiredItems, ItemTypeId{0});
        if (free == quest.requiredItems.end())
            in.Fail("a quest needs at most five materials");
        const size_t slot = static_cast<size_t>(free - quest.requiredItems.begin());
        // With all bits set as input, ItemNumberOf yields the largest number an id has room for.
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
    // Read into locals because C++ doesn't fix the order in which arguments are evaluated, and the
    // words must be taken in order. Caddie 2 with costume 5 gives 2 << 21 | 5 = 4194309; the
    // costume's bound keeps it out of the caddie's bits.
    const uint32_t caddie = in.Integer(kMaxCostumeCaddie);
    const uint32_t costume = in.Integer((1u << kCostumeCaddieShift) - 1);
    return MakeItemId(ItemType::CaddieItem, caddie << kCostumeCaddieShift | costume);
}

/// A skin's slot, in bits 22 to 25, and its number.
ItemTypeId ReadSkinId(Statement& in)
{
    constexpr uint32_t kSlotShift = 22;
    const uint32_t slot = in.Integer(15);
    const uint32_t number = in.Integer((1u << kSlotShift) - 1);
    return MakeItemId(ItemType::Skin, slot << kSlotShift | number);
}

/// A set's kind (bits 21 to 25), the character it dresses (bits 13 to 20; 0 for a package) and its number.
ItemTypeId ReadSetId(Statement& in)
{
    // The bounds match the widths of the bit fields, so no part spills into the next: kind 1,
    // character 2 and number 3 give 2097152 + 16384 + 3 = 2113539.
    const uint32_t kind = in.Integer(31);
    const uint32_t character = in.Integer(0xFF);
    const uint32_t number = in.Integer((1u << 13) - 1);
    return MakeItemId(ItemType::SetItem, kind << 21 | character << 13 | number);
}

/// The character, the slot, and "default" or the part's number.
ItemTypeId ReadPartId(Statement& in)
{
    const uint32_t character = in.Integer(PartCharacterOf(UINT32_MAX));
    const uint32_t slot = in.Integer(kMaxPartSlots - 1);
    // The bound keeps a plain part number below PART_VARIANT. The word "default" is tried first,
    // as it wouldn't read as a number.
    return PartId(character, slot, in.Accept("default") ? PART_DEFAULT : in.Integer(PART_VARIANT - 1));
}

/// The shop's category of a part in each of the sample's slots (hair, body, shirt, shorts, shoes, hat, glasses): a
/// shirt is a top (0), shorts a bottom (1), shoes are 4, and hats (2), glasses (3) and hair (5) accessories.
uint8_t ShopCategoryOfSlot(uint32_t slot)
{
    constexpr uint8_t kCategories[] = {5, 6, 0, 1, 4, 2, 3};
    // Slots beyond the seven in the table get category 7. This is a preset that a part's
    // "category" line can replace.
    return slot < std::size(kCategories) ? kCategories[slot] : 7;
}

// Gathers the records of all statements passed to Add, in one writer and one set of ids, until
// Seal turns them into the archive's bytes.
class TableCompiler {
public:
    void Add(Statement& in)
    {
        const bool known =
            Try<CharacterData>(in, "character") || Try<PartData>(in, "part") || Try<ClubData>(in, "club") ||
            Try<ClubSetData>(in, "clubset") || Try<BallData>(in, "ball") || Try<ItemData>(in, "item") ||
            Try<CaddieData>(in, "caddie") || Try<CaddieItemData>(in, "costume") || Try<CourseData>(in, "course") ||
            Try<MatchData>(in, "match") || Try<TitleData>(in, "title") || TryEnchant(in) ||
            Try<AuxPartData>(in, "auxpart") || Try<QuestDropData>(in, "questdrop") || Try<QuestData>(in, "quest") ||
            Try<SkinData>(in, "skin") || Try<HairStyleData>(in, "hair") || Try<SetItemData>(in, "set");
        // The failed attempts have left the first word in place, so Word still returns the unknown
        // keyword for the message.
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
        // Enchant steps share the id set with the other records, so a repeated pair of stat and
        // level is refused before the writer sees it.
        if (!m_ids.insert(id).second)
            in.Fail("another record has this number");
        m_writer.Add<EnchantData>(id).price = in.Integer();
        in.ExpectEnd();
        return true;
    }

    // Reads one record of this type if the statement begins with the keyword. The id must come
    // first, because the writer needs it to make the record that the name and fields are then read
    // into.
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
        else if constexpr (std::is_same_v<Record, SkinData>)
            id = ReadSkinId(in);
        else if constexpr (std::is_same_v<Record, SetItemData>)
            id = ReadSetId(in);
        else
            id = MakeItemId(kDataTableOf<Record>.type, in.Integer(kMaxItemNumber));
        // The set lasts as long as the compiler, so a repeat is found even when the two records
        // stand in different files.
        if (!m_ids.insert(id).second)
            in.Fail("another record has this number");

        Record& record = m_writer.Add<Record>(id);
        Read(in, record.name);
        in.ExpectEnd();
        if constexpr (kIsPart) {
            // These defaults come from the slot in the id and must be set before ReadFields; set
            // afterwards, they would wipe out the part's "covers" and "category" lines.
            record.slotMask = SlotBit(PartSlotOf(id));
            record.category = ShopCategoryOfSlot(PartSlotOf(id));
        }
        ReadFields(in, record);
        return true;
    }

    // Own keys are tried before the common ones, so a record type's own meaning of a key wins.
    template <class Record>
    void ReadFields(Statement& in, Record& record)
    {
        std::string description;
        for (Statement& line : in.children) {
            // Pieces of text are joined with a space, wherever they stand among the fields: "text"
            // lines holding "Soft" and "grip" become "Soft grip".
            if (line.Accept("text"))
                description += (description.empty() ? "" : " ") + line.Word();
            else if (!ReadOwnField(line, record)) {
                // Resolved at compile time, as ReadItemField can't take a record that isn't an
                // ItemBaseData. Its result isn't needed: an unknown line still has its words, and
                // ExpectEnd below refuses it, along with surplus values on a known one.
                if constexpr (std::is_base_of_v<ItemBaseData, Record>)
                    ReadItemField(line, record);
            }
            line.ExpectEnd();
        }
        // The description is a separate record under the same id, made only when there is text. It
        // bypasses m_ids, where that id is already entered.
        if (!description.empty())
            Assign(in, m_writer.Add<DescData>(record.id).text, description);
    }

    DataArchiveWriter m_writer;
    std::set<ItemTypeId> m_ids;
};

} // namespace

NamedBytes CompileTables(const std::string& folder)
{
    // One compiler serves the whole folder, so tables may be split over files freely while ids
    // stay unique across them. Sealing waits until the last file has been read.
    TableCompiler compiler;
    for (const std::string& fileName : ListFiles(folder, "*.txt"))
        for (Statement& record : ReadOutline(folder, fileName))
            compiler.Add(record);
    return {kDataArchiveName, compiler.Seal()};
}
