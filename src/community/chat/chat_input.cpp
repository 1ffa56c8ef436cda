/*
 * Slides the chat's typing line in and out, blinks its caret, sends the macro texts and passes
 * shown lines on to the round, the screen and the history. Open and Close only set the slide
 * state; UpdateSlide then moves the frame until SlideIn or SlideOut settles it. The rule actor is
 * told of an opening once the frame rests, but of a closing at once. Open notes the HUD's alpha
 * before it may dim it, and Close puts it back. ShowLine restarts the idle time that CheckIdle
 * measures.
 */
#include "community/chat/chat_input.h"

#include "app/app_state.h"
#include "app/input/input_map.h"
#include "app/options/options.h"
#include "base/format.h"
#include "community/chat/chat_colours.h"
#include "community/chat/chat_history.h"
#include "community/chat/chat_round.h"
#include "engine/core/draw2d/sprite.h"
#include "engine/core/resources/resource_manager.h"
#include "gamedata/game_info.h"
#include "task/actor_message.h"
#include "task/messages/actor_messages.h"
#include "task/session_query.h"
#include "ui/desktop.h"
#include "ui/ui.h"

#include <algorithm>
#include <cassert>

namespace {

struct FramePiece {
    std::string_view image;
    Rect source;
    float width;
};

// The widths add up to kFrameWidth: 139 + 380 + 64 = 583.
constexpr FramePiece kFramePieces[] = {
    {"{chat_l.jpg", TexturePart(0, 0, 139, 1, 256, 1), 139},
    {"{chat_m.jpg", kWholeTexture, 380},
    {"{chat_r.jpg", kWholeTexture, 64},
};

constexpr float kFrameWidth = 583;
constexpr float kFrameHeight = 32;
constexpr float kBelowHudBase = 9;

// The left edge. It shoots past its rest and springs back.
constexpr float kRestX = 91;
// 91 - 583 = -492: the frame's right edge then lies exactly where its left edge rests.
constexpr float kClosedX = kRestX - kFrameWidth;
constexpr float kOvershoot = 20;
constexpr float kSlideSpeed = 3000;
constexpr float kSpringBraking = 105000;

// The caret counts updates, not time.
constexpr float kCaretStep = 0.01f;
// At 0.01 per update the caret is shown for about 40 updates and hidden for about 10.
constexpr float kCaretShownFor = 0.4f;
constexpr float kCaretHiddenFor = 0.1f;

constexpr uint32_t kIdleMs = 10000;
constexpr uint8_t kDimmedHudAlpha = 128;

/// Online, the HUD stays bright during the other players' turns.
bool ChatDimsHud(const CGameInfo& game)
{
    if (!QuerySession().gameLinkUp || game.round.playType != PlayType::Online || game.IsObserver())
        return true;
    const IChatRound* round = FindChatRound();
    return !round || round->GetOwnSlot() == round->GetTurnSlot();
}

bool IsEmoticonWindowOpen()
{
    const FrDesktop* desktop = GetUI() ? GetUI()->GetDesktop() : nullptr;
    return desktop && desktop->FindChild("emoticon");
}

} // namespace

CChatInput::CChatInput(CGameInfo& game, const COptions* options, const CInputMap* input)
    : m_game(game), m_options(options), m_input(input), m_slideSpeed(kSlideSpeed)
{
    for (size_t piece = 0; piece < m_framePieces.size(); ++piece)
        m_framePieces[piece] = Resources().CreateSprite(kFramePieces[piece].image);
    Layout();
}

CChatInput::~CChatInput() = default;

// Only for callers that know a CChatInput is the current edit buffer; the others have to use Find
// and test for null.
CChatInput& CChatInput::Instance()
{
    assert(Find());
    return *Find();
}

CChatInput* CChatInput::Find()
{
    // Null if there is no edit buffer or if the current one is of another type.
    return dynamic_cast<CChatInput*>(FrEditBuffer::Find());
}

// Typing

void CChatInput::Update()
{
    FrEditBuffer::Update();
    if (IsActive() && IsOpen())
        BlinkCaret();
}

void CChatInput::BlinkCaret()
{
    m_caretTimer += kCaretStep;
    if (m_caretTimer > (m_caretVisible ? kCaretShownFor : kCaretHiddenFor)) {
        m_caretVisible = !m_caretVisible;
        m_caretTimer = 0;
    }
}

// Starts the blinking afresh, so the caret stays visible while keys keep coming.
void CChatInput::OnTyped()
{
    m_caretVisible = true;
    m_caretTimer = 0;
}

void CChatInput::OnArrowKeyWhileEmpty()
{
    if (IsOpen() && !IsEmoticonWindowOpen())
        Close(true);
}

void CChatInput::RunMacroKeys()
{
    if (!m_game.GetChatFilter() || !IsOnlineSession(m_game) || !m_input || !m_options)
        return;
    const CInputMap& input = *m_input;
    if (input.IsDown("LALT") || input.IsDown("RALT"))
        return;

    for (size_t macro = 0; macro < kMacroCount; ++macro) {
        if (!input.IsPressed(FormatText("FUNC_%d", macro + 1)))
            continue;
        // Macro 0 belongs to FUNC_1. The text goes the way of a typed line: a blank macro is
        // dropped, and quick presses count as flooding.
        const std::string& text = m_options->GetValues().macros[macro];
        if (QuerySession().inRound)
            m_game.GetChatFilter()->FilterText(text, {}, false);
        else
            m_game.GetChatFilter()->SendChatLobby(text, {}, false);
    }
}

// The frame

void CChatInput::Layout()
{
    m_frameY = HudBaseOf(m_options) + kBelowHudBase;
    m_slideX = IsOpen() ? kRestX : kClosedX;

    // The clip begins at the resting edge, so a closed frame, from -492 to 91, lies wholly
    // outside. The extra 20 leave room for the overshoot.
    const Rect shown{kRestX, m_frameY, kFrameWidth + kOvershoot, kFrameHeight};
    for (const auto& sprite : m_framePieces)
        if (sprite)
            VSetClipRect(*sprite, &shown);
}

void CChatInput::Open(bool resetOnOff)
{
    SetActive(true, resetOnOff);
    m_caretVisible = true;
    m_slideState = SlideState::Opening;
    // Has to come before the dimming, or Close would bring back the dimmed value.
    SaveState();
    if (IChatRound* round = FindChatRound(); round && ChatDimsHud(m_game))
        round->SetHudAlpha(kDimmedHudAlpha);
}

void CChatInput::Close(bool resetOnOff)
{
    SetActive(false, resetOnOff);
    // A frame that is already closed must not start to close again.
    if (m_slideState != SlideState::Closed) {
        m_slideState = SlideState::Closing;
        // SlideIn leaves the speed negative when it ends; without the reset the next opening would
        // start off to the left.
        m_slideSpeed = kSlideSpeed;
    }
    if (IChatRound* round = FindChatRound())
        round->SetHudAlpha(m_savedHudAlpha);
    Send<PM_SHOW_CHAT_INPUT>(kGolfRuleActor, false);
}

void CChatInput::SaveState()
{
    if (const IChatRound* round = FindChatRound())
        m_savedHudAlpha = round->GetHudAlpha();
}

void CChatInput::UpdateSlide(float seconds)
{
    if (m_slideState == SlideState::Opening)
        SlideIn(seconds);
    else if (m_slideState == SlideState::Closing)
        SlideOut(seconds);
    m_drawn = false;
}

// Past the rest the speed falls until it turns negative, and the frame settles when it comes back.
// With updates of 1/60 s from x = 80: 130 is held at 111 and the speed drops to 1250; the next
// update holds 111 at -500; then x is 102.7 at -2250; then 65.2, which is set to 91 and open.
void CChatInput::SlideIn(float seconds)
{
    m_slideX += seconds * m_slideSpeed;
    if (m_slideX > kRestX) {
        m_slideSpeed -= seconds * kSpringBraking;
        m_slideX = std::min(m_slideX, kRestX + kOvershoot);
    } else if (m_slideSpeed < 0) {
        m_slideX = kRestX;
        m_slideState = SlideState::Open;
        Send<PM_SHOW_CHAT_INPUT>(kGolfRuleActor, true);
    }
}

void CChatInput::SlideOut(float seconds)
{
    m_slideX -= seconds * kSlideSpeed;
    if (m_slideX < kClosedX) {
        m_slideX = kClosedX;
        m_slideState = SlideState::Closed;
    }
}

void CChatInput::CheckIdle()
{
    m_drawn = true;
    const uint32_t now = GetAppState().frameStamp;
    // After more than 10 seconds without a new line one old line is dropped, and the wait starts
    // again for the next.
    if (now - m_lastShownMs <= kIdleMs)
        return;
    if (QuerySession().inRound)
        Send<PM_CHAT_DROP_LINE>(kGolfRuleActor);
    m_lastShownMs = now;
}

void CChatInput::DrawFrame() const
{
    if (m_slideState == SlideState::Closed)
        return;
    float x = m_slideX;
    for (size_t index = 0; index < m_framePieces.size(); ++index) {
        const FramePiece& piece = kFramePieces[index];
        if (const VSprite* sprite = m_framePieces[index].get())
            sprite->Draw(*GetAppState().mainView, piece.source, {x, m_frameY, piece.width, kFrameHeight});
        // Moves on even if the sprite is missing, so the other pieces keep their places: 91, 230
        // and 610 at rest.
        x += piece.width;
    }
}

// Lines

void CChatInput::ShowLine(std::string_view text, uint32_t colour, bool force)
{
    m_lastShownMs = GetAppState().frameStamp;
    if (!QuerySession().inRound)
        return;

    const IChatRound* round = FindChatRound();
    // A hidden chat window only keeps the line from the rule actor; the screen and the history
    // still get it. `force` overrides that.
    if (force || (round && round->IsChatWindowShown()))
        Send<PM_CHAT_LINE>(kGolfRuleActor, text, colour);
    Send<kScreenChatLineMessage>(kScreenActor, text, DarkColor(colour));
    RecordChatLine(m_game, text, colour);
}

void CChatInput::ClearLog()
{
    m_game.chat.history.clear();
    // Empties the lines that the arrow keys call back, too.
    m_game.chat.sentLines.clear();
    if (QuerySession().inRound)
        Send<PM_CHAT_CLEAR>(kGolfRuleActor);
}

uint32_t CChatInput::DarkColor(uint32_t colour)
{
    constexpr struct {
        uint32_t light, dark;
    } kTwins[] = {
        {kChatTeamColour, 0xFF0054FF},     // blue
        {0xFF00FF00, 0xFF00A117},          // green
        {kRoundWhisperColour, 0xFF8400FF}, // violet
        {kChatNoticeColour, 0xFFFF0000},   // red
        {kChatOwnColour, 0xFFBF5100},      // amber
        {kChatOthersColour, kBlack},
    };
    // The whole value has to match, alpha included. A colour without a twin, such as
    // kLobbyWhisperColour, comes back unchanged.
    for (const auto& twin : kTwins)
        if (twin.light == colour)
            return twin.dark;
    return colour;
}
