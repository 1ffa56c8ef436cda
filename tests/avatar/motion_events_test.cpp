/*
 * Covers the two stages of a motion's events: NotesBetween picks the notes that fall due in a
 * step, and EventReader takes a note's text apart into keywords, guards, conditions and arguments.
 */
#include "avatar/events/motion_events.h"
#include "avatar/resource_refs.h"
#include "engine/model/model.h"
#include "engine/model/shared_models.h"
#include "support/common/damage.h"
#include "support/content/test_content.h"
#include "support/model/test_figure.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

TEST(MotionEvents, FallDueInTheStepThatPassesTheirFrame)
{
    ModelSource set = BareFigure();
    set.notes = {{0, "*a"}, {15, "*b"}, {29, "*c"}, {30, "*d"}};
    const TestContent content({ModelFileOf("figure.apet", set)});
    const ModelRef model(LoadModel(Resources(), "figure.apet"));

    const struct {
        float from, to;
        // A step includes its start but not its end, so the note at 0.5 seconds comes with the
        // step that begins there, and an empty step yields nothing. The step from 0.9 to 5 finds
        // frame 29 but not 30, because it is cut at the motion's end.
        std::string due;
    } steps[] = {
        {0, 0.5f, "*a"}, {0.5f, 0.5f, ""}, {0.5f, 0.51f, "*b"}, {0.51f, 0.9f, ""}, {0.9f, 5, "*c"}, {1.1f, 5, ""},
    };
    for (const auto& step : steps) {
        std::string due;
        for (const VMotionNote& note : NotesBetween(*model, *model->FindMotion("walk"), step.from, step.to))
            due += note.text;
        EXPECT_EQ(due, step.due) << step.from << " to " << step.to;
    }
}

/// Each keyword with its arguments, as "keyword argument argument". The condition "&7" holds.
std::vector<std::string> ReadAll(std::string_view text)
{
    std::vector<std::string> events;
    EventReader reader(text, "wave");
    for (std::string_view keyword; !(keyword = reader.NextKeyword()).empty();) {
        std::string event(keyword);
        // The calls must come in this order: keyword, guarded first argument, conditions,
        // remaining arguments. The first argument is fetched before the conditions are known and
        // is dropped if they fail.
        std::string_view argument = reader.NextGuardedArgument();
        if (reader.ReadConditions([](uint32_t id) { return id == 7; }))
            for (; !argument.empty(); argument = reader.NextArgument())
                event.append(" ").append(argument);
        events.push_back(event);
    }
    return events;
}

TEST(MotionEvents, AreReadWithTheirGuardsAndConditions)
{
    const std::string note =
        R"(*a("@WAVE" "x" "y")*b("@walk" "x") *c("x" "&1" "&7" "y") *d("x" "&1" "y") *e(bare) *f(")" +
        std::string(64, 'x') + R"(") * *g("x"))";
    // The guard matches without regard to case. One true condition is enough, as *c( shows. A bare
    // argument or one of 64 characters is not delivered, and *g( is never reached.
    EXPECT_THAT(ReadAll(note), ElementsAre("*a( x y", "*b(", "*c( x y", "*d(", "*e(", "*f("));
    DriveDamage(AsBytes(note), [](const Bytes& bytes) { ReadAll(AsText(bytes)); });
}

} // namespace
