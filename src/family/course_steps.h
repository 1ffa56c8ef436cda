// Which courses family play offers, walked in the course table's order, and how many holes.
#pragma once

#include "gamedata/tables/data_table.h"
#include "gamedata/tables/golf_data.h"

#include <optional>

/// Courses from this number on are not offered; the tutorial course lies beyond.
constexpr uint8_t kFirstUnofferedCourse = 11;

struct CourseStep {
    uint8_t course = 0; ///< The number of the course reached.
    bool first = false; ///< No course lies before it.
    bool last = false;  ///< No offered course lies after it.
};

/// `step` is -1 or +1. Nothing for a course that the table lacks, or a step beyond its end; a step forward from a
/// course that is not offered stays there.
std::optional<CourseStep> StepFamilyCourse(const DataTable<CourseData>& courses, uint8_t course, int step);

/// The arrows as the screen starts them: back from anything but course 0, on unless the tutorial course comes next.
CourseStep PlaceFamilyCourse(const DataTable<CourseData>& courses, uint8_t course);

/// 3, 6, 9 and 18 holes; nothing beyond either end.
std::optional<uint8_t> StepFamilyHoleCount(uint8_t count, int step);
