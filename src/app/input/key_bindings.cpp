/*
 * Fills the caller's input map with the game's actions, their keys and their flags. The pairs that
 * follow no pattern stand in a table, while the numbered families (pad digits, number row,
 * function keys) are built in loops from a format and an index. Nothing is kept here once the map
 * has been filled.
 */
#include "app/input/key_bindings.h"

#include "app/input/input_map.h"
#include "base/encoding.h"
#include "base/format.h"

namespace {

// The view does not own its text, so an action must name something that outlives the table, as a
// literal does.
struct Binding {
    std::string_view action;
    int key;
    uint32_t flags = 0;
};

constexpr int kFunctionKeyCount = 12;

// The position is the digit: entry 7 must be the pad's 7, because the loop below names it "PAD_7"
// by its index.
constexpr int kPadDigits[] = {
    Key::kPad0, Key::kPad1, Key::kPad2, Key::kPad3, Key::kPad4,
    Key::kPad5, Key::kPad6, Key::kPad7, Key::kPad8, Key::kPad9,
};

// Neither column is unique. An action may have two keys, as the directions do with the arrows and
// W, A, S, D, and a key may serve several actions: 'S' is both down and "SKIP", and 'Q' both
// "RANK" and "ROTATE_CW".
const Binding kBindings[] = {
    // Up, down, left and right
    {"상"_ko, Key::kUp},
    {"하"_ko, Key::kDown},
    {"좌"_ko, Key::kLeft},
    {"우"_ko, Key::kRight},
    {"상"_ko, 'W'},
    {"하"_ko, 'S'},
    {"좌"_ko, 'A'},
    {"우"_ko, 'D'},

    // The round
    {"스페이스바"_ko, Key::kSpace},
    {"FASTFORWARD", Key::kSpace},
    {"PAD_PLUS", Key::kPadPlus},
    {"PAD_MINUS", Key::kPadMinus},
    {"HOME", Key::kHome},
    {"END", Key::kEnd},
    {"LCONTROL", Key::kLeftControl},
    {"RCONTROL", Key::kRightControl},
    {"ITEMSLOT", 'I'},
    {"HIDE", 'H'},
    {"REPLAY", 'R'},
    {"SKIP", 'S'},
    {"CANCEL", 'C'},
    {"매크로창"_ko, '`'},
    {"EMOTICON", 'E'},
    {"RANK", 'Q'},
    {"ROTATE_CW", 'Q'},
    {"ROTATE_CCW", 'E'},

    // Keys that type nothing, and so go on working in chat
    {"LSHIFT", Key::kLeftShift, kActionWorksInChat},
    {"RSHIFT", Key::kRightShift, kActionWorksInChat},
    {"LALT", Key::kLeftAlt, kActionWorksInChat},
    {"RALT", Key::kRightAlt, kActionWorksInChat},
    {"PAGE_DOWN", Key::kPageDown, kActionWorksInChat},
    {"PAGE_UP", Key::kPageUp, kActionWorksInChat},
    {"TAB", Key::kTab, kActionWorksInChat},
    {"INSERT", Key::kInsert, kActionWorksInChat},
    {"ESCAPE", Key::kEscape, kActionWorksInChat},
    {"ENTER", Key::kEnter, kActionWorksInChat},
    {"PADENTER", Key::kPadEnter, kActionWorksInChat},
    {"BANISH", Key::kDelete, kActionWorksInChat},
    {"CONSOLE", Key::kScrollLock, kActionWorksInChat},
    {"DEBUG_INFO", Key::kPause, kActionWorksInChat},

    // The developer's keys
    {"디버그키"_ko, Key::kBackspace, kActionDisabled},
    {"정지"_ko, 'P', kActionDisabled},
    {"정지2"_ko, 'V', kActionDisabled},
    {"테스트"_ko, 'T', kActionDisabled},
    {"PARAM_UPDATE", 'U', kActionDisabled},
    {"FPS_SHOT", 'F', kActionDisabled},
    {"BALL_TRACE", 'G', kActionDisabled},
    {"PARTICLE_1", '.', kActionDisabled},
    {"PARTICLE_2", ',', kActionDisabled},
};

} // namespace

void SetupKeyBindings(CInputMap& input)
{
    for (const Binding& binding : kBindings)
        input.AddBinding(binding.action, binding.key, binding.flags);

    for (int digit = 0; digit < std::ssize(kPadDigits); ++digit) {
        input.AddBinding(FormatText("PAD_%d", digit), kPadDigits[digit]);
        // The character codes of the digits are consecutive, so digit 7 gives the key '7'.
        input.AddBinding(FormatText("NUM_%d", digit), '0' + digit);
    }
    // Counts from 1 to 12 inclusive, since the names and the argument of Key::Function both start
    // at 1 here.
    for (int number = 1; number <= kFunctionKeyCount; ++number)
        input.AddBinding(FormatText("FUNC_%d", number), Key::Function(number), kActionWorksInChat);
}
