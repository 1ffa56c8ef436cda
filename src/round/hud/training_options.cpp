/*
 * Shows the practice round's course, weather and wind in a form and lets the arrows step each
 * value. The constructor binds the layout's controls by name, and the bind callbacks fill the
 * values and write them into the edits. Each arrow handler changes one public member, switches the
 * arrows at the ends of the range and rewrites the line, so the members hold the choice and the
 * edits only mirror it. The round itself stays untouched until OnOK, which compares the course
 * with the game's and sends the reload messages if it differs.
 */
#include "round/hud/training_options.h"

#include "base/encoding.h"
#include "base/format.h"
#include "base/object_factory.h"
#include "engine/core/text/local_text.h"
#include "gamedata/game_info.h"
#include "round/data/golf_bg_messages.h"
#include "round/data/round_document.h"
#include "round/data/round_messages.h"
#include "round/scene/world_scene.h"
#include "round/sim/round_world.h"
#include "round/sim/wind.h"
#include "task/actor_message.h"
#include "task/messages/actor_messages.h"
#include "ui/controls/button.h"
#include "ui/controls/edit.h"

#include <algorithm>
#include <cmath>

namespace {

// The last weather that the arrows step to; the "weathernext" arrow goes dark when it is reached.
constexpr uint8_t kLastWeather = 2;
constexpr int kDirectionStep = 10;

const CourseData* FindCourse(const CGameInfo& game, uint8_t course)
{
    return game.GetDataTables().FindCourse(CourseId(CourseNumberOf(course)));
}

// The edit is null when the layout lacks it, so a missing control costs only its text and the
// value still steps.
void WriteLine(FrEdit* edit, std::string_view text)
{
    if (edit)
        edit->SetLineText(1, text);
}

void EnableArrow(FrButton* button, bool on)
{
    if (button)
        button->Enable(on);
}

} // namespace

// The course is copied from the game before any control is bound, because the "map" callback
// writes its name. Without a game it stays 0.
FrTrainingOptionDlg::FrTrainingOptionDlg(RoundDocument& round, CGameInfo* game) : m_game(game)
{
    TakeRound(round);
    if (const CGameInfo* game = m_game)
        course = game->round.course;
    auto on = AddEvents(this);
    on.Bind("map", m_mapText, [this] { WriteCourse(); });
    on.Bind("mapprev", m_mapPrev, [](FrButton& button) { SetUpArrow(button, false); });
    on.Click("mapprev", &FrTrainingOptionDlg::OnMapPrev);
    on.Bind("mapnext", m_mapNext, [](FrButton& button) { SetUpArrow(button, false); });
    on.Click("mapnext", &FrTrainingOptionDlg::OnMapNext);
    // The edit's callback is where the starting weather is read, and the two weather arrows
    // compare against the same member when they are bound.
    on.Bind("weather", m_weatherText, [this] {
        const CGameInfo* game = m_game;
        weather = game ? static_cast<uint8_t>(game->round.weather) : 0;
        WriteWeather();
    });
    on.Bind("weatherprev", m_weatherPrev, [this](FrButton& button) { SetUpArrow(button, editable && weather != 0); });
    on.Click("weatherprev", &FrTrainingOptionDlg::OnWeatherPrev);
    on.Bind("weathernext", m_weatherNext,
            [this](FrButton& button) { SetUpArrow(button, editable && weather != kLastWeather); });
    on.Click("weathernext", &FrTrainingOptionDlg::OnWeatherNext);
    // The wind's radians become whole tens of degrees, rounded down: 1 radian is 57.3 degrees, a
    // tenth of that is 5.73, the floor is 5 and the direction is 50. The arrows move by the same
    // ten, so they land exactly on 0 and 360.
    on.Bind("direction", m_directionText, [this] {
        constexpr float kDegreesPerRadian = 57.29578f;
        direction =
            static_cast<int32_t>(std::floor(World().wind.GetDirection() * kDegreesPerRadian * 0.1f)) * kDirectionStep;
        WriteDirection();
    });
    on.Bind("directionprev", m_directionPrev,
            [this](FrButton& button) { SetUpArrow(button, editable && direction != 0); });
    on.Click("directionprev", &FrTrainingOptionDlg::OnDirectionPrev);
    on.Bind("directionnext", m_directionNext,
            [this](FrButton& button) { SetUpArrow(button, editable && direction != kMostDirection); });
    on.Click("directionnext", &FrTrainingOptionDlg::OnDirectionNext);
    // The cast drops the fraction of the wind's strength: 4.8 is shown and stepped from as 4.
    on.Bind("intensity", m_intensityText, [this] {
        intensity = static_cast<int32_t>(World().wind.GetStrength());
        WriteIntensity();
    });
    on.Bind("intensityprev", m_intensityPrev,
            [this](FrButton& button) { SetUpArrow(button, editable && intensity != 0); });
    on.Click("intensityprev", &FrTrainingOptionDlg::OnIntensityPrev);
    on.Bind("intensitynext", m_intensityNext,
            [this](FrButton& button) { SetUpArrow(button, editable && intensity != kMostIntensity); });
    on.Click("intensitynext", &FrTrainingOptionDlg::OnIntensityNext);
}

FrTrainingOptionDlg::~FrTrainingOptionDlg() = default;

FrTrainingOptionDlg* FrTrainingOptionDlg::Open(FrEventHandler* owner, RoundDocument& round, CGameInfo* game,
                                               FrCloseCallback onClose)
{
    auto* dialog = CreateDialog<FrTrainingOptionDlg>(owner, "training", round, game);
    // The qualified call is needed because the static Open of this class hides the form's own.
    if (dialog)
        dialog->FrForm::Open(std::move(onClose), FrOpen::kKeys | FrOpen::kModeless);
    return dialog;
}

void FrTrainingOptionDlg::SetUpArrow(FrButton& button, bool enabled)
{
    button.SetRepeatDelay(0);
    button.SetRepeatTimer(0.1f);
    button.Enable(enabled);
}

// A name other than the first three falls through to the intensity's edit.
std::string FrTrainingOptionDlg::Text(std::string_view edit) const
{
    const FrEdit* control = edit == "map"         ? m_mapText.Get()
                            : edit == "weather"   ? m_weatherText.Get()
                            : edit == "direction" ? m_directionText.Get()
                                                  : m_intensityText.Get();
    return control ? control->GetLineText(1) : std::string();
}

FrButton* FrTrainingOptionDlg::Arrow(ArrowButton which) const
{
    // The order must match the enum ArrowButton, whose value is the index; a value outside the
    // eight makes at() throw.
    const std::array<FrButton*, 8> arrows = {m_mapPrev,       m_mapNext,       m_weatherPrev,   m_weatherNext,
                                             m_directionPrev, m_directionNext, m_intensityPrev, m_intensityNext};
    return arrows.at(static_cast<size_t>(which));
}

// Without a game, or for a course that the data tables don't hold, the line is written empty.
void FrTrainingOptionDlg::WriteCourse()
{
    const CGameInfo* game = m_game;
    const CourseData* record = game ? FindCourse(*game, course) : nullptr;
    WriteLine(m_mapText, record ? record->name.View() : std::string_view());
}

void FrTrainingOptionDlg::WriteWeather()
{
    switch (weather) {
    case 0: WriteLine(m_weatherText, GetLocalText("맑음"_ko)); break;
    case 2: WriteLine(m_weatherText, GetLocalText("비"_ko)); break;
    case 3: WriteLine(m_weatherText, GetLocalText("눈"_ko)); break;
    default: break;
    }
}

void FrTrainingOptionDlg::WriteDirection()
{
    WriteLine(m_directionText, FormatText(GetLocalText("%d도"_ko), direction));
}

void FrTrainingOptionDlg::WriteIntensity()
{
    WriteLine(m_intensityText, FormatText("%dm", intensity));
}

// Walks the table's own order, not the course numbers, so gaps in the numbering don't matter. At
// either end the course stays as it is, and so it does when the current course isn't in the table.
void FrTrainingOptionDlg::StepCourse(bool forward)
{
    const CGameInfo* game = m_game;
    if (!game)
        return;
    const auto& courses = game->GetDataTables().Table<CourseData>();
    const uint8_t current = CourseNumberOf(course);
    const auto at = std::ranges::find_if(courses, [&](const CourseData& c) { return ItemNumberOf(c.id) == current; });
    if (at != courses.end()) {
        if (forward && std::next(at) != courses.end()) {
            course = static_cast<uint8_t>(ItemNumberOf(std::next(at)->id));
            // The course just taken is the table's last when nothing follows it. In a table of
            // three, a step from the second checks the place after the third, which is the end,
            // and the arrow is switched off.
            if (std::next(at, 2) == courses.end())
                EnableArrow(m_mapNext, false);
        } else if (!forward && at != courses.begin()) {
            course = static_cast<uint8_t>(ItemNumberOf(std::prev(at)->id));
            if (std::prev(at) == courses.begin())
                EnableArrow(m_mapPrev, false);
        }
    }
    // Having stepped one way, the opposite arrow has somewhere to go again.
    EnableArrow(forward ? m_mapPrev : m_mapNext, true);
    WriteCourse();
}

void FrTrainingOptionDlg::OnMapPrev()
{
    StepCourse(false);
}

void FrTrainingOptionDlg::OnMapNext()
{
    StepCourse(true);
}

// The value is unsigned, so it is tested before the decrement; at 0 a plain decrement would wrap
// to 255.
void FrTrainingOptionDlg::OnWeatherPrev()
{
    if (weather > 0)
        --weather;
    if (weather == 0)
        EnableArrow(m_weatherPrev, false);
    EnableArrow(m_weatherNext, true);
    WriteWeather();
}

void FrTrainingOptionDlg::OnWeatherNext()
{
    if (weather < kLastWeather)
        ++weather;
    if (weather == kLastWeather)
        EnableArrow(m_weatherNext, false);
    EnableArrow(m_weatherPrev, true);
    WriteWeather();
}

void FrTrainingOptionDlg::OnDirectionPrev()
{
    // The clamp keeps the value in 0 to kMostDirection, and the equality test below relies on it
    // to catch the end of the range.
    direction = std::max(0, direction - kDirectionStep);
    if (direction == 0)
        EnableArrow(m_directionPrev, false);
    EnableArrow(m_directionNext, true);
    WriteDirection();
}

void FrTrainingOptionDlg::OnDirectionNext()
{
    direction = std::min(kMostDirection, direction + kDirectionStep);
    if (direction == kMostDirection)
        EnableArrow(m_directionNext, false);
    EnableArrow(m_directionPrev, true);
    WriteDirection();
}

void FrTrainingOptionDlg::OnIntensityPrev()
{
    intensity = std::max(0, intensity - 1);
    if (intensity == 0)
        EnableArrow(m_intensityPrev, false);
    EnableArrow(m_intensityNext, true);
    WriteIntensity();
}

void FrTrainingOptionDlg::OnIntensityNext()
{
    // From 8 the step gives 9 and the arrow goes dark; from 9 the clamp holds it there.
    intensity = std::min(kMostIntensity, intensity + 1);
    if (intensity == kMostIntensity)
        EnableArrow(m_intensityNext, false);
    EnableArrow(m_intensityPrev, true);
    WriteIntensity();
}

// Courses are compared by course number rather than by the raw byte, so other content of the byte
// doesn't trigger a reload.
bool FrTrainingOptionDlg::OnOK()
{
    CGameInfo* game = m_game;
    RoundDocument* round = FindRound();
    if (game && CourseNumberOf(course) != CourseNumberOf(game->round.course)) {
        if (FindCourse(*game, course))
            game->SetCourse(course);
        // The hole number is back at 1 before the messages go out, so their receivers find it set.
        if (round)
            round->holeNumber = 1;
        SendActorMessage(kGolfRuleActor, {PM_RESET});
        Send<BG_LOAD_NEXT_HOLE>(kGolfBgActor);
        Send<BG_RELOAD_SKY>(kGolfBgActor);
        Send<PM_RESET_TO_TEE>(kGolfRuleActor);
    }
    // The weather is applied whether or not the course changed.
    if (round && round->worldScene)
        round->worldScene->SetupWeather(weather, false);
    return FrForm::OnOK();
}
