/*
 * Turns a line of coded text into a speech balloon that stays for a while and then fades. SetText
 * finds the caddie's name and hands over to Say, which parses the text once into measured
 * segments, restarts the clock and copies the plain text to the chat. Update runs the clock and
 * the fade. Draw walks the stored segments twice, first to size the frame and then to write the
 * text.
 */
#include "round/widgets/chat_balloon.h"

#include "app/app_state.h"
#include "community/chat/chat_input.h"
#include "engine/core/devices/primitive_flags.h"
#include "engine/core/fonts/font_base.h"
#include "engine/core/resources/resource_manager.h"
#include "gamedata/game_info.h"
#include "round/data/round_document.h"
#include "round/widgets/text_codes.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr size_t kLineBytes = 30;
constexpr size_t kColourDigits = 6;
constexpr uint32_t kChatCopyColour = 0xFF00FF00;

// The frame's pieces, in pixels and in texture units.
constexpr float kCapWidth = 6;
constexpr float kCapUnits = 0.046875f;
constexpr float kTailWidth = 10;
constexpr float kTailHeight = 20;
constexpr Rect kTailCell{0.5f, 0.375f, 0.078125f, 0.15625f};

int HexDigit(char c)
{
    return std::max(0, HexDigitValue(c));
}

class BalloonParser {
public:
    // Holds only references to the text and the measuring function, so both must outlive Run. Run
    // moves the result out, so one parser serves one text.
    BalloonParser(std::string_view text, const std::function<float(std::string_view)>& measure)
        : m_text(text), m_measure(measure)
    {
    }

    BalloonText Run()
    {
        while (m_at < m_text.size()) {
            // A slash at the very end has no code after it and is read as text.
            if (m_text[m_at] == '/' && m_at + 1 < m_text.size())
                ReadCode();
            else
                ReadCharacter();
        }
        return std::move(m_result);
    }

private:
    void ReadCode()
    {
        const char code = m_text[m_at + 1];
        if (code == 'c') {
            // A code cut short by the end of the text takes what digits there are.
            const size_t digits = std::min(kColourDigits, m_text.size() - (m_at + 2));
            // Missing digits count as 0 from the right: "/cFF8" at the end of the text gives
            // FF8000.
            uint32_t colour = 0;
            for (size_t i = 0; i < kColourDigits; ++i)
                colour = colour << 4 | (i < digits ? HexDigit(m_text[m_at + 2 + i]) : 0);
            // The segment closed below is the text before the code, yet it carries the new colour:
            // Draw applies a segment's colour to those after it. A code at the start of the text
            // therefore leaves an empty segment that only sets the colour.
            m_colour = colour;
            m_mark = false;
            m_at += 2 + digits;
            Close();
        } else if (code == 'n') {
            ++m_result.lines;
            m_mark = true;
            m_at += 2;
            Close();
        } else {
            ++m_at; // the character after the slash is read again as text
            Close();
        }
    }

    void ReadCharacter()
    {
        // A two-byte character is taken whole, so a break cannot split it and a segment may reach
        // 31 bytes.
        const size_t length = IsLeadByte(m_text[m_at]) && m_at + 1 < m_text.size() ? 2 : 1;
        m_segment.append(m_text.substr(m_at, length));
        m_at += length;
        // The limit counts the bytes of the current segment, so a code, which closes the segment,
        // starts the count again.
        if (m_segment.size() < kLineBytes && m_at < m_text.size())
            return;
        // The space at the break stays on the old line, so that the new one does not open with it.
        if (m_at < m_text.size() && m_text[m_at] == ' ') {
            m_segment += ' ';
            ++m_at;
        }
        m_mark = true;
        ++m_result.lines;
        Close();
    }

    void Close()
    {
        // Copied before the move on the way into the list empties the segment; the clear
        // afterwards gives it a definite state again.
        m_result.chatCopy += m_segment;
        const float width = m_measure ? m_measure(m_segment) : 0.0f;
        m_result.segments.push_back({std::move(m_segment), width, m_colour, m_mark});
        m_segment.clear();
    }

    std::string_view m_text;
    const std::function<float(std::string_view)>& m_measure;
    size_t m_at = 0;
    std::string m_segment;
    uint32_t m_colour = 0;
    bool m_mark = false;
    BalloonText m_result;
};

/// The name of the round's current player's caddie; empty when the player has none.
std::string CurrentCaddieName(const RoundDocument* round)
{
    const CGameInfo* game = GameOf(round);
    if (!game)
        return {};
    const UserInfoRecord* slot = game->room.Slot(round->currentSlot);
    const CaddieData* caddie = slot ? game->GetDataTables().FindCaddie(slot->caddie.caddieId) : nullptr;
    return caddie ? std::string(caddie->name.View()) : std::string();
}

} // namespace

BalloonText ParseBalloonText(std::string_view text, const std::function<float(std::string_view)>& measure)
{
    return BalloonParser(text, measure).Run();
}

BalloonFrame BalloonFrameFor(int lines)
{
    // Only one to three lines have a cell of the picture; another count takes the sizes of one
    // line and an empty cell.
    switch (lines) {
    case 1: return {30, 10, 10, {0, 0, 0.5f, 0.234375f}};
    case 2: return {40, 7, 16, {0, 0.375f, 0.5f, 0.3125f}};
    case 3: return {48, 4, 15, {0.5f, 0, 0.5f, 0.375f}};
    default: return {30, 10, 10, {}};
    }
}

CChatBalloon::CChatBalloon(std::string_view framePicture, VFontBase* font)
    : m_font(font ? font : GetAppHost().GetConsoleFont())
{
    // Without a resource manager there is no frame, and Draw writes the text alone.
    if (HasResources())
        m_frame = Resources().CreateSprite(framePicture);
}

CChatBalloon::~CChatBalloon() = default;

void CChatBalloon::SetText(const RoundDocument* round, std::string_view text)
{
    // Cleared first, so an empty text or a player without a caddie takes the old balloon away:
    // Draw shows nothing without segments.
    m_text = {};
    if (text.empty())
        return;
    const std::string speaker = CurrentCaddieName(round);
    if (!speaker.empty())
        Say(text, speaker);
}

void CChatBalloon::Say(std::string_view text, std::string_view speaker)
{
    m_text = {};
    if (text.empty())
        return;
    VFontBase* font = m_font;
    m_text = ParseBalloonText(
        text, [font](std::string_view segment) { return font ? font->MeasureText(nullptr, segment) : 0.0f; });
    m_displaySeconds = kDisplaySeconds;
    m_alpha = 255;
    if (CChatInput* chat = CChatInput::Find())
        chat->ShowLine(std::string(speaker) + " : " + m_text.chatCopy, kChatCopyColour, false);
}

void CChatBalloon::Update(float seconds)
{
    m_displaySeconds -= seconds;
    // The fade takes one second. Its last step may end below 0, which Draw checks for.
    if (m_displaySeconds < 0 && m_alpha > 0)
        m_alpha -= seconds * 255;
}

void CChatBalloon::Draw(VRenderView& view, float x, float y, int side)
{
    if (m_text.segments.empty() || m_alpha < 0 || std::fabs(distanceFade) < 0.00001f)
        return;
    const auto alpha = static_cast<uint32_t>(std::clamp(static_cast<int>(m_alpha * distanceFade), 0, 255)) << 24;

    float widest = 0, line = 0;
    for (const BalloonSegment& segment : m_text.segments) {
        line += segment.width;
        widest = std::max(widest, line);
        if (segment.lineBreak)
            line = 0;
    }

    const BalloonFrame frame = BalloonFrameFor(m_text.lines);
    // The caps add 12 pixels to the text. With x = 200 and a widest line of 100, side 0 spans 200
    // to 312, side 1 is centred from 144 to 256, and the last spans 88 to 200.
    const float frameLeft = side == 0 ? x : side == 1 ? x - 6 - widest * 0.5f : x - 12 - widest;
    const float tailLeft = side == 0 ? x + 6 : side == 1 ? x - 5 : x - 16;
    const float skew = side == 0 ? -11.0f : side == 1 ? 0.0f : 11.0f;
    // The extra pixel lets the frame overlap the tail's top row, so no gap opens between them.
    const float frameTop = y - kTailHeight - frame.height + 1;

    if (m_frame) {
        const uint32_t white = alpha | 0xFFFFFF;
        const Rect& cell = frame.cell;
        m_frame->Draw(view, {cell.x, cell.y, kCapUnits, cell.height}, {frameLeft, frameTop, kCapWidth, frame.height},
                      Prim::kNearest, white);
        m_frame->Draw(view, {cell.x + kCapUnits, cell.y, cell.width - 2 * kCapUnits, cell.height},
                      {frameLeft + kCapWidth, frameTop, widest, frame.height}, Prim::kNearest, white);
        m_frame->Draw(view, {cell.Right() - kCapUnits, cell.y, kCapUnits, cell.height},
                      {frameLeft + kCapWidth + widest, frameTop, kCapWidth, frame.height}, Prim::kNearest, white);
        m_frame->DrawSkewed(view, kTailCell, {tailLeft, y - kTailHeight, kTailWidth, kTailHeight}, skew, 0, white);
    }

    if (!m_font)
        return;
    float penX = frameLeft + kCapWidth;
    float penY = frameTop + frame.textTop;
    uint32_t colour = 0;
    for (const BalloonSegment& segment : m_text.segments) {
        if (!segment.text.empty())
            m_font->DrawText(view, penX, penY, segment.text, 0, alpha | colour);
        colour = segment.colour & 0xFFFFFF;
        if (segment.lineBreak) {
            penX = frameLeft + kCapWidth;
            penY += frame.lineAdvance;
        } else {
            penX += segment.width;
        }
    }
    m_font->Flush(view);
}
