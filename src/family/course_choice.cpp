/*
 * Runs the course and hole controls of the family page. The constructor ties each window to a
 * callback that sets its first state, and each arrow to a Step method that changes the choice and
 * then refreshes pictures, text and arrows. A course step goes straight into the game through
 * SetCourse, while the hole count and selection stay in this object, filled by TakeRoomSettings,
 * until CFamilyMain::Start reads them for PlanHoles.
 */
#include "family/course_choice.h"

#include "base/encoding.h"
#include "engine/core/text/local_format.h"
#include "family/course_steps.h"
#include "family/quick_button.h"
#include "gamedata/game_info.h"
#include "gamedata/game_mode_info.h"
#include "gamedata/room_rules.h"
#include "ui/controls/area.h"
#include "ui/controls/edit.h"
#include "ui/render/renderer.h"

namespace {

constexpr Vec2 kStarsOffset{117, 72};
constexpr uint32_t kStarsColour = 0xff000000;
constexpr uint32_t kStarsOutline = 0xffffffff;
constexpr size_t kMostStars = 9;
constexpr float kHolePartRight = 730 - 3;
constexpr float kHolePartTop = 66;

// Cuts a prefix from a row of ten stars. The cut is in bytes, so it must be a multiple of one
// star's size in the local text: if a star takes 2 bytes, difficulty 3 keeps 6. A difficulty of 0
// or above 9 shows one star.
std::string StarsText(uint8_t difficulty)
{
    static const size_t kStarBytes = std::string_view(GetLocalText("★"_ko)).size();
    const std::string_view stars = GetLocalText("★★★★★★★★★★"_ko);
    const size_t count = difficulty >= 1 && difficulty <= kMostStars ? difficulty : 1;
    return std::string(stars.substr(0, count * kStarBytes));
}

std::string_view HolePartImage(HoleSelection selection)
{
    switch (selection) {
    case HoleSelection::Front: return "map_front";
    case HoleSelection::Back: return "map_back";
    case HoleSelection::Random: break;
    }
    return "map_random";
}

std::string_view TimeLimitText(uint32_t ms)
{
    switch (ms) {
    case 0: return GetLocalText("시간제한없음"_ko);
    case 40'000: return GetLocalText("40초"_ko);
    case 60'000: return GetLocalText("60초"_ko);
    // Empty tells the caller that there is no wording for this limit; the text line then stays as
    // it is.
    default: return {};
    }
}

// A mode that is not found gives 0 and so sets no lower limit of its own.
uint8_t MinimumHoles(const CGameInfo& game)
{
    const GameModeInfo* mode = FindGameMode(game.round.mode);
    return mode ? mode->minHoles : 0;
}

} // namespace

CourseChoice::CourseChoice(CFamilyMain& main) : FamilyPiece(main)
{
    auto on = main.AddEvents(this, kFamilyPage);
    on.Bind("map", m_courseArea, [this] { ShowCourse(); });
    on.Draw("map", &CourseChoice::DrawStars);
    on.Bind("mapprev", m_coursePrev, [this](FrButton& button) {
        TakeEveryClick(button);
        button.Enable(!PlaceFamilyCourse(Game().GetDataTables().Table<CourseData>(), Game().round.course).first);
    });
    on.Bind("mapnext", m_courseNext, [this](FrButton& button) {
        TakeEveryClick(button);
        button.Enable(!PlaceFamilyCourse(Game().GetDataTables().Table<CourseData>(), Game().round.course).last);
    });
    on.Click("mapprev", [this] { StepCourse(-1); });
    on.Click("mapnext", [this] { StepCourse(+1); });

    on.Bind("mapfront", m_frontButton, [this](FrButton& button) {
        TakeEveryClick(button);
        button.Enable(m_holeSelection != HoleSelection::Front);
    });
    on.Bind("mapback", m_backButton, [this](FrButton& button) {
        TakeEveryClick(button);
        button.Enable(m_holeSelection != HoleSelection::Back);
    });
    on.Click("mapfront", [this] { StepHoleSelection(-1); });
    on.Click("mapback", [this] { StepHoleSelection(+1); });
    on.Bind("maphalf", m_holePartArea, [this] { ShowHoleControls(); });

    on.Bind("type", m_typeText, [this](FrEdit& text) { text.SetLineText(1, GetGameModeName(Game().round.mode)); });
    on.Bind("hole", m_holeText, [this] { ShowHoleText(); });
    on.Bind("holeprev", m_holePrev, [this](FrButton& button) {
        TakeEveryClick(button);
        button.Enable(m_holeCount != MinimumHoles(Game()));
    });
    on.Bind("holenext", m_holeNext, [this](FrButton& button) {
        TakeEveryClick(button);
        button.Enable(m_holeCount != kCourseHoles);
    });
    on.Click("holeprev", [this] { StepHoleCount(-1); });
    on.Click("holenext", [this] { StepHoleCount(+1); });
    on.Bind("timelimit", m_timeLimitText, [this](FrEdit& text) {
        if (const std::string_view limit = TimeLimitText(Game().GetTimeLimit()); !limit.empty())
            text.SetLineText(1, limit);
    });
    // The round keeps the lobby's type and time limit: these arrows never wake.
    for (const std::string_view arrow : {"typeprev", "typenext", "timelimitprev", "timelimitnext"}) {
        on.Created(arrow, [](FrButton& button) {
            TakeEveryClick(button);
            button.Enable(false);
        });
    }
}

void CourseChoice::TakeRoomSettings()
{
    m_holeCount = Game().round.holeCount;
    m_holeSelection = Game().round.holeSelection;
}

// The picture changes only once SetCourse has accepted the course, but the arrows follow the step
// itself. A step back from the table's second course reaches the first one: the back arrow goes
// off and the forward arrow on, since there is now a course ahead.
void CourseChoice::StepCourse(int step)
{
    CGameInfo& game = Game();
    const std::optional<CourseStep> reached =
        StepFamilyCourse(game.GetDataTables().Table<CourseData>(), game.round.course, step);
    if (reached && game.SetCourse(reached->course))
        ShowCourse();
    // A step that reaches nothing stood at an end already: its arrow goes off too.
    if (step < 0) {
        if (!reached || reached->first)
            m_coursePrev.Enable(false);
        m_courseNext.Enable(true);
    } else {
        m_coursePrev.Enable(true);
        if (!reached || reached->last)
            m_courseNext.Enable(false);
    }
}

void CourseChoice::ShowCourse()
{
    const CourseData* course = Game().round.courseData;
    if (m_courseArea && course)
        m_courseArea->SetImage(course->icon.View());
}

// The renderer is shared with other drawing, so its text style is put back at the end. Without
// course data the difficulty counts as 0, which still draws one star.
void CourseChoice::DrawStars(const FrArea& area) const
{
    const CourseData* course = Game().round.courseData;
    FrRenderer& renderer = area.GetRenderer();
    const FrTextStyle style = renderer.GetStyle();
    renderer.SetStyle(FrTextStyle::Outlined);
    renderer.SetColors(kStarsColour, kStarsOutline);
    renderer.DrawText(area.GetPosition() + kStarsOffset, FrAlign::Right, StarsText(course ? course->Difficulty() : 0));
    renderer.SetStyle(style);
}

void CourseChoice::StepHoleCount(int step)
{
    const std::optional<uint8_t> count = StepFamilyHoleCount(m_holeCount, step);
    if (!count)
        return;
    m_holeCount = *count;
    if (step < 0) {
        // Two limits hold downwards, the mode's minimum and the end of the list. From 9 to 6 with
        // a minimum of 6 the arrow goes off, though 3 would follow; with a minimum of 0 it goes
        // off at 3, where no step is left.
        m_holePrev.Enable(m_holeCount > MinimumHoles(Game()) && StepFamilyHoleCount(m_holeCount, -1).has_value());
        m_holeNext.Enable(true);
    } else {
        m_holePrev.Enable(true);
        m_holeNext.Enable(m_holeCount != kCourseHoles);
    }
    // Both read m_holeCount, so they come after the change. The controls must follow as well,
    // because reaching or leaving a full course hides or shows the choice of holes.
    ShowHoleControls();
    ShowHoleText();
}

void CourseChoice::StepHoleSelection(int step)
{
    // A full course leaves no part to choose, so the selection keeps its value for when the count
    // drops again.
    if (m_holeCount >= kCourseHoles)
        return;
    // The leading :: is needed: inside the class the plain name finds this method, not the free
    // function.
    const std::optional<HoleSelection> next = ::StepHoleSelection(m_holeSelection, step);
    if (!next)
        return;
    m_holeSelection = *next;
    m_frontButton.Enable(m_holeSelection != HoleSelection::Front);
    m_backButton.Enable(m_holeSelection != HoleSelection::Back);
    ShowHoleControls();
}

void CourseChoice::ShowHoleControls()
{
    const bool halves = m_holeCount < kCourseHoles;
    m_frontButton.Show(halves);
    m_backButton.Show(halves);
    FrArea* area = m_holePartArea;
    if (!area)
        return;
    area->Show(halves);
    area->SetImage(HolePartImage(m_holeSelection));
    // The pictures may differ in width, so the area is fitted to the new one with its right edge
    // fixed at 727: a picture 100 wide starts at x = 627. This has to follow SetImage, whose
    // picture it measures.
    if (const VDib* picture = area->GetImage()) {
        const Vec2 size = ImageSize(picture);
        area->SetRect({kHolePartRight - size.x, kHolePartTop, size.x, size.y});
    }
}

void CourseChoice::ShowHoleText()
{
    if (m_holeText)
        m_holeText->SetLineText(1, FormatLocal("%2d 홀"_ko, m_holeCount));
}
