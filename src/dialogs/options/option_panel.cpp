/*
 * Keeps the four option tabs as constant tables and runs one panel over one of them. The panel's
 * label, value and disabled vectors run parallel to its table's rows, so one row index serves them
 * all. The layout binds controls one at a time; each is checked by its run-time class and held as
 * null when that does not fit, and the later passes skip nulls. Activate then sets visibility and
 * the enabled state from the table, and the game tab's account controls follow two flags on top of
 * that.
 */
#include "dialogs/options/option_panel.h"

#include "app/options/options.h"
#include "app/sound/wave_sound_table.h"
#include "base/encoding.h"
#include "ui/controls/button.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/edit.h"
#include "ui/controls/gauge_bar_ex.h"
#include "ui/controls/static.h"

#include <algorithm>

namespace {

using enum OptionControl;

// The order must match GameRow: ActivateAccountControls takes the title as
// m_values[GameRow::kTitle], index 8, so a row inserted above it here alone would make the account
// flag govern the wrong control.
const OptionRow kGameRows[] = {
    {"g_ssensi", "g_sensi", Gauge, "마우스 감도를 조절합니다."_ko},
    {"g_swhisper", "g_whisper", Check, "상대방이 귓말을 보낼 수 있도록 허용합니다."_ko},
    {"g_sinvite", "g_invite", Check, "상대방의 초대를 허용합니다."_ko},
    {"g_sconfirm", "g_confirm", Check, "상대방의 친구 등록요청에 자동으로 동의합니다."_ko},
    {"g_schatwin", "g_chatwin", Check, "대화표시영역 바탕을 투명하게 합니다."_ko},
    {"g_suieffect", "g_uieffect", Check, "창을 열거나 닫을 때 애니메이션 효과를 줍니다."_ko},
    {"g_snick", "g_nick", Edit, "대화명을 변경합니다."_ko},
    {"g_sschool", "g_school", Edit, "학교 랭킹에 사용될 소속 학교를 변경합니다."_ko},
    {"g_stitle", "g_changetitle", Combo, "대화명 앞에 붙는 타이틀을 변경합니다."_ko},
    {"g_schatline", "g_chatline", Check, "대화표시영역을 확장합니다."_ko},
    {"g_spowergauge", "g_powergauge", Check, "향상된 최신의 타구바를 사용합니다(권장)."_ko},
};

const OptionRow kVideoRows[] = {
    {"v_sfullscr", "v_fullscr", Check, "젤보를 전체화면으로 즐길 수 있습니다."_ko},
    {"v_soverall", "v_overall", Combo, "여러가지 비디오 설정을 한꺼번에 바꿀 수 있습니다."_ko},
    {"v_sres", "v_res", Combo, "화면의 해상도를 결정합니다."_ko},
    {"v_stnl", "v_tnl", Combo, "그래픽 처리방식을 선택하십시오(재시작필요)."_ko},
    {"v_stex", "v_tex", Combo, "적정한 그래픽 세밀도를 선택하십시오(재시작필요)."_ko},
    {"v_sshadow", "v_shadow", Check, "젤보 주인공들의 그림자를 켜거나 끕니다."_ko},
    {"v_ssdwmap", "v_sdwmap", Check, "나무나 건물 등의 그림자를 켜거나 끕니다."_ko},
    {"v_srefl", "v_refl", Check, "물표면의 반사 효과를 사용합니다."_ko, OptionDisabled::WithoutAdvancedEffects},
    {"v_slod", "v_lod", Check, "LOD 기능을 활성화 시킵니다."_ko, OptionDisabled::WithoutAdvancedEffects},
    {"v_snpc", "v_npc", Check, "젤보섬 곳곳의 작은 친구들을 만나보시겠습니까?"_ko},
    {"v_sparticle", "v_particle", Combo, "여러가지 특수효과들의 품질을 결정합니다."_ko},
};

// All five audio rows carry this rule, so without a sound device the tab still opens but its rows
// stay disabled.
constexpr OptionDisabled kNoSound = OptionDisabled::WithoutSoundDevice;

const OptionRow kAudioRows[] = {
    {"a_senable", "a_enable", Check, "모든 소리를 켜거나 끕니다."_ko, kNoSound},
    {"a_soverall", "a_overall", Combo, "적정한 음질을 선택하십시오."_ko, kNoSound},
    {"a_ssfx", "a_sfx", Gauge, "효과음의 볼륨을 조절합니다."_ko, kNoSound},
    {"a_sbgm", "a_bgm", Gauge, "배경음악의 볼륨을 조절합니다."_ko, kNoSound},
    {"a_sspeaker", "a_speaker", Combo, "스피커 타입을 결정합니다."_ko, kNoSound},
};

// The null hint means that these rows have no text for the hint line, so a reader of hint must
// test it first.
const OptionRow kMacroRows[] = {
    {"m_smacro1", "m_macro1", Edit, nullptr}, {"m_smacro2", "m_macro2", Edit, nullptr},
    {"m_smacro3", "m_macro3", Edit, nullptr}, {"m_smacro4", "m_macro4", Edit, nullptr},
    {"m_smacro5", "m_macro5", Edit, nullptr}, {"m_smacro6", "m_macro6", Edit, nullptr},
    {"m_smacro7", "m_macro7", Edit, nullptr}, {"m_smacro8", "m_macro8", Edit, nullptr},
};

// Indexed by the number of OptionTab, so the entries must stand in the enum's order.
const OptionTabTable kTabs[kOptionTabCount] = {
    {"game", kGameRows},
    {"video", kVideoRows},
    {"audio", kAudioRows},
    {"macro", kMacroRows},
};

// Decides by run-time class, so a control derived from the wanted class passes as well. A kind
// outside the enum gives false, which leaves the row unbound.
bool HasKind(const FrWnd& control, OptionControl kind)
{
    switch (kind) {
    case Gauge: return dynamic_cast<const FrGaugeBarEx*>(&control) != nullptr;
    case Check: return dynamic_cast<const FrButton*>(&control) != nullptr;
    // A combo box is an edit too, and would do for either.
    case Edit: return dynamic_cast<const FrEdit*>(&control) && !dynamic_cast<const FrComboBox*>(&control);
    case Combo: return dynamic_cast<const FrComboBox*>(&control) != nullptr;
    }
    return false;
}

bool IsDisabledBy(OptionDisabled rule, const OptionDevices& devices)
{
    switch (rule) {
    case OptionDisabled::Never: return false;
    case OptionDisabled::WithoutAdvancedEffects: return !devices.advancedEffects;
    case OptionDisabled::WithoutSoundDevice: return !devices.soundDevice;
    }
    return false;
}

} // namespace

// The table has static storage, which lets a panel keep the reference for its whole life. The
// index is not checked, so the tab must be one of the four enumerators.
const OptionTabTable& GetOptionTabTable(OptionTab tab)
{
    return kTabs[static_cast<int>(tab)];
}

OptionDevices OptionDevices::Query(const AppServices& services)
{
    // A missing service counts as a missing feature, so its rows end up disabled and no null
    // pointer is followed.
    const COptions* options = services.options;
    const CWaveSoundTable* sounds = services.sounds;
    return {.advancedEffects = options && options->HasAdvancedEffects(),
            .soundDevice = sounds && sounds->GetSoundManager()};
}

bool MayChangeAccount(const SessionStatus& session, PlayType playType, GameMode mode)
{
    if (!session.gameLinkUp || session.inRound)
        return false;
    // The lobby or shop is enough for every play type and mode. Elsewhere both parts must hold: an
    // online game in GameMode::FirstStart is refused.
    return session.inLobbyOrShop ||
           (playType == PlayType::Online && mode != GameMode::FirstStart && mode != GameMode::CaddieLessons);
}

// Members are initialised in the order of their declaration, so m_table must stay declared ahead
// of the two vectors that take their size from it.
COptionPanel::COptionPanel(OptionTab tab, const OptionDevices& devices)
    : m_tab(tab), m_table(GetOptionTabTable(tab)), m_labels(m_table.rows.size()), m_values(m_table.rows.size())
{
    for (const OptionRow& row : m_table.rows)
        m_disabled.push_back(IsDisabledBy(row.disabled, devices));
}

void COptionPanel::BindTabButton(FrWnd& control)
{
    m_tabButton = dynamic_cast<FrButton*>(&control);
}

void COptionPanel::BindLabel(size_t row, FrWnd& control)
{
    m_labels.at(row) = dynamic_cast<FrStatic*>(&control);
}

void COptionPanel::BindValue(size_t row, FrWnd& control)
{
    // A control of the wrong class stores null, so binding a row again also drops what it held
    // before.
    m_values.at(row) = HasKind(control, m_table.rows[row].kind) ? &control : nullptr;
}

void COptionPanel::BindNickButton(FrWnd& control)
{
    m_nickButton = dynamic_cast<FrButton*>(&control);
}

void COptionPanel::BindSchoolButton(FrWnd& control)
{
    m_schoolButton = dynamic_cast<FrButton*>(&control);
}

int COptionPanel::FindRow(const FrWnd* control) const
{
    for (size_t row = 0; row < m_values.size(); ++row) {
        // Unbound rows hold null, so without the test on control a null argument would match the
        // first of them.
        if (control && m_values[row] == control)
            return static_cast<int>(row);
    }
    return -1;
}

void COptionPanel::Activate(bool show)
{
    m_active = show;
    // Only hiding resets the tab button; showing leaves its state to others.
    if (!show && m_tabButton)
        m_tabButton->SetState(FrButtonState::Normal);

    for (size_t row = 0; row < m_table.rows.size(); ++row) {
        // A row disabled by its rule is still shown: without advanced effects "v_refl" is visible
        // but cannot be operated. Hiding disables every bound row.
        const bool enabled = show && !m_disabled[row];
        if (FrStatic* label = m_labels[row]) {
            label->Enable(enabled);
            label->Show(show);
        }
        if (FrWnd* value = m_values[row]) {
            value->Enable(enabled);
            // Hover follows show and not enabled, so the hint events are also switched on for rows
            // that are disabled.
            value->SetHoverEvents(show, 0);
            value->Show(show);
        }
    }
    // Must come after the loop, which has just enabled the title because its row has no disabling
    // rule; the account flag then has the last word.
    if (IsGame())
        ActivateAccountControls(show);
}

void COptionPanel::ActivateAccountControls(bool show)
{
    // Hiding leaves the button's enabled state as it was, since the next show sets it afresh from
    // the flag. The nickname edit itself keeps the state that the loop in Activate gave it.
    if (FrButton* nick = m_nickButton) {
        nick->Show(show);
        if (show)
            nick->Enable(m_nickChangeAllowed);
    }
    if (FrButton* school = m_schoolButton)
        school->Show(show);
    if (FrWnd* title = m_values[GameRow::kTitle]) {
        title->Show(show);
        if (show)
            title->Enable(m_titleChangeAllowed);
    }
}

// The flags are only raised here, not cleared, and Activate reads them, so a newly raised flag
// reaches the controls at the next Activate(true).
void COptionPanel::OnTabButtonBound(const SessionStatus& session, PlayType playType, GameMode mode)
{
    if (IsGame() && MayChangeAccount(session, playType, mode))
        m_nickChangeAllowed = m_titleChangeAllowed = true;
}

int SliderFromSensitivity(float sensitivity)
{
    // Two straight pieces meet at 1.0, which takes the lower one: 0.75 gives 25, 1.0 gives 50 and
    // 1.5 gives 75. Outside the range 0.3 gives -20, clamped to 0, and 3.0 gives 150, clamped to
    // 100. The cast then drops any fraction.
    const float slider = sensitivity > 1.0f ? sensitivity * 50.0f : (sensitivity - 0.5f) * 100.0f;
    return static_cast<int>(std::clamp(slider, 0.0f, 100.0f));
}

float SensitivityFromSlider(float slider)
{
    // The inverse of the two pieces: 25 gives 0.75 and 75 gives 1.5, and at 50 both yield 1.0, so
    // there is no jump. A step is worth 0.01 up to 50 and 0.02 above. Nothing is clamped here, so
    // the caller must stay within 0 to 100.
    return slider > 50.0f ? slider * 0.02f : slider * 0.01f + 0.5f;
}
