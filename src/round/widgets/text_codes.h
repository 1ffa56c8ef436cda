// What the round's coded texts (balloons, help) share: the bytes of CP949 and the digits of their colour codes.
#pragma once

/// A CP949 character of two bytes starts with one of these.
inline bool IsLeadByte(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x81 && byte <= 0xFE;
}

/// -1 for a character that is no hexadecimal digit.
inline int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}
