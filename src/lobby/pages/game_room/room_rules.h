// The rules of a game room that need no window.
#pragma once

#include "gamedata/state/room_state.h"

#include <optional>
#include <string>

struct CourseData;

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

/// Null when the tables lack the current room's course.
const CourseData* FindRoomCourse();
/// The own user is in a rookie channel, and bound by it.
bool AreRookieRulesInForce();
bool IsTooHardForRookies(const CourseData& course);

// Texts and results

/// The room's line at the top of its page. A `timeText` takes the place of its time limit.
std::string FormatRoomTitle(const LobbyRoomEntry& room, std::string_view timeText = {});

/// Ranks those who have not left by their score and then their Zel. Equal players share a rank.
void RankPlayers(std::deque<RoomPlayerRecord>& players);
