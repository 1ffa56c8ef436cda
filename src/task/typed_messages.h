// Typed actor messages. The arguments of each code are declared once, beside the receiver's codes, as named fields;
// senders pack them and the receiver unpacks them through that one declaration, so the two cannot disagree:
//
//     DEFINE_MESSAGE(LM_CHAT_LINE, (std::string_view, text), (uint32_t, colour));
//
//     Send<LM_CHAT_LINE>(kLobbyActor, line, kChatNoticeColour);   // another count or type does not compile
//     Send<LM_INVITATION>(kLobbyActor, uint8_t{9}, UserNumber{20});  // values convert only without loss
//
//     case LM_CHAT_LINE: {
//         const auto [text, colour] = Unpack<LM_CHAT_LINE>(message);
//
// The fields travel as p1 to p4 of an `ActorMessage`, in the order declared, and a field that is not set stays empty.
// A field is an integer, an enumeration, a bool, a float, a `std::string_view`, a pointer, a `std::optional` of one of
// those (empty when it has no value), or a `MessageArg` for a value whose kind depends on another field. A text is
// owned by the message, and an unpacked view of it lasts as long as the message. Remember that an integer in p4 counts
// as a delivery time (see `IActor::OnMessage`).
//
// An enumeration of codes that declares `kTypedCodes` can build no message by hand: every sender goes through these.
#pragma once

#include "task/actor_message.h"

#include <cassert>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

/// The arguments of one message code. Each code specialises it through `DEFINE_MESSAGE`; one that has not is refused.
template <auto Code>
struct MessageArgs;

// DEFINE_MESSAGE(code, (type, name)...) declares up to four fields. The helpers below only spell that out.
#define DEFINE_MESSAGE(code, ...)                                                                                      \
    template <>                                                                                                        \
    struct MessageArgs<code> {                                                                                         \
        ZELVO_MESSAGE_EACH(ZELVO_MESSAGE_FIELDS, __VA_ARGS__)                                                          \
        auto Tie() { return std::tie(ZELVO_MESSAGE_EACH(ZELVO_MESSAGE_NAMES, __VA_ARGS__)); }                          \
    }

#define ZELVO_MESSAGE_FIELD(type, name) type name
#define ZELVO_MESSAGE_NAME(type, name) name
#define ZELVO_MESSAGE_COUNT(...) ZELVO_MESSAGE_COUNT_(__VA_ARGS__ __VA_OPT__(, ) 4, 3, 2, 1, 0, )
#define ZELVO_MESSAGE_COUNT_(a, b, c, d, count, ...) count
#define ZELVO_MESSAGE_JOIN(a, b) ZELVO_MESSAGE_JOIN_(a, b)
#define ZELVO_MESSAGE_JOIN_(a, b) a##b
#define ZELVO_MESSAGE_EACH(list, ...) ZELVO_MESSAGE_JOIN(list, ZELVO_MESSAGE_COUNT(__VA_ARGS__))(__VA_ARGS__)
#define ZELVO_MESSAGE_FIELDS0()
#define ZELVO_MESSAGE_FIELDS1(a) ZELVO_MESSAGE_FIELD a;
#define ZELVO_MESSAGE_FIELDS2(a, b) ZELVO_MESSAGE_FIELDS1(a) ZELVO_MESSAGE_FIELDS1(b)
#define ZELVO_MESSAGE_FIELDS3(a, b, c) ZELVO_MESSAGE_FIELDS2(a, b) ZELVO_MESSAGE_FIELD c;
#define ZELVO_MESSAGE_FIELDS4(a, b, c, d) ZELVO_MESSAGE_FIELDS3(a, b, c) ZELVO_MESSAGE_FIELD d;
#define ZELVO_MESSAGE_NAMES0()
#define ZELVO_MESSAGE_NAMES1(a) ZELVO_MESSAGE_NAME a
#define ZELVO_MESSAGE_NAMES2(a, b) ZELVO_MESSAGE_NAME a, ZELVO_MESSAGE_NAME b
#define ZELVO_MESSAGE_NAMES3(a, b, c) ZELVO_MESSAGE_NAMES2(a, b), ZELVO_MESSAGE_NAME c
#define ZELVO_MESSAGE_NAMES4(a, b, c, d) ZELVO_MESSAGE_NAMES3(a, b, c), ZELVO_MESSAGE_NAME d

namespace message_fields {

template <class T>
struct Optional : std::false_type {
};
template <class T>
struct Optional<std::optional<T>> : std::true_type {
    using Value = T;
};

template <class T>
concept Plain = std::is_integral_v<T> || std::is_enum_v<T> || std::is_same_v<T, float> ||
    std::is_same_v<T, std::string_view> ||
    (std::is_pointer_v<T> && !std::is_same_v<std::remove_cv_t<std::remove_pointer_t<T>>, char>);

template <class T>
concept Field = Plain<T> || std::is_same_v<T, MessageArg> ||(Optional<T>::value&& Plain<typename Optional<T>::Value>);

template <Field T>
MessageArg Pack(const T& value)
{
    if constexpr (Optional<T>::value)
        return value ? Pack(*value) : MessageArg{};
    else
        return MessageArg(value);
}

template <Field T>
T Unpack(const MessageArg& arg)
{
    if constexpr (Optional<T>::value)
        return arg.IsEmpty() ? T{} : T{Unpack<typename Optional<T>::Value>(arg)};
    else if constexpr (std::is_same_v<T, MessageArg>)
        return arg;
    else if constexpr (std::is_same_v<T, float>)
        return arg.AsFloat();
    else if constexpr (std::is_same_v<T, std::string_view>)
        return arg.AsText();
    else if constexpr (std::is_pointer_v<T>)
        return arg.AsPointer<std::remove_pointer_t<T>>();
    else
        return arg.As<T>();
}

inline constexpr MessageArg ActorMessage::*kSlots[] = {&ActorMessage::p1, &ActorMessage::p2, &ActorMessage::p3,
                                                       &ActorMessage::p4};

template <auto Code>
constexpr size_t kCount = std::tuple_size_v<decltype(std::declval<MessageArgs<Code>&>().Tie())>;

} // namespace message_fields

/// Whether `Code` has a description, and these values are as many as it declares and convert to them without loss.
template <auto Code, class... Values>
concept MessageOf = std::is_enum_v<decltype(Code)> && requires
{
    sizeof(MessageArgs<Code>);
} && sizeof...(Values) == message_fields::kCount<Code>&& requires(Values&&... values)
{
    MessageArgs<Code>{std::forward<Values>(values)...};
};

/// The message of `Code` with these arguments.
template <auto Code, class... Values>
requires MessageOf<Code, Values...> ActorMessage MakeMessage(Values&&... values)
{
    MessageArgs<Code> args{std::forward<Values>(values)...};
    ActorMessage message(MessageCode::Typed(Code));
    [&]<size_t... Index>(std::index_sequence<Index...>, [[maybe_unused]] auto fields)
    {
        ((message.*message_fields::kSlots[Index] = message_fields::Pack(std::get<Index>(fields))), ...);
    }
    (std::make_index_sequence<message_fields::kCount<Code>>(), args.Tie());
    return message;
}

/// The arguments of a message of `Code`. Texts are views into the message.
template <auto Code>
MessageArgs<Code> Unpack(const ActorMessage& message)
{
    assert(message.code == static_cast<int>(Code) && "a message is unpacked as another code");
    MessageArgs<Code> args{};
    [&]<size_t... Index>(std::index_sequence<Index...>, [[maybe_unused]] auto fields)
    {
        ((std::get<Index>(fields) = message_fields::Unpack<std::remove_reference_t<decltype(std::get<Index>(fields))>>(
              message.*message_fields::kSlots[Index])),
         ...);
    }
    (std::make_index_sequence<message_fields::kCount<Code>>(), args.Tie());
    return args;
}

/// `SendActorMessage` of a typed message, which is built only when its receiver is there.
template <auto Code, class... Values>
requires MessageOf<Code, Values...>
void Send(std::string_view target, Values&&... values)
{
    if (IActor* receiver = FindCurrentActor(target))
        DeliverActorMessage(*receiver, MakeMessage<Code>(std::forward<Values>(values)...));
}

/// `PostActorMessage` of a typed message.
template <auto Code, class... Values>
requires MessageOf<Code, Values...>
void Post(std::string_view target, Values&&... values)
{
    PostActorMessage(target, MakeMessage<Code>(std::forward<Values>(values)...));
}
