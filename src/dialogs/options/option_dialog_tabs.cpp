// Filling the four tabs from the working values as the dialog opens, and taking the controls back into them each
// frame: the lists by their shown texts, the sliders by their values.
#include "app/input/input_map.h"
#include "app/options/options.h"
#include "app/sound/wave_sound_table.h"
#include "base/encoding.h"
#include "dialogs/options/option_dialog.h"
#include "engine/core/resources/resource_manager.h"
#include "gamedata/game_info.h"
#include "gamedata/school_names.h"
#include "net/network_manager.h"
#include "task/task_manager.h"
#include "task/task_names.h"
#include "ui/controls/button.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/edit.h"
#include "ui/controls/gauge_bar_ex.h"
#include "ui/controls/static.h"

#include <algorithm>
#include <cmath>

namespace {

// A step of 1 on a volume slider is 0.01, far above this; the rounding of a float below 1 is under
// 0.0000001 and does not count as a change.
constexpr float kSmallestChange = 0.00001f;
constexpr uint32_t kGreyLabel = 0xFF808080;

void SetChecked(FrButton* box, bool checked)
{
    if (box)
        box->SetState(checked ? FrButtonState::Selected : FrButtonState::Normal);
}

bool IsChecked(const FrButton& box)
{
    return box.GetState() == FrButtonState::Selected;
}

void ShowText(FrComboBox* box, std::string_view text)
{
    if (box)
        box->SetLineText(1, text);
}

std::string ShownText(const FrComboBox& box)
{
    return box.GetLineText(1);
}

void AddQualityNames(FrComboBox* box)
{
    if (!box)
        return;
    // Counts upwards, so it relies on kQualityHigh being the smaller number; the other way round
    // the list would stay empty.
    for (int quality = kQualityHigh; quality <= kQualityLow; ++quality)
        box->AddString(OptionValues::GetQualityName(quality));
}

void SetSlider(FrGaugeBarEx* slider, float value)
{
    // Cut to whole steps after the clamp: 72.9 gives 72 and 130 gives 100.
    if (slider)
        slider->SetValueNow(static_cast<float>(static_cast<int>(std::clamp(value, 0.0f, 100.0f))));
}

bool Differs(float a, float b)
{
    return std::fabs(a - b) >= kSmallestChange;
}

const VVideoDevice* GetVideoDevice()
{
    const VResourceManager* resources = VResourceManager::Find();
    return resources ? resources->VideoDevice() : nullptr;
}

} // namespace

void FrOptionDlg::AddValueEvents()
{
    auto on = AddEvents(this);
    for (int tab = 0; tab < kOptionTabCount; ++tab) {
        COptionPanel& panel = *m_panels[tab];
        // The handlers keep a reference to the panel, which lives as long as the dialog, and a
        // copy of row, which changes with the loop.
        for (size_t row = 0; row < panel.Rows().size(); ++row)
            on.Created(panel.Rows()[row].control, [&panel, row](FrWnd& control) { panel.BindValue(row, control); });
    }

    // What some controls need beyond their binding. These rows hide the plain ones above.
    auto extra = AddEvents(this);
    // As the plain row for the same name no longer runs, each handler has to bind its control
    // itself, and does so before it looks the control up through the panel. The casts give null
    // for a control of another class.
    COptionPanel& game = Panel(OptionTab::Game);
    extra.Created("g_nick", [&game](FrWnd& control) {
        game.BindValue(GameRow::kNickname, control);
        if (auto* edit = dynamic_cast<FrEdit*>(game.GetValue(GameRow::kNickname)))
            edit->SetFocusable(game.IsNickChangeAllowed());
    });
    extra.Created("g_school", [&game](FrWnd& control) {
        game.BindValue(GameRow::kSchool, control);
        // The school is not typed in: it changes through the search dialog behind
        // "g_changeschool".
        if (auto* edit = dynamic_cast<FrEdit*>(game.GetValue(GameRow::kSchool)))
            edit->SetFocusable(false);
    });
    extra.Created("g_changetitle", [this, &game](FrWnd& control) {
        game.BindValue(GameRow::kTitle, control);
        if (auto* box = dynamic_cast<FrComboBox*>(game.GetValue(GameRow::kTitle)))
            SetUpTitleBox(*box);
    });
    extra.Created("g_chatline", [&game](FrWnd& control) {
        game.BindValue(GameRow::kExtendedChat, control);
        // The box is disabled from the start, and its click handler below clears it again rather
        // than storing a value.
        if (FrWnd* box = game.GetValue(GameRow::kExtendedChat))
            box->Enable(false);
    });
    extra.Created("g_changenick", [&game](FrWnd& control) { game.BindNickButton(control); });
    extra.Created("g_changeschool", [&game](FrWnd& control) {
        game.BindSchoolButton(control);
        // A new school goes to the game server, so the button works only in the lobby with that
        // link up. The test is made once, when the button is created.
        if (FrButton* button = game.GetSchoolButton())
            button->Enable(IsCurrentTask(kLobbyTask) && IsLinkUp(Link::Game));
    });

    COptionPanel& video = Panel(OptionTab::Video);
    // Asked once, for the label and the box alike, and copied into both handlers.
    const bool advancedEffects = Devices().advancedEffects;
    extra.Created("v_slod", [&video, advancedEffects](FrStatic& label) {
        video.BindLabel(VideoRow::kLod, label);
        if (!advancedEffects)
            label.SetColor(kGreyLabel);
    });
    extra.Created("v_lod", [&video, advancedEffects](FrWnd& control) {
        video.BindValue(VideoRow::kLod, control);
        if (FrWnd* box = video.GetValue(VideoRow::kLod); box && !advancedEffects)
            box->Enable(false);
    });

    // Serves the boxes that store a bool and do no more: with "g_invite" a click puts the tick
    // into m_values.allowInvitations. The reference to extra is needed only while registering, so
    // the inner handler, which runs later, captures just this and the member pointer, by value.
    const auto takeBox = [this, &extra](const char* name, bool OptionValues::*value) {
        extra.Click(name, [this, value](FrButton& box) { m_values.*value = IsChecked(box); });
    };
    takeBox("g_whisper", &OptionValues::allowWhispers);
    takeBox("g_invite", &OptionValues::allowInvitations);
    takeBox("g_chatwin", &OptionValues::transparentChat);
    takeBox("g_uieffect", &OptionValues::windowAnimations);
    takeBox("g_powergauge", &OptionValues::improvedPowerGauge);
    // friendConfirm is a number, not a bool, so it cannot go through takeBox.
    extra.Click("g_confirm", [this](FrButton& box) { m_values.friendConfirm = IsChecked(box) ? 1 : 0; });
    extra.Click("g_chatline", [](FrButton& box) {
        if (IsChecked(box)) {
            box.SetState(FrButtonState::Normal);
            box.Enable(false);
        }
    });
    extra.Enter("g_nick", [] { return false; });
    extra.Enter("g_school", [] { return false; });
    extra.Click("g_changenick", &FrOptionDlg::ChangeNickname);
    extra.Click("g_changeschool", &FrOptionDlg::ChangeSchool);

    extra.Click("v_fullscr", &FrOptionDlg::OnFullScreenClicked);
    const auto videoBox = [this, &extra](const char* name, bool OptionValues::*value) {
        extra.Click(name, [this, value](FrButton& box) { OnVideoBoxClicked(box, value); });
    };
    videoBox("v_shadow", &OptionValues::characterShadows);
    videoBox("v_sdwmap", &OptionValues::objectShadows);
    videoBox("v_refl", &OptionValues::reflection);
    videoBox("v_lod", &OptionValues::lod);
    videoBox("v_npc", &OptionValues::npcs);
    extra.Click("a_enable", &FrOptionDlg::OnSoundClicked);

    // Enter in any macro edit acts as OK for the whole dialog.
    for (const OptionRow& row : GetOptionTabTable(OptionTab::Macro).rows) {
        extra.Enter(row.control, [this] {
            OnOK();
            return false;
        });
    }
}

// Opening

void FrOptionDlg::OnOpen()
{
    // The order counts. The lists need their entries, and the values their enumerated modes,
    // before RefreshVideoPage picks the texts to show. The tab is selected once all pages are
    // filled, and all of it is done before the base opens the form.
    FillGameTab();
    FillVideoLists();
    RefreshVideoPage(true);
    FillAudioTab();
    FillMacroTab();

    OpenOnRememberedTab();
    FrForm::OnOpen();
}

void FrOptionDlg::FillGameTab()
{
    const CGameInfo& game = m_game;
    // The slider has its own scale: SliderFromSensitivity leads to it, and ReadGameTab comes back
    // with SensitivityFromSlider.
    SetSlider(ValueAs<FrGaugeBarEx>(OptionTab::Game, GameRow::kSensitivity),
              static_cast<float>(SliderFromSensitivity(m_values.mouseSensitivity)));
    // Only the ticks are set here; a further box also needs a click handler in AddValueEvents, or
    // its change would not reach m_values.
    const std::pair<size_t, bool> boxes[] = {
        {GameRow::kWhispers, m_values.allowWhispers},
        {GameRow::kInvitations, m_values.allowInvitations},
        {GameRow::kFriendConfirm, m_values.friendConfirm != 0},
        {GameRow::kTransparentChat, m_values.transparentChat},
        {GameRow::kWindowAnimations, m_values.windowAnimations},
        {GameRow::kExtendedChat, m_values.extendedChat},
        {GameRow::kPowerGauge, m_values.improvedPowerGauge},
    };
    for (const auto& [row, checked] : boxes)
        SetChecked(ValueAs<FrButton>(OptionTab::Game, row), checked);

    const std::string_view nickname = game.user.info.nickname.View();
    // An empty nickname, or a school id of 0 below, leaves the text of the edit untouched.
    if (auto* nick = ValueAs<FrEdit>(OptionTab::Game, GameRow::kNickname); nick && !nickname.empty())
        nick->SetLineText(1, nickname);
    const uint32_t school = game.user.info.schoolId;
    if (auto* edit = ValueAs<FrEdit>(OptionTab::Game, GameRow::kSchool); edit && school != 0)
        edit->SetLineText(1, FindSchoolName(school));
}

void FrOptionDlg::FillVideoLists()
{
    AddQualityNames(ValueAs<FrComboBox>(OptionTab::Video, VideoRow::kQuality));
    FillModeList();
    if (auto* tnl = ValueAs<FrComboBox>(OptionTab::Video, VideoRow::kTnl)) {
        tnl->AddString(OptionValues::GetTnlName(kTnlSoftware));
        if (Options().HasHardwareTnl())
            tnl->AddString(OptionValues::GetTnlName(kTnlHardware));
    }
    AddQualityNames(ValueAs<FrComboBox>(OptionTab::Video, VideoRow::kTexture));
    AddQualityNames(ValueAs<FrComboBox>(OptionTab::Video, VideoRow::kEffects));
}

/// The modes that the device offers for the working window mode. The resolution list shows the first, unless one
/// has the text that it showed before.
void FrOptionDlg::FillModeList()
{
    if (const VVideoDevice* device = GetVideoDevice())
        m_values.EnumVideoModes(*device);
    auto* list = ValueAs<FrComboBox>(OptionTab::Video, VideoRow::kResolution);
    if (!list)
        return;
    // Taken before ClearItems, so that the earlier choice can be found again in the new list.
    const std::string shown = ShownText(*list);
    list->ClearItems();
    bool first = true;
    for (int mode = 0; mode < m_values.GetModeCount(); ++mode) {
        const std::string text = m_values.GetModeText(mode);
        if (text.empty())
            continue;
        list->AddString(text);
        // With modes A, B and C and B shown before, A is shown first and B then replaces it; if B
        // is gone, A stays. first is cleared only after a mode with a text, so an empty one cannot
        // use up the fallback.
        if (first || text == shown)
            ShowText(list, text);
        first = false;
    }
}

void FrOptionDlg::RefreshVideoPage(bool preset)
{
    if (!m_values.windowed)
        SetChecked(ValueAs<FrButton>(OptionTab::Video, VideoRow::kFullScreen), true);
    // Set only at opening, where the preset of the working quality is laid over the single
    // settings. The calls from ReadVideoTab pass false: they follow a change to a single setting,
    // which a preset could overwrite, or a preset that was applied just before.
    if (preset)
        m_values.ApplyPreset(OptionValues::GetQualityName(m_values.videoQuality));

    // These texts are what ReadVideoTab compares each frame. They must match the working values
    // after this call, or the next frame would take the difference for a choice by the player.
    ShowText(ValueAs<FrComboBox>(OptionTab::Video, VideoRow::kQuality),
             OptionValues::GetQualityName(m_values.videoQuality));
    ShowText(ValueAs<FrComboBox>(OptionTab::Video, VideoRow::kResolution), m_values.FindModeText(m_values.screen));
    ShowText(ValueAs<FrComboBox>(OptionTab::Video, VideoRow::kTnl), OptionValues::GetTnlName(m_values.tnlMode));
    ShowText(ValueAs<FrComboBox>(OptionTab::Video, VideoRow::kTexture),
             OptionValues::GetQualityName(m_values.textureDetail));
    ShowText(ValueAs<FrComboBox>(OptionTab::Video, VideoRow::kEffects),
             OptionValues::GetQualityName(m_values.effectLevel));

    SetChecked(ValueAs<FrButton>(OptionTab::Video, VideoRow::kCharacterShadows), m_values.characterShadows);
    SetChecked(ValueAs<FrButton>(OptionTab::Video, VideoRow::kObjectShadows), m_values.objectShadows);
    SetChecked(ValueAs<FrButton>(OptionTab::Video, VideoRow::kReflection), m_values.reflection);
    if (Devices().advancedEffects)
        SetChecked(ValueAs<FrButton>(OptionTab::Video, VideoRow::kLod), m_values.lod);
    SetChecked(ValueAs<FrButton>(OptionTab::Video, VideoRow::kNpcs), m_values.npcs);
}

void FrOptionDlg::FillAudioTab()
{
    SetChecked(ValueAs<FrButton>(OptionTab::Audio, AudioRow::kSoundOn), m_values.soundOn);
    auto* quality = ValueAs<FrComboBox>(OptionTab::Audio, AudioRow::kSoundQuality);
    AddQualityNames(quality);
    ShowText(quality, OptionValues::GetQualityName(m_values.soundQuality));
    if (auto* speakers = ValueAs<FrComboBox>(OptionTab::Audio, AudioRow::kSpeakers)) {
        for (int type = 0; type < kSpeakerTypeCount; ++type)
            speakers->AddString(OptionValues::GetSpeakerName(type));
        ShowText(speakers, OptionValues::GetSpeakerName(m_values.speakerType));
    }
    // Volumes run from 0 to 1 in the values and from 0 to 100 on the slider: 0.5 stands at 50.
    SetSlider(ValueAs<FrGaugeBarEx>(OptionTab::Audio, AudioRow::kEffectsVolume), m_values.effectsVolume * 100.0f);
    SetSlider(ValueAs<FrGaugeBarEx>(OptionTab::Audio, AudioRow::kMusicVolume), m_values.musicVolume * 100.0f);
}

void FrOptionDlg::FillMacroTab()
{
    for (size_t macro = 0; macro < kMacroCount; ++macro) {
        if (auto* edit = ValueAs<FrEdit>(OptionTab::Macro, macro))
            edit->SetLineText(1, m_values.macros[macro]);
    }
    if (FrWnd* first = Value(OptionTab::Macro, 0))
        first->SetFocus();
}

// Each frame

void FrOptionDlg::Update(float dt)
{
    FrForm::Update(dt);
    // TAB moves on by one and wraps from the last tab to the first: with four tabs, 3 goes to 0.
    // It is left alone while an Alt key is down, since Alt+Tab switches windows in the system.
    if (const CInputMap* input = m_services.input;
        input && input->IsPressed("TAB") && !input->IsDown("LALT") && !input->IsDown("RALT"))
        SelectTab((static_cast<int>(GetRememberedTab()) + 1) % kOptionTabCount);

    // A tab is read only while its button exists and is enabled. The macros are not read here but
    // in Apply.
    const auto tabEnabled = [this](OptionTab tab) {
        const FrButton* button = Panel(tab).GetTabButton();
        return button && button->IsEnabled();
    };
    if (tabEnabled(OptionTab::Game))
        ReadGameTab();
    if (tabEnabled(OptionTab::Video))
        ReadVideoTab();
    if (tabEnabled(OptionTab::Audio))
        ReadAudioTab();
}

void FrOptionDlg::ReadGameTab()
{
    const auto* slider = ValueAs<FrGaugeBarEx>(OptionTab::Game, GameRow::kSensitivity);
    if (!slider)
        return;
    const float sensitivity = SensitivityFromSlider(slider->GetTargetValue());
    // Without this test the input map would be set anew in every frame.
    if (!Differs(sensitivity, m_values.mouseSensitivity))
        return;
    m_values.mouseSensitivity = sensitivity;
    if (CInputMap* input = m_services.input)
        input->SetSensitivity(sensitivity);
}

void FrOptionDlg::ReadVideoTab()
{
    if (const auto* quality = ValueAs<FrComboBox>(OptionTab::Video, VideoRow::kQuality)) {
        const std::string shown = ShownText(*quality);
        // A choice by the player is seen as a difference between the text of the list and the name
        // of the working value.
        if (shown != OptionValues::GetQualityName(m_values.videoQuality)) {
            m_values.ApplyPreset(shown);
            RefreshVideoPage(false);
            // The other lists have just been set from the values, so there is nothing left to read
            // in this frame.
            return;
        }
    }

    // Both wait until all lists have been read, because a refresh in between would write the old
    // working value over a list whose new choice is still unread. Two changes in one frame also
    // refresh the page just once.
    bool refresh = false, custom = false;
    if (const auto* list = ValueAs<FrComboBox>(OptionTab::Video, VideoRow::kResolution)) {
        const std::string shown = ShownText(*list);
        if (shown != m_values.FindModeText(m_values.screen)) {
            m_values.screen = m_values.FindModeByText(shown);
            refresh = custom = true;
        }
    }
    if (const auto* list = ValueAs<FrComboBox>(OptionTab::Video, VideoRow::kTnl)) {
        const std::string shown = ShownText(*list);
        if (shown != OptionValues::GetTnlName(m_values.tnlMode)) {
            m_values.tnlMode = OptionValues::FindTnlMode(shown);
            refresh = true;
        }
    }
    if (const auto* list = ValueAs<FrComboBox>(OptionTab::Video, VideoRow::kTexture)) {
        const std::string shown = ShownText(*list);
        if (shown != OptionValues::GetQualityName(m_values.textureDetail)) {
            m_values.textureDetail = OptionValues::FindQuality(shown);
            refresh = custom = true;
        }
    }
    if (const auto* list = ValueAs<FrComboBox>(OptionTab::Video, VideoRow::kEffects)) {
        const std::string shown = ShownText(*list);
        if (shown != OptionValues::GetQualityName(m_values.effectLevel)) {
            m_values.effectLevel = OptionValues::FindQuality(shown);
            refresh = true;
        }
    }
    if (refresh)
        RefreshVideoPage(false);
    if (custom)
        ShowCustomQuality();
}

void FrOptionDlg::ShowCustomQuality()
{
    // Value and text change together: with the value alone, ReadVideoTab would find the old text
    // in the list in the next frame and apply that preset over the player's settings.
    m_values.videoQuality = kQualityCustom;
    ShowText(ValueAs<FrComboBox>(OptionTab::Video, VideoRow::kQuality), OptionValues::GetQualityName(kQualityCustom));
}

void FrOptionDlg::ReadAudioTab()
{
    COptions& options = Options();
    if (const auto* slider = ValueAs<FrGaugeBarEx>(OptionTab::Audio, AudioRow::kEffectsVolume)) {
        const float volume = slider->GetTargetValue() * 0.01f;
        if (Differs(volume, m_values.effectsVolume)) {
            m_values.effectsVolume = volume;
            // With sound off the new volume is kept but not heard; OnSoundClicked brings it in
            // when the box is ticked again.
            if (m_values.soundOn)
                options.PreviewSfxVolume(volume);
        }
    }
    if (const auto* slider = ValueAs<FrGaugeBarEx>(OptionTab::Audio, AudioRow::kMusicVolume)) {
        const float volume = slider->GetTargetValue() * 0.01f;
        if (Differs(volume, m_values.musicVolume)) {
            m_values.musicVolume = volume;
            if (m_values.soundOn)
                options.PreviewBgmVolume(volume);
        }
    }
    if (const auto* speakers = ValueAs<FrComboBox>(OptionTab::Audio, AudioRow::kSpeakers)) {
        const std::string shown = ShownText(*speakers);
        // Unlike the volumes, a new speaker type is not previewed; it waits for OK.
        if (shown != OptionValues::GetSpeakerName(m_values.speakerType))
            m_values.speakerType = OptionValues::FindSpeakerType(shown);
    }
}

// Boxes whose click changes more than their own value

void FrOptionDlg::OnFullScreenClicked(FrButton& box)
{
    // The mode list depends on the window mode, so windowed is set first. If the resolution shown
    // is missing from the new list, the first mode takes its place there, and ReadVideoTab then
    // takes it into m_values.
    m_values.windowed = !IsChecked(box);
    FillModeList();
}

void FrOptionDlg::OnVideoBoxClicked(FrButton& box, bool OptionValues::*value)
{
    m_values.*value = IsChecked(box);
    ShowCustomQuality();
}

void FrOptionDlg::OnSoundClicked(FrButton& box)
{
    m_values.soundOn = IsChecked(box);
    COptions& options = Options();
    // Both previews go to 0 when the box is cleared, while the working volumes keep their values,
    // so ticking it again brings them back.
    options.PreviewSfxVolume(m_values.soundOn ? m_values.effectsVolume : 0.0f);
    options.PreviewBgmVolume(m_values.soundOn ? m_values.musicVolume : 0.0f);
}
