// The table records of what golf is played with, where, and for which trophies.
#pragma once

#include "gamedata/loadout.h"
#include "gamedata/tables/item_base_data.h"

struct ClubData : ItemBaseData, WireRecord<ClubData, 192> {
    FixedText<52> modelName; ///< Of "%s.pet".

    static constexpr void Layout(auto& r, auto& io)
    {
        ItemBaseData::Layout(r, io);
        io(r.modelName);
    }
};

/// Its icon also names its preview model, "%s_ui.pet".
struct ClubSetData : ItemBaseData, WireRecord<ClubSetData, 188> {
    PerStat<uint32_t> maxStats{};
    std::array<ItemTypeId, 4> clubs{};
    PerStat<uint16_t> statBonus{};
    UnknownBytes<2> padding{};

    static constexpr void Layout(auto& r, auto& io)
    {
        ItemBaseData::Layout(r, io);
        io(r.maxStats, r.clubs, r.statBonus, r.padding);
    }
};

struct BallData : ItemBaseData, WireRecord<BallData, 760> {
    static constexpr size_t kEffectTypes = 7;

    DataName modelName; ///< Of "%s.pet".
    UnknownBytes<8> unknown{};
    std::array<DataName, kEffectTypes> effectFiles;
    std::array<DataName, kEffectTypes> effectFrames; ///< The frame of the model that each effect hangs on.
    uint16_t packSize = 0;                           ///< Balls of one purchase; 0 counts as 1.
    UnknownBytes<10> tail{};

    static constexpr void Layout(auto& r, auto& io)
    {
        ItemBaseData::Layout(r, io);
        io(r.modelName, r.unknown, r.effectFiles, r.effectFrames, r.packSize, r.tail);
    }
};

struct ItemData : ItemBaseData, WireRecord<ItemData, 152> {
    uint16_t packSize = 0;       ///< Units of one purchase of a counted item; 0 counts as 1.
    uint16_t successPercent = 0; ///< The chance that a use in a round takes effect.
    UnknownBytes<8> tail{};

    static constexpr void Layout(auto& r, auto& io)
    {
        ItemBaseData::Layout(r, io);
        io(r.packSize, r.successPercent, r.tail);
    }
};

struct CourseData : ItemBaseData, WireRecord<CourseData, 308> {
    FixedText<80> fileStem;        ///< Of the hole files, "%s_%02d.gbin".
    uint8_t kindAndDifficulty = 0; ///< High and low four bits.
    FixedText<43> propertyFile;    ///< Empty stands for "%s_property.xml" of the stem.
    float slopeFactor = 0;
    DataName backgroundAnimation; ///< A "spr" or "seq" file.

    uint8_t Difficulty() const { return kindAndDifficulty & 0x0F; }
    uint8_t Kind() const { return kindAndDifficulty >> 4; }

    static constexpr void Layout(auto& r, auto& io)
    {
        ItemBaseData::Layout(r, io);
        io(r.fileStem, r.kindAndDifficulty, r.propertyFile, r.slopeFactor, r.backgroundAnimation);
    }
};

/// A class of tournament, or a special trophy. Its name may have several lines.
struct MatchData : NamedData, WireRecord<MatchData, 332> {
    UnknownBytes<41> unknown{};
    /// Gold, silver and bronze come first. Each names a picture of "TROPHY" and a model "%s.pet".
    std::array<DataName, 6> trophyNames;
    UnknownBytes<3> padding{};

    static constexpr void Layout(auto& r, auto& io)
    {
        NamedData::Layout(r, io);
        io(r.unknown, r.trophyNames, r.padding);
    }
};

struct TitleData : NamedData, WireRecord<TitleData, 88> {
    UnknownBytes<40> unknown{};

    static constexpr void Layout(auto& r, auto& io)
    {
        NamedData::Layout(r, io);
        io(r.unknown);
    }
};
