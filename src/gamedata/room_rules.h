// The rules of a game room and of its results, over the records that the server sends: the lobby, the round and the
// result dialogs ask the same ones.
#pragma once

#include "gamedata/state/room_state.h"
#include "gamedata/tables/golf_data.h"

#include <array>
#include <deque>
#include <list>
#include <optional>

using RoomPlayerList = std::list<UserListEntry>;

// Starting

/// The master does not need to be.
bool AreAllReady(const RoomPlayerList& players);
bool CanStartRound(const LobbyRoomEntry& room, const RoomPlayerList& players, bool privileged);

// Courses

/// The order in which the arrows beside the course picture step.
constexpr std::array<uint8_t, 10> kQuickCourses = {10, 0, 1, 2, 3, 4, 5, 6, 7, 9};

/// `step` is -1 or +1. Stops at the end that it steps towards, where a course outside the list leads too.
uint8_t StepQuickCourse(uint8_t course, int step);
/// In the order front, random, back; nothing beyond its ends.
std::optional<HoleSelection> StepHoleSelection(HoleSelection selection, int step);

bool IsTooHardForRookies(const CourseData& course);
