// A golfer of tubes for the tests and benchmarks of the round's characters, as model files and a character record.
//
//     head   4.5 - 6.0   yellow, the frame "Bip01 Head" at 6
//     body   0.3 - 4.5   blue
//     feet   0.6 - 1.4   red, out to either side, on "L Foot" and "R Foot"
//     club   from "club" at (-1, 3, 0) down to the ground, white ("club.pet")
//
// Its ready motions say "*ball_dist 2.5 *grip_pos 0.2"; the wood's swing strikes at frame 15 after its first.
#pragma once

#include "devkit/formats/gamedata/data_archive_writer.h"
#include "devkit/formats/named_bytes.h"
#include "gamedata/basics/item_id.h"

constexpr ItemTypeId kTubeGolfer = CharacterId(2);
constexpr float kBallDistance = 2.5f;
constexpr float kGrip = 0.2f;
/// A club set whose clubs, wood to putter, are the items 1 to 4 of their type.
constexpr ItemTypeId kTubeClubSet = MakeItemId(ItemType::ClubSet, 2);

std::vector<NamedBytes> GolferFiles();
/// The sample tables with the golfer and its club set.
DataArchiveWriter GolferTables();
