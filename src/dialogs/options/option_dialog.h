// The options dialog, the form "option": four tabs of settings (game, video, audio, macro) over a copy of the current
// option values. The sensitivity and the volumes are felt and heard at once; OK hands the copy to COptions as the
// pending set, which the next update applies, and Cancel gives back what was stored. The game tab also changes the
// nickname, the school and the title, through the server.
//
//     if (auto* dialog = CreateDialog<FrOptionDlg>(owner, "option")) {
//         dialog->SetInRound(false);
//         dialog->Open(onClosed, FrOpen::kEscapeCancels | FrOpen::kKeepZoomOrigin);
//     }
#pragma once

#include "app/options/option_values.h"
#include "dialogs/options/option_panel.h"
#include "ui/form.h"
#include "ui/window_ref.h"

class CGameInfo;
class FrButton;
class FrChangeNickDlg;
class COptions;
class FrComboBox;
class FrEdit;
class FrGaugeBarEx;
class FrSchoolDlg;

class FrOptionDlg : public FrForm {
    DECLARE_CLASS(FrOptionDlg, FrForm);

public:
    /// Edits the services' options, which it must be given; their keys and sounds follow its sliders.
    FrOptionDlg(CGameInfo& game, const AppServices& services);
    ~FrOptionDlg() override;

    /// The dialog that is open now, or null. There is never more than one.
    static FrOptionDlg* FindOpen();
    /// The tab that the next dialog opens on: the one shown last.
    static OptionTab GetRememberedTab();

    /// In a round, OK applies a new screen mode at once.
    void SetInRound(bool inRound) { m_inRound = inRound; }
    /// A number outside the tabs, or the tab shown, changes nothing but the hint line's count.
    void SelectTab(int tab);
    /// Stores the working values, if OK was pressed, and closes; otherwise gives the buttons back.
    bool Apply();
    /// The nickname button and OK, each only while it is visible.
    void EnableConfirmButtons(bool on);
    /// The owned titles, with the own one shown.
    void FillTitles();

    const OptionValues& GetWorkingValues() const { return m_values; }
    const COptionPanel& GetPanel(OptionTab tab) const { return *m_panels[static_cast<int>(tab)]; }

    void Update(float dt) override;
    bool OnOK() override;
    bool OnCancel() override;

protected:
    void OnOpen() override;

private:
    COptionPanel& Panel(OptionTab tab) { return *m_panels[static_cast<int>(tab)]; }
    FrWnd* Value(OptionTab tab, size_t row) const { return m_panels[static_cast<int>(tab)]->GetValue(row); }
    template <class Control>
    Control* ValueAs(OptionTab tab, size_t row) const
    {
        return dynamic_cast<Control*>(Value(tab, row));
    }

    void AddPanelEvents();
    void AddValueEvents();
    void OnGameTabBound();
    void OpenOnRememberedTab();
    void ShowHint(FrWnd* control);

    // Filling the controls, and reading them back each frame
    void FillGameTab();
    void FillVideoLists();
    void FillAudioTab();
    void FillMacroTab();
    void RefreshVideoPage(bool preset);
    void ShowCustomQuality();
    void ReadGameTab();
    void ReadVideoTab();
    void ReadAudioTab();
    void OnFullScreenClicked(FrButton& box);
    void OnSoundClicked(FrButton& box);
    void OnVideoBoxClicked(FrButton& box, bool OptionValues::*value);
    void FillModeList();

    // The account
    void SetUpTitleBox(FrComboBox& box);
    void ChangeNickname();
    bool OnChangeNickClosed();
    void ChangeSchool();
    bool OnSchoolChosen(FrResult result, FrForm& form);
    void SendChosenTitle();

    COptions& Options() const { return *m_services.options; }
    OptionDevices Devices() const { return OptionDevices::Query(m_services); }

    CGameInfo& m_game;
    AppServices m_services;
    bool m_inRound = false;
    OptionValues m_values;
    bool m_confirmed = false;
    WindowRef<FrButton> m_okButton;
    std::array<std::unique_ptr<COptionPanel>, kOptionTabCount> m_panels;
    WindowRef<FrChangeNickDlg> m_nickDialog;
    WindowRef<FrSchoolDlg> m_schoolDialog;
    WindowRef<FrEdit> m_hint;
    int m_hoverCount = 0; ///< rests minus leaves, since the last tab change
    bool m_chatWasAttached = false;
};
