// Declares event rows, one line each, usually in a constructor:
//
//     auto on = AddEvents(this);                   // a page names its screen: lobby.AddEvents(this, "ROOMLIST")
//     on.Bind("name", m_name);                     // keeps the control, if it is of the member's class
//     on.Click("join", &FrJoinDlg::OnJoin);
//     on.Click("next", [this] { Turn(+1); });
//     on.Draw("rooms", &FrJoinDlg::DrawRoom);      // void DrawRoom(FrListBox& list, const FrListItem& row)
//
// A handler is a member function of the owner or a lambda. It answers bool or nothing (which counts as true), and takes
// any of these, in any order:
//
//     FrWnd& or a derived class   the control that raised the event; skipped when the control is of another class
//     FrListItem&                 the row; skipped when the event has none, as for a list's background
//     FrListItem*                 the row or null
//     std::string_view            the entered text
//     const FrInputState&         the input of this frame, when the focus is lost
//     uint32_t                    the checksum that a gauge showed the progress of
#pragma once

#include "ui/events/event_map.h"
#include "ui/events/ref.h"

#include <type_traits>
#include <utility>

/// Gets a parameter of one type out of an event. The general case is the sender, as a reference to its class.
template <class Value>
struct FrEventParameter {
    static_assert(std::is_base_of_v<FrWnd, Value>, "no event carries this type (or the control's header is missing)");
    static bool IsIn(const FrEventArg& arg) { return dynamic_cast<Value*>(arg.sender) != nullptr; }
    static Value& From(const FrEventArg& arg) { return static_cast<Value&>(*arg.sender); }
};

template <>
struct FrEventParameter<FrListItem> {
    static bool IsIn(const FrEventArg& arg) { return arg.row != nullptr; }
    static FrListItem& From(const FrEventArg& arg) { return *arg.row; }
};

template <>
struct FrEventParameter<FrListItem*> {
    static bool IsIn(const FrEventArg&) { return true; }
    static FrListItem* From(const FrEventArg& arg) { return arg.row; }
};

template <>
struct FrEventParameter<const FrListItem*> : FrEventParameter<FrListItem*> {
};

template <>
struct FrEventParameter<std::string_view> {
    static bool IsIn(const FrEventArg&) { return true; }
    static std::string_view From(const FrEventArg& arg) { return arg.text; }
};

template <>
struct FrEventParameter<uint32_t> {
    static bool IsIn(const FrEventArg& arg) { return arg.checksum.has_value(); }
    static uint32_t From(const FrEventArg& arg) { return *arg.checksum; }
};

template <>
struct FrEventParameter<FrInputState> {
    static bool IsIn(const FrEventArg& arg) { return arg.input != nullptr; }
    static const FrInputState& From(const FrEventArg& arg) { return *arg.input; }
};

/// Calls a handler with the pieces of an event that its parameter list asks for.
template <class Handler>
struct FrHandlerCall : FrHandlerCall<decltype(&Handler::operator())> {
};

template <class Result, class... Parameters>
struct FrHandlerCall<Result (*)(Parameters...)> {
    static_assert(std::is_void_v<Result> || std::is_same_v<Result, bool>, "a handler answers bool or nothing");

    template <class Handler, class... Owner>
    static bool Run([[maybe_unused]] const FrEventArg& arg, Handler& handler, Owner*... owner)
    {
        if (!(FrEventParameter<std::remove_cvref_t<Parameters>>::IsIn(arg) && ...))
            return true;
        const auto call = [&] {
            return std::invoke(handler, owner..., FrEventParameter<std::remove_cvref_t<Parameters>>::From(arg)...);
        };
        if constexpr (std::is_void_v<Result>) {
            call();
            return true;
        } else {
            return call();
        }
    }
};

template <class Result, class Class, class... Parameters>
struct FrHandlerCall<Result (Class::*)(Parameters...)> : FrHandlerCall<Result (*)(Parameters...)> {
};

template <class Result, class Class, class... Parameters>
struct FrHandlerCall<Result (Class::*)(Parameters...) const> : FrHandlerCall<Result (*)(Parameters...)> {
};

/// A control name that matches every control of the receiver.
inline constexpr std::string_view kAnyControl = "";

template <class Owner>
class FrEventTable {
public:
    FrEventTable(FrEventMap& map, Owner* owner, std::string_view screen)
        : m_map(map), m_owner(owner), m_screen(screen), m_table(map.BeginTable())
    {
    }

    /// The same table, for rows of another screen or of a sub-form ("ROOMLIST.chat").
    FrEventTable In(std::string_view screen) const
    {
        FrEventTable other = *this;
        other.m_screen = screen;
        return other;
    }

    /// Keeps the control in `member` (an FrRef<T> or a T*) whenever it is created; null if it is not a T.
    template <class Member>
    void Bind(std::string_view control, Member& member)
    {
        Bind(control, member, [] {});
    }

    /// Keeps the control, then runs `setUp`, a handler like any other, if there is a control of the right class.
    template <class Member, class Handler>
    void Bind(std::string_view control, Member& member, Handler setUp)
    {
        using Control = std::remove_reference_t<decltype(*member)>;
        AddRow(PathOf(control), FrEvent::Created, [&member, owner = m_owner, setUp](const FrEventArg& arg) {
            member = dynamic_cast<Control*>(arg.sender);
            return !member || Call(owner, setUp, arg);
        });
    }

    template <class Handler>
    void Event(std::string_view control, FrEvent event, Handler handler)
    {
        AddHandler(PathOf(control), event, std::move(handler));
    }

    // clang-format off
    void Created(std::string_view control, auto handler)     { Event(control, FrEvent::Created, handler); }
    void Press(std::string_view control, auto handler)       { Event(control, FrEvent::LeftPressed, handler); }
    void Click(std::string_view control, auto handler)       { Event(control, FrEvent::Clicked, handler); }
    void RightPress(std::string_view control, auto handler)  { Event(control, FrEvent::RightPressed, handler); }
    void RightClick(std::string_view control, auto handler)  { Event(control, FrEvent::RightClicked, handler); }
    void DoubleClick(std::string_view control, auto handler) { Event(control, FrEvent::DoubleClicked, handler); }
    void Draw(std::string_view control, auto handler)        { Event(control, FrEvent::OwnerDraw, handler); }
    void Enter(std::string_view control, auto handler)       { Event(control, FrEvent::TextEntered, handler); }
    void FocusLost(std::string_view control, auto handler)   { Event(control, FrEvent::FocusLost, handler); }
    void Rest(std::string_view control, auto handler)        { Event(control, FrEvent::PointerRested, handler); }
    void Leave(std::string_view control, auto handler)       { Event(control, FrEvent::PointerLeft, handler); }

    /// The table's screen is about to be built; none of its controls exists yet.
    void ScreenCreated(auto handler) { AddHandler(m_screen, FrEvent::Created, handler); }
    /// The table's screen has been built.
    void ScreenShown(auto handler)   { AddHandler(m_screen, FrEvent::ScreenShown, handler); }
    // clang-format on

private:
    template <class Handler>
    static bool Call([[maybe_unused]] Owner* owner, const Handler& handler, const FrEventArg& arg)
    {
        if constexpr (std::is_member_function_pointer_v<Handler>)
            return FrHandlerCall<Handler>::Run(arg, handler, owner);
        else
            return FrHandlerCall<Handler>::Run(arg, handler);
    }

    template <class Handler>
    void AddHandler(std::string path, FrEvent event, Handler handler)
    {
        AddRow(std::move(path), event,
               [owner = m_owner, handler](const FrEventArg& arg) { return Call(owner, handler, arg); });
    }

    void AddRow(std::string path, FrEvent event, std::function<bool(const FrEventArg&)> handler)
    {
        m_map.Add(std::move(path), event, {m_table, std::move(handler)});
    }

    std::string PathOf(std::string_view control) const
    {
        return m_screen.empty() || control.empty() ? std::string(control) : m_screen + '.' + std::string(control);
    }

    FrEventMap& m_map;
    Owner* m_owner;
    std::string m_screen;
    int m_table;
};
