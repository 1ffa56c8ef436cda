// Every thing of the game has a 32-bit id: its table in the top six bits, and a number whose layout is the table's own.
#pragma once

#include <cstdint>

using ItemTypeId = uint32_t;

enum class ItemType : uint8_t {
    None = 0,
    Character = 1,
    Part = 2,
    Club = 3,
    ClubSet = 4,
    Ball = 5,
    Item = 6,
    Caddie = 7,
    CaddieItem = 8,
    SetItem = 9,
    Course = 10,
    Match = 11,
    Title = 12,
    Enchant = 13,
    Skin = 14,
    HairStyle = 15,
    AuxPart = 28,
    QuestDrop = 29,
    Quest = 30,
};

constexpr int kItemTypeShift = 26;

constexpr ItemTypeId MakeItemId(ItemType type, uint32_t number)
{
    return static_cast<uint32_t>(type) << kItemTypeShift | number;
}

constexpr ItemType ItemTypeOf(ItemTypeId id)
{
    return static_cast<ItemType>(id >> kItemTypeShift);
}
/// The id without its table: a character's serial, a course's or a title's number.
constexpr uint32_t ItemNumberOf(ItemTypeId id)
{
    return id & ((1u << kItemTypeShift) - 1);
}

constexpr ItemTypeId kDefaultClubSetId = MakeItemId(ItemType::ClubSet, 0);
constexpr ItemTypeId kDefaultBallId = MakeItemId(ItemType::Ball, 0);
constexpr ItemTypeId kNoTitleId = MakeItemId(ItemType::Title, 0);
/// Takes back a shot that ended in a penalty area, in the rounds of thirty players and of guilds.
constexpr ItemTypeId kShotCancelItemId = MakeItemId(ItemType::Item, 14);

/// A counted item is held as one record with a quantity, and works without being taken into a round.
constexpr bool IsCountedItem(ItemTypeId id)
{
    return (id & 0x02000000) != 0;
}

constexpr ItemTypeId CharacterId(uint32_t serial)
{
    return MakeItemId(ItemType::Character, serial);
}
constexpr ItemTypeId CaddieOfItem(ItemTypeId caddieItem)
{
    return MakeItemId(ItemType::Caddie, caddieItem >> 21 & 31);
}
constexpr uint32_t AuxPartSlotOf(ItemTypeId auxPart)
{
    return auxPart >> 21 & 31;
}
constexpr uint32_t SkinSlotOf(ItemTypeId skin)
{
    return skin >> 22 & 15;
}
/// The upgrade step that raises a stat from `level`.
constexpr ItemTypeId EnchantId(uint32_t stat, uint32_t level)
{
    return MakeItemId(ItemType::Enchant, stat << 20 | level);
}
/// The match whose medals are counted in that row of a user's trophies.
constexpr ItemTypeId TrophyMatchId(uint32_t kind)
{
    return MakeItemId(ItemType::Match, kind << 16);
}

// Parts: character serial in bits 18-25, slot in 13-17, role in 11-12, kind in 9-10, number in 0-8.

constexpr uint32_t PART_VARIANT = 0x200; ///< What is left of the part when another covers some of its slots.
constexpr uint32_t PART_DEFAULT = 0x400; ///< What the character wears in the slot when it wears nothing else.

/// `rest` is the kind bits and the number.
constexpr ItemTypeId PartId(uint32_t characterSerial, uint32_t slot, uint32_t rest)
{
    return MakeItemId(ItemType::Part, characterSerial << 18 | slot << 13 | rest);
}

constexpr uint32_t PartCharacterOf(ItemTypeId part)
{
    return part >> 18 & 0xFF;
}
/// Up to 31, which is more than an outfit has.
constexpr uint32_t PartSlotOf(ItemTypeId part)
{
    return part >> 13 & 31;
}
constexpr uint32_t PartKindOf(ItemTypeId part)
{
    return part & (PART_DEFAULT | PART_VARIANT);
}
/// Such a part brings its own picture of the character's skin.
constexpr bool IsSkinImagePart(ItemTypeId part)
{
    return (part >> 11 & 3) == 2;
}

constexpr bool PartBelongsTo(ItemTypeId part, ItemTypeId character)
{
    return PartCharacterOf(part) == ItemNumberOf(character);
}

constexpr ItemTypeId DefaultPartId(ItemTypeId character, uint32_t slot)
{
    return PartId(ItemNumberOf(character), slot, PART_DEFAULT);
}

// Courses. Rooms and records name one by a byte, whose top bit marks a variant of the course.

constexpr uint8_t kTutorialCourse = 253;
constexpr uint8_t kTestCourse = 254;
constexpr uint8_t kRandomCourse = 255;
constexpr uint8_t kCourseVariantBit = 0x80;

constexpr ItemTypeId CourseId(uint8_t number)
{
    return MakeItemId(ItemType::Course, number);
}

constexpr uint8_t CourseNumberOf(uint8_t courseByte)
{
    return courseByte == kTutorialCourse ? courseByte : static_cast<uint8_t>(courseByte & ~kCourseVariantBit);
}
