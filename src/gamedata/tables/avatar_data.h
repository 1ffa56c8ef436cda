// The table records of characters and of what they wear. Of a stat or a bonus only the low byte counts.
#pragma once

#include "gamedata/loadout.h"
#include "gamedata/tables/item_base_data.h"

#include <algorithm>

struct CharacterData : ItemBaseData, WireRecord<CharacterData, 376> {
    DataName modelName;    ///< Of "%s.bpet" and "%s.apet".
    DataName hairTexture;  ///< Its last character before the dot is '1', and is replaced by the colour plus one.
    DataName shirtTexture; ///< Likewise; empty for a character without shirt colours.
    DataName skinTexture;
    PerStat<uint32_t> maxStats{};
    uint8_t partSlots = 0; ///< As the file has them; see PartSlotCount and SlotCount.
    uint8_t extraSlots = 0;
    UnknownBytes<2> padding{};
    float scale = 0; ///< For the offsets of whatever is placed relative to the character.
    PerStat<uint8_t> startStats{};
    FixedText<43> winnerPose; ///< "2nd_place" chooses the runner-up's motion.

    /// The slots that every outfit has to cover.
    uint8_t PartSlotCount() const { return std::min<uint8_t>(partSlots, kMaxPartSlots); }
    uint8_t SlotCount() const { return static_cast<uint8_t>(std::min<size_t>(partSlots + extraSlots, kMaxPartSlots)); }

    static constexpr void Layout(auto& r, auto& io)
    {
        ItemBaseData::Layout(r, io);
        io(r.modelName, r.hairTexture, r.shirtTexture, r.skinTexture, r.maxStats);
        io(r.partSlots, r.extraSlots, r.padding, r.scale, r.startStats, r.winnerPose);
    }
};

/// A pair is used only when both of its names are given.
struct TextureSwaps {
    static constexpr size_t kCount = 3;

    std::array<DataName, kCount> replacements;
    std::array<DataName, kCount> replaced; ///< Textures of the part's mesh.

    static constexpr void Layout(auto& r, auto& io) { io(r.replacements, r.replaced); }
};

struct PartData : ItemBaseData, WireRecord<PartData, 500> {
    DataName modelName;   ///< Of "%s.mpet".
    uint8_t category = 0; ///< 0-31; the filters of the shop are bit masks over it.
    UnknownBytes<3> padding{};
    SlotMask slotMask = 0; ///< The slots that it occupies.
    SlotMask hideMask = 0; ///< The slots whose meshes it hides.
    TextureSwaps textureSwaps;
    PerStat<uint16_t> statBonus{}; ///< Raises a stat and its maximum.
    PerStat<uint16_t> maxBonus{};  ///< Raises only the maximum.
    DataName requiredPartName;
    std::array<ItemTypeId, 2> companionParts{}; ///< Put on along with it; 0 for none.

    static constexpr void Layout(auto& r, auto& io)
    {
        ItemBaseData::Layout(r, io);
        io(r.modelName, r.category, r.padding, r.slotMask, r.hideMask, r.textureSwaps);
        io(r.statBonus, r.maxBonus, r.requiredPartName, r.companionParts);
    }
};

/// Distance is a sum; the others are factors.
enum class AuxBonusKind { Distance, ItemDrop, ComboGauge, Zel };

/// An accessory.
struct AuxPartData : ItemBaseData, WireRecord<AuxPartData, 168> {
    static constexpr uint8_t kNoBonus = 99;

    uint16_t packSize = 0; ///< Units of one purchase; 0 counts as 1.
    UnknownBytes<8> unknown{};
    PerStat<uint8_t> statBonus{}; ///< As for a part, or kNoBonus.
    PerStat<uint8_t> maxBonus{};
    int8_t distanceBonus = 0;
    uint8_t padding = 0;
    uint16_t itemDropPercent = 0, comboGaugePercent = 0, zelPercent = 0; ///< 0 changes nothing.

    static constexpr void Layout(auto& r, auto& io)
    {
        ItemBaseData::Layout(r, io);
        io(r.packSize, r.unknown, r.statBonus, r.maxBonus, r.distanceBonus, r.padding);
        io(r.itemDropPercent, r.comboGaugePercent, r.zelPercent);
    }
};

struct HairStyleData : ItemBaseData, WireRecord<HairStyleData, 144> {
    uint8_t hairColour = 0;
    uint8_t characterSerial = 0;
    UnknownBytes<2> padding{};

    static constexpr void Layout(auto& r, auto& io)
    {
        ItemBaseData::Layout(r, io);
        io(r.hairColour, r.characterSerial, r.padding);
    }
};

constexpr std::array<uint16_t, 5> kRentalDays = {1, 7, 15, 30, 365};
/// Cookies for each of kRentalDays; 0 where the period is not offered.
using RentalPrices = std::array<uint16_t, kRentalDays.size()>;

struct CaddieData : ItemBaseData, WireRecord<CaddieData, 196> {
    uint32_t rehireFee = 0;        ///< 0 for a caddie who never rests.
    DataName modelName;            ///< Of "%s.pet", "%s_ex.pet", "%s.talk" and "%s.mot".
    PerStat<uint16_t> statBonus{}; ///< For players of the caddie's level and above.
    UnknownBytes<2> padding{};

    static constexpr void Layout(auto& r, auto& io)
    {
        ItemBaseData::Layout(r, io);
        io(r.rehireFee, r.modelName, r.statBonus, r.padding);
    }
};

/// A caddie's costume.
struct CaddieItemData : ItemBaseData, WireRecord<CaddieItemData, 232> {
    DataName faceTexture, bodyTexture; ///< Empty keeps the caddie's own.
    RentalPrices rentalPrices{};
    UnknownBytes<2> padding{};

    static constexpr void Layout(auto& r, auto& io)
    {
        ItemBaseData::Layout(r, io);
        io(r.faceTexture, r.bodyTexture, r.rentalPrices, r.padding);
    }
};

enum class SkinScroll : uint8_t { Still, Backwards, Forwards };

/// A decoration of a player's portrait or name card.
struct SkinData : ItemBaseData, WireRecord<SkinData, 192> {
    DataName imageName; ///< In the image set "SKINS".
    SkinScroll scrollX = SkinScroll::Still, scrollY = SkinScroll::Still;
    RentalPrices rentalPrices{};

    static constexpr void Layout(auto& r, auto& io)
    {
        ItemBaseData::Layout(r, io);
        io(r.imageName, r.scrollX, r.scrollY, r.rentalPrices);
    }
};
