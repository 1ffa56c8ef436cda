/*
 * Runs the frame of the options dialog: it builds one panel per tab, binds the layout's controls
 * by name, switches tabs, shows hints and handles OK and Cancel. The tab shown last and the
 * current dialog are kept in file-wide variables, so the tab outlives a dialog and FindOpen can
 * reach the dialog from elsewhere. Edits gather in m_values, a copy made at construction; Apply
 * hands it on, while OnCancel undoes what was previewed. The panels must exist before the events
 * are added, since the handlers hold references to them.
 */
#include "dialogs/options/option_dialog.h"

#include "app/input/input_map.h"
#include "app/options/option_rules.h"
#include "app/options/options.h"
#include "app/sound/wave_sound_table.h"
#include "base/encoding.h"
#include "base/object_factory.h"
#include "base/text.h"
#include "dialogs/options/change_nick_dialog.h"
#include "dialogs/options/school_dialog.h"
#include "engine/core/text/local_text.h"
#include "gamedata/game_info.h"
#include "task/session_query.h"
#include "task/task_manager.h"
#include "task/task_names.h"
#include "ui/controls/button.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/edit.h"
#include "ui/controls/gauge_bar_ex.h"
#include "ui/controls/static.h"
#include "ui/manager.h"

namespace {

constexpr std::string_view kTabSound = "ui_button_ok_click";
constexpr size_t kMacroLength = 63;

/// Shown after the last, so that the first selection of an opening is never the tab shown.
constexpr int kNoTab = kOptionTabCount;

int g_rememberedTab = 0;
FrOptionDlg* g_current = nullptr;

} // namespace

FrOptionDlg::FrOptionDlg(CGameInfo& game, const AppServices& services)
    : m_game(game), m_services(services), m_values(services.options->GetValues())
{
    const OptionDevices devices = Devices();
    for (int tab = 0; tab < kOptionTabCount; ++tab)
        m_panels[tab] = std::make_unique<COptionPanel>(static_cast<OptionTab>(tab), devices);

    AddPanelEvents();
    AddValueEvents();

    g_current = this;
    // The earlier state is read before chat input is switched on, so that the destructor can tell
    // whether to switch it off again.
    if (FrManager* ui = GetUIManager()) {
        m_chatWasAttached = ui->IsChatAttached();
        ui->SetChatInput(true);
    }
}

FrOptionDlg::~FrOptionDlg()
{
    // A dialog built later may have taken g_current over; its pointer must survive this one's end.
    if (g_current == this)
        g_current = nullptr;
    // In a round the chat line owns text input: give it back as it was.
    if (FrManager* ui = GetUIManager(); ui && IsCurrentTask(kGolfTask) && !m_chatWasAttached)
        ui->SetChatInput(false);
}

FrOptionDlg* FrOptionDlg::FindOpen()
{
    return g_current && !g_current->IsClosing() ? g_current : nullptr;
}

OptionTab FrOptionDlg::GetRememberedTab()
{
    return static_cast<OptionTab>(g_rememberedTab);
}

// Binding the layout's controls

void FrOptionDlg::AddPanelEvents()
{
    auto on = AddEvents(this);
    on.Bind("ok", m_okButton);
    on.Bind("t_hint", m_hint, [](FrEdit& hint) { hint.Show(false); });

    for (int tab = 0; tab < kOptionTabCount; ++tab) {
        COptionPanel& panel = *m_panels[tab];
        const char* button = GetOptionTabTable(panel.GetTab()).button;
        on.Created(button, [this, &panel](FrWnd& control) {
            panel.BindTabButton(control);
            if (panel.GetTab() == OptionTab::Game)
                OnGameTabBound();
        });
        on.Press(button, [this, tab] { SelectTab(tab); });

        for (size_t row = 0; row < panel.Rows().size(); ++row)
            on.Created(panel.Rows()[row].label, [&panel, row](FrWnd& label) { panel.BindLabel(row, label); });
    }

    // The pointer rests on any control, or leaves it.
    on.Rest(kAnyControl, [this](FrWnd& control) {
        // When the pointer goes from one control to the next and the new rest comes before the old
        // leave, the count runs 1, 2, 1 and the hint is not hidden in between.
        ++m_hoverCount;
        ShowHint(&control);
    });
    on.Leave(kAnyControl, [this] {
        --m_hoverCount;
        ShowHint(nullptr);
    });
}

void FrOptionDlg::OnGameTabBound()
{
    Panel(OptionTab::Game).OnTabButtonBound(QuerySession(), m_game.round.playType, m_game.round.mode);
}

void FrOptionDlg::ShowHint(FrWnd* control)
{
    // While OpenOnRememberedTab has kNoTab stored, the index would lie past the end of m_panels.
    if (g_rememberedTab >= kNoTab)
        return;
    const COptionPanel& panel = *m_panels[g_rememberedTab];
    FrEdit* hint = m_hint;
    if (!hint || !panel.IsActive())
        return;
    if (m_hoverCount <= 0) {
        hint->Show(false);
        return;
    }
    const int row = panel.FindRow(control);
    const char* text = row >= 0 ? panel.Rows()[row].hint : nullptr;
    // A control without a hint of its own leaves the shown text as it is.
    if (!text)
        return;
    hint->Clear();
    hint->InsertText(GetLocalText(text));
    hint->Show(true);
}

// Tabs

void FrOptionDlg::SelectTab(int tab)
{
    m_hoverCount = 0;
    if (tab < 0 || tab >= kOptionTabCount || tab == g_rememberedTab)
        return;
    if (CWaveSoundTable* sounds = m_services.sounds)
        sounds->PlayAt(kTabSound);

    g_rememberedTab = tab;
    for (int other = 0; other < kOptionTabCount; ++other) {
        COptionPanel& panel = *m_panels[other];
        panel.Activate(other == tab);
        if (FrButton* button = panel.GetTabButton())
            button->SetState(other == tab ? FrButtonState::Selected : FrButtonState::Normal);
    }

    FrEdit* hint = m_hint;
    // Only a machine without a sound device goes on: its audio tab shows that as a standing hint,
    // and the other tabs hide it.
    if (!hint || Devices().soundDevice)
        return;
    if (static_cast<OptionTab>(tab) == OptionTab::Audio) {
        hint->Clear();
        hint->InsertText(GetLocalText("사용할 수 있는 오디오 장치가 없습니다."_ko));
        hint->Show(true);
    } else {
        hint->Show(false);
    }
}

/// The selection runs, with its sound, at every opening.
void FrOptionDlg::OpenOnRememberedTab()
{
    const int tab = g_rememberedTab;
    // With tab 2 remembered, SelectTab(2) would return at once as already shown and activate no
    // panel; storing kNoTab first lets it pass, and it stores 2 again.
    g_rememberedTab = kNoTab;
    SelectTab(tab);
    if (FrButton* button = m_panels[tab]->GetTabButton())
        button->SetState(FrButtonState::Selected);
}

// Closing

void FrOptionDlg::EnableConfirmButtons(bool on)
{
    for (FrButton* button : {Panel(OptionTab::Game).GetNickButton(), m_okButton.Get()}) {
        if (button && button->IsVisible())
            button->Enable(on);
    }
}

bool FrOptionDlg::OnOK()
{
    m_confirmed = true;
    return Apply();
}

bool FrOptionDlg::Apply()
{
    if (!m_confirmed) {
        EnableConfirmButtons(true);
        return false;
    }
    for (size_t macro = 0; macro < kMacroCount; ++macro) {
        // The macros are read only here, not each frame; without its edit a macro keeps its old
        // text.
        if (const auto* edit = ValueAs<FrEdit>(OptionTab::Macro, macro)) {
            m_values.macros[macro] = edit->GetLineText(1);
            TruncateText(m_values.macros[macro], static_cast<int>(kMacroLength));
        }
    }
    Options().SetPending(m_values, m_inRound);
    if (Panel(OptionTab::Game).IsTitleChangeAllowed())
        SendChosenTitle();
    // This is the base's OnOK, since the own one would call Apply again without end.
    return FrForm::OnOK();
}

bool FrOptionDlg::OnCancel()
{
    // The sliders have already changed the sensitivity and the volumes outside m_values, so the
    // stored ones are put back; with sound stored as off the volumes are 0.
    COptions& options = Options();
    const OptionValues& stored = options.GetValues();
    if (CInputMap* input = m_services.input)
        input->SetSensitivity(ClampMouseSensitivity(stored.mouseSensitivity));
    options.PreviewBgmVolume(stored.soundOn ? stored.musicVolume : 0.0f);
    options.PreviewSfxVolume(stored.soundOn ? stored.effectsVolume : 0.0f);
    return FrForm::OnCancel();
}
