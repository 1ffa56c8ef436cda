// The table records of bundles, upgrades, quests and descriptions.
#pragma once

#include "gamedata/tables/item_base_data.h"

#include <algorithm>
#include <span>

/// Several things sold as one.
struct SetItemData : ItemBaseData, WireRecord<SetItemData, 196> {
    uint8_t itemCount = 0; ///< As the file has it; see Items.
    UnknownBytes<3> padding{};
    std::array<ItemTypeId, 13> itemIds{};

    std::span<const ItemTypeId> Items() const { return {itemIds.data(), std::min<size_t>(itemCount, itemIds.size())}; }

    static constexpr void Layout(auto& r, auto& io)
    {
        ItemBaseData::Layout(r, io);
        io(r.itemCount, r.padding, r.itemIds);
    }
};

/// One upgrade step of a character's stat; see EnchantId.
struct EnchantData : WireRecord<EnchantData, 16> {
    uint8_t enabled = 0;
    UnknownBytes<3> padding{};
    ItemTypeId id = 0;
    uint32_t price = 0; ///< Zel.
    UnknownBytes<4> tail{};

    static constexpr void Layout(auto& r, auto& io) { io(r.enabled, r.padding, r.id, r.price, r.tail); }
};

/// Something that is found during a round and collected for a quest.
struct QuestDropData : ItemBaseData, WireRecord<QuestDropData, 240> {
    UnknownBytes<32> unknown{};
    FixedText<68> effectFile; ///< A "spr" or "seq" file.

    static constexpr void Layout(auto& r, auto& io)
    {
        ItemBaseData::Layout(r, io);
        io(r.unknown, r.effectFile);
    }
};

enum class QuestKind : uint8_t {
    Compound, ///< The reward is made in the compound dialog.
    Direct,   ///< The quest's id is simply sent to the server.
};

struct QuestData : NamedData, WireRecord<QuestData, 216> {
    static constexpr size_t kRequirements = 5;

    uint8_t level = 0;
    IconName icon;
    UnknownBytes<52> unknown{};
    std::array<ItemTypeId, kRequirements> requiredItems{}; ///< Quest drops; 0 for none.
    std::array<uint8_t, kRequirements> requiredCounts{};
    UnknownBytes<11> unused{};
    SystemTime start, end;
    QuestKind kind = QuestKind::Compound;
    UnknownBytes<3> padding{};

    static constexpr void Layout(auto& r, auto& io)
    {
        NamedData::Layout(r, io);
        io(r.level, r.icon, r.unknown, r.requiredItems, r.requiredCounts, r.unused, r.start, r.end, r.kind, r.padding);
    }
};

/// The description of a thing of any table, under that thing's id.
struct DescData : WireRecord<DescData, 516> {
    ItemTypeId id = 0;
    FixedText<512> text;

    static constexpr void Layout(auto& r, auto& io) { io(r.id, r.text); }
};
