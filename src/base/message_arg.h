// The value that travels in an actor message, a list row or a control's event: nothing, an integer, a float, a text, or
// a pointer that remembers its type.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

/// An empty value reads as 0, "" or null, and so does the integer 0. Reading any other value as the wrong kind asserts,
/// because sender and receiver are written far apart. A text is owned; a pointer is borrowed.
class MessageArg {
public:
    enum class Kind : uint8_t { Empty, Integer, Float, Text, Pointer };

    MessageArg() = default;
    MessageArg(std::nullptr_t) {}

    template <class T>
    requires std::is_integral_v<T> || std::is_enum_v<T> MessageArg(T value)
        : m_kind(Kind::Integer), m_integer(static_cast<int64_t>(value))
    {
    }

    MessageArg(float value) : m_kind(Kind::Float), m_float(value) {}
    MessageArg(const char* text) : m_kind(text ? Kind::Text : Kind::Empty), m_text(text ? text : "") {}
    MessageArg(std::string_view text) : m_kind(Kind::Text), m_text(text) {}
    MessageArg(std::string text) : m_kind(Kind::Text), m_text(std::move(text)) {}

    template <class T>
    requires(!std::is_same_v<std::remove_const_t<T>, char>) MessageArg(T* pointer)
        : m_kind(pointer ? Kind::Pointer : Kind::Empty),
          m_readOnly(std::is_const_v<T>),
          m_pointer(pointer),
          m_type(&typeid(std::remove_const_t<T>*))
    {
    }

    Kind GetKind() const { return m_kind; }
    bool IsEmpty() const { return m_kind == Kind::Empty; }
    bool IsInteger() const { return m_kind == Kind::Integer; }
    bool IsText() const { return m_kind == Kind::Text; }

    /// Whether this points to exactly a `T` that may be used as asked (a pointer to const stays one).
    template <class T>
    bool Holds() const
    {
        return m_kind == Kind::Pointer && *m_type == typeid(std::remove_const_t<T>*) &&
               (std::is_const_v<T> || !m_readOnly);
    }

    /// The integer, as any integer type or enumeration.
    template <class T>
    T As() const
    {
        return static_cast<T>(Expect(IsInteger()) ? m_integer : 0);
    }

    int AsInt() const { return As<int>(); }
    uint32_t AsUint() const { return As<uint32_t>(); }
    bool AsBool() const { return As<bool>(); }
    float AsFloat() const { return Expect(m_kind == Kind::Float) ? m_float : 0; }

    const std::string& AsText() const
    {
        Expect(IsText());
        return m_text;
    }

    template <class T>
    T* AsPointer() const
    {
        return Expect(Holds<T>()) ? static_cast<T*>(const_cast<void*>(m_pointer)) : nullptr;
    }

    /// Pointers are equal when they point to the same place.
    bool operator==(const MessageArg& other) const;

private:
    bool Expect(bool rightKind) const;

    Kind m_kind = Kind::Empty;
    bool m_readOnly = false;
    float m_float = 0;
    int64_t m_integer = 0;
    const void* m_pointer = nullptr;
    const std::type_info* m_type = nullptr;
    std::string m_text;
};
