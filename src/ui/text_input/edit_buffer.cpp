/*
 * Edits one line of text with the keys and composition read from the text-input device. Update
 * takes one key, then the composition; TakeWaitingKeys drains the keys alone. The text and the
 * unfinished composition are kept apart and joined only for the reader. Throughout, the cursor is
 * a byte index no greater than the text's length, which the splitting and erasing rely on.
 */
#include "ui/text_input/edit_buffer.h"

#include "app/input/input_map.h"
#include "base/encoding.h"
#include "base/text.h"
#include "engine/core/devices/input_devices.h"
#include "engine/core/fonts/glyph_font.h"
#include "engine/core/resources/resource_manager.h"
#include "engine/core/text/local_text.h"
#include "ui/render/ui_font.h"

#include <algorithm>

namespace {

constexpr int kCompositionBytes = 2;

/// Never accepted, because it would start a colour code.
constexpr char kBackslash = '\\';

/// The Latin-1 characters beyond ASCII that the font has.
constexpr std::string_view kCapitalLetters = "\xC0\xC1\xC2\xC3\xC7\xC9\xCA\xCC\xCD\xD1\xD2\xD3\xD4\xD5\xD9\xDA\xDB\xDC";
constexpr std::string_view kSigns = "\xAA\xAC\xB0\xB2\xB3\xB9\xBA";
constexpr char kLowerCaseBit = 0x20;

bool IsAccepted(char character)
{
    if (character >= ' ' && character <= '~')
        return character != kBackslash;
    // In Latin-1 a small accented letter lies 0x20 above its capital, so clearing that bit lets
    // one list serve both: 0xE9 becomes 0xC9. The signs are compared unchanged, as they have no
    // such pairs. Control codes match neither list and are refused.
    const auto capital = static_cast<char>(character & ~kLowerCaseBit);
    return kCapitalLetters.find(capital) != std::string_view::npos || kSigns.find(character) != std::string_view::npos;
}

void CancelComposition()
{
    if (VTextInput* device = InputDevices().textInput)
        device->CancelComposition();
}

} // namespace

bool IsEnglishInput()
{
    const VTextInput* device = InputDevices().textInput;
    return !device || device->IsEnglishMode();
}

FrEditBuffer::FrEditBuffer() : m_font(CreateUiFont()) {}

FrEditBuffer::~FrEditBuffer()
{
    if (m_font)
        Resources().ReleaseFont(m_font);
}

void FrEditBuffer::SetActive(bool on, bool resetOnOff)
{
    // Without a change of state nothing happens, so switching off a buffer that is already off
    // does not reset it, whatever `resetOnOff` says.
    if (on == m_active)
        return;
    m_active = on;
    if (VTextInput* device = InputDevices().textInput)
        device->Enable(on);
    if (CInputMap* inputMap = CInputMap::Find())
        inputMap->SetChatMode(on);
    if (!on && resetOnOff)
        Reset();
}

void FrEditBuffer::Reset()
{
    CancelComposition();
    m_composition.clear();
    WipeText(m_text); // it may be a password
    m_cursor = 0;
}

void FrEditBuffer::Update()
{
    if (!m_active || !InputDevices().textInput)
        return;
    ProcessKeys();
    ProcessComposition();
}

void FrEditBuffer::TakeWaitingKeys()
{
    if (!m_active || !InputDevices().textInput)
        return;
    while (ProcessKeys()) {
    }
}

void FrEditBuffer::SetText(std::string_view text, bool keepCursor)
{
    m_text = text;
    m_limits.bytes = std::max(m_limits.bytes, static_cast<int>(m_text.size()));
    // A kept cursor is pulled back to the end of a shorter text, since GetText's substr would
    // throw on a position beyond it.
    m_cursor = keepCursor ? std::min(m_cursor, m_text.size()) : m_text.size();
}

FrTextParts FrEditBuffer::GetText() const
{
    return {m_text.substr(0, m_cursor), m_composition, m_text.substr(m_cursor)};
}

std::string FrEditBuffer::FitText(std::string_view text, float width) const
{
    if (Measure(text) <= width)
        return std::string(text);

    const std::string_view ellipsis = GetLocalText("…"_ko);
    // The ellipsis is paid for first. With a width of 50, an ellipsis of 10 and characters of 15,
    // the room goes 40, 25, 10, -5, so two characters stay. If the ellipsis alone is too wide, it
    // is still returned, with no text before it.
    float room = width - Measure(ellipsis);
    size_t length = 0;
    while (length < text.size() && (room -= Measure(text.substr(length, 1))) >= 0.0f)
        ++length;
    return std::string(text.substr(0, length)).append(ellipsis);
}

bool FrEditBuffer::ProcessKeys()
{
    // Cleared at every read, so an arrow key is reported only until the next one, even if that
    // finds no key.
    m_arrowKey = FrArrowKey::None;
    const int code = InputDevices().textInput->ReadCode();
    switch (code) {
    case Key::kNone: return false;
    // Dropped without a call to OnTyped, yet reported as a key, so that TakeWaitingKeys goes on to
    // the keys behind it.
    case kBackslash: return true;
    case Key::kLeft: PressArrow(FrArrowKey::Left); break;
    case Key::kRight: PressArrow(FrArrowKey::Right); break;
    case Key::kUp: PressArrow(FrArrowKey::Up); break;
    case Key::kDown: PressArrow(FrArrowKey::Down); break;
    case Key::kHome: m_cursor = 0; break;
    case Key::kEnd: m_cursor = m_text.size(); break;
    // At the end of the text this erases nothing.
    case Key::kDelete: m_text.erase(m_cursor, 1); break;
    case Key::kBackspace:
        // The test also keeps the unsigned cursor from wrapping below 0.
        if (m_cursor > 0)
            m_text.erase(--m_cursor, 1);
        break;
    default: Insert(static_cast<char>(code)); break;
    }
    OnTyped();
    return true;
}

void FrEditBuffer::ProcessComposition()
{
    const int code = InputDevices().textInput->GetComposition();
    if (code == 0 || code == kBackslash) {
        m_composition.clear();
        return;
    }
    // Counts the typed text without the composition, which is replaced on each update and so must
    // not use up its own room.
    if (HasRoomFor(kCompositionBytes)) {
        // The low byte comes first: 0x4241 becomes "AB". A code with a zero high byte gives a
        // string of one byte, as the assignment stops at the first zero.
        const char bytes[] = {static_cast<char>(code), static_cast<char>(code >> 8), '\0'};
        m_composition = bytes;
    } else {
        CancelComposition();
    }
    OnTyped();
}

void FrEditBuffer::PressArrow(FrArrowKey key)
{
    // Recorded before anything else, so OnArrowKeyWhileEmpty can already read it, and also when
    // the limits keep the cursor from moving.
    m_arrowKey = key;
    if (m_text.empty())
        OnArrowKeyWhileEmpty();
    else if (m_limits.cursorKeys && key == FrArrowKey::Left && m_cursor > 0)
        --m_cursor;
    else if (m_limits.cursorKeys && key == FrArrowKey::Right && m_cursor < m_text.size())
        ++m_cursor;
}

void FrEditBuffer::Insert(char character)
{
    if (IsAccepted(character) && HasRoomFor(1))
        m_text.insert(m_cursor++, 1, character);
}

// The width is that of the text so far, so the last character may reach over the limit.
bool FrEditBuffer::HasRoomFor(int bytes) const
{
    return static_cast<int>(m_text.size()) + bytes <= m_limits.bytes && Measure(m_text) <= m_limits.width;
}

float FrEditBuffer::Measure(std::string_view text) const
{
    // Without a font every text measures 0, which leaves the byte limit to stop the typing.
    return m_font ? m_font->MeasureText(nullptr, text) : 0.0f;
}
