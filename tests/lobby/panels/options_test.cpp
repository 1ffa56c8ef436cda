// The options dialog on the sample layout, opened from the lobby's pages: its tabs, the frame step that reads the
// controls back, the previews and what OK and Cancel leave behind.
#include "dialogs/options/option_dialog.h"
#include "support/lobby/lobby_rig.h"
#include "ui/controls/button.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/edit.h"
#include "ui/controls/gauge_bar_ex.h"

#include <gtest/gtest.h>

namespace {

// Starts each test logged in on the top page with the dialog closed. The helpers reach the
// controls by name, and those that change one also run a frame, because the dialog reads its
// controls back in its frame step.
struct OptionDialog : testing::Test {
    void SetUp() override
    {
        rig.LogIn();
        rig.ShowPage(Page::kTop);
    }

    // Leaves the dialog on whichever tab it remembers, which the test of the remembered tab relies
    // on. OpenOn is for tests that need a certain one.
    FrOptionDlg& Open()
    {
        rig.Click("option");
        rig.Settle();
        FrOptionDlg* dialog = FrOptionDlg::FindOpen();
        if (!dialog)
            throw std::runtime_error("the options dialog did not open");
        return *dialog;
    }

    FrOptionDlg& OpenOn(OptionTab tab)
    {
        FrOptionDlg& dialog = Open();
        dialog.SelectTab(static_cast<int>(tab));
        rig.Frame();
        return dialog;
    }

    bool Shows(std::string_view control) { return rig.Manager().FindVisibleControl(control) != nullptr; }

    FrComboBox& List(std::string_view name) { return rig.Find<FrComboBox>(name); }
    std::string Shown(std::string_view list) { return List(list).GetLineText(1); }
    // The text is set without opening the list; the frame then lets the dialog notice the change
    // and act on it.
    void Choose(std::string_view list, std::string_view text)
    {
        List(list).SetLineText(1, text);
        rig.Frame();
    }
    // A ticked box is a button in its Selected state.
    bool IsChecked(std::string_view box) { return rig.Find<FrButton>(box).GetState() == FrButtonState::Selected; }

    /// One step of a slider's right (or left) button.
    void Step(std::string_view slider, std::string_view button)
    {
        // The button is looked up as a child of its slider, since sliders use the same child
        // names, and is clicked at its centre on the screen.
        rig.ClickAt(rig.Find(slider).FindChild(button)->GetScreenRect().Centre());
        rig.Frame();
    }

    LobbyRig rig{RigVideo::Real}; ///< Its tabs are told apart by their pixels.
};

TEST_F(OptionDialog, EachPageWithTheButtonOpensItOnTheTabUsedLast)
{
    FrOptionDlg& first = OpenOn(OptionTab::Game);
    EXPECT_TRUE(Shows("g_whisper"));
    EXPECT_FALSE(Shows("v_fullscr"));
    EXPECT_TRUE(Shows("g_changenick"));

    // Clicking the tab button must change the remembered tab, the visible controls, the button
    // states and the active panel together.
    rig.Click("audio");
    EXPECT_EQ(FrOptionDlg::GetRememberedTab(), OptionTab::Audio);
    EXPECT_TRUE(Shows("a_sfx"));
    EXPECT_FALSE(Shows("g_whisper"));
    EXPECT_FALSE(Shows("g_changenick")) << "the game tab's extra buttons go with it";
    EXPECT_EQ(rig.Find<FrButton>("audio").GetState(), FrButtonState::Selected);
    EXPECT_EQ(rig.Find<FrButton>("game").GetState(), FrButtonState::Normal);
    EXPECT_TRUE(first.GetPanel(OptionTab::Audio).IsActive());
    EXPECT_FALSE(first.GetPanel(OptionTab::Game).IsActive());
    rig.Click("option.cancel");
    rig.Settle();
    EXPECT_EQ(FrOptionDlg::FindOpen(), nullptr);

    for (const std::string_view page : {Page::kRoomList, Page::kGameRoom, Page::kTop}) {
        // The game room is reached by entering a room, while the other pages can simply be shown.
        if (page == Page::kGameRoom)
            rig.EnterRoom();
        else
            rig.ShowPage(page);
        // Cleared first, so that the click found below belongs to this opening and not to an
        // earlier one.
        rig.Sounds().Clear();
        Open();
        EXPECT_TRUE(Shows("a_speaker")) << page;
        EXPECT_NE(rig.Sounds().FindByName("ui_button_ok_click"), nullptr) << "every opening selects its tab aloud";
        rig.Click("option.cancel");
        rig.Settle();
    }
}

TEST_F(OptionDialog, TabWalksThroughTheTabsUnlessAltIsHeld)
{
    OpenOn(OptionTab::Video);
    // From the last tab the walk wraps round, so four presses come back to the start.
    const OptionTab expected[] = {OptionTab::Audio, OptionTab::Macro, OptionTab::Game, OptionTab::Video};
    for (const OptionTab tab : expected) {
        rig.Tap(Key::kTab);
        EXPECT_EQ(FrOptionDlg::GetRememberedTab(), tab);
    }
    // With Alt held the same key leaves the tab as it was, on Video.
    rig.PressKey(Key::kLeftAlt);
    rig.Tap(Key::kTab);
    rig.ReleaseKey(Key::kLeftAlt);
    EXPECT_EQ(FrOptionDlg::GetRememberedTab(), OptionTab::Video);
}

TEST_F(OptionDialog, LowQualityTakesItsPresetAndTheListsFollowInTheSameFrame)
{
    const FrOptionDlg& dialog = OpenOn(OptionTab::Video);
    Choose("v_overall", "Low");
    // Choose has run one frame only, so both the values and the lists shown must have followed
    // within it.
    const OptionValues& values = dialog.GetWorkingValues();
    EXPECT_EQ(values.screen, (ScreenMode{640, 480, 16}));
    EXPECT_EQ(values.textureDetail, kQualityLow);
    EXPECT_EQ(values.effectLevel, kQualityLow);
    EXPECT_FALSE(values.characterShadows || values.objectShadows || values.reflection || values.npcs);
    // This one is not simply switched off by the preset: it follows whether advanced effects are
    // available.
    EXPECT_EQ(values.lod, rig.Options().HasAdvancedEffects());
    EXPECT_EQ(Shown("v_tex"), "Low");
    EXPECT_EQ(Shown("v_particle"), "Low");
    EXPECT_EQ(Shown("v_res"), values.FindModeText({640, 480, 16}));
    EXPECT_FALSE(IsChecked("v_shadow"));
    EXPECT_FALSE(IsChecked("v_npc"));
}

TEST_F(OptionDialog, OnlyTheSizeTheTexturesAndTheBoxesMakeTheQualityCustom)
{
    const FrOptionDlg& dialog = OpenOn(OptionTab::Video);
    Choose("v_overall", "Medium");
    // The last column tells whether the choice turns the overall quality into Custom. Particles
    // and T&L leave it at Medium, the textures do not.
    const struct {
        std::string_view list, text;
        bool custom;
    } choices[] = {
        {"v_particle", "High", false},
        {"v_tnl", "Software T&L", false},
        {"v_tex", "Low", true},
    };
    for (const auto& choice : choices) {
        // Back to Medium before each choice, so that a Custom from the round before cannot hide a
        // missing change.
        Choose("v_overall", "Medium");
        Choose(choice.list, choice.text);
        EXPECT_EQ(Shown("v_overall"), choice.custom ? "Custom" : "Medium") << choice.list;
        EXPECT_EQ(dialog.GetWorkingValues().videoQuality, choice.custom ? kQualityCustom : kQualityMiddle);
    }
    // Medium was chosen again after the T&L mode had been set, so this also shows that the preset
    // leaves that mode alone.
    EXPECT_EQ(dialog.GetWorkingValues().tnlMode, kTnlSoftware);

    Choose("v_overall", "Medium");
    rig.Click("v_npc");
    rig.Frame();
    EXPECT_EQ(Shown("v_overall"), "Custom");
    EXPECT_FALSE(dialog.GetWorkingValues().npcs);
}

TEST_F(OptionDialog, VolumesAreHeardAtOnceAndCancelGivesTheStoredOnesBack)
{
    // The stored options and the running sound are set apart from each other, and both start at
    // one half so that the return after Cancel can be told from the changes.
    rig.Options().SetSfxVolume(0.5f);
    rig.Options().SetBgmVolume(0.5f);
    rig.Sounds().SetVolumeAll(0.5f);
    rig.Sounds().SetVolume(0.5f);
    const FrOptionDlg& dialog = OpenOn(OptionTab::Audio);
    EXPECT_FLOAT_EQ(rig.Find<FrGaugeBarEx>("a_sfx").GetTargetValue(), 50);

    Step("a_sfx", "right");
    // One step moves the slider by 10 of its 100 points, from 50 to 60, which is heard as 0.6.
    EXPECT_FLOAT_EQ(dialog.GetWorkingValues().effectsVolume, 0.6f);
    EXPECT_FLOAT_EQ(rig.Sounds().GetVolumeAll(), 0.6f);
    Step("a_bgm", "left");
    EXPECT_FLOAT_EQ(rig.Sounds().GetMusicVolume(), 0.4f);

    rig.Click("a_enable");
    rig.Frame();
    EXPECT_FLOAT_EQ(rig.Sounds().GetVolumeAll(), 0.0f) << "sound off is silence";
    // Moving the slider while the sound is off must not make it audible again.
    Step("a_sfx", "right");
    EXPECT_FLOAT_EQ(rig.Sounds().GetVolumeAll(), 0.0f);

    rig.Click("option.cancel");
    rig.Settle();
    // Cancel undoes the volumes already heard as well as the switch.
    EXPECT_FLOAT_EQ(rig.Sounds().GetVolumeAll(), 0.5f);
    EXPECT_FLOAT_EQ(rig.Sounds().GetMusicVolume(), 0.5f);
    EXPECT_TRUE(rig.Options().IsSoundOn());
}

TEST_F(OptionDialog, SensitivityRunsThroughTheSliderBothWays)
{
    // Two straight parts meet at 50. Below it a point is worth 0.01, starting from 0.5; above it
    // 0.02, starting from 1.0.
    const struct {
        float slider, sensitivity;
    } cases[] = {{0, 0.5f}, {25, 0.75f}, {50, 1.0f}, {75, 1.5f}, {100, 2.0f}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(SensitivityFromSlider(c.slider), c.sensitivity) << c.slider;
        EXPECT_EQ(SliderFromSensitivity(c.sensitivity), static_cast<int>(c.slider)) << c.sensitivity;
    }
    // 0.8 lies 0.3 above the lowest value, which makes 30 points. Values beyond 2.0 are held at
    // the slider's end.
    EXPECT_EQ(SliderFromSensitivity(0.8f), 30);
    EXPECT_EQ(SliderFromSensitivity(3.0f), 100);

    rig.Options().SetMouseSensitivity(1.5f);
    OpenOn(OptionTab::Game);
    EXPECT_FLOAT_EQ(rig.Find<FrGaugeBarEx>("g_sensi").GetTargetValue(), 75);
    Step("g_sensi", "left");
    // One step left goes from 75 to 65, and 1.0 + 15 * 0.02 = 1.3.
    EXPECT_FLOAT_EQ(rig.Input().GetSensitivity(), 1.3f) << "felt at once";
    rig.Click("option.cancel");
    rig.Settle();
    EXPECT_FLOAT_EQ(rig.Input().GetSensitivity(), 1.5f);
}

TEST_F(OptionDialog, OkHandsTheCopyInAndTheExtendedChatNeverChanges)
{
    rig.Options().GetValues().macros[2] = "old";
    OpenOn(OptionTab::Game);
    rig.Click("g_whisper");
    // This box is disabled, so the click changes nothing, while the one before it does take
    // effect.
    rig.Click("g_chatline");
    EXPECT_FALSE(IsChecked("g_chatline"));
    EXPECT_FALSE(rig.Find("g_chatline").IsEnabled());

    rig.Click("macro");
    // The controls are numbered from 1 and the stored macros from 0, so m_macro3 edits macros[2].
    FrEdit& macro = rig.Find<FrEdit>("m_macro3");
    EXPECT_EQ(macro.GetLineText(1), "old");
    // Longer than a macro may be: of the 80 characters 63 are kept.
    macro.SetLineText(1, std::string(80, 'm'));
    rig.Click("option.ok");
    rig.Settle();
    EXPECT_EQ(FrOptionDlg::FindOpen(), nullptr);
    EXPECT_TRUE(rig.Options().IsWhisperAllowed()) << "stored only when the next update applies it";

    // OK only hands the values over. Until this call the options still answer with the old ones,
    // as the check above shows.
    rig.Options().ApplyPending();
    EXPECT_FALSE(rig.Options().IsWhisperAllowed());
    EXPECT_FALSE(rig.Options().IsExtendChatLine());
    EXPECT_EQ(rig.Options().GetValues().macros[2], std::string(63, 'm'));
}

TEST_F(OptionDialog, EnterInAMacroConfirmsAndCloses)
{
    // Emptied first, so that the typed word is the whole macro.
    rig.Options().GetValues().macros[0].clear();
    OpenOn(OptionTab::Macro);
    rig.Click("m_macro1");
    rig.Type("hello");
    rig.Tap(Key::kEnter);
    rig.Settle();
    // Enter has to do the same as the OK button: close the dialog and hand its values over for the
    // next update.
    EXPECT_EQ(FrOptionDlg::FindOpen(), nullptr);
    rig.Options().ApplyPending();
    EXPECT_EQ(rig.Options().GetValues().macros[0], "hello");
}

TEST_F(OptionDialog, RestingOnAControlShowsItsHint)
{
    OpenOn(OptionTab::Video);
    // The pointer only rests on the control, without a click. Moving it off to the corner has to
    // take the hint away again.
    rig.MoveTo(rig.Find("v_npc").GetScreenRect().Centre());
    rig.Wait(0.2f);
    EXPECT_EQ(rig.TextOf("t_hint"), "The little creatures all over the courses.");
    rig.MoveTo({5, 5});
    rig.Wait(0.2f);
    EXPECT_FALSE(Shows("t_hint"));
}

TEST_F(OptionDialog, WithoutASoundDeviceTheSoundRowsStayDisabled)
{
    // Remembered before Detach, because the last step of the test has to give it back to the rig's
    // sound system.
    CSoundManager* manager = rig.Sounds().GetSoundManager();
    rig.Sounds().Detach();
    OpenOn(OptionTab::Audio);
    for (const char* control : {"a_senable", "a_enable", "a_sfx", "a_speaker"})
        EXPECT_FALSE(rig.Find(control).IsEnabled()) << control;
    // The hint line gives the reason without the pointer resting on anything, and it goes away
    // with the audio tab.
    EXPECT_EQ(rig.TextOf("t_hint"), "There is no sound device to use.");
    rig.Click("video");
    EXPECT_FALSE(Shows("t_hint"));
    EXPECT_TRUE(rig.Find("v_fullscr").IsEnabled());
    rig.Click("option.cancel");
    rig.Settle();
    rig.Sounds().SetSoundManager(manager);
}

TEST_F(OptionDialog, EveryTabIsDrawn)
{
    const std::pair<OptionTab, const char*> tabs[] = {{OptionTab::Game, "game"},
                                                      {OptionTab::Video, "video"},
                                                      {OptionTab::Audio, "audio"},
                                                      {OptionTab::Macro, "macro"}};
    for (const auto& [tab, name] : tabs) {
        // The dialog is opened anew for each tab and cancelled at the end of the round.
        OpenOn(tab);
        rig.Settle();
        // A shown tab's button is a strong badge, the others pale cards; the first row's control shows.
        const auto leftOf = [&](std::string_view button) {
            const Rect rect = rig.Find(button).GetScreenRect();
            // Samples a point six pixels in from the left edge at half height. The top byte is
            // forced to FF, so only the colours are compared.
            return rig.Pixel(static_cast<int>(rect.x) + 6, static_cast<int>(rect.Centre().y)) | 0xFF000000;
        };
        for (const char* other : {"game", "video", "audio", "macro"}) {
            // Compared as string views: two plain character pointers would be compared by address
            // and not by their text.
            if (std::string_view(other) != name) {
                EXPECT_NE(leftOf(name), leftOf(other)) << name << " against " << other;
            }
        }
        // The expected control is taken from the tab's own table, so the test follows a change of
        // its first row.
        const char* firstControl = GetOptionTabTable(tab).rows[0].control;
        EXPECT_TRUE(Shows(firstControl)) << firstControl;
        rig.KeepPicture(std::string("options_") + name);
        rig.Click("option.cancel");
        rig.Wait(1.2f); // a menu button rests after a press
    }
}

} // namespace
