// Questions about the lobby's lists and the own user's place in them, which take more than one of the lobby state's
// searches. A search answers null for what is not there.
#pragma once

class CGameInfo;
struct CourseData;

/// The own user is in a rookie channel, and bound by it.
bool AreRookieRulesInForce(const CGameInfo& game);
/// Null when the tables lack the current room's course.
const CourseData* FindRoomCourse(const CGameInfo& game);
/// Whoever often walks out of a round is kept from the team modes.
bool DoesOwnUserQuitOften(const CGameInfo& game);
