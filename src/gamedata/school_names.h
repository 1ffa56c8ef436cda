// The schools that users can say they belong to.
#pragma once

#include <cstdint>
#include <string>

/// From "school.txt", without the branch in brackets. Empty if the id or the file is missing.
std::string FindSchoolName(uint32_t schoolId);
