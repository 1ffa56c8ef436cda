// Turns the system's events into the game's.
#include "platform/window.h"

#include "base/encoding.h"
#include "base/text.h"
#include "platform/keys.h"

#include <SDL.h>

using enum WindowEvent::Type;

namespace {

/// Keys that are known by their place on the keyboard, whatever the layout prints on them.
constexpr struct {
    SDL_Scancode place;
    // A Key constant or a plain character, as in the last two rows. SDL numbers the 0 key after
    // the 9, so counting on from '1' would give ':' for it; hence its own row.
    int key;
} kKeysByPlace[] = {
    {SDL_SCANCODE_DELETE, Key::kDelete},
    {SDL_SCANCODE_PAGEUP, Key::kPageUp},
    {SDL_SCANCODE_PAGEDOWN, Key::kPageDown},
    {SDL_SCANCODE_LEFT, Key::kLeft},
    {SDL_SCANCODE_RIGHT, Key::kRight},
    {SDL_SCANCODE_UP, Key::kUp},
    {SDL_SCANCODE_DOWN, Key::kDown},
    {SDL_SCANCODE_BACKSPACE, Key::kBackspace},
    {SDL_SCANCODE_TAB, Key::kTab},
    {SDL_SCANCODE_SCROLLLOCK, Key::kScrollLock},
    {SDL_SCANCODE_HOME, Key::kHome},
    {SDL_SCANCODE_RETURN, Key::kEnter},
    {SDL_SCANCODE_END, Key::kEnd},
    {SDL_SCANCODE_ESCAPE, Key::kEscape},
    {SDL_SCANCODE_LALT, Key::kLeftAlt},
    {SDL_SCANCODE_RALT, Key::kRightAlt},
    {SDL_SCANCODE_LCTRL, Key::kLeftControl},
    {SDL_SCANCODE_RCTRL, Key::kRightControl},
    {SDL_SCANCODE_INSERT, Key::kInsert},
    {SDL_SCANCODE_LSHIFT, Key::kLeftShift},
    {SDL_SCANCODE_RSHIFT, Key::kRightShift},
    {SDL_SCANCODE_KP_0, Key::kPad0},
    {SDL_SCANCODE_KP_1, Key::kPad1},
    {SDL_SCANCODE_KP_2, Key::kPad2},
    {SDL_SCANCODE_KP_3, Key::kPad3},
    {SDL_SCANCODE_KP_4, Key::kPad4},
    {SDL_SCANCODE_KP_5, Key::kPad5},
    {SDL_SCANCODE_KP_6, Key::kPad6},
    {SDL_SCANCODE_KP_7, Key::kPad7},
    {SDL_SCANCODE_KP_8, Key::kPad8},
    {SDL_SCANCODE_KP_9, Key::kPad9},
    {SDL_SCANCODE_KP_MINUS, Key::kPadMinus},
    {SDL_SCANCODE_KP_PLUS, Key::kPadPlus},
    {SDL_SCANCODE_KP_ENTER, Key::kPadEnter},
    {SDL_SCANCODE_PAUSE, Key::kPause},
    {SDL_SCANCODE_0, '0'},
    {SDL_SCANCODE_GRAVE, '`'},
};

// Tries the fixed places first, then the character that the layout gives the key, then the place
// of a letter. Digits and function keys thus stay put in every layout, while letters follow it.
int KeyOf(const SDL_Keysym& key)
{
    for (const auto& row : kKeysByPlace)
        if (row.place == key.scancode)
            return row.key;
    // SDL numbers F1 to F12 in one run, so F5 becomes kF1 + 4.
    if (key.scancode >= SDL_SCANCODE_F1 && key.scancode <= SDL_SCANCODE_F12)
        return Key::kF1 + (key.scancode - SDL_SCANCODE_F1);
    // By place, because some layouts give a digit only with Shift: the French one has '&' on the 1
    // key, which still counts as '1'.
    if (key.scancode >= SDL_SCANCODE_1 && key.scancode <= SDL_SCANCODE_9)
        return '1' + (key.scancode - SDL_SCANCODE_1);
    // On a French keyboard the key at the place of Q has the symbol 'a' and becomes 'A'. SDL's
    // symbols for keys without a character lie far above 'z', so they do not get in here, and the
    // cast loses nothing.
    if (key.sym >= ' ' && key.sym <= 'z')
        return ToUpperAscii(static_cast<char>(key.sym));
    // A layout of another script still has the letter keys.
    if (key.scancode >= SDL_SCANCODE_A && key.scancode <= SDL_SCANCODE_Z)
        return 'A' + (key.scancode - SDL_SCANCODE_A);
    return Key::kNone;
}

// Other buttons, such as those on the side of a mouse, give nothing and raise no event.
std::optional<int> ButtonOf(uint8_t button)
{
    switch (button) {
    case SDL_BUTTON_LEFT: return MouseButton::kLeft;
    case SDL_BUTTON_RIGHT: return MouseButton::kRight;
    case SDL_BUTTON_MIDDLE: return MouseButton::kMiddle;
    default: return std::nullopt;
    }
}

/// Empty for a text that Latin-1 cannot hold.
std::string AsLatin1(std::string_view utf8)
{
    // The way there and back shows whether anything was lost. One character outside Latin-1 is
    // enough to turn down the whole text, so no half of it is typed.
    std::string text = Utf8ToLatin1(utf8);
    return Latin1ToUtf8(text) == utf8 ? text : std::string();
}

std::optional<WindowEvent::Type> TypeOf(const SDL_WindowEvent& event)
{
    switch (event.event) {
    // The desktop keeps Alt+F4 to itself and sends a plain request, so only the Alt key gives it away.
    case SDL_WINDOWEVENT_CLOSE: return SDL_GetModState() & KMOD_ALT ? CloseByKeys : Close;
    case SDL_WINDOWEVENT_FOCUS_GAINED: return FocusGained;
    case SDL_WINDOWEVENT_FOCUS_LOST: return FocusLost;
    default: return std::nullopt;
    }
}

} // namespace

// Only queues: listeners hear of an event when PollEvent takes it out, so KeepAlive can run in the
// middle of a long load without calling them. One system event may become none, one or several of
// the game's.
void Window::Translate(const SDL_Event& event)
{
    switch (event.type) {
    // OpenVideo's hint keeps SDL from adding this to the last window's own close event, so one
    // request does not queue two.
    case SDL_QUIT: PushEvent({Close}); break;
    case SDL_WINDOWEVENT:
        // An event that carries another window's number is dropped.
        if (const auto type = TypeOf(event.window); type && event.window.windowID == SDL_GetWindowID(m_native))
            PushEvent({*type});
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Keys with the code 0 are dropped. Repeats of a held key pass like the first press.
        if (const int key = KeyOf(event.key.keysym))
            PushEvent({event.type == SDL_KEYDOWN ? KeyDown : KeyUp, key});
        break;
    case SDL_TEXTINPUT:
        if (const std::string typed = AsLatin1(event.text.text); !typed.empty()) {
            // Unsigned, so that é arrives as 233 and not as -23.
            for (const unsigned char character : typed)
                PushEvent({Character, character});
        } else {
            PushEvent({Composition, 0}); // What was composed is given up: the game's text takes no such character.
        }
        break;
    case SDL_TEXTEDITING: PushEvent({Composition, FirstCharacterCode(event.edit.text)}); break;
    // The relative motion, which still tells of movement while HoldMouse keeps the pointer in
    // place.
    case SDL_MOUSEMOTION: PushEvent({.type = MouseMove, .x = event.motion.xrel, .y = event.motion.yrel}); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (const auto button = ButtonOf(event.button.button))
            PushEvent({event.type == SDL_MOUSEBUTTONDOWN ? ButtonDown : ButtonUp, *button});
        break;
    case SDL_MOUSEWHEEL: PushEvent({.type = Wheel, .y = event.wheel.y}); break;
    default: break;
    }
}
