/*
 * Checks that typed arguments packed by MakeMessage come back unchanged from Unpack, and that
 * argument types which do not fit a message are rejected at compile time.
 */
#include "round/data/round_messages.h"

#include <gtest/gtest.h>

namespace {

static_assert(!MessageOf<PM_SET_STATE, uint32_t>, "a state is sent by its name");
static_assert(!MessageOf<PM_PLAYER_STANCE_TEST, Vec3*, int>);
static_assert(!std::is_constructible_v<MessageCode, GolfRuleMessage>, "no rule message is built by hand");

TEST(RoundMessages, ArgumentsTravelAsTheReceiversRead)
{
    const ActorMessage state = MakeMessage<PM_SET_STATE>(RS_SCORE_BOARD);
    EXPECT_EQ(state.code, 6);
    EXPECT_EQ(state.p1, MessageArg(0x2000));

    const ActorMessage place = MakeMessage<PM_PLACE_BALL>("tee", std::nullopt);
    const auto [object, target] = Unpack<PM_PLACE_BALL>(place);
    EXPECT_EQ(object, "tee");
    EXPECT_FALSE(target.has_value());

    const ActorMessage winner = MakeMessage<PM_NET_HOLE_WINNER>(UserNumber{77}, uint8_t{9});
    EXPECT_EQ(winner.code, 56);
    const auto [user, hole] = Unpack<PM_NET_HOLE_WINNER>(winner);
    EXPECT_EQ(user, 77u);
    EXPECT_EQ(hole, 9);

    const ActorMessage aborted = MakeMessage<PM_NET_ROUND_ABORTED>(RoundAbort::OpponentLeft);
    EXPECT_EQ(aborted.p1, MessageArg(2));

    // The message carries the address of the matrix, not a copy, so the receiver can write into it
    // and the matrix must live until the message is handled.
    Matrix43 head;
    const ActorMessage ask = MakeMessage<PM_PLAYER_GET_HEAD_MATRIX>(uint8_t{3}, &head);
    EXPECT_EQ(ask.code, 28);
    EXPECT_EQ(Unpack<PM_PLAYER_GET_HEAD_MATRIX>(ask).matrix, &head);
}

} // namespace
