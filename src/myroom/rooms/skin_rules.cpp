/*
 * Decides which owned skins a category lists, which of them count as worn, and how the worn list
 * changes. A skin's slot comes from its id, and the worn list holds one id per slot, with 0 for
 * none. The functions keep no state of their own and work on the lists they are given.
 */
#include "myroom/rooms/skin_rules.h"

#include "base/encoding.h"
#include "base/text.h"
#include "myroom/ability_rules.h"
#include "myroom/rooms/category_text.h"

namespace {

struct CategoryName {
    const char* text;
    std::optional<size_t> index;
};

constexpr uint8_t kStateMask = OwnedItemRecord::kSkinStateMask;

} // namespace

std::optional<size_t> SkinCategoryOf(std::string_view entryText)
{
    static const CategoryName kNames[] = {
        {"전체보기"_ko, kAllSkins},  {"배경"_ko, kSkinBackground}, {"액자"_ko, kSkinFrame},
        {"스티커"_ko, kSkinSticker}, {"슬롯"_ko, kSkinNameCard},
    };
    // An empty text lists all skins, while an unknown one gives no category at all.
    if (TrimChars(entryText).empty())
        return kAllSkins;
    return MatchCategory(entryText, kNames, std::optional<size_t>{});
}

bool IsStartedSkin(const OwnedItemRecord& skin)
{
    return (skin.flags & kStateMask) == OwnedItemRecord::kSkinStarted;
}

bool IsExpiredSkin(const OwnedItemRecord& skin)
{
    // The expired flag counts only together with the started state.
    return IsStartedSkin(skin) && (skin.flags & OwnedItemRecord::kSkinExpired);
}

std::vector<SkinRow> ListSkins(const Inventory& inventory, size_t category, const SkinList& worn)
{
    std::vector<SkinRow> rows;
    for (const OwnedItemRecord& skin : inventory.skins) {
        const size_t slot = SkinSlotOf(skin.itemId);
        if (category != kAllSkins && slot != category)
            continue;
        // The slot is checked first, since a skin without a slot must not index the worn list. An
        // expired skin is not reported as worn even if its id is still there.
        const bool isWorn = slot < worn.size() && !IsExpiredSkin(skin) && worn[slot] == skin.itemId;
        // The row points at the inventory's record and is valid only as long as that stays in
        // place.
        rows.push_back({&skin, isWorn});
    }
    return rows;
}

bool WearSkin(SkinList& worn, ItemTypeId skin)
{
    const std::optional<size_t> slot = SkinSlot(skin);
    // Writing the id replaces whatever skin of that kind was worn.
    if (slot)
        worn[*slot] = skin;
    return slot.has_value();
}

void TakeOffSkin(SkinList& worn, ItemTypeId skin)
{
    if (const std::optional<size_t> slot = SkinSlot(skin))
        worn[*slot] = 0;
}

std::optional<uint32_t> StepCharacter(const std::map<uint32_t, EquipmentRecord>& characters, uint32_t serial,
                                      bool forward)
{
    // Characters are stepped in order of their serials. With 3, 7 and 9 owned, 7 leads forward to
    // 9 and back to 3, and 9 has no next. A serial that is not owned works too: 5 leads to 7 or 3.
    if (forward) {
        const auto next = characters.upper_bound(serial);
        return next == characters.end() ? std::nullopt : std::optional(next->first);
    }
    const auto here = characters.lower_bound(serial);
    return here == characters.begin() ? std::nullopt : std::optional(std::prev(here)->first);
}
