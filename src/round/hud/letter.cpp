/*
 * Builds a table of captions keyed by name from pictures or parts of shared sheets, then shows one
 * at a time as messages ask. OnLoad fills the table through AddLetter, and OnMessage points
 * m_current and the two icon pointers at its entries. Update moves the current letter through
 * fade-in, hold and fade-out by changing state and alpha, and Render draws from those same fields.
 * The three pointers do not own their letters, so they have to be dropped before the table is
 * emptied.
 */
#include "round/hud/letter.h"

#include "app/app_state.h"
#include "app/input/input_map.h"
#include "base/encoding.h"
#include "engine/core/draw2d/sprite.h"
#include "engine/core/fonts/grid_font.h"
#include "engine/core/resources/resource_manager.h"
#include "round/data/letter_messages.h"
#include "round/data/round_document.h"
#include "round/shot/render_toggle.h"
#include "round/widgets/hud_fonts.h"
#include "round/widgets/player_icons.h"
#include "task/actor_registry.h"
#include "task/task.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

REGISTER_ACTOR(CLetter);

namespace {

// Round states in which Render skips the letter while Update keeps its fade and hold time running.
// The kHiddenIn states differ: they set state to kHidden, and the letter stays away after they end
// until a message starts it again.
constexpr uint32_t kNoLetterIn = 0x20400;
constexpr float kNumberSpacing = 3;

struct LetterRow {
    const char* key;
    const char* image;
    std::optional<Rect> pixels;
    // Lets a command key end the letter's hold early.
    bool anyKey = false;
};

// Rows in the load's order; the rows of one mode only are entered by `OnLoad` itself.
const LetterRow kHeadRows[] = {
    {"OB", "[ob.jpg", {}},
    {"젤보"_ko, "[text_zelvo00.jpg", {}},
};

const LetterRow kResultRows[] = {
    {"이글"_ko, "[hole_end.jpg", Rect{0, 64, 256, 64}},      {"버디"_ko, "[hole_end.jpg", Rect{256, 64, 256, 64}},
    {"파"_ko, "[hole_end.jpg", Rect{0, 128, 256, 64}},       {"보기"_ko, "[hole_end.jpg", Rect{256, 128, 256, 64}},
    {"더블보기"_ko, "[hole_end.jpg", Rect{0, 192, 512, 64}}, {"트리플보기"_ko, "[hole_end.jpg", Rect{0, 256, 512, 64}},
};

// "+10" continues the row of "+4" to "+9" that OnLoad cuts from the same sheet: those six end at x
// 384, where this one starts.
const LetterRow kTailRows[] = {
    {"+10", "[hole_end.jpg", Rect{384, 320, 128, 64}},
    {"워터해저드"_ko, "[shot_end.jpg", Rect{0, 0, 512, 64}},
    {"포기"_ko, "[shot_end.jpg", Rect{0, 64, 256, 64}},
    {"홀인원"_ko, "[text_holeinone.jpg", {}},
    {"타임아웃"_ko, "[timeout.jpg", {}},
    {"버디찬스"_ko, "[birdie_shot.jpg", {}},
    {"이글찬스"_ko, "[eagle_shot.jpg", {}},
    {"winningshot", "[for_win1.jpg", {}},
    {"matchshot", "[for_win2.jpg", {}},
    {"winningshot2", "[for_win1_2.jpg", {}},
    {"matchshot2", "[for_win2_2.jpg", {}},
    {"winningshot3", "[for_win1_3.jpg", {}},
    {"matchshot3", "[for_win2_2.jpg", {}},
    {"어프로치30"_ko, "[approach30.jpg", {}, true},
    {"어프로치60"_ko, "[approach60.jpg", {}, true},
    {"어프로치30_연장"_ko, "[approach30_extra.jpg", {}, true},
    {"어프로치60_연장"_ko, "[approach60_extra.jpg", {}, true},
    {"차례표시"_ko, "[play.jpg", {}, true},
    {"NoPlay", "[noplay.jpg", {}},
    {"Retry", "[noplay2.jpg", {}},
    {"Wait", "[wait.jpg", {}},
    {"AI", "[ai.jpg", {}},
    {"Replay", "[replay-icon.jpg", {}},
    {"FastForward", "[forward-icon.jpg", {}},
    {"Demo", "[demo.png", {}},
};

// Without a round no bit is set, so letters are neither hidden nor suppressed.
uint32_t StateBits(const RoundDocument* round)
{
    return round ? round->stateBits : 0;
}

} // namespace

CLetter::CLetter()
{
    m_layer = kLayer;
    SetFlags(kActorFlag);
}

CLetter::~CLetter() = default;

void CLetter::OnInit()
{
    TakeRoundOf(GetDocument());
    fadeSeconds = kFadeSeconds;
    visible = true;
}

void CLetter::OnStart(CTask&)
{
    state = kHidden;
    numberAlignment = kAlignRight;
}

bool CLetter::AddLetter(std::string_view key, std::string_view image, std::optional<Rect> pixels, bool anyKey)
{
    if (!HasResources())
        return false;
    std::unique_ptr<VSprite> sprite = Resources().CreateSpriteWhenDrawn(image);
    if (!sprite)
        return false;
    auto letter = std::make_unique<Letter>();
    const float imageWidth = static_cast<float>(sprite->ImageWidth());
    const float imageHeight = static_cast<float>(sprite->ImageHeight());
    // Turns the pixel part into fractions of the picture. In a 512 by 512 picture, Rect{256, 64,
    // 256, 64} gives the source {0.5, 0.125, 0.5, 0.125}, and the place below comes back to 256 by
    // 64 pixels. A picture that reports no size would divide by zero, so it keeps the whole
    // source.
    if (pixels && imageWidth > 0 && imageHeight > 0)
        letter->source = {pixels->x / imageWidth, pixels->y / imageHeight, pixels->width / imageWidth,
                          pixels->height / imageHeight};
    letter->place.width = imageWidth * letter->source.width;
    letter->place.height = imageHeight * letter->source.height;
    letter->sprite = std::move(sprite);
    // Find cuts its argument to the same length, so a longer key still matches. Keys that agree in
    // their first kMaxKeyBytes bytes are the same letter.
    letter->key = key.substr(0, kMaxKeyBytes);
    letter->anyKeyDismisses = anyKey;
    // A repeated key overwrites the letter inside its existing object, so m_current and the icon
    // pointers that refer to it stay valid.
    if (Letter* old = Find(letter->key)) {
        *old = std::move(*letter);
        letter.reset();
    } else {
        m_letters.push_back(std::move(letter));
    }
    // Comes after the letter is stored, because the centring looks it up by key and needs its
    // size.
    CentreLetterAt(key, GetAppState().GetScreenWidth() * 0.5f, GetAppState().GetScreenHeight() * 0.25f);
    return true;
}

void CLetter::CentreLetterAt(std::string_view key, float cx, float cy)
{
    if (Letter* letter = Find(key)) {
        // Truncation keeps the picture on whole pixels: a width of 45 centred at 100 starts at 77,
        // not 77.5.
        letter->place.x = std::trunc(cx - letter->place.width * 0.5f);
        letter->place.y = std::trunc(cy - letter->place.height * 0.5f);
    }
}

CLetter::Letter* CLetter::Find(std::string_view key)
{
    key = key.substr(0, kMaxKeyBytes);
    for (const auto& letter : m_letters)
        if (letter->key == key)
            return letter.get();
    return nullptr;
}

void CLetter::PlaceSpecialLetters(float width, float height)
{
    for (const char* key : {"Wait", "AI", "Demo"})
        CentreLetterAt(key, width * 0.5f, height * 0.18f);
    for (const char* key : {"Replay", "FastForward"})
        CentreLetterAt(key, 45, 52);
}

void CLetter::OnLoad()
{
    const RoundDocument* round = FindRound();
    const GameMode mode = round ? round->gameMode : GameMode::Stroke;
    const bool duel = mode == GameMode::Match || mode == GameMode::Ladder;
    const auto add = [this](const LetterRow& row) { AddLetter(row.key, row.image, row.pixels, row.anyKey); };

    for (const LetterRow& row : kHeadRows)
        add(row);
    // Each mode lacks the other's letters. Asking for a missing one makes Find return null, and
    // LETTER_SHOW then leaves no current letter.
    if (duel) {
        AddLetter("win", "[hole_end.jpg", Rect{0, 384, 256, 64});
        AddLetter("lose", "[hole_end.jpg", Rect{256, 384, 256, 64});
        AddLetter("draw", "[hole_end.jpg", Rect{0, 448, 256, 64});
    } else {
        AddLetter("알바트로스"_ko, "[hole_end.jpg", Rect{0, 0, 512, 64});
    }
    for (const LetterRow& row : kResultRows)
        add(row);
    for (int n = 4; n <= 9; ++n)
        AddLetter("+" + std::to_string(n), "[hole_end.jpg", Rect{64.0f * static_cast<float>(n - 4), 320, 64, 64});
    for (const LetterRow& row : kTailRows)
        add(row);
    // Must follow the loading, since AddLetter centres every letter at a quarter of the height.
    PlaceSpecialLetters(GetAppState().GetScreenWidth(), GetAppState().GetScreenHeight());

    if (HasResources()) {
        m_digits = Resources().CreateFont();
        if (m_digits)
            m_digits->Create(BigDigitsFont().Description());
    }
}

void CLetter::Clear()
{
    m_current = nullptr;
    m_replayIcon = nullptr;
    m_fastIcon = nullptr;
}

void CLetter::OnRelease()
{
    // Drops the raw pointers before the letters they refer to are destroyed.
    Clear();
    m_letters.clear();
    m_digits.reset();
}

void CLetter::OnMessage(const ActorMessage& message)
{
    switch (message.code) {
    case LETTER_CLEAR: {
        const std::optional<std::string_view> key = Unpack<LETTER_CLEAR>(message).key;
        if (m_current && key) {
            // Matches a part of the current key, so "winningshot" also clears "winningshot2". The
            // icons stay.
            if (m_current->key.find(*key) != std::string::npos)
                m_current = nullptr;
        } else {
            Clear();
        }
        break;
    }
    case LETTER_SHOW: {
        const auto [key, seconds, atOnce] = Unpack<LETTER_SHOW>(message);
        m_current = Find(key);
        if (!m_current)
            break;
        // Zero means no countdown: the letter holds until a message, a key or the round's state
        // ends it.
        m_current->time = seconds ? *seconds : 0;
        // Showing a letter removes its old number, so LETTER_NUMBER has to come after LETTER_SHOW.
        m_current->hasNumber = false;
        state = atOnce ? kHolding : kFadingIn;
        alpha = atOnce ? 255 : 0;
        break;
    }
    case LETTER_FADE_IN: state = kFadingIn; break;
    case LETTER_FADE_OUT: state = kFadingOut; break;
    case LETTER_VISIBLE: visible = Unpack<LETTER_VISIBLE>(message).visible == 1; break;
    case LETTER_NUMBER: {
        const auto [key, number] = Unpack<LETTER_NUMBER>(message);
        Letter* letter = Find(key);
        if (!letter || !number)
            break;
        // Makes the letter current but leaves state and alpha alone, so this message by itself
        // does not start a fade.
        m_current = letter;
        letter->hasNumber = true;
        letter->number = number->number;
        letter->numberScale = number->scale;
        letter->numberColour = number->colour;
        break;
    }
    // The icons ignore visible, state and alpha; once set, they are drawn until Clear.
    case LETTER_REPLAY: m_replayIcon = Find("Replay"); break;
    case LETTER_TIME_SCALED: m_fastIcon = Find("FastForward"); break;
    case PM_SCREEN_RESIZED: {
        const float width = GetAppState().GetScreenWidth(), height = GetAppState().GetScreenHeight();
        // Moves every letter to the common place first; the special ones are then put back in
        // theirs.
        for (const auto& letter : m_letters)
            CentreLetterAt(letter->key, width * 0.5f, height * 0.25f);
        PlaceSpecialLetters(width, height);
        break;
    }
    default: IActor::OnMessage(message); break;
    }
}

void CLetter::Update(float seconds)
{
    // During a swing drawing the fade and the hold time stand still and resume afterwards.
    if (!m_current || IsSwingDrawing(FindRound()))
        return;
    if (StateBits(FindRound()) & kHiddenIn)
        state = kHidden;
    // Alpha units per second: 510 for a fade of half a second, so a step of 0.1 seconds changes
    // alpha by 51. fadeSeconds must be above zero.
    const float rate = 255 / fadeSeconds;
    switch (state) {
    case kFadingIn:
        alpha += seconds * rate;
        if (alpha > 255)
            state = kHolding;
        break;
    case kHolding:
        if (m_current->time > 0) {
            m_current->time -= seconds;
            if (m_current->time < 0)
                state = kFadingOut;
        }
        if (m_current->anyKeyDismisses && Services().input && Services().input->AnyCommandKey())
            state = kFadingOut;
        break;
    case kFadingOut:
        alpha -= seconds * rate;
        if (alpha < 0) {
            alpha = 0;
            state = kHidden;
        }
        break;
    default: break;
    }
    // Fade-in can overshoot 255, and Render shifts alpha into the colour's top byte, which holds
    // no more than 255.
    alpha = std::clamp(alpha, 0.0f, 255.0f);
}

float CLetter::NumberStart(float x, float width, float spacing, int alignment)
{
    // The width includes the spacing after the last glyph, which is taken off here. Three glyphs
    // of 20 with spacing 3 measure 69 but show 66, so at x 500 they start at 467 centred and at
    // 434 right-aligned.
    if (alignment == kAlignCentre)
        return x - (width - spacing) / 2;
    if (alignment == kAlignRight)
        return x - (width - spacing);
    return x;
}

void CLetter::DrawNumber(VRenderView& view, float x, float y, std::string_view text, float spacing, uint32_t colour)
{
    if (!m_digits)
        return;
    // Measures first, because the alignment needs the full width before the first glyph is drawn.
    // Both passes skip characters without a cell, so they agree.
    float width = 0;
    for (const char c : text) {
        if (const auto cell = BigDigitsFont().CellOf(c))
            width += m_digits->CellWidth(&view, *cell) + spacing;
    }
    float pen = NumberStart(x, width, spacing, numberAlignment);
    for (const char c : text) {
        if (const auto cell = BigDigitsFont().CellOf(c))
            pen += m_digits->DrawCell(view, pen, y, *cell, 0, colour) + spacing;
    }
}

void CLetter::Render()
{
    if (IsSwingDrawing(FindRound()))
        return;
    VRenderView* view = GetAppState().mainView;
    if (!view)
        return;
    if (const CPlayerIcons* icons = CPlayerIcons::Of(FindRound()))
        icons->DrawNameTags(*view);
    if (m_replayIcon)
        m_replayIcon->sprite->Draw(*view, m_replayIcon->source, m_replayIcon->place);
    if (m_fastIcon) {
        Rect place = m_fastIcon->place;
        // Stands beside the replay icon, or takes the corner when alone. The change is made to a
        // copy, so the letter's own place is kept.
        place.x = m_replayIcon ? 88 : 13;
        m_fastIcon->sprite->Draw(*view, m_fastIcon->source, place);
    }
    if (!visible || !m_current || state == kHidden || (StateBits(FindRound()) & kNoLetterIn))
        return;
    // Alpha goes in the top byte over white: 127.5 becomes 0x7FFFFFFF.
    const uint32_t colour = static_cast<uint32_t>(alpha) << 24 | 0xFFFFFF;
    m_current->sprite->Draw(*view, m_current->source, m_current->place, 0, colour);
    if (m_current->hasNumber && m_digits) {
        // All letters share one digit font, so the scale is set again before each number.
        m_digits->SetScale(static_cast<float>(m_current->numberScale));
        // Sixteen characters hold any 32-bit number, at most 11 with its sign. to_chars writes no
        // terminator, so the text's length comes from the end pointer.
        std::array<char, 16> text{};
        const auto end = std::to_chars(text.data(), text.data() + text.size(), m_current->number).ptr;
        DrawNumber(*view, GetAppState().GetScreenWidth() * 0.5f + 5, GetAppState().GetScreenHeight() * 0.25f + 5,
                   std::string_view(text.data(), static_cast<size_t>(end - text.data())), kNumberSpacing,
                   m_current->numberColour);
    }
}
