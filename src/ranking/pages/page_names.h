// The pages of "ranking.xml".
#pragma once

#include <string_view>

namespace RankPage {
constexpr std::string_view kAll = "RANK";       ///< users over all courses
constexpr std::string_view kCourse = "MAPRANK"; ///< users on one course
constexpr std::string_view kSchools = "SRANK";
constexpr std::string_view kLadder = "LRANK";
} // namespace RankPage
