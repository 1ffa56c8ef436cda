/*
 * Binds the form's named controls to members and handlers, then moves the player's record and the
 * five pages through them. The constructor does the binding, OnOpen hides every page, and
 * SetRecord copies a cache entry, shows the general page and has the texts and the figure built
 * from that copy. Tabs and the TAB key both end in SelectPage, which hides the old page and shows
 * the new one through ShowPageControls. The total and trophy pages have a selector of their own,
 * so showing them is passed on to ApplyCategory and ApplyTrophyType.
 */
#include "community/user_info/user_info_form.h"

#include "app/input/input_map.h"
#include "app/sound/wave_sound_table.h"
#include "avatar/avatar_view.h"
#include "base/encoding.h"
#include "base/format.h"
#include "base/object_factory.h"
#include "community/friend_dialogs.h"
#include "community/user_info/user_info_manager.h"
#include "engine/core/text/local_text.h"
#include "gamedata/equip/character_equip.h"
#include "gamedata/game_info.h"
#include "gamedata/levels.h"
#include "task/messages/actor_messages.h"
#include "task/messages/lobby_messages.h"
#include "task/task_manager.h"
#include "task/task_names.h"
#include "ui/controls/area.h"
#include "ui/controls/button.h"
#include "ui/controls/edit.h"
#include "ui/controls/list_box.h"
#include "ui/controls/static.h"
#include "ui/controls/text_button.h"
#include "ui/manager.h"
#include "ui/render/digit_font.h"

#include <algorithm>

namespace {

constexpr std::array<std::string_view, FrUserInfoForm::kPageCount> kTabNames = {"general", "record", "total", "trophy",
                                                                                "guild"};
constexpr float kPageKeyVolume = 0.5f;
constexpr float kPageKeyRange = 200.0f;

bool InLadderChannel(const CGameInfo& game)
{
    return game.lobby.currentChannel.flags & LobbyChannelEntry::kLadder;
}

// Builds the name of a numbered control: prefix "sg" and row 3 give "sg3".
std::string Numbered(std::string_view prefix, size_t index)
{
    return FormatText("%s%d", prefix, index);
}

void ShowAll(auto& controls, bool show)
{
    for (auto& control : controls)
        control.Show(show);
}

} // namespace

FrUserInfoForm::FrUserInfoForm(CGameInfo& game, const CInputMap* input, CWaveSoundTable* sounds)
    : m_game(game), m_input(input), m_sounds(sounds)
{
    // HasRecord tests this mark, so UpdateTexts, OnWhisper and OnIgnore do nothing until SetRecord
    // copies in a real user.
    m_record.info.userNumber = kNoUser;
    BindControls();
}

FrUserInfoForm::~FrUserInfoForm()
{
    // The manager keeps a plain pointer to the form and must drop it before the form is gone. The
    // manager may have ended first, hence the check.
    if (CUserInfoManager* manager = CUserInfoManager::Find())
        manager->ForgetForm(this);
}

void FrUserInfoForm::BindControls()
{
    auto on = AddEvents(this);
    for (int page = 0; page < kPageCount; ++page)
        on.Bind(kTabNames[static_cast<size_t>(page)], m_tabs[static_cast<size_t>(page)]);
    on.Press("general", [this] { SelectPage(kGeneral); });
    on.Press("record", [this] { SelectPage(kRecord); });
    on.Press("total", [this] { SelectPage(kTotal); });
    on.Press("trophy", [this] { SelectPage(kTrophy); });
    // A player without a guild has no guild page: the current page stays, and the button is put
    // back to Normal by hand because SelectPage, which otherwise sets the tab states, does not
    // run.
    on.Press("guild", [this](FrButton& button) {
        if (m_record.info.guild.id != 0)
            SelectPage(kGuild);
        else
            button.SetState(FrButtonState::Normal);
    });

    const auto hoverable = [](FrEdit& edit) { edit.SetHoverEvents(true, 0); };
    for (size_t row = 0; row < kGeneralRows; ++row) {
        on.Bind(Numbered("sg", row), m_generalLabels[row]);
        on.Bind(Numbered("eg", row), m_generalValues[row], hoverable);
    }
    for (size_t row = 0; row < kStatRows; ++row) {
        on.Bind(Numbered("sr", row), m_recordLabels[row]);
        on.Bind(Numbered("er", row), m_recordValues[row], hoverable);
        on.Bind(Numbered("st", row), m_totalLabels[row]);
        on.Bind(Numbered("et", row), m_totalValues[row], hoverable);
        for (const std::string_view prefix : {"er", "et"}) {
            on.Rest(Numbered(prefix, row), &FrUserInfoForm::HideTooltip);
            on.Leave(Numbered(prefix, row), &FrUserInfoForm::HideTooltip);
        }
    }

    // Starts on the second entry, the one WriteLists also selects after rewriting the text. An
    // entry without data is kept as an empty string.
    on.Bind("tritypes", m_trophyTypes, [this](FrTextButton& types) {
        types.Select(types.GetEntry(1));
        m_trophyTypeText = types.GetSelectedData() ? *types.GetSelectedData() : std::string();
    });
    on.Click("tritypes", &FrUserInfoForm::ApplyTrophyType);
    const auto plainPointer = [](FrListBox& list) { list.SetHandPointer(false); };
    on.Bind("trispecialbox", m_specialList, plainPointer);
    on.Bind("trinormalbox", m_normalList, [](FrListBox& list) {
        list.SetHandPointer(false);
        list.SetFocus();
    });
    on.Draw("trispecialbox", &FrUserInfoForm::DrawSpecialRow);
    on.Draw("trinormalbox", &FrUserInfoForm::DrawNormalRow);
    on.Bind("trinotrophy", m_noTrophy, [](FrStatic& label) { label.Show(false); });

    // The frame image is looked up once, at binding. DrawGuildArea draws the emblem without a
    // frame if there is none.
    on.Bind("myguild", m_guildArea, [this] { m_guildFrame = GetManager().GetImage("TROPHY", "guild"); });
    on.Bind("seperator", m_separator);
    on.Bind("myguild_info", m_guildInfo);
    on.Draw("myguild", &FrUserInfoForm::DrawGuildArea);
    on.Draw("seperator", &FrUserInfoForm::DrawSeparator);

    on.Bind("level", m_level);
    on.Bind("whisper", m_whisper);
    on.Bind("ignore", m_ignore);
    on.Click("whisper", &FrUserInfoForm::OnWhisper);
    on.Click("ignore", &FrUserInfoForm::OnIgnore);
    on.Click("friend", &FrUserInfoForm::OnAddFriend);
    on.Click("close", [this] { Close(FrResult::None, true); });
    on.Bind("pet", m_pet);
    on.Draw("pet", &FrUserInfoForm::DrawPet);
    on.Bind("nick", m_nick);
    on.Draw("nick", &FrUserInfoForm::DrawNick);
    on.Bind("comment", m_comment, [](FrEdit& edit) { edit.Show(false); });

    on.Bind("category", m_category, [](FrTextButton& category) {
        category.Show(false);
        category.Select(category.GetEntry(0));
    });
    on.Click("category", &FrUserInfoForm::ApplyCategory);
    on.Bind("list_title", m_listTitle, [](FrStatic& title) { title.Show(false); });
    on.Bind("scorelist", m_courseList, [this](FrListBox& list) {
        list.Show(false);
        list.SetHandPointer(false);
    });
    on.Draw("scorelist", &FrUserInfoForm::DrawCourseRow);
}

// Setting kNoPage makes the next SelectPage(kGeneral) a real change; with m_page still at kGeneral
// it would return early and the controls hidden here would stay hidden. The form can be open in
// this state, with no page, while its record is awaited.
void FrUserInfoForm::OnOpen()
{
    FrForm::OnOpen();
    m_page = kNoPage;
    for (int page = 0; page < kPageCount; ++page)
        ShowPageControls(page, false);
}

bool FrUserInfoForm::IsSelf() const
{
    return m_record.info.userNumber == m_game.OwnUserId();
}

bool FrUserInfoForm::ArePagesLocked() const
{
    return InLadderChannel(m_game) && !IsSelf();
}

void FrUserInfoForm::SetRecord(const UserInfoCacheEntry& entry)
{
    // The copy comes first because IsSelf reads m_record: the page locks and the whisper and
    // ignore buttons below depend on whose record it is.
    m_record = entry.record;
    m_specialTrophies = entry.specialTrophies;
    m_guildPoints = entry.guildPoints;
    m_contribution = entry.contribution;
    if (HasRecord())
        ApplyRecordHeader();

    SelectPage(kGeneral);
    UpdateTexts();
    BuildModelView();

    const bool locked = ArePagesLocked();
    // The locks are set both ways on each call, so a form that showed a locked player opens these
    // tabs again for the user's own record.
    for (const int page : {kRecord, kTotal, kTrophy})
        m_tabs[static_cast<size_t>(page)].Enable(!locked);
}

void FrUserInfoForm::ApplyRecordHeader()
{
    const RoundStatsRecord& stats = m_record.stats;
    if (FrArea* level = m_level) {
        // The picture's number has three digits. Levels are stored from 0 and pictures numbered
        // from 1, so level 0 takes "level_001"; a ladder grade is used as it is, grade 7 giving
        // "ladder_007".
        level->SetImage(InLadderChannel(m_game) ? FormatText("ladder_%03d", LadderGradeOf(stats.ladderPoints))
                                                : FormatText("level_%03d", stats.level + 1));
    }
    m_whisper.Enable(!IsSelf());
    m_ignore.Enable(!IsSelf());
    ShowIgnoreState(m_ignore, m_game.chat.IsIgnored(m_record.info.nickname.View()));

    // Zero means that no background skin is chosen, and the backdrop is then left as it is.
    if (const ItemTypeId background = m_record.selection.skins[kSkinBackground]; background != 0)
        m_backdrop.SetBackground(m_game.GetDataTables().FindSkin(background));
}

// Rewrites texts and lists only. The level icon, the buttons and the figure change in SetRecord
// alone.
void FrUserInfoForm::UpdateTexts()
{
    if (!HasRecord())
        return;
    WriteStatPages();
    WriteLists();
}

void FrUserInfoForm::SelectPage(int page)
{
    if (page == m_page)
        return;
    // The general, record and total pages, numbers 0 to 2, show the figure. This must be settled
    // before ShowPageControls runs for the new page, because on the total page ApplyCategory may
    // hide the figure again to make room for the course list.
    const bool figureShown = page <= kTotal;
    m_pet.Show(figureShown);
    m_level.Show(figureShown);
    m_nick.Show(figureShown);
    // Hide first, then show: the trophy and guild pages share m_noTrophy, and the opposite order
    // would hide what the new page has just shown.
    ShowPageControls(m_page, false);
    m_page = page;
    ShowPageControls(page, true);
    for (int tab = 0; tab < kPageCount; ++tab) {
        if (FrButton* button = m_tabs[static_cast<size_t>(tab)])
            button->SetState(tab == page ? FrButtonState::Selected : FrButtonState::Normal);
    }
}

void FrUserInfoForm::ShowPageControls(int page, bool show)
{
    switch (page) {
    case kGeneral:
        ShowAll(m_generalLabels, show);
        ShowAll(m_generalValues, show);
        return;
    case kRecord:
        ShowAll(m_recordLabels, show);
        ShowAll(m_recordValues, show);
        return;
    case kTotal:
        m_category.Show(show);
        // The selector decides between the statistics and the course list, so only ApplyCategory
        // knows what to show. Hiding needs no such choice and covers both.
        if (show)
            return ApplyCategory();
        ShowAll(m_totalLabels, false);
        ShowAll(m_totalValues, false);
        m_courseList.Show(false);
        m_listTitle.Show(false);
        return;
    case kTrophy:
        m_trophyTypes.Show(show);
        if (show)
            return ApplyTrophyType();
        m_specialList.Show(false);
        m_normalList.Show(false);
        m_noTrophy.Show(false);
        return;
    case kGuild:
        m_guildArea.Show(show);
        m_guildInfo.Show(show);
        m_separator.Show(show);
        m_noTrophy.Show(show);
        return;
    // kNoPage ends here, so the first SelectPage after opening has no old page to hide.
    default: return;
    }
}

void FrUserInfoForm::Update(float dt)
{
    FrForm::Update(dt);
    if (m_modelView)
        m_modelView->Update(dt, true);

    // TAB with either Alt key is left to the system's window switching. With the pages locked the
    // key is ignored entirely, as stepping would walk into pages whose tabs are disabled.
    if (const CInputMap* input = m_input;
        input && !ArePagesLocked() && input->IsPressed("TAB") && !input->IsDown("LALT") && !input->IsDown("RALT"))
        StepPage();
    ScrollBackground(dt);
}

void FrUserInfoForm::StepPage()
{
    if (CWaveSoundTable* sounds = m_sounds)
        sounds->PlayAt("ui_icon_click", nullptr, kSoundOnce, {}, {}, kPageKeyVolume, kPageKeyRange);
    if (m_page == kNoPage)
        return;
    // Steps in a ring: from the guild page, (4 + 1) % 5 = 0 leads back to the general page.
    // Without a guild, the step from the trophy page gives 4 and is turned into 0 as well.
    int next = (m_page + 1) % kPageCount;
    if (next == kGuild && m_record.info.guild.id == 0)
        next = kGeneral;
    SelectPage(next);
}

void FrUserInfoForm::OnWhisper() const
{
    if (!HasRecord() || IsSelf())
        return;
    const std::string_view nickname = m_record.info.nickname.View();
    // The nickname goes to the actor that runs the chat of the current task; in any other task the
    // click has no effect.
    if (IsCurrentTask(kGolfTask))
        Send<PM_ADD_CHAT_TARGET>(kGolfRuleActor, nickname);
    else if (IsCurrentTask(kLobbyTask))
        Send<LM_WHISPER_TO>(kLobbyActor, nickname);
}

void FrUserInfoForm::OnIgnore() const
{
    // The toggle's result goes straight to the button, so that it shows the same state as
    // ApplyRecordHeader would set from IsIgnored.
    if (HasRecord() && !IsSelf())
        ShowIgnoreState(m_ignore, m_game.chat.ToggleIgnored(m_record.info.nickname.View()));
}

void FrUserInfoForm::OnAddFriend()
{
    // The dialog opens in either case, but its names are filled in only for another player's
    // record.
    const bool fill = HasRecord() && !IsSelf();
    OpenAddFriendDialog(this, fill ? m_record.info.loginName.View() : std::string_view(),
                        fill ? m_record.info.nickname.View() : std::string_view());
}
