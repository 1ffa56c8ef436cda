/*
 * Keeps the lines of an edit and fills them from two sides: callers append or set lines, and the
 * edit buffer is mirrored into the caret's line while the edit has the focus. Text from both
 * passes through Stored, which cuts it to the byte limit and adds any colour. The scroll bar
 * counts the lines, so whatever adds or removes one must tell it too. CreateFromDesc has to run
 * first, since it makes that scroll bar.
 */
#include "ui/controls/edit.h"

#include "app/input/input_map.h"
#include "base/object_factory.h"
#include "base/text.h"
#include "engine/core/devices/input_devices.h"
#include "platform/clock.h"
#include "ui/controls/colour_codes.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/word_wrap.h"
#include "ui/layout/control_desc.h"

#include <algorithm>

REGISTER_CLASS(FrEdit);

namespace {

// The phase swings between these at one unit a second: the caret shows for 0.8 s and hides for 0.2 s.
constexpr float kCaretPhaseMin = -0.1f;
constexpr float kCaretPhaseMax = 0.4f;

FrEditLook ReadLook(const FrControlDesc& desc)
{
    FrEditLook look;
    look.lineHeight = desc.GetInt("lineheight", look.lineHeight);
    look.leftMargin = desc.GetInt("leftmargin");
    look.topMargin = desc.GetInt("topmargin");
    look.symmetric = desc.GetBool("symmetry", look.symmetric);
    look.align = static_cast<FrAlign>(desc.GetInt("align"));
    look.centreVertically = desc.GetBool("vcenteralign");
    look.textStyle = static_cast<FrTextStyle>(desc.GetHex("font"));
    look.textColour = desc.GetHex("fontcolor", look.textColour);
    look.shadowColour = desc.GetHex("fontcolor2", look.shadowColour);
    look.backColour = desc.GetHex("bgcolor");
    look.borderColour = desc.GetHex("bordercolor");
    return look;
}

// Only a fresh press counts, not a held key. Both keys are consumed whichever it was, so that the
// same press is not answered twice.
bool TakeEnterPress()
{
    CInputMap* input = CInputMap::Find();
    if (!input || (input->IsPressed("ENTER") != kFreshPress && input->IsPressed("PADENTER") != kFreshPress))
        return false;
    input->ConsumePress("ENTER");
    input->ConsumePress("PADENTER");
    return true;
}

} // namespace

void FrEdit::CreateFromDesc(const FrControlDesc& desc, FrManager& manager, FrWnd* parent)
{
    m_look = ReadLook(desc);
    m_limits.cursorKeys = desc.GetBool("caretmove", m_limits.cursorKeys);
    m_limits.bytes = desc.GetInt("charlimit", m_limits.bytes);
    m_limits.width = desc.GetFloat("widthlimit", m_limits.width);
    m_multiLine = desc.GetInt("multiline", 1) != 0;
    m_password = desc.GetBool("password");
    m_readOnly = desc.GetParam("readonly") == "true";
    Create(desc, manager, FrStyle::kVisible | (m_readOnly ? 0 : FrStyle::kFocusable), parent);

    m_scrollBar = &AddChild<FrScrollBar>();
    // The page size needs the rectangle that Create set and the line height read above.
    m_scrollBar->Create(manager, *this, desc.id, GetPageSize(), 1);
    LinkScrollBar(m_scrollBar);
}

bool FrEdit::AppendText(std::string_view text, uint32_t colour, bool justify)
{
    if (!m_multiLine && !m_lines.empty())
        return false;
    m_lines.push_back({Stored(text, colour), justify, Clock::NowMs()});
    m_scrollBar->AddCount();
    SetText(m_lines.back().text);
    return true;
}

bool FrEdit::SetLineText(int line, std::string_view text, uint32_t colour, bool justify, uint32_t stamp)
{
    // First, because `text` may be the window's own text, which adding lines changes.
    std::string stored = Stored(text, colour);
    AddLinesUpTo(line);
    if (!FindLine(line))
        return false;
    // Before the next statement, which moves `stored` away.
    SetText(stored);
    m_lines[std::max(line, 1) - 1] = {std::move(stored), justify, stamp};
    return true;
}

void FrEdit::InsertText(std::string_view text, bool justify)
{
    const std::string source(text); // may be the window's own text
    const float width = GetWidthInsideMargins() - m_scrollBar->GetScreenRect().width;
    for (const FrWrappedLine& line : WrapText(source, width, [this](std::string_view part) { return Measure(part); }))
        AppendText(line.text, 0, justify && !line.endsParagraph);
    // Each AppendText made its own line the window's text; in the end the first line stands there.
    SetText(GetLineText(1));
}

std::string FrEdit::GetLineText(int line) const
{
    const FrEditLine* found = FindLine(line);
    return found ? found->text : std::string();
}

uint32_t FrEdit::GetLineStamp(int line) const
{
    const FrEditLine* found = FindLine(line);
    return found ? found->stamp : 0;
}

bool FrEdit::IsLineJustified(int line) const
{
    const FrEditLine* found = FindLine(line);
    return found && found->justify;
}

void FrEdit::Clear()
{
    m_lines.clear();
    m_scrollBar->Clear();
}

void FrEdit::Wipe()
{
    // The overwriting comes before Clear, or the strings would give up their memory with the
    // secret still in it.
    for (FrEditLine& line : m_lines)
        WipeText(line.text);
    for (std::string* copy : {&m_parts.beforeCaret, &m_parts.composition, &m_parts.afterCaret})
        WipeText(*copy);
    if (m_lastMirrored)
        WipeText(*m_lastMirrored);
    SetText(std::string(GetText().size(), ' ')); // overwrites it in place
    SetText({});
    Clear();
    if (FrEditBuffer* textInput = GetEditBuffer(); textInput && HasFocus())
        textInput->Reset();
}

void FrEdit::RemoveFirstLine()
{
    if (m_lines.empty())
        return;
    m_lines.pop_front();
    m_scrollBar->RemoveCount();
}

void FrEdit::RemoveLastLine()
{
    if (m_lines.empty())
        return;
    m_lines.pop_back();
    m_scrollBar->RemoveCount();
}

void FrEdit::SetCharLimit(int limit, bool clamp)
{
    // From a limit of 255, a clamped 300 changes nothing and a clamped 20 lowers it. The edit
    // buffer is given the new limit in OnSetFocus.
    m_limits.bytes = clamp ? std::min(limit, m_limits.bytes) : limit;
}

void FrEdit::Update(float dt)
{
    // The caret turns round where the clamp bites: 0.38 and a step of 0.05 give 0.43, which is
    // held at 0.4, and the phase then falls. A long frame just stops at the end.
    const float phase = m_caretPhase + m_caretDirection * dt;
    m_caretPhase = std::clamp(phase, kCaretPhaseMin, kCaretPhaseMax);
    if (phase != m_caretPhase)
        m_caretDirection = -m_caretDirection;
}

void FrEdit::Refresh()
{
    m_scrollBar->SetRange(GetPageSize(), 1);
}

void FrEdit::OnKey(FrEditBuffer& textInput)
{
    if (!textInput.IsActive())
        return;
    const bool entered = TakeEnterPress();
    if (entered)
        textInput.TakeWaitingKeys(); // typed before the Enter, faster than the updates took them
    // Before the event, so that what its handler does to the line stands: a wiped password must not come back.
    const std::string text = MirrorTyped(textInput);
    // The handler gets a view of the local copy, so it may change or wipe the lines meanwhile.
    // Clearing the parts takes the caret back to the start of the line.
    if (entered && RaiseEvent(FrEvent::TextEntered, std::string_view(text))) {
        textInput.Reset();
        m_parts = {};
    }
}

void FrEdit::TakeTypedText()
{
    if (FrEditBuffer* textInput = GetEditBuffer(); textInput && textInput->IsActive() && HasFocus() && IsLive())
        MirrorTyped(*textInput);
}

std::string FrEdit::MirrorTyped(FrEditBuffer& textInput)
{
    textInput.Update();
    if (m_password)
        KeepPasswordPlain(textInput);
    m_parts = textInput.GetText();
    std::string text = m_parts.Joined();
    // Only a change in the typed text is written, so a line set by other code stays until the next
    // edit in the buffer. Before the first mirroring there is no last text, and even an empty one
    // counts as a change.
    if (text != m_lastMirrored) {
        m_lastMirrored = text;
        SetLineText(m_caretLine, text);
    }
    return text;
}

void FrEdit::OnSetFocus(const FrInputState& input)
{
    FrWnd::OnSetFocus(input);
    if (input.textInput)
        input.textInput->SetLimits(m_limits);
}

std::optional<std::string> FrEdit::HitTestLine(const Vec2* point)
{
    if (!HasStyle(FrStyle::kFocusable))
        return std::nullopt;
    if (point && m_multiLine && m_look.lineHeight > 0) {
        const int row = (static_cast<int>(point->y - m_rect.y) - m_look.topMargin) / m_look.lineHeight;
        m_caretLine = std::max(m_scrollBar->GetTopRow() + row, 0) + 1;
    }
    AddLinesUpTo(m_caretLine);
    return GetLineText(m_caretLine);
}

std::string_view FrEdit::CutToLimit(std::string_view text) const
{
    // A negative limit counts as 0; converted to an unsigned length it would let the whole text
    // through.
    return text.substr(0, std::max(m_limits.bytes, 0));
}

FrMouseResult FrEdit::TakeOrPassMouse() const
{
    return HasStyle(FrStyle::kFocusable) ? FrMouseResult::Consumed : FrMouseResult::PassedOn;
}

int FrEdit::GetPageSize() const
{
    return m_look.lineHeight > 0 ? (static_cast<int>(m_rect.height) - m_look.topMargin) / m_look.lineHeight : 0;
}

float FrEdit::GetWidthInsideMargins() const
{
    return m_rect.width - static_cast<float>(m_look.leftMargin) * (m_look.symmetric ? 2.0f : 1.0f);
}

const FrEditLine* FrEdit::FindLine(int line) const
{
    const int index = std::max(line, 1) - 1;
    return index < GetLineCount() ? &m_lines[index] : nullptr;
}

void FrEdit::AddLinesUpTo(int line)
{
    // AppendText refuses a second line in a one-line edit, and that refusal is what ends the loop
    // there.
    while (GetLineCount() < line && AppendText({})) {
    }
}

std::string FrEdit::Stored(std::string_view text, uint32_t colour) const
{
    // Cut before the colour codes are added, so they neither use up the limit nor lose their
    // closing mark to it.
    text = CutToLimit(text);
    return colour == 0 ? std::string(text) : WrapInColour(text, colour, m_look.textColour, m_look.shadowColour);
}

// A password is typed in English and cannot end in a space.
void FrEdit::KeepPasswordPlain(FrEditBuffer& textInput)
{
    if (VTextInput* device = InputDevices().textInput; device && !device->IsEnglishMode())
        device->SetEnglishMode(true);
    // Corrected in the buffer itself and before MirrorTyped reads it, or the space would reach the
    // line.
    if (std::string text = textInput.GetText().Joined(); text.ends_with(' ')) {
        text.pop_back();
        textInput.SetText(text);
    }
}
