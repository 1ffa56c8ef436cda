// The codes that the round's visible ball ("Ball") understands, with their arguments.
#pragma once

#include "gamedata/basics/item_id.h"
#include "task/typed_messages.h"

#include <string_view>

constexpr std::string_view kBallActor = "Ball";

enum BallMessage : int {
    PM_BALL_SHOW = 0,
    PM_BALL_HIDE = 1,
    PM_BALL_RELIGHT = 2,      ///< Shaded by the ground's shadow at the ball.
    PM_BALL_SINK_AT_REST = 3, ///< How deep the ball settles, by the lie where the shot ends.
    PM_BALL_SINK_HERE = 4,    ///< The same for where the ball lies now.
    PM_BALL_SET_ITEM = 5,     ///< The current shooter plays this ball item.
    PM_BALL_SHOOTER = 6,      ///< Shows the current shooter's ball.
    PM_BALL_FLIGHT_EFFECTS = 7,
    PM_BALL_IMPACT_EFFECTS = 8,
};

template <>
inline constexpr bool kTypedCodes<BallMessage> = true;

DEFINE_MESSAGE(PM_BALL_SHOW);
DEFINE_MESSAGE(PM_BALL_HIDE);
DEFINE_MESSAGE(PM_BALL_RELIGHT);
DEFINE_MESSAGE(PM_BALL_SINK_AT_REST);
DEFINE_MESSAGE(PM_BALL_SINK_HERE);
DEFINE_MESSAGE(PM_BALL_SET_ITEM, (ItemTypeId, item));
DEFINE_MESSAGE(PM_BALL_SHOOTER);
DEFINE_MESSAGE(PM_BALL_FLIGHT_EFFECTS);
DEFINE_MESSAGE(PM_BALL_IMPACT_EFFECTS);
