/*
 * Finds the next course or hole count for the arrows of CourseChoice and tells whether an end is
 * reached. Courses are stepped by their place in the table, not by adding to their number, so the
 * table's order decides what comes next. The functions keep no state; the caller stores the
 * result.
 */
#include "family/course_steps.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<uint8_t, 4> kHoleCounts = {3, 6, 9, 18};

uint8_t NumberOf(const CourseData& course)
{
    return static_cast<uint8_t>(ItemNumberOf(course.id));
}

std::optional<size_t> IndexOf(const DataTable<CourseData>& courses, uint8_t course)
{
    const ItemTypeId id = CourseId(CourseNumberOf(course));
    const auto found = std::find_if(courses.begin(), courses.end(), [id](const CourseData& c) { return c.id == id; });
    if (found == courses.end())
        return std::nullopt;
    return static_cast<size_t>(found - courses.begin());
}

const CourseData& At(const DataTable<CourseData>& courses, size_t index)
{
    return *(courses.begin() + static_cast<std::ptrdiff_t>(index));
}

} // namespace

std::optional<CourseStep> StepFamilyCourse(const DataTable<CourseData>& courses, uint8_t course, int step)
{
    const std::optional<size_t> from = IndexOf(courses, course);
    if (!from)
        return std::nullopt;
    // Backwards only the start of the table ends the walk: from index 1 the step reaches index 0
    // with `first` set, and from index 0 it gives nothing.
    if (step < 0) {
        if (*from == 0)
            return std::nullopt;
        return CourseStep{.course = NumberOf(At(courses, *from - 1)), .first = *from - 1 == 0, .last = false};
    }
    size_t reached = *from;
    if (NumberOf(At(courses, reached)) != kFirstUnofferedCourse) {
        if (reached + 1 >= courses.size())
            return std::nullopt;
        ++reached;
    }
    // Looks one course ahead, so that the arrow goes off on arrival and not on a further click.
    // With courses 0 to 11 in order, a step from 9 reaches 10 and sets `last`, because 11 follows.
    const bool endsHere = reached + 1 >= courses.size() ||
                          NumberOf(At(courses, reached + 1)) == kFirstUnofferedCourse ||
                          NumberOf(At(courses, reached + 1)) == kTutorialCourse;
    return CourseStep{.course = NumberOf(At(courses, reached)), .first = false, .last = endsHere};
}

CourseStep PlaceFamilyCourse(const DataTable<CourseData>& courses, uint8_t course)
{
    const std::optional<size_t> at = IndexOf(courses, course);
    // A course that the table lacks counts as the end, which also keeps *at from being read when
    // it is empty.
    const bool atEnd = !at || *at + 1 >= courses.size() || NumberOf(At(courses, *at + 1)) == kTutorialCourse;
    return {.course = course, .first = CourseNumberOf(course) == 0, .last = atEnd};
}

std::optional<uint8_t> StepFamilyHoleCount(uint8_t count, int step)
{
    const auto at = std::find(kHoleCounts.begin(), kHoleCounts.end(), count);
    // A count outside the list, such as 12, goes to 3 whichever way the step points.
    if (at == kHoleCounts.end())
        return kHoleCounts.front();
    if ((step < 0 && at == kHoleCounts.begin()) || (step > 0 && at + 1 == kHoleCounts.end()))
        return std::nullopt;
    return *(step < 0 ? at - 1 : at + 1);
}
