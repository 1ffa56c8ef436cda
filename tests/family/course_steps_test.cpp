/*
 * Steps through small course tables with StepFamilyCourse and checks the flags that tell whether a
 * course is first or last. A step past either end gives no result, whereas PlaceFamilyCourse
 * reports on a course without moving.
 */
#include "family/course_steps.h"

#include <gtest/gtest.h>

namespace {

DataTable<CourseData> Courses(std::initializer_list<uint8_t> numbers)
{
    std::vector<CourseData> courses;
    for (const uint8_t number : numbers) {
        // Just the id is filled in, as the stepping is checked by number alone.
        CourseData course;
        course.id = CourseId(number);
        courses.push_back(course);
    }
    DataTable<CourseData> table;
    table.Add(std::move(courses));
    return table;
}

} // namespace

TEST(CourseSteps, TheArrowsStopAtTheTablesEndsAndBeforeTheTutorial)
{
    const DataTable<CourseData> courses = Courses({0, 1, 2});
    const std::optional<CourseStep> toLast = StepFamilyCourse(courses, 1, +1);
    ASSERT_TRUE(toLast);
    EXPECT_EQ(toLast->course, 2);
    EXPECT_TRUE(toLast->last);
    EXPECT_FALSE(StepFamilyCourse(courses, 2, +1)) << "nothing lies beyond the very last course";
    EXPECT_TRUE(PlaceFamilyCourse(courses, 2).last);
    EXPECT_TRUE(StepFamilyCourse(courses, 1, -1)->first);
    EXPECT_FALSE(StepFamilyCourse(courses, 0, -1));

    // The tutorial sits in the table after course 1, yet course 1 already counts as the last.
    const DataTable<CourseData> withTutorial = Courses({0, 1, kTutorialCourse});
    EXPECT_TRUE(StepFamilyCourse(withTutorial, 0, +1)->last);
    EXPECT_TRUE(PlaceFamilyCourse(withTutorial, 1).last);
}
