/*
 * Fills and opens pop-up forms that describe an item. Both item pop-ups look the id up in the game
 * tables, let FillHeading set the portrait, name and level, and add a message; an id that the
 * tables lack still opens a form, with texts for the unknown. OnMessage opens the large one on
 * request and passes a result on to the caddie dialog if that is on the desktop.
 */
#include "lobby/panels/information_popups.h"

#include "base/encoding.h"
#include "dialogs/caddie_info_dialog.h"
#include "engine/core/text/local_format.h"
#include "engine/core/text/local_text.h"
#include "gamedata/levels.h"
#include "gamedata/tables/game_data_tables.h"
#include "ui/controls/area.h"
#include "ui/controls/edit.h"
#include "ui/desktop.h"
#include "ui/ui.h"

namespace {

constexpr std::string_view kRed = "\\c0xffff0000\\c";

/// The blanks leave room for the level's picture.
std::string DescribeName(const ItemBaseData& item)
{
    // A level limit is an upper bound ("이하"), a plain requirement a lower one ("이상").
    const char* format =
        item.IsLevelLimit() ? "이름: %s\n\n레벨:              이하"_ko : "이름: %s\n\n레벨:              이상"_ko;
    return FormatLocal(format, item.name.View());
}

/// The portrait, the name and the level. `item` is null for a thing that the tables lack.
void FillHeading(const FrForm& form, const ItemBaseData* item)
{
    if (auto* portrait = form.FindChild<FrArea>("portrait"))
        portrait->SetImage(item ? item->icon.View() : "hide");

    auto* name = form.FindChild<FrEdit>("name");
    auto* level = form.FindChild<FrArea>("level");
    // A known item needs both controls, since its text leaves a gap for the level's picture. The
    // text for an unknown one has no gap and needs just the name field.
    if (name && !item) {
        name->InsertText(GetLocalText("이름: 불명\n\n레벨: 불명"_ko), /*justify=*/true);
    } else if (name && level) {
        level->SetImage(GetLevelImageName(item->RequiredLevel()));
        name->InsertText(DescribeName(*item), /*justify=*/true);
    }
}

/// Empty if it has none.
std::string_view DescriptionOf(const ItemBaseData& item)
{
    const DescData* description = GetGameDataTables().FindDesc(item.id);
    return description ? description->text.View() : std::string_view();
}

} // namespace

void InformationPopups::ShowInformation(ItemTypeId itemId)
{
    FrForm* form = CreateOnce(m_small, "information");
    if (!form)
        return;
    const ItemBaseData* item = GetGameDataTables().FindAny(itemId);
    FillHeading(*form, item);
    form->SetMessage(item ? DescriptionOf(*item) : GetLocalText("베일에 싸인 정체불명의 존재"_ko));
    form->Open({}, FrOpen::kKeys);
}

void InformationPopups::ShowInformationLarge(ItemTypeId itemId, std::string_view text, FrCloseCallback onClosed)
{
    FrForm* form = CreateOnce(m_large, "information_large");
    if (!form)
        return;
    const ItemBaseData* item = GetGameDataTables().FindAny(itemId);
    FillHeading(*form, item);
    const std::string_view description = item ? DescriptionOf(*item) : GetLocalText("정체불명"_ko);
    // The caller's text takes precedence and is passed on unchanged; the description, or the text
    // for an unknown item, is put in red. With neither, no message is set.
    if (!text.empty())
        form->SetMessage(text);
    else if (!description.empty())
        form->SetMessage(std::string(kRed).append(description));
    form->Open(std::move(onClosed), FrOpen::kKeys);
}

void InformationPopups::ShowCaddieInfo(const OwnedCaddieRecord& caddie)
{
    OpenCaddieInfo(Game(), &m_main, caddie);
}

void InformationPopups::OnMessage(const ActorMessage& message)
{
    if (message.code == LM_SHOW_INFORMATION) {
        const auto [item, text] = Unpack<LM_SHOW_INFORMATION>(message);
        ShowInformationLarge(item, text);
    } else if (message.code == LM_CADDIE_INFO_MODE) {
        const FrUI* ui = GetUI();
        // This class keeps no reference to the dialog, so it is searched for by its layout name;
        // without a desktop or a dialog the result is dropped.
        const FrDesktop* desktop = ui ? ui->GetDesktop() : nullptr;
        if (auto* dialog = desktop ? desktop->FindChild<FrCaddieInfoDlg>(FrCaddieInfoDlg::kLayoutName) : nullptr)
            dialog->SetMode(Unpack<LM_CADDIE_INFO_MODE>(message).result);
    }
}
