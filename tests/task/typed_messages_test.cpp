#include "task/typed_messages.h"

#include <gtest/gtest.h>

namespace {

struct Ball {
    int number = 0;
};

enum class Club : uint8_t { Driver, Putter };

enum ProbeCode : int { kWake = 1, kSwing, kAim, kLabel, kAsk };

} // namespace

template <>
inline constexpr bool kTypedCodes<ProbeCode> = true;

DEFINE_MESSAGE(kWake);
DEFINE_MESSAGE(kSwing, (uint32_t, user), (Club, club), (bool, hard), (float, power));
DEFINE_MESSAGE(kAim, (const Ball*, ball), (Ball*, target), (MessageArg, detail));
DEFINE_MESSAGE(kLabel, (std::string_view, text), (std::optional<std::string_view>, note), (std::optional<int>, count));
DEFINE_MESSAGE(kAsk, (std::string*, answer));

namespace {

// What the compiler refuses: another count, a lossy conversion, an undeclared code, a typed code built by hand.
static_assert(MessageOf<kSwing, uint32_t, Club, bool, float>);
static_assert(!MessageOf<kSwing, uint32_t, Club, bool>);
static_assert(!MessageOf<kSwing, int, Club, bool, float>, "a signed user number would narrow");
static_assert(!MessageOf<kSwing, uint32_t, int, bool, float>, "an integer is no club");
static_assert(!MessageOf<kAim, Ball*, const Ball*, MessageArg>, "a read-only ball cannot become a target");
static_assert(!MessageOf<kAsk, const std::string*>);
static_assert(!MessageOf<kLabel, int, std::nullopt_t, std::nullopt_t>);
static_assert(!MessageOf<SharedMessage::PM_RESET>, "a code without a description");
static_assert(!std::is_constructible_v<MessageCode, ProbeCode>);
static_assert(std::is_constructible_v<MessageCode, SharedMessage>);

TEST(TypedMessages, FieldsTravelInOrderAsTheUntypedArgumentsWould)
{
    const ActorMessage swing = MakeMessage<kSwing>(7u, Club::Putter, true, 0.5f);
    EXPECT_EQ(swing.code, kSwing);
    EXPECT_EQ(swing.p1, MessageArg(7));
    EXPECT_EQ(swing.p2, MessageArg(1));
    EXPECT_EQ(swing.p3, MessageArg(1)) << "a bool is the integer 1";
    EXPECT_EQ(swing.p4, MessageArg(0.5f));

    const auto [user, club, hard, power] = Unpack<kSwing>(swing);
    EXPECT_EQ(user, 7u);
    EXPECT_EQ(club, Club::Putter);
    EXPECT_TRUE(hard);
    EXPECT_EQ(power, 0.5f);

    const ActorMessage wake = MakeMessage<kWake>();
    EXPECT_TRUE(wake.p1.IsEmpty() && wake.p4.IsEmpty());
}

TEST(TypedMessages, PointersKeepTheirConstnessAndNullIsEmpty)
{
    Ball ball{3};
    const ActorMessage aim = MakeMessage<kAim>(&ball, nullptr, MessageArg("left"));
    EXPECT_FALSE(aim.p1.Holds<Ball>()) << "a read-only ball was handed over as writable";
    EXPECT_TRUE(aim.p2.IsEmpty());

    const auto args = Unpack<kAim>(aim);
    EXPECT_EQ(args.ball, &ball);
    EXPECT_EQ(args.target, nullptr);
    EXPECT_EQ(args.detail.AsText(), "left");

    std::string answer;
    if (std::string* slot = Unpack<kAsk>(MakeMessage<kAsk>(&answer)).answer)
        *slot = "ROOMLIST";
    EXPECT_EQ(answer, "ROOMLIST");
}

TEST(TypedMessages, TextsAreOwnedAndAMissingOptionalStaysEmpty)
{
    ActorMessage label = MakeMessage<kLabel>(std::string(40, 'x'), std::nullopt, 0);
    EXPECT_TRUE(label.p2.IsEmpty());
    EXPECT_EQ(label.p3, MessageArg(0)) << "zero is a value, not nothing";

    const auto [text, note, count] = Unpack<kLabel>(label);
    EXPECT_EQ(text, std::string(40, 'x'));
    EXPECT_EQ(note, std::nullopt);
    EXPECT_EQ(count, 0);

    label = MakeMessage<kLabel>("", "a note", std::nullopt);
    const auto noted = Unpack<kLabel>(label);
    EXPECT_EQ(noted.note, "a note");
    EXPECT_EQ(noted.count, std::nullopt);
}

TEST(TypedMessages, UnpackingAsAnotherCodeAsserts)
{
    EXPECT_DEBUG_DEATH(Unpack<kAim>(MakeMessage<kWake>()), "another code");
}

} // namespace
