// What the player is about to buy or give, worn at the same time by the character that the shop shows.
#pragma once

#include "gamedata/equip/character_equip.h"
#include "shop/shop_rules.h"

#include <span>
#include <string>
#include <vector>

/// Puts records in the cart by the rules of their type and tries them on. The outfit is changed only while a preview
/// shows it (`tryOn`); the caller applies the changed outfit to the preview's model.
class CShopCart {
public:
    explicit CShopCart(CharacterEquip& equip, const CGameDataTables& tables = GetGameDataTables());

    struct AddResult {
        bool added = false;
        /// Why a part cannot be worn; empty when it was added.
        std::string refusal;
        /// Entries that left the cart; their rows are to be unselected.
        std::vector<const ItemBaseData*> removed;
    };
    /// A character replaces the cart, clothes replace what they overlap, a set dresses the whole character, a hair
    /// style replaces the other hair style, an item replaces the cart. Other records are not added.
    AddResult Add(const ItemBaseData& record, bool tryOn);
    /// Puts the record in as it is, without any rule of its type (the caddie, item and skin pages); a record that is
    /// in already stays where it is.
    void Put(const ItemBaseData& record);
    /// Empties the cart and puts the record in alone.
    void PutAlone(const ItemBaseData& record);
    /// Takes one entry out of the cart, and off the character, putting back what it displaced.
    void Remove(const ItemBaseData& record, bool tryOn, uint8_t ownedHairColour);
    /// Empties the cart, except of characters when asked; with `tryOn` also takes everything off again.
    void Undo(bool keepCharacters, bool tryOn, uint8_t ownedHairColour);
    void ForgetDisplaced() { m_displaced.clear(); }
    void Clear();

    std::span<const ItemBaseData* const> Entries() const { return m_entries; }
    bool Contains(ItemTypeId id) const;
    bool Empty() const { return m_entries.empty(); }

    struct Displaced {
        ItemTypeId tryOn = 0;
        ItemTypeId displaced = 0;
    };
    std::span<const Displaced> DisplacedParts() const { return m_displaced; }

private:
    AddResult AddPart(const PartData& part, bool tryOn);
    AddResult AddSet(const SetItemData& set, bool tryOn);
    void TryOnPart(ItemTypeId part);
    void TakeOff(ItemTypeId part);
    void RestoreDisplaced(ItemTypeId part);
    void TakeOffEntry(const ItemBaseData& entry, uint8_t ownedHairColour);
    void Replace(const ItemBaseData& record, AddResult& result);

    CharacterEquip& m_equip;
    const CGameDataTables& m_tables;
    std::vector<const ItemBaseData*> m_entries;
    std::vector<Displaced> m_displaced;
};

/// A part that stands for a slot's emptiness is not put back or taken off by the cart.
bool IsRealPart(ItemTypeId id);
