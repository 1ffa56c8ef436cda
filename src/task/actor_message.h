// How actors talk: a code and four arguments, sent at once or posted for the next update.
#pragma once

#include "base/message_arg.h"

class IObject;

/// Codes below 10000 belong to the receiver's class. These mean the same to all.
enum SharedMessage {
    PM_CREATE_PARAMS = 10002,   ///< p1: the text given to `CTask::CreateActor`
    PM_PLAY_MOTION = 10005,     ///< p1: the motion's name; p2: its blend
    PM_SET_IDLE_MOTION = 10006, ///< p1: the name of the motion to play while waiting
    PM_SET_AIM = 10007,         ///< p1: points to a float angle
    PM_SET_POSITION = 10008,    ///< p1: points to a `Vec3`
    PM_RESET = 10009,
    PM_SCREEN_RESIZED = 10010,
};

/// Whether the codes of this enumeration are sent only as typed messages (task/typed_messages.h).
template <class Code>
inline constexpr bool kTypedCodes = false;

/// A constant of any class's enumeration of codes.
struct MessageCode {
    template <class Code>
    requires std::is_enum_v<Code> &&(!kTypedCodes<Code>)constexpr MessageCode(Code code) : value(static_cast<int>(code))
    {
    }

    /// For `MakeMessage`, which has checked the arguments.
    template <class Code>
    requires std::is_enum_v<Code>
    static constexpr MessageCode Typed(Code code)
    {
        MessageCode typed;
        typed.value = static_cast<int>(code);
        return typed;
    }

    int value = 0;

private:
    constexpr MessageCode() = default;
};

struct ActorMessage {
    // A message without arguments is made without building four empty ones to move in: a round sends many.
    ActorMessage(MessageCode code) : code(code.value) {}
    ActorMessage(MessageCode code, MessageArg p1, MessageArg p2 = {}, MessageArg p3 = {}, MessageArg p4 = {})
        : code(code.value), p1(std::move(p1)), p2(std::move(p2)), p3(std::move(p3)), p4(std::move(p4))
    {
    }

    /// Null for a message from outside any actor, and for one that has outlived its sender's task.
    IObject* sender = nullptr;
    int code;
    MessageArg p1;
    MessageArg p2;
    MessageArg p3;
    MessageArg p4;
};

/// Delivers at once to the named actor of the current task, if there is one. Answers travel through pointers.
///
///     SendActorMessage(name, {PM_RESET});
///
/// A code whose arguments are declared goes through `Send` and `Post` of task/typed_messages.h instead.
void SendActorMessage(std::string_view target, const ActorMessage& message);

class IActor;
/// The named actor of the current task, or null: a sender that would build a costly message asks this first.
IActor* FindCurrentActor(std::string_view target);
/// `IActor::OnMessage`, for a sender that has found its receiver.
void DeliverActorMessage(IActor& receiver, const ActorMessage& message);

/// Queues a message for the next update in which a task runs. After a switch request that is the new task's.
void PostActorMessage(std::string_view target, ActorMessage message);
