// The messages of the ranking screen's main actor, "Ranking", and the arguments of each.
#pragma once

#include "task/messages/actor_messages.h"

#include <cstdint>
#include <string_view>

enum RankingMessage : int {
    RM_SHOW_PAGE = kShowPageMessage,
    RM_WAIT_BEGIN = 2, ///< the school registration is with the server
    RM_WAIT_END = 3,   ///< its answer has come
    RM_NOTICE = 4,     ///< a notice box with a finished text
    RM_USERS_CLEARED = 5,
    RM_USER_PAGE = 6,
    RM_SCHOOLS_CLEARED = 7,
    RM_SCHOOL_PAGE = 8,
    RM_RESTORE_SEARCH = 9, ///< the searched name had no record
    RM_OWN_SCHOOL = 10,    ///< the own school has changed
    RM_CLOSE = 11,
};

template <>
inline constexpr bool kTypedCodes<RankingMessage> = true;

DEFINE_MESSAGE(RM_SHOW_PAGE, (std::string_view, page));
DEFINE_MESSAGE(RM_WAIT_BEGIN);
DEFINE_MESSAGE(RM_WAIT_END);
DEFINE_MESSAGE(RM_NOTICE, (std::string_view, text));
DEFINE_MESSAGE(RM_USERS_CLEARED);
DEFINE_MESSAGE(RM_USER_PAGE, (uint8_t, category), (uint32_t, total));
DEFINE_MESSAGE(RM_SCHOOLS_CLEARED);
DEFINE_MESSAGE(RM_SCHOOL_PAGE, (uint8_t, category), (uint32_t, total));
DEFINE_MESSAGE(RM_RESTORE_SEARCH);
DEFINE_MESSAGE(RM_OWN_SCHOOL);
DEFINE_MESSAGE(RM_CLOSE);

/// Delivered at once; dropped when there is no "Ranking".
template <RankingMessage Code, class... Values>
void TellRanking(Values&&... values)
{
    Send<Code>(kRankingActor, std::forward<Values>(values)...);
}
