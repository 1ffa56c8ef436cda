/*
 * Shows value, level and room to grow for the abilities of a character or a club set, with a
 * button for each. ShowCharacterHelp or ShowClubHelp stores the subject and the direction, then
 * SetTexts and Refresh fill the controls from those members. Despite its name the class serves
 * raising as well as lowering. A button changes no level itself: Pick passes the choice on to the
 * room by message.
 */
#include "myroom/dialogs/upgrade_overview_dialog.h"

#include "base/encoding.h"
#include "base/format.h"
#include "base/object_factory.h"
#include "engine/core/text/local_text.h"
#include "gamedata/find.h"
#include "gamedata/game_info.h"
#include "myroom/dialogs/help_dialog.h"
#include "myroom/myroom_messages.h"
#include "myroom/upgrade_rules.h"

REGISTER_CLASS_WITH(FrDowngradeDlg, CGameInfo);

namespace {

// These four tables and the rows in Refresh share one index, the ability number that Pick sends,
// so their order must stay the same.
constexpr std::string_view kStatButtons[kStatCount] = {"power", "control", "impact", "spin", "curve"};
constexpr std::string_view kBars[kStatCount] = {"powerbar", "controlbar", "impactbar", "spinbar", "curvebar"};
constexpr std::string_view kValues[kStatCount] = {"epower1", "econtrol1", "eimpact1", "espin1", "ecurve1"};
constexpr std::string_view kLevels[kStatCount] = {"epower2", "econtrol2", "eimpact2", "espin2", "ecurve2"};
/// Power runs further than the others.
constexpr int kPowerBarTop = 50;
constexpr int kBarTop = 30;
constexpr uint32_t kValueColour = 0xffff0000;
constexpr uint32_t kLevelColour = 0xff000000;

struct OverviewTexts {
    const char* title;
    const char* help1;
    const char* help2;
};

// The flags serve as indices: a club set and a lowering give kTexts[1][1], the "club_dn" entry.
// The table is static, so the returned reference stays valid.
const OverviewTexts& TextsOf(bool clubSet, bool downgrade)
{
    static const char* const kPowerWarning =
        "다른 장비와 조합시 파워 능력이 20 이상일 경우 컨트롤과 정확도 능력이 줄어드는 패널티가 있으니 파워 능력 업그레이드는 신중히 결정하시기 바랍니다."_ko;
    static const OverviewTexts kTexts[2][2] = {
        {
            {"cha_up",
             "능력을 키울 수 있는 의상을 갖추어 입었다면 일정량의 젤을 지불하여 여러분의 캐릭터의 능력을 업그레이드 할 수 있습니다."_ko,
             kPowerWarning},
            {"cha_dn",
             "잘못된 업그레이드로 캐릭터 능력의 밸런스가 무너져 사용하기 어려울 때, 캐릭터의 능력치를 다운그레이드 할 수 있습니다."_ko,
             "-능력 다운그레이드를 이용해 캐릭터의 능력을 재조절한 후 다시 캐릭터의 능력을 업그레이드 할 때는 평상시와 같은 젤이 소모됩니다."_ko},
        },
        {
            {"club_up",
             "능력을 키울 수 있는 클럽을 소유하고 있다면 일정량의 젤을 지불하여 여러분의 클럽의 능력을 업그레이드 할 수 있습니다."_ko,
             kPowerWarning},
            {"club_dn",
             "잘못된 업그레이드로 클럽 능력의 밸런스가 무너져 사용하기 어려울 때, 클럽의 능력치를 다운그레이드 할 수 있습니다."_ko,
             "-능력 다운그레이드를 이용해 클럽의 능력을 재조절한 후 다시 클럽의 능력을 업그레이드 할 때는 평상시와 같은 젤이 소모됩니다."_ko},
        },
    };
    return kTexts[clubSet][downgrade];
}

// A colour of 0 stands for the control's own colour, so black has to be passed with its alpha, as
// kLevelColour does.
void SetEditText(FrEdit* edit, std::string_view text, uint32_t colour = 0)
{
    if (!edit)
        return;
    edit->Clear();
    edit->SetTextColour(colour != 0 ? colour : edit->GetLook().textColour);
    edit->InsertText(text);
}

} // namespace

FrDowngradeDlg::FrDowngradeDlg(CGameInfo& game) : m_game(game)
{
    auto on = AddEvents(this);
    on.Bind("title", m_title);
    on.Click("help", &FrDowngradeDlg::OpenHelp);
    for (size_t stat = 0; stat < kStatCount; ++stat) {
        on.Bind(kStatButtons[stat], m_buttons[stat]);
        // stat is captured by value because the click comes after the loop variable is gone.
        on.Click(kStatButtons[stat], [this, stat] { Pick(stat); });
        on.Bind(kValues[stat], m_values[stat]);
        on.Bind(kLevels[stat], m_levels[stat]);
        const int top = stat == kStatPower ? kPowerBarTop : kBarTop;
        on.Bind(kBars[stat], m_bars[stat], [top](FrGaugeBar& bar) { bar.SetRange(0, top); });
    }
    on.Bind("help1", m_help1);
    on.Bind("help2", m_help2);
}

void FrDowngradeDlg::ShowCharacterHelp(const CharacterPreview& character, bool downgrade)
{
    m_clubSet = false;
    // Only the address is kept and Refresh reads through it, so the preview must stay alive as
    // long as Refresh may run.
    m_character = &character;
    m_downgrade = downgrade;
    SetTexts();
    Refresh();
}

void FrDowngradeDlg::ShowClubHelp(ItemTypeId clubSetId, bool downgrade)
{
    // An earlier m_character may remain; Refresh tests m_clubSet first and then ignores it.
    m_clubSet = true;
    m_clubSetId = clubSetId;
    m_downgrade = downgrade;
    SetTexts();
    Refresh();
}

void FrDowngradeDlg::SetTexts()
{
    const OverviewTexts& texts = TextsOf(m_clubSet, m_downgrade);
    // Only raising replaces the button images; lowering leaves them as they are.
    if (!m_downgrade)
        for (const WindowRef<FrButton>& button : m_buttons)
            if (button)
                button->SetImages("level_up");
    if (m_title)
        m_title->SetImage(texts.title);
    SetEditText(m_help1, GetLocalText(texts.help1));
    SetEditText(m_help2, GetLocalText(texts.help2));
}

void FrDowngradeDlg::Refresh()
{
    CGameInfo& game = m_game;
    const CGameDataTables& tables = game.GetDataTables();
    std::optional<UpgradeRows> rows;
    if (m_clubSet) {
        const OwnedItemRecord* owned = FindBy(game.inventory.clubSets, &OwnedItemRecord::itemId, m_clubSetId);
        // A club set that is not owned still asks for its rows, with null in place of the values.
        rows = ClubSetUpgradeRows(tables, m_clubSetId, owned ? &owned->values : nullptr);
    } else if (m_character) {
        rows = CharacterUpgradeRows(tables, {.characterId = m_character->characterId,
                                             .upgrades = m_character->upgrades,
                                             .parts = m_character->parts,
                                             .accessories = m_character->accessories,
                                             .level = game.user.stats.level});
    }
    // Without rows the controls keep what they showed before.
    if (!rows)
        return;
    for (size_t stat = 0; stat < kStatCount; ++stat) {
        // With current 12 and maximum 20 the bar stands at 12 with a preview of 8, and the number
        // reads 12. The number is capped at the maximum, so a current of 23 would read 20.
        const UpgradeRow& row = (*rows)[stat];
        if (FrGaugeBar* bar = m_bars[stat]) {
            bar->SetValue(static_cast<float>(row.current));
            bar->SetPreview(static_cast<float>(row.maximum - row.current));
        }
        m_buttons[stat].Enable(CanChange(row, m_downgrade));
        SetEditText(m_values[stat], FormatText("%d", std::min(row.current, row.maximum)), kValueColour);
        SetEditText(m_levels[stat], FormatText("%d/%d", row.level, row.levelMax), kLevelColour);
    }
}

void FrDowngradeDlg::Pick(size_t stat)
{
    // The two bits combine freely: raising a character gives 0, lowering a club set sets both. The
    // cast is there because the "|" yields an int.
    const uint8_t mode =
        static_cast<uint8_t>((m_clubSet ? EnchantMode::kClubSet : 0) | (m_downgrade ? EnchantMode::kDowngrade : 0));
    Send<MR_OPEN_ENCHANT>(kMyRoomActor, mode, static_cast<uint8_t>(stat));
}

void FrDowngradeDlg::OpenHelp()
{
    // While the reference still holds a help dialog, another click opens no second one.
    if (m_helpDialog)
        return;
    m_helpDialog = CreateDialog<FrHelpDlg>(this, "help");
    if (m_helpDialog)
        m_helpDialog->Open(nullptr, FrOpen::kEscapeCancels);
}
