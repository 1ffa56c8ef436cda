// The game's numbers for keys and mouse buttons.
#pragma once

/// Keys with a character from 32 to 96 have its ASCII code, letters in upper case: 'A', '7', '`'.
namespace Key {

constexpr int kNone = 0;
constexpr int kDelete = 1;
constexpr int kPageUp = 2;
constexpr int kPageDown = 3;
constexpr int kLeft = 4;
constexpr int kRight = 5;
constexpr int kUp = 6;
constexpr int kDown = 7;
constexpr int kBackspace = 8;
constexpr int kTab = 9;
constexpr int kScrollLock = 10;
constexpr int kHome = 12;
constexpr int kEnter = 13;
constexpr int kF1 = 14;
constexpr int kEnd = 26;
constexpr int kEscape = 27;
constexpr int kLeftAlt = 28;
constexpr int kRightAlt = 29;
constexpr int kLeftControl = 30;
constexpr int kRightControl = 31;
constexpr int kSpace = 32;
constexpr int kInsert = 127;
constexpr int kLeftShift = 129;
constexpr int kRightShift = 130;
constexpr int kPad7 = 133;
constexpr int kPad8 = 134;
constexpr int kPad9 = 135;
constexpr int kPadMinus = 136;
constexpr int kPad4 = 137;
constexpr int kPad5 = 138;
constexpr int kPad6 = 139;
constexpr int kPadPlus = 140;
constexpr int kPad1 = 141;
constexpr int kPad2 = 142;
constexpr int kPad3 = 143;
constexpr int kPad0 = 144;
constexpr int kPadEnter = 145;
constexpr int kPause = 146;
constexpr int kCount = 147;

/// F1 to F12.
constexpr int Function(int number)
{
    return kF1 + number - 1;
}

} // namespace Key

namespace MouseButton {
constexpr int kLeft = 0;
constexpr int kRight = 1;
constexpr int kMiddle = 2;
constexpr int kCount = 3;
} // namespace MouseButton
