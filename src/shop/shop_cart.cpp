#include "shop/shop_cart.h"

#include "base/encoding.h"
#include "base/format.h"

#include <algorithm>

bool IsRealPart(ItemTypeId id)
{
    return id != 0 && ItemTypeOf(id) == ItemType::Part && PartKindOf(id) == 0;
}

CShopCart::CShopCart(CharacterEquip& equip, const CGameDataTables& tables) : m_equip(equip), m_tables(tables) {}

bool CShopCart::Contains(ItemTypeId id) const
{
    return std::ranges::any_of(m_entries, [id](const ItemBaseData* entry) { return entry->id == id; });
}

void CShopCart::Clear()
{
    m_entries.clear();
}

void CShopCart::Put(const ItemBaseData& record)
{
    if (std::ranges::find(m_entries, &record) == m_entries.end())
        m_entries.push_back(&record);
}

void CShopCart::PutAlone(const ItemBaseData& record)
{
    m_entries.assign(1, &record);
}

void CShopCart::Replace(const ItemBaseData& record, AddResult& result)
{
    for (const ItemBaseData* entry : m_entries) {
        if (entry != &record) {
            result.removed.push_back(entry);
        }
    }
    m_entries.assign(1, &record);
    result.added = true;
}

CShopCart::AddResult CShopCart::Add(const ItemBaseData& record, bool tryOn)
{
    AddResult result;
    switch (ItemTypeOf(record.id)) {
    case ItemType::Character:
    case ItemType::Item: Replace(record, result); return result;
    case ItemType::Part:
        if (const PartData* part = m_tables.FindPart(record.id)) {
            return AddPart(*part, tryOn);
        }
        return result;
    case ItemType::SetItem:
        if (const SetItemData* set = m_tables.FindSetItem(record.id)) {
            return AddSet(*set, tryOn);
        }
        return result;
    case ItemType::HairStyle: {
        const HairStyleData* hair = m_tables.FindHairStyle(record.id);
        if (!hair) {
            return result;
        }
        if (tryOn) {
            m_equip.hairColour = hair->hairColour;
        }
        std::erase_if(m_entries, [&](const ItemBaseData* entry) {
            const bool other = ItemTypeOf(entry->id) == ItemType::HairStyle;
            if (other) {
                result.removed.push_back(entry);
            }
            return other;
        });
        m_entries.push_back(hair);
        result.added = true;
        return result;
    }
    default:
        // Nothing to put in the cart, and nothing refused.
        result.added = true;
        return result;
    }
}

CShopCart::AddResult CShopCart::AddPart(const PartData& part, bool tryOn)
{
    AddResult result;
    if (!m_equip.CanEquip(part.id)) {
        const std::string_view required = part.requiredPartName.View();
        result.refusal =
            required.empty()
                ? std::string("\\c0xffff0000\\c상품을 착용할 수 없습니다."_ko)
                : FormatText(
                      "본 상품은 \\c0xffff0000\\c%s을(를) 입은 상태에서만\\c0xff000000\\c 착용할 수 있습니다."_ko,
                      required);
        return result;
    }
    const SlotMask overlap = m_equip.GetOverlapMask(part.id);
    std::vector<const ItemBaseData*> kept;
    for (const ItemBaseData* entry : m_entries) {
        const ItemType type = ItemTypeOf(entry->id);
        const bool clashes =
            (type == ItemType::Part && entry->id != part.id && (m_equip.GetOverlapMask(entry->id) & overlap)) ||
            type == ItemType::SetItem;
        if (!clashes) {
            kept.push_back(entry);
            continue;
        }
        result.removed.push_back(entry);
        if (!tryOn) {
            continue;
        }
        if (type == ItemType::Part) {
            TakeOff(entry->id);
        } else {
            for (ItemTypeId member : static_cast<const SetItemData*>(entry)->Items()) {
                TakeOff(member);
            }
        }
    }
    m_entries = std::move(kept);
    if (tryOn) {
        TryOnPart(part.id);
    }
    if (!Contains(part.id)) {
        m_entries.push_back(&part);
    }
    result.added = true;
    return result;
}

CShopCart::AddResult CShopCart::AddSet(const SetItemData& set, bool tryOn)
{
    AddResult result;
    if (tryOn) {
        const auto members = set.Items();
        const bool dressesCharacter = SetKindOf(set.id) == kCharacterSet ||
                                      (!members.empty() && ItemTypeOf(members.front()) == ItemType::Character);
        if (dressesCharacter) {
            for (size_t slot = 0; slot < m_equip.slotCount && slot < m_equip.parts.size(); ++slot) {
                if (IsRealPart(m_equip.parts[slot])) {
                    TakeOff(m_equip.parts[slot]);
                }
            }
        }
        for (ItemTypeId member : members) {
            if (ItemTypeOf(member) == ItemType::Part) {
                TryOnPart(member);
            }
        }
    }
    Replace(set, result);
    return result;
}

void CShopCart::TryOnPart(ItemTypeId part)
{
    if (m_equip.FindPart(part)) {
        m_equip.EquipPart(part);
    }
    const PartList before = m_equip.parts;
    if (!m_equip.EquipPart(part)) {
        return;
    }
    for (size_t slot = 0; slot < before.size(); ++slot) {
        if (before[slot] != m_equip.parts[slot] && IsRealPart(before[slot]) && before[slot] != part) {
            m_displaced.push_back({part, before[slot]});
        }
    }
}

void CShopCart::TakeOff(ItemTypeId part)
{
    if (ItemTypeOf(part) == ItemType::Part && m_equip.FindPart(part)) {
        m_equip.EquipPart(part);
    }
    RestoreDisplaced(part);
}

void CShopCart::RestoreDisplaced(ItemTypeId part)
{
    std::vector<ItemTypeId> back;
    std::erase_if(m_displaced, [&](const Displaced& entry) {
        if (entry.tryOn != part) {
            return false;
        }
        back.push_back(entry.displaced);
        return true;
    });
    for (ItemTypeId displaced : back) {
        if (!m_equip.FindPart(displaced)) {
            m_equip.EquipPart(displaced);
        }
    }
}

void CShopCart::TakeOffEntry(const ItemBaseData& entry, uint8_t ownedHairColour)
{
    switch (ItemTypeOf(entry.id)) {
    case ItemType::Part: TakeOff(entry.id); break;
    case ItemType::SetItem:
        for (ItemTypeId member : static_cast<const SetItemData&>(entry).Items()) {
            TakeOff(member);
        }
        break;
    case ItemType::HairStyle: m_equip.hairColour = ownedHairColour; break;
    default: break;
    }
}

void CShopCart::Remove(const ItemBaseData& record, bool tryOn, uint8_t ownedHairColour)
{
    const auto found = std::ranges::find(m_entries, &record);
    if (found == m_entries.end()) {
        return;
    }
    m_entries.erase(found);
    if (tryOn) {
        TakeOffEntry(record, ownedHairColour);
    }
}

void CShopCart::Undo(bool keepCharacters, bool tryOn, uint8_t ownedHairColour)
{
    std::vector<const ItemBaseData*> leaving;
    std::erase_if(m_entries, [&](const ItemBaseData* entry) {
        if (keepCharacters && ItemTypeOf(entry->id) == ItemType::Character) {
            return false;
        }
        leaving.push_back(entry);
        return true;
    });
    if (tryOn) {
        for (const ItemBaseData* entry : leaving) {
            TakeOffEntry(*entry, ownedHairColour);
        }
    }
}
