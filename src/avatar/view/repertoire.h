// The poses that a click cycles through, and the characters' faces.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

/// The names of animations, the resting one first.
using PoseCycle = std::span<const char* const>;

/// A character without a cycle of its own shares that of the first.
PoseCycle CharacterPoses(uint32_t characterSerial);
PoseCycle CaddiePoses();
PoseCycle ClubSetPoses();

constexpr int kPlainFace = 3;

/// The image of expression 0 to kPlainFace; empty for any other, or for a character who has none.
std::string_view FaceImage(uint32_t characterSerial, int expression);
