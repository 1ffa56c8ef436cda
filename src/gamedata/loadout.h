// The sizes of what a player wears and carries, and the five stats that it adds up to.
#pragma once

#include "gamedata/basics/item_id.h"

#include <array>
#include <cstddef>

constexpr size_t kMaxPartSlots = 24;
constexpr size_t kAuxPartSlots = 5;
constexpr size_t kItemSlots = 8;

/// An id for each slot, 0 where it is empty.
using PartList = std::array<ItemTypeId, kMaxPartSlots>;
using AuxPartList = std::array<ItemTypeId, kAuxPartSlots>;
using ItemSlots = std::array<ItemTypeId, kItemSlots>;

/// Bit n stands for part slot n.
using SlotMask = uint32_t;

constexpr SlotMask SlotBit(size_t slot)
{
    return 1u << slot;
}

enum Stat : size_t { kStatPower, kStatControl, kStatImpact, kStatSpin, kStatCurve, kStatCount };

template <class Value>
using PerStat = std::array<Value, kStatCount>;
using CharacterUpgrades = PerStat<uint8_t>;
using ClubSetUpgrades = PerStat<int16_t>;

enum SkinSlot : size_t { kSkinBackground, kSkinFrame, kSkinSticker, kSkinNameCard, kSkinPortrait, kSkinSlots };

using SkinList = std::array<ItemTypeId, kSkinSlots>;
