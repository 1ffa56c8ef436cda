// The codes that the hole's NPCs ("NPC") understand, with their arguments.
#pragma once

#include "task/typed_messages.h"

#include <cstdint>
#include <optional>
#include <string_view>

constexpr std::string_view kNpcActor = "NPC";

enum NpcMessage : int {
    NPC_HIDE_REACTORS = 0,  ///< Every shown one-shot NPC but the hole's opening show goes away.
    NPC_BALL_AT_REST = 1,   ///< The first one-shot NPC whose box holds the ball may show up by it.
    NPC_IS_BALL_CLEAR = 2,  ///< Clears the flag when the ball lies in a one-shot NPC's box.
    NPC_REPLAY_RESTORE = 3, ///< The shot's flight is shown again from its start.
    NPC_REPLAY_RECORD = 4,  ///< The shot is struck: remember where everybody is.
    NPC_HAS_KIND = 6,       ///< Sets the answer to 1 when an NPC of that kind is on the hole.
    NPC_HOLE_OPENING = 8,   ///< The hole's opening shows play.
};

template <>
inline constexpr bool kTypedCodes<NpcMessage> = true;

DEFINE_MESSAGE(NPC_HIDE_REACTORS);
DEFINE_MESSAGE(NPC_BALL_AT_REST);
/// The caddie asks it as its CM_SHOT_STRUCK goes out, with the same fields: the object it runs to (unused here) and
/// the flag that keeps it still.
DEFINE_MESSAGE(NPC_IS_BALL_CLEAR, (std::optional<std::string_view>, object), (uint8_t*, clear));
DEFINE_MESSAGE(NPC_REPLAY_RESTORE);
DEFINE_MESSAGE(NPC_REPLAY_RECORD);
DEFINE_MESSAGE(NPC_HAS_KIND, (int32_t, kind), (int32_t*, found));
DEFINE_MESSAGE(NPC_HOLE_OPENING);
