// The practice options form of the round's layout: what it shows of the round, that its arrows stay disabled, and what
// its OK sends.
#include "base/encoding.h"
#include "base/format.h"
#include "engine/core/text/local_text.h"
#include "gamedata/game_info.h"
#include "round/data/round_document.h"
#include "round/hud/training_options.h"
#include "round/sim/round_world.h"
#include "round/sim/wind.h"
#include "support/gamedata/game_data_rig.h"
#include "support/sample/sample_game.h"
#include "support/ui/ui_rig.h"
#include "tests/support/round_sim/test_round.h"
#include "ui/controls/button.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

// The fixture loads the real layout over sample content and sets up a practice round whose values
// make the tests telling. The wind's 354 degrees and 6.8 strength both lie off the steps the form
// shows, and hole 3 differs from the first hole, so a restart of the round can be seen.
class TrainingOptions : public UiRig {
public:
    TrainingOptions() : UiRig(RigVideo::Real)
    {
        UseSampleContent(Folder());
        // An ASSERT macro returns from its function and so cannot stand in a constructor; the
        // throw fails the test instead.
        if (!Root().LoadLayout("golf.xml", true))
            throw std::runtime_error("no golf.xml");
        data.game.round.playType = PlayType::Practice;
        data.game.SetCourse(1);
        data.game.round.weather = Weather::Rain;
        // The wind takes radians, while the form counts in degrees.
        WorldOf(round).wind.SetDirection(354 * std::numbers::pi_v<float> / 180);
        WorldOf(round).wind.SetStrength(6.8f);
        round.holeNumber = 3;
    }
    // This body runs before the members are destroyed, so the manager is released while the round
    // and game data its forms were opened with still exist.
    ~TrainingOptions() override { Root().ReleaseManager(); }

    GameDataRig data;
    TestRound round;
};

TEST(TrainingOptionsForm, ItShowsTheRoundsConditionsWithEveryArrowDisabled)
{
    TrainingOptions rig;
    rig.Show("MAIN");
    FrTrainingOptionDlg* dialog = FrTrainingOptionDlg::Open(nullptr, rig.round, &rig.data.game);
    ASSERT_TRUE(dialog);
    rig.Settle();
    EXPECT_EQ(dialog->course, 1) << "the round's course";
    EXPECT_EQ(dialog->Text("map"), "Course 1");
    EXPECT_EQ(dialog->Text("weather"), GetLocalText("비"_ko));
    // Nearest ten would also give 350, but the strength below settles the direction of rounding:
    // 6.8 shows as 6, not 7.
    EXPECT_EQ(dialog->direction, 350) << "354 degrees rounds down to tens";
    EXPECT_EQ(dialog->Text("direction"), FormatText(GetLocalText("%d도"_ko), 350)) << "whatever the translations";
    EXPECT_EQ(dialog->Text("intensity"), "6m");
    // The cast walks the enum from 0 to 7, so the arrows must be numbered without gaps.
    for (int arrow = 0; arrow < 8; ++arrow) {
        FrButton* button = dialog->Arrow(static_cast<FrTrainingOptionDlg::ArrowButton>(arrow));
        ASSERT_TRUE(button) << arrow;
        EXPECT_FALSE(button->IsEnabled()) << arrow;
    }
}

// The handlers are called directly because the form opens with its arrows disabled. Each handler
// sets its row's arrows again, and that is what the test reads.
TEST(TrainingOptionsForm, TheArrowsStepAndStopAtTheirEnds)
{
    TrainingOptions rig;
    rig.Show("MAIN");
    FrTrainingOptionDlg* dialog = FrTrainingOptionDlg::Open(nullptr, rig.round, &rig.data.game);
    ASSERT_TRUE(dialog);
    rig.Settle();
    dialog->OnWeatherPrev();
    dialog->OnWeatherPrev();
    EXPECT_EQ(dialog->weather, 0);
    EXPECT_EQ(dialog->Text("weather"), GetLocalText("맑음"_ko));
    EXPECT_FALSE(dialog->Arrow(FrTrainingOptionDlg::kWeatherPrev)->IsEnabled());
    EXPECT_TRUE(dialog->Arrow(FrTrainingOptionDlg::kWeatherNext)->IsEnabled());
    // From 350 the first step gives 360 and the second must stay there: the direction does not
    // wrap round.
    dialog->OnDirectionNext();
    dialog->OnDirectionNext();
    EXPECT_EQ(dialog->direction, 360);
    EXPECT_FALSE(dialog->Arrow(FrTrainingOptionDlg::kDirectionNext)->IsEnabled());
    // The count only has to be large enough; once the limit is reached, further steps must leave
    // the value there.
    for (int i = 0; i < 12; ++i)
        dialog->OnIntensityNext();
    EXPECT_EQ(dialog->intensity, FrTrainingOptionDlg::kMostIntensity);
    EXPECT_FALSE(dialog->Arrow(FrTrainingOptionDlg::kIntensityNext)->IsEnabled());
    dialog->OnMapPrev();
    EXPECT_EQ(dialog->course, 0);
    EXPECT_FALSE(dialog->Arrow(FrTrainingOptionDlg::kMapPrev)->IsEnabled()) << "the first course";
    dialog->OnMapNext();
    EXPECT_EQ(dialog->course, 1);
    EXPECT_EQ(dialog->Text("map"), "Course 1");
    EXPECT_TRUE(dialog->Arrow(FrTrainingOptionDlg::kMapPrev)->IsEnabled());
    const auto& courses = rig.data.game.GetDataTables().Table<CourseData>();
    // The table's size bounds the loop, so an arrow that never becomes disabled fails the check
    // below instead of hanging the test.
    for (size_t i = 0; i < courses.size() && dialog->Arrow(FrTrainingOptionDlg::kMapNext)->IsEnabled(); ++i)
        dialog->OnMapNext();
    EXPECT_FALSE(dialog->Arrow(FrTrainingOptionDlg::kMapNext)->IsEnabled());
    EXPECT_EQ(dialog->course, ItemNumberOf(std::prev(courses.end())->id)) << "the last course of the list";
}

TEST(TrainingOptionsForm, OkReloadsTheRoundOnlyForAnotherCourse)
{
    TrainingOptions rig;
    rig.Show("MAIN");
    FrTrainingOptionDlg* same = FrTrainingOptionDlg::Open(nullptr, rig.round, &rig.data.game);
    ASSERT_TRUE(same);
    rig.Settle();
    same->OnOK();
    rig.Settle();
    EXPECT_EQ(rig.round.holeNumber, 3) << "the same course only takes the weather";
    EXPECT_EQ(rig.data.game.round.course, 1);

    FrTrainingOptionDlg* other = FrTrainingOptionDlg::Open(nullptr, rig.round, &rig.data.game);
    ASSERT_TRUE(other);
    rig.Settle();
    // The field is written directly, which also allows numbers the arrows cannot reach, such as 77
    // below.
    other->course = 2;
    other->OnOK();
    EXPECT_EQ(rig.data.game.round.course, 2);
    EXPECT_EQ(rig.round.holeNumber, 1) << "the new course starts at its first hole";

    FrTrainingOptionDlg* unknown = FrTrainingOptionDlg::Open(nullptr, rig.round, &rig.data.game);
    ASSERT_TRUE(unknown);
    rig.Settle();
    unknown->course = 77;
    // Hole 5 shows that the round still restarts: the course stays 2, yet the hole goes back to 1.
    rig.round.holeNumber = 5;
    unknown->OnOK();
    EXPECT_EQ(rig.data.game.round.course, 2) << "a course without a record leaves the course";
    EXPECT_EQ(rig.round.holeNumber, 1);
}

} // namespace
