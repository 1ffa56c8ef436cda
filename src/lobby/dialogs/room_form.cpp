/*
 * Holds the controls for a room's title, password and stepped options. Each stepped option has a
 * value control and two buttons named after it, bound by BindStepper; a click goes through
 * TakeStep to m_editor, and ShowStepper then shows the new state. Controls that are not bound are
 * skipped. CheckTitle either hands out the typed title or tells the user what is wrong with it.
 */
#include "lobby/dialogs/room_form.h"

#include "base/encoding.h"
#include "base/text.h"
#include "community/chat/chat_filter.h"
#include "engine/core/text/local_format.h"
#include "engine/core/text/local_text.h"
#include "gamedata/game_info.h"
#include "gamedata/game_mode_info.h"
#include "lobby/core/lobby_lookup.h"
#include "ui/controls/area.h"
#include "ui/controls/button.h"
#include "ui/controls/edit.h"
#include "ui/controls/viewer.h"

namespace {

// Room for ten Korean syllables of two bytes each.
constexpr int kMaxTitleBytes = 20;
constexpr int kMaxPasswordBytes = 7;

// The names are prefixes as well: "hole" is the value, "holeprev" and "holenext" are its buttons.
constexpr std::pair<RoomOption, const char*> kStepperNames[] = {
    {RoomOption::Mode, "type"},
    {RoomOption::UserLimit, "userlimit"},
    {RoomOption::Holes, "hole"},
    {RoomOption::TimeLimit, "timelimit"},
};

/// By GameMode.
constexpr std::array kHelpPictures = {
    "room_help_stroke.jpg",     "room_help_match.jpg", "room_help_ladder.jpg", "room_help_grand.jpg",
    "room_help_grand_team.jpg", "room_help_guild.jpg", "room_help_skins.jpg",
};

std::string FormatOption(RoomOption option, const RoomSettings& settings)
{
    switch (option) {
    case RoomOption::Mode: return std::string(GetGameModeName(settings.mode));
    case RoomOption::UserLimit: return FormatLocal("%2d 명"_ko, settings.userLimit);
    case RoomOption::Holes: return FormatLocal("%2d 홀"_ko, settings.holeCount);
    case RoomOption::TimeLimit: return settings.FormatTimeLimit();
    }
    return {};
}

} // namespace

FrRoomForm::FrRoomForm(CGameInfo& game, const RoomSettingsEditor& editor, const Start& start)
    : m_game(game), m_editor(editor)
{
    auto on = AddEvents(this);
    // The handlers take start by value, since they can run after the constructor, when the
    // reference may be gone.
    on.Created("caption", [start](FrArea& area) { area.SetImage(start.captionImage); });
    on.Bind("view", m_helpPicture, &FrRoomForm::ShowHelpPicture);
    on.Bind("title", m_title, [start](FrEdit& edit) {
        edit.SetCharLimit(kMaxTitleBytes);
        edit.SetLineText(1, start.title);
        if (start.focusTitle)
            edit.SetFocus();
    });
    on.Bind("password", m_password, [start](FrEdit& edit) {
        edit.SetCharLimit(kMaxPasswordBytes);
        edit.SetLineText(1, start.password);
    });
    for (const auto& stepper : kStepperNames)
        BindStepper(stepper.first, stepper.second);
}

void FrRoomForm::BindStepper(RoomOption option, const std::string& name)
{
    const auto setUpButton = [this, option](FrButton& button) {
        AcceptEveryClick(button);
        ShowStepper(option);
    };

    // The option's value is the index, so the enum has to stay within the size of m_steppers.
    Stepper& stepper = m_steppers[static_cast<size_t>(option)];
    auto on = AddEvents(this);
    // Each binding shows the whole stepper again; ShowStepper passes over the parts that are not
    // bound yet, so the order does not matter.
    on.Bind(name, stepper.value, [this, option] { ShowStepper(option); });
    on.Bind(name + "prev", stepper.previous, setUpButton);
    on.Bind(name + "next", stepper.next, setUpButton);
    on.Click(name + "prev", [this, option] { TakeStep(option, Step::Previous); });
    on.Click(name + "next", [this, option] { TakeStep(option, Step::Next); });
}

void FrRoomForm::TakeStep(RoomOption option, Step step)
{
    // Only the step forward is barred; the user may still step back. The notice names the mode one
    // value up, and the settings stay as they are.
    if (option == RoomOption::Mode && step == Step::Next && DoesOwnUserQuitOften(m_game)) {
        const auto nextMode = static_cast<GameMode>(static_cast<int>(GetSettings().mode) + 1);
        return ShowNotice(
            FormatLocal("강제 종료율이 높은 유저는 %s 게임을 할 수 없습니다."_ko, GetGameModeName(nextMode)));
    }

    m_editor.TakeStep(option, step);
    // The other options are shown again too, so that values and ranges that depend on the stepped
    // one follow it.
    for (const auto& stepper : kStepperNames)
        ShowStepper(stepper.first);
    if (option == RoomOption::Mode)
        ShowHelpPicture();
}

void FrRoomForm::ShowStepper(RoomOption option)
{
    const Stepper& stepper = m_steppers[static_cast<size_t>(option)];
    if (stepper.value)
        stepper.value->SetLineText(1, FormatOption(option, GetSettings()));
    if (stepper.previous)
        stepper.previous->Enable(m_editor.CanStep(option, Step::Previous));
    if (stepper.next)
        stepper.next->Enable(m_editor.CanStep(option, Step::Next));
}

void FrRoomForm::ShowHelpPicture()
{
    const auto mode = static_cast<size_t>(GetSettings().mode);
    // The table has 7 entries, so a mode from 7 up keeps the picture shown before.
    if (m_helpPicture && mode < kHelpPictures.size())
        m_helpPicture->SetImage(kHelpPictures[mode]);
}

void FrRoomForm::ShowNotice(std::string_view text)
{
    if (FrForm* notice = CreateDialog(&GetManager(), this, "notify")) {
        notice->SetMessage(text);
        notice->Open(nullptr, FrOpen::kKeys);
    }
}

std::string FrRoomForm::GetTypedTitle() const
{
    return m_title ? m_title->GetLineText() : std::string();
}

std::optional<std::string> FrRoomForm::GetTypedPassword() const
{
    // Unlike with the title, a missing edit differs from an empty one: nullopt means no edit, an
    // empty string means nothing typed.
    return m_password ? std::optional(m_password->GetLineText()) : std::nullopt;
}

std::optional<std::string> FrRoomForm::CheckTitle()
{
    std::string title = GetTypedTitle();
    // A title of spaces alone counts as empty. The word check is passed over where there is no
    // chat filter.
    if (TrimChars(title, " ").empty())
        ShowNotice(GetLocalText("방 제목을 넣어주세요"_ko));
    else if (const IChatFilter* filter = m_game.GetChatFilter(); filter && filter->HasNickWord(title))
        ShowNotice(GetLocalText("방 제목에서 사용할 수 없는 문자를 포함하고 있습니다."_ko));
    else
        return title;
    return std::nullopt;
}
