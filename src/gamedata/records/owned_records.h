// What a user owns, as the game server sends it. A serial names one owned copy, an id the kind of thing.
#pragma once

#include "gamedata/basics/user_basics.h"
#include "gamedata/loadout.h"

struct CaddieData;

/// An owned character and its outfit.
struct EquipmentRecord : WireRecord<EquipmentRecord, 131> {
    static constexpr uint8_t kColourMask = 7;
    static constexpr int kShirtShift = 3;
    static constexpr uint8_t kNewCharacter = 0x40; ///< Set in `colours` of a character that the client adds itself.

    ItemTypeId characterId = 0;
    uint32_t serial = 0;
    PartList parts{};
    uint8_t colours = 0;
    CharacterUpgrades upgrades{};
    uint8_t unknown = 0;
    AuxPartList accessories{};

    uint8_t HairColour() const { return colours & kColourMask; }
    uint8_t ShirtColour() const { return colours >> kShirtShift & kColourMask; }
    void SetColours(uint8_t hair, uint8_t shirt);

    static constexpr void Layout(auto& r, auto& io)
    {
        io(r.characterId, r.serial, r.parts, r.colours, r.upgrades, r.unknown, r.accessories);
    }
};

struct OwnedCaddieRecord : WireRecord<OwnedCaddieRecord, 21> {
    static constexpr uint8_t kUnderContract = 0x02;
    static constexpr int kDaysShift = 2;

    uint32_t serial = 0;
    ItemTypeId caddieId = 0;
    ItemTypeId costumeId = 0; ///< 0 for none.
    uint8_t level = 0;
    uint32_t experience = 0;
    uint8_t contract = 0; ///< Two flags, and above them the days that are left.
    int16_t costumeHours = 0;
    uint8_t unknown = 0;

    uint8_t ContractDaysLeft() const { return contract >> kDaysShift; }
    void SetContractDaysLeft(uint8_t days);
    /// The contract has run out, and the caddie stays at home until hired again.
    bool IsResting(const CaddieData& caddie) const;

    static constexpr void Layout(auto& r, auto& io)
    {
        io(r.serial, r.caddieId, r.costumeId, r.level, r.experience, r.contract, r.costumeHours, r.unknown);
    }
};

/// The club set that a player brings to a room.
struct ClubSetRecord : WireRecord<ClubSetRecord, 18> {
    uint32_t serial = 0;
    ItemTypeId clubSetId = 0;
    ClubSetUpgrades upgrades{};

    static constexpr void Layout(auto& r, auto& io) { io(r.serial, r.clubSetId, r.upgrades); }
};

/// Anything owned that is neither a character nor a caddie.
struct OwnedItemRecord : WireRecord<OwnedItemRecord, 24> {
    enum SkinFlag : uint8_t { kSkinExpired = 0x02, kSkinUnworn = 0x10, kSkinStarted = 0x20, kSkinStateMask = 0x70 };

    uint32_t serial = 0;
    ItemTypeId itemId = 0;
    uint32_t hours = 0;       ///< What is left of a skin's period.
    ClubSetUpgrades values{}; ///< A club set's upgrades; of anything counted, the count comes first.
    uint8_t flags = 0;
    uint8_t unknown = 0;

    int16_t Count() const { return values[0]; }
    void SetCount(int count) { values[0] = static_cast<int16_t>(count); }

    static constexpr void Layout(auto& r, auto& io) { io(r.serial, r.itemId, r.hours, r.values, r.flags, r.unknown); }
};

/// Something that the server has just given to the user.
struct GrantRecord : WireRecord<GrantRecord, 11> {
    ItemTypeId itemId = 0;
    uint32_t serial = 0;
    UnknownBytes<3> unknown{};

    static constexpr void Layout(auto& r, auto& io) { io(r.itemId, r.serial, r.unknown); }
};

/// A gift moved into the inventory as one item: the gift's serial, and the serial, kind and count of what it became.
struct MovedGift : WireRecord<MovedGift, 14> {
    uint32_t giftSerial = 0;
    uint32_t serial = 0; ///< 0 for Zel, which is no item.
    ItemTypeId itemId = 0;
    uint16_t count = 0;

    static constexpr void Layout(auto& r, auto& io) { io(r.giftSerial, r.serial, r.itemId, r.count); }
};

/// A gift turned into Zel and cookies: the changes of the two balances and the gift's serial.
struct GiftConversion : WireRecord<GiftConversion, 16> {
    int32_t zelChange = 0;
    int32_t cookieChange = 0;
    uint32_t giftSerial = 0;
    UnknownBytes<4> unknown{};

    static constexpr void Layout(auto& r, auto& io) { io(r.zelChange, r.cookieChange, r.giftSerial, r.unknown); }
};

/// A stat of an owned character or club set raised or lowered by one level, and what it cost.
struct EnhancementRecord : WireRecord<EnhancementRecord, 10> {
    static constexpr uint8_t kClubSet = 0x01; ///< Of `target`: the club set's stat, else the character's.

    uint8_t target = 0;
    uint8_t stat = 0;
    uint32_t serial = 0;
    uint32_t price = 0;

    static constexpr void Layout(auto& r, auto& io) { io(r.target, r.stat, r.serial, r.price); }
};

/// What a compound made: the new item's serial, kind and count.
struct CompoundedItem : WireRecord<CompoundedItem, 10> {
    uint32_t serial = 0;
    ItemTypeId itemId = 0;
    uint16_t count = 0;

    static constexpr void Layout(auto& r, auto& io) { io(r.serial, r.itemId, r.count); }
};

/// The new count of something owned.
struct ItemCountUpdate : WireRecord<ItemCountUpdate, 10> {
    ItemTypeId itemId = 0;
    uint32_t serial = 0;
    uint16_t count = 0;

    static constexpr void Layout(auto& r, auto& io) { io(r.itemId, r.serial, r.count); }
};

struct GiftRecord : WireRecord<GiftRecord, 144> {
    uint32_t serial = 0;
    ItemTypeId itemId = 0;
    uint16_t amount = 0; ///< A count, a skin's days, or Zel.
    UserName sender;     ///< One that begins with '@' cannot be answered.
    FixedText<80> message;
    FixedText<32> sentAt; ///< Year, month and day in characters 0-3, 5-6 and 8-9, then the time.

    static constexpr void Layout(auto& r, auto& io) { io(r.serial, r.itemId, r.amount, r.sender, r.message, r.sentAt); }
};

struct SpecialTrophyEntry : WireRecord<SpecialTrophyEntry, 12> {
    uint32_t serial = 0;
    ItemTypeId matchId = 0;
    uint32_t count = 0;

    static constexpr void Layout(auto& r, auto& io) { io(r.serial, r.matchId, r.count); }
};
