// The upgrade overview: the five abilities of the previewed character or the current club set, each with its bar, its
// value and its upgrade level, and a button that asks my room for the enchant dialog of that ability. One form raises,
// the other lowers.
#pragma once

#include "myroom/myroom_main.h"
#include "ui/controls/area.h"
#include "ui/controls/button.h"
#include "ui/controls/edit.h"
#include "ui/controls/gauge_bar.h"
#include "ui/form.h"
#include "ui/window_ref.h"

class CGameInfo;
class FrHelpDlg;

/// The mode byte of the enchant request: bit 0 the club set, bit 1 a lowering.
namespace EnchantMode {
constexpr uint8_t kClubSet = 0x01;
constexpr uint8_t kDowngrade = 0x02;
} // namespace EnchantMode

class FrDowngradeDlg : public FrForm {
    DECLARE_CLASS(FrDowngradeDlg, FrForm);

public:
    explicit FrDowngradeDlg(CGameInfo& game);

    /// The character stays my room's, and outlives the dialog.
    void ShowCharacterHelp(const CharacterPreview& character, bool downgrade);
    void ShowClubHelp(ItemTypeId clubSetId, bool downgrade);
    /// After an upgrade has been made.
    void Refresh();

private:
    void SetTexts();
    void Pick(size_t stat);
    void OpenHelp();

    CGameInfo& m_game;
    std::array<WindowRef<FrGaugeBar>, kStatCount> m_bars;
    std::array<WindowRef<FrEdit>, kStatCount> m_values;
    std::array<WindowRef<FrEdit>, kStatCount> m_levels;
    std::array<WindowRef<FrButton>, kStatCount> m_buttons;
    WindowRef<FrEdit> m_help1, m_help2;
    WindowRef<FrArea> m_title;
    WindowRef<FrHelpDlg> m_helpDialog;
    ItemTypeId m_clubSetId = 0;
    const CharacterPreview* m_character = nullptr;
    bool m_clubSet = false;
    bool m_downgrade = false;
};
