/*
 * Builds the name text of an item and opens the pop-up that shows it. ShowItemInformation first
 * gives up when a pop-up is already open or the item has no record, then sends sets to their own
 * dialog and fills the plain form for the rest. DescribeItem supplies the form's text and calls
 * SkinPeriod for owned skins. Controls that the layout lacks are passed over.
 */
#include "myroom/dialogs/item_information.h"

#include "base/encoding.h"
#include "dialogs/set_item_dialog.h"
#include "engine/core/text/local_format.h"
#include "gamedata/equip/fair_play.h"
#include "gamedata/find.h"
#include "gamedata/game_info.h"
#include "gamedata/levels.h"
#include "myroom/owned_changes.h"
#include "ui/controls/area.h"
#include "ui/controls/edit.h"
#include "ui/desktop.h"
#include "ui/form.h"
#include "ui/ui.h"

namespace {

// Both the layout to create and the child name that IsPopupOpen searches for; the one-at-a-time
// check depends on the two being equal.
constexpr std::string_view kInformation = "information";
constexpr uint32_t kHoursPerDay = 24;

/// The image set of the item's picture by its type; empty: the picture is looked up by its own name.
std::string_view PictureSet(ItemType type)
{
    switch (type) {
    case ItemType::Skin: return "SKINS";
    case ItemType::HairStyle: return "HAIRS";
    case ItemType::Part: return "FASHION";
    case ItemType::AuxPart: return "AUXPART";
    default: return {};
    }
}

// Either layout counts, so an open set dialog also blocks the plain form, and the other way round.
bool IsPopupOpen()
{
    const FrUI* ui = GetUI();
    const FrDesktop* desktop = ui ? ui->GetDesktop() : nullptr;
    return desktop && (desktop->FindChild(kInformation) || desktop->FindChild(FrSetItemDlg::kLayoutName));
}

std::string SkinPeriod(const CGameInfo& game, ItemTypeId id)
{
    if (!game.GetDataTables().FindSkin(id))
        return {};
    const OwnedItemRecord* skin = FindBy(game.inventory.skins, &OwnedItemRecord::itemId, id);
    // No owned record reads as 0 hours. 50 hours become 2 days and 2 hours.
    const uint32_t hours = skin ? skin->hours : 0;
    const uint32_t days = hours / kHoursPerDay;
    // A worn skin reads as expired or as time left; one in another state reads as its period of
    // use.
    if (skin && GetSkinState(*skin) == SkinState::Worn) {
        if (skin->flags & OwnedItemRecord::kSkinExpired)
            return std::string(GetLocalText(
                "\\c0xffff0000\\c사용기간\\c0xff000000\\c이 \\c0xffff0000\\c만료\\c0xff000000\\c되었습니다."_ko));
        return FormatLocal("남은기간: %d일 %d시간"_ko, days, hours % kHoursPerDay);
    }
    return FormatLocal("사용기간: %d일 %d시간"_ko, days, hours % kHoursPerDay);
}

} // namespace

std::string DescribeItem(const CGameInfo& game, ItemTypeId id, bool owned)
{
    const ItemBaseData* item = game.GetDataTables().FindAny(id);
    if (!item)
        return {};
    std::string text =
        IsFairPlayPart(id) && QuitsTooOften(game.user.stats)
            ? FormatLocal("이름: %s \\c0xffff0000\\c(착용불가)\\c0xff000000\\c\n\n"_ko, item->name.View())
            : FormatLocal("이름: %s\n\n"_ko, item->name.View());
    // The gap in the text leaves room for the level, which ShowItemInformation sets as a picture
    // in "level".
    text += GetLocalText(item->IsLevelLimit() ? "레벨:                이하"_ko : "레벨:                이상"_ko);
    if (owned && ItemTypeOf(id) == ItemType::Skin)
        text += SkinPeriod(game, id);
    return text;
}

void ShowItemInformation(FrEventHandler& owner, const CGameInfo& game, ItemTypeId id, bool owned)
{
    const ItemBaseData* item = game.GetDataTables().FindAny(id);
    if (IsPopupOpen() || !item)
        return;
    if (ItemTypeOf(id) == ItemType::SetItem) {
        if (FrSetItemDlg* set = CreateDialog<FrSetItemDlg>(&owner, FrSetItemDlg::kLayoutName)) {
            set->FillItems(id);
            set->Open(nullptr, FrOpen::kKeys);
        }
        // Sets end here even when their dialog could not be created; the plain form is no
        // fallback.
        return;
    }
    FrForm* form = CreateDialog(&owner, kInformation);
    if (!form)
        return;
    if (FrArea* portrait = form->FindChild<FrArea>("portrait")) {
        const std::string_view set = PictureSet(ItemTypeOf(id));
        if (set.empty())
            portrait->SetImage(item->icon.View());
        else
            portrait->SetImageFrom(set, item->icon.View());
    }
    FrEdit* name = form->FindChild<FrEdit>("name");
    FrArea* level = form->FindChild<FrArea>("level");
    // The text speaks of a level that only the picture shows, so both are filled or neither.
    if (name && level) {
        level->SetImage(GetLevelImageName(item->RequiredLevel()));
        name->InsertText(DescribeItem(game, id, owned));
    }
    if (const DescData* description = game.GetDataTables().FindDesc(id))
        form->SetMessage(description->text.View());
    form->Open(nullptr, FrOpen::kKeys);
}
