// The course's unit of length in yards: every distance that a player reads is shown in yards.
#pragma once

inline constexpr float kYardsPerUnit = 0.3125f;
