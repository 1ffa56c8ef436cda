/*
 * Compares two arguments, and checks that one is read as its own kind.
 */
#include "base/message_arg.h"

#include <cassert>

bool MessageArg::operator==(const MessageArg& other) const
{
    return m_kind == other.m_kind && m_integer == other.m_integer && m_float == other.m_float &&
           m_pointer == other.m_pointer && m_text == other.m_text;
}

bool MessageArg::Expect(bool rightKind) const
{
    // An empty value or integer 0 passes here but still returns false, so the reader falls back to
    // its default.
    assert((rightKind || IsEmpty() || (IsInteger() && m_integer == 0)) &&
           "a message argument is read as the wrong type");
    return rightKind;
}
