// The lies that the course's collision world answers for a point (`CCourseCollision::GetLie`): what the ground is
// where a ball lies.
#pragma once

#include <cstdint>

inline constexpr uint8_t kLieTee = 0;
inline constexpr uint8_t kLieFairway = 1;
inline constexpr uint8_t kLieGreen = 2;
inline constexpr uint8_t kLieBunker = 3;
inline constexpr uint8_t kLieRough = 4;
inline constexpr uint8_t kLieOutOfBounds = 9; ///< No ground of the course.
