// Who and what there is when the server starts. The ids of things are those of the sample content's tables.
#pragma once

#include "devkit/server/stand_in_server.h"
#include "devkit/server/world/world.h"

namespace stand_in {

constexpr uint32_t kCharacters = 2;
/// Of hair, and of shirts, that a first character may have.
constexpr uint8_t kColours = 3;
constexpr uint8_t kCourses = 12; ///< Those of the sample tables, numbered from 0.

std::span<const SampleAccount> SampleAccounts();

/// Fills an empty world. The game servers are left without ports.
void Populate(World& world);

/// Gives a user the first character, and what every golfer starts with.
void GiveStarterKit(User& user, ItemTypeId character, uint8_t hair, uint8_t shirt);

} // namespace stand_in
