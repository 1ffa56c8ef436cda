// The actors of other tasks that the chat, the shared dialogs and the application address, and the codes they use for
// it. The lobby's are in lobby_messages.h.
#pragma once

#include "task/typed_messages.h"

#include <cstdint>
#include <string_view>

constexpr std::string_view kGolfRuleActor = "GolfRule";
constexpr std::string_view kScreenActor = "Screen";
constexpr std::string_view kShopActor = "Shop";
constexpr std::string_view kMyRoomActor = "MyRoom";
constexpr std::string_view kFamilyActor = "Family";
constexpr std::string_view kRankingActor = "Ranking";

/// The one page of the family task.
constexpr std::string_view kFamilyPage = "FAMILY";

/// Understood by the main actor of every task with pages.
enum PageMessage : int { kShowPageMessage = 0 };

/// The codes of "GolfRule" that are sent from outside the round.
enum GolfRuleChatMessage : int {
    PM_SHOW_NOTICE = 33,
    PM_SHOW_CHAT_INPUT = 36,
    PM_ADD_CHAT_TARGET = 38,
    PM_CHAT_LINE = 41,
    PM_CHAT_DROP_LINE = 42,
    PM_CHAT_CLEAR = 43,
    PM_CLEAR_CHAT_TARGETS = 47,
};

enum ScreenChatMessage : int { kScreenChatLineMessage = 41 };
enum MyRoomOutsideMessage : int { kMyRoomRefillCollectionMessage = 36 };
/// "Family" takes these from the lobby, the round and the shared dialogs.
enum FamilyOutsideMessage : int {
    kFamilyEnterMessage = 0, ///< A page, and whether the players are new or come back from a round.
    kFamilyPageNameMessage = 1,
    kFamilyNotifyMessage = 4,
};

template <>
inline constexpr bool kTypedCodes<PageMessage> = true;
template <>
inline constexpr bool kTypedCodes<GolfRuleChatMessage> = true;
template <>
inline constexpr bool kTypedCodes<ScreenChatMessage> = true;
template <>
inline constexpr bool kTypedCodes<MyRoomOutsideMessage> = true;
template <>
inline constexpr bool kTypedCodes<FamilyOutsideMessage> = true;

DEFINE_MESSAGE(kShowPageMessage, (std::string_view, page));

/// Releases the pointer's hold and asks for the task, whose main actor then shows the page.
void SwitchToTaskPage(std::string_view taskClass, std::string_view mainActor, std::string_view page);

DEFINE_MESSAGE(PM_SHOW_NOTICE, (std::string_view, text));
DEFINE_MESSAGE(PM_SHOW_CHAT_INPUT, (bool, show));
DEFINE_MESSAGE(PM_ADD_CHAT_TARGET, (std::string_view, nickname));
DEFINE_MESSAGE(PM_CHAT_LINE, (std::string_view, text), (uint32_t, colour));
DEFINE_MESSAGE(PM_CHAT_DROP_LINE);
DEFINE_MESSAGE(PM_CHAT_CLEAR);
DEFINE_MESSAGE(PM_CLEAR_CHAT_TARGETS);

DEFINE_MESSAGE(kScreenChatLineMessage, (std::string_view, text), (uint32_t, colour));
DEFINE_MESSAGE(kMyRoomRefillCollectionMessage);
DEFINE_MESSAGE(kFamilyEnterMessage, (std::string_view, page), (bool, fresh));
DEFINE_MESSAGE(kFamilyPageNameMessage, (std::string*, page));
DEFINE_MESSAGE(kFamilyNotifyMessage, (std::string_view, text));
