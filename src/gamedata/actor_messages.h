// The actors of other tasks that the chat, the shared dialogs and the application address, and the codes they use for
// it. The lobby's are in lobby/lobby_messages.h.
#pragma once

#include <string_view>

constexpr std::string_view kGolfRuleActor = "GolfRule";
constexpr std::string_view kScreenActor = "Screen";
constexpr std::string_view kShopActor = "Shop";
constexpr std::string_view kMyRoomActor = "MyRoom";
constexpr std::string_view kFamilyActor = "Family";
constexpr std::string_view kRankingActor = "Ranking";

/// Understood by the main actor of every task with pages; p1 is the name of one.
constexpr int kShowPageMessage = 0;

/// The codes of "GolfRule" that are sent from outside the round.
enum GolfRuleChatMessage : int {
    PM_SHOW_NOTICE = 33,     ///< text
    PM_SHOW_CHAT_INPUT = 36, ///< whether to show it
    PM_ADD_CHAT_TARGET = 38, ///< nickname
    PM_CHAT_LINE = 41,       ///< text, colour
    PM_CHAT_DROP_LINE = 42,
    PM_CHAT_CLEAR = 43,
    PM_CLEAR_CHAT_TARGETS = 47,
};

enum ScreenChatMessage : int { kScreenChatLineMessage = 41 }; ///< text, colour
enum MyRoomOutsideMessage : int { kMyRoomRefillCollectionMessage = 36 };
enum FamilyOutsideMessage : int { kFamilyNotifyMessage = 4 }; ///< text
