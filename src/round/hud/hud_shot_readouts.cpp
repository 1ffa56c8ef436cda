// The readouts of the shot: yards to the cup, the cup's height, the lie, the wind, the clock, the gauge's marks.
#include "round/hud/hud_widgets.h"

#include "app/app_state.h"
#include "app/input/input_map.h"
#include "app/options/options.h"
#include "app/pointer/mouse_cursor.h"
#include "base/encoding.h"
#include "base/format.h"
#include "engine/core/draw2d/screen_shapes.h"
#include "round/data/yards.h"
#include "round/hud/hole_start.h"
#include "round/hud/hud_kit.h"
#include "round/hud/screen.h"
#include "round/sim/club_set.h"
#include "round/sim/course_collision.h"
#include "round/sim/round_world.h"
#include "round/sim/wind.h"

#include <cmath>

using namespace hud_kit;

// The yards readout over the cup.

CHudBigReadout::CHudBigReadout(RoundDocument& round, const AppServices& services) : CHudReadout(round, services)
{
    SetFont("[bigfont.jpg");
    colour = kRed;
    Relayout();
}

// Sets the point where the text fades in and holds before it slides to the cup. Without a view it
// assumes 800 by 600, which gives 420 and 175.
void CHudBigReadout::Relayout()
{
    const VRenderView* view = MainView();
    const float w = view ? view->Width() : 800.0f;
    const float h = view ? view->Height() : 600.0f;
    m_centreX = w * 0.5f + 20;
    m_centreY = h * 0.25f + 25;
}

// Measures the distance afresh and restarts the animation. Without a player or a cup it returns
// early, and the old text and state stay. The text is fixed here: Update and Draw move it but
// don't measure again.
void CHudBigReadout::Refresh()
{
    const HoleEntry* cup = Cup();
    const PlayerRoundRecord* player = TurnPlayer();
    if (!player || !cup)
        return;
    m_yards = FlatYards(player->ballPosition, cup->pinPosition);
    CupDistanceText text = FormatCupDistance(m_yards);
    m_text = std::move(text.text);
    m_offset = text.offset;
    m_timer = 0;
    m_mix = 0;
    const COptions* options = Services().options;
    const int playMode = options ? options->GetPlayMode() : kPlayNormal;
    // Saved shots and playback skip the arrival, as do turns for which SeesReadoutArrive is false,
    // and go straight to the cup.
    if (SeesReadoutArrive(Round().FindGame(), player) && playMode != kPlaySavedShot && playMode != kPlayBack) {
        m_state = kFadingIn;
        m_alpha = 0;
        m_x = m_centreX;
        m_y = m_centreY;
    } else {
        m_state = kAtCup;
        m_alpha = 255;
    }
}

// Runs the states in the order fading in, holding, sliding, at the cup. A command key, or a cup
// behind the camera, during the hold leads through fading out instead, which skips the slide.
void CHudBigReadout::Update(float seconds)
{
    const RoundDocument& round = Round();
    if (round.stateBits & RS_PLAYER_PREVIEW)
        return;
    // This test and the two after it run before the switch, so a forced kAtCup gets its full alpha
    // and mix in the same frame. They override whatever state was set, kOff included.
    if (round.stateBits & (RS_ADDRESS | RS_TOP_VIEW | RS_PRESET_VIEW))
        m_state = kAtCup;
    const PlayerRoundRecord* player = TurnPlayer();
    if (!SeesReadoutArrive(Round().FindGame(), player))
        m_state = kAtCup;
    if (round.phase < 5 || (round.phase == 5 && player && player->holeStrokes[0].GetInt() == 1))
        m_state = kAtCup;

    const CInputMap* input = Services().input;
    // Keys don't cut the animation short while the state is exactly RS_TURN_START.
    const bool commandKey = input && input->AnyCommandKey() && round.stateBits != RS_TURN_START;
    switch (m_state) {
    case kAtCup:
        m_alpha = 255;
        // The mix weighs the two places: 0 is the centre point and 1 is the cup.
        m_mix = 1;
        break;
    case kSliding:
        m_timer += seconds;
        if (m_timer > 0.5f) {
            m_timer = 0.5f;
            m_state = kAtCup;
        }
        // The slide lasts half a second, so doubling the timer takes the mix from 0 to 1: at 0.25
        // seconds it is 0.5. Capping the timer above keeps the mix from passing 1.
        m_mix = m_timer * 2;
        if (commandKey)
            m_state = kAtCup;
        break;
    case kFadingIn:
        m_alpha += seconds * kFadeRate;
        if (m_alpha > 255) {
            m_state = kHolding;
            // The timer is shared by the hold and the slide, so it is zeroed on entering each of
            // them.
            m_timer = 0;
            m_alpha = 255;
        }
        break;
    case kFadingOut:
        m_alpha -= seconds * kFadeRate;
        if (m_alpha < 0) {
            // Once the text has faded from the centre, it reappears at the cup at full alpha, with
            // no slide between.
            m_mix = 1;
            m_alpha = 255;
            m_state = kAtCup;
        }
        break;
    case kHolding: {
        m_timer += seconds;
        if (m_timer > 2.0f) {
            m_timer = 0;
            m_state = kSliding;
        }
        const HoleEntry* cup = Cup();
        const VRenderView* view = MainView();
        // Tested after the two-second check, so fading out wins if both happen in one frame.
        if (commandKey || (cup && view && CupBehindCamera(*view, cup->pinPosition)))
            m_state = kFadingOut;
        break;
    }
    case kOff: break;
    }
}

// Leaves the mix alone; the next Update that reaches the kAtCup case sets it to 1.
void CHudBigReadout::ShowAtTop()
{
    m_state = kAtCup;
    m_alpha = 255;
}

// Draws nothing without a main view. The overload below takes the view, so CHudTopHole can draw
// its inner readout into the view it is using itself.
void CHudBigReadout::Draw()
{
    if (VRenderView* view = MainView())
        Draw(*view);
}

void CHudBigReadout::Draw(VRenderView& view)
{
    const RoundDocument& round = Round();
    const HoleEntry* cup = Cup();
    const CGameInfo* game = round.FindGame();
    if (m_state == kOff || !cup)
        return;
    // On a computer player's turn the arrival stays hidden, except while the state is exactly
    // RS_TURN_START; once at the cup the text is drawn. The slot is checked against kRoomSlots
    // before it is used as an index.
    if (game && round.currentSlot < kRoomSlots &&
        game->room.slots[round.currentSlot].info.flags.HasFlags(UserFlags::kComputerPlay) && m_state != kAtCup &&
        round.stateBits != RS_TURN_START)
        return;
    // Only this state needs the test: while the text holds at the centre, the mix is 0 and the
    // projected point has no weight.
    if (m_state == kAtCup && CupBehindCamera(view, cup->pinPosition))
        return;
    const Vec2 cupOnScreen = Project(view, cup->pinPosition);
    m_x = (cupOnScreen.x + m_offset) * m_mix + (1 - m_mix) * m_centreX;
    // Height and scale blend with the same mix as the x position. In an 800 by 600 view a mix of
    // 0.5 gives a y of 119 and a scale of 0.635.
    m_y = (1 - m_mix) * m_centreY + m_mix * 63.0f;
    m_scale = (1 - m_mix) * 0.77f + m_mix * 0.5f;
    // In the top view the text sits at the cup's own height on the screen, whatever the mix.
    if (round.stateBits == RS_TOP_VIEW)
        m_y = cupOnScreen.y;
    colour = WithAlpha(kRed, m_alpha);
    DrawText(view, m_x, m_y, m_text, 6 * m_scale, 0, m_scale);
}

// The cup's height.

CHudTopHole::CHudTopHole(RoundDocument& round, const AppServices& services)
    : CHudReadout(round, services), m_readout(round, services)
{
    SetFont("[font_bar.jpg");
    // The order matters, as ComposeTopHole picks by index: 0 for a cup below the ball, 1 for level
    // and 2 for above.
    m_pictures = {LoadSprite("[top_hole_l.jpg"), LoadSprite("[top_hole_m.jpg"), LoadSprite("[top_hole_h.jpg")};
}

CHudTopHole::~CHudTopHole() = default;

void CHudTopHole::Refresh()
{
    const HoleEntry* cup = Cup();
    const PlayerRoundRecord* player = TurnPlayer();
    // Measured from the underside of the ball, hence the radius, so a ball resting level with the
    // pin position reads 0. Positive means the cup is higher. Without a player or a cup the last
    // height stays.
    if (player && cup)
        m_metres =
            (cup->pinPosition.y - (player->ballPosition.y - World().ball.radius)) * kYardsPerUnit * kMetresPerYard;
    m_readout.Refresh();
}

void CHudTopHole::Update(float seconds)
{
    m_readout.Update(seconds);
}

void CHudTopHole::Draw()
{
    if (VRenderView* view = MainView())
        Draw(*view);
}

void CHudTopHole::Draw(VRenderView& view)
{
    // Drawn before the cup is tested, because the inner readout makes its own tests and may show
    // while the cup is behind the camera.
    m_readout.Draw(view);
    const HoleEntry* cup = Cup();
    if (!cup || CupBehindCamera(view, cup->pinPosition))
        return;
    TopHoleLook look = ComposeTopHole(m_metres);
    m_text = std::move(look.text);
    m_picture = look.picture;
    const Vec2 cupOnScreen = Project(view, cup->pinPosition);
    m_anchorX = cupOnScreen.x;
    m_anchorY = Round().stateBits == RS_TOP_VIEW ? cupOnScreen.y : 62.0f;
    // The cursor gets the same anchor as the drawing. While the cup is out of view this isn't
    // reached, so the last anchor stands.
    if (CMouseCursor* cursor = Services().pointer)
        cursor->SetHudAnchor(m_anchorX, m_anchorY);
    colour = kWhite;
    // The rise differs by picture, so the height text moves with the picture chosen: 37 up for a
    // low cup, 17 for a high one.
    DrawText(view, m_anchorX + 16, m_anchorY - look.rise, m_text, 3, 0, 1);
    DrawWhole(view, m_pictures[static_cast<size_t>(m_picture)].get(), m_anchorX - 32, m_anchorY - 47, 64, 64, kWhite);
}

// Gives the anchor of the last Draw that got as far as placing it, with fractions cut off.
void CHudTopHole::GetAnchor(int& x, int& y) const
{
    x = static_cast<int>(m_anchorX);
    y = static_cast<int>(m_anchorY);
}

// The carry, the distance left and the lie after a shot.

CHudLie::CHudLie(RoundDocument& round, const AppServices& services)
    : CHudReadout(round, services), m_ground("[ground.jpg"), m_labels("[ground_text.jpg")
{
    SetFont("[bigfont.jpg");
    alignment = HudAlign::kRight;
    // The order follows the rows of the sheet, each 25 high: "Tee" is fifth, so its row starts at
    // 100. The spellings must match those of LieName.
    constexpr std::array<std::string_view, 7> kLies = {"Fairway", "Rough", "Green", "Bunker", "Tee", "Ice", "Sand"};
    for (size_t i = 0; i < kLies.size(); ++i)
        m_ground.AddRect(kLies[i], {0, 25.0f * static_cast<float>(i), 128, 25});
    m_labels.AddRect("비거리"_ko, {0, 0, 64, 27});
    m_labels.AddRect("남은거리"_ko, {0, 27, 64, 27});
    m_lie = "Rough";
}

// The carry runs from the ball's first sample to where it is now. With no sample, or no cup, the
// matching figure keeps its last value.
void CHudLie::ComputeDistances()
{
    const CBallState& ball = World().ball;
    const HoleEntry* cup = Cup();
    if (const BallSample* start = ball.GetSample(0))
        m_carry = FlatYards(start->position, ball.position);
    if (cup)
        m_remaining = FlatYards(ball.position, cup->pinPosition);
}

void CHudLie::Update(float seconds)
{
    if (!(Round().stateBits & RS_BALL_FLIGHT))
        return;
    const CBallState& ball = World().ball;
    if (ball.motion != kBallAtRest) {
        // While the ball moves, the timer and alphas are held at zero and the distances follow it,
        // so the sequence below starts from nothing once it stops.
        m_timer = m_lieAlpha = m_carryAlpha = m_remainingAlpha = 0;
        ComputeDistances();
        return;
    }
    if (LieHidden(ball))
        return;
    // True on the first frame at rest, when the timer is still zero: the final distances and the
    // lie are taken then, before the timer starts to grow.
    if (m_timer < 0.00001f) {
        ComputeDistances();
        m_lie = LieName(World().collision.GetLie(ball.position));
    }
    m_timer += seconds;
    m_lieAlpha = std::clamp(m_lieAlpha + m_timer * kFadeRate, 0.0f, 255.0f);
    // The bracket is negative until one second has passed, and the clamp holds the alpha at 0
    // until then. The remaining distance's label waits 1.5 seconds in the same way.
    m_carryAlpha = std::clamp(m_carryAlpha + (m_timer - 1.0f) * kFadeRate, 0.0f, 255.0f);
    m_remainingAlpha = std::clamp(m_remainingAlpha + (m_timer - 1.5f) * kFadeRate, 0.0f, 255.0f);
}

void CHudLie::Draw()
{
    if (VRenderView* view = MainView())
        Draw(*view);
}

// Draws the number in three pieces around a fixed decimal point, so the point keeps its place as
// digits come and go. It leaves the colour and alignment changed, which is why each call sets both
// itself.
void CHudLie::DrawNumber(VRenderView& view, float value, float dotX, float y, uint32_t rgb, bool zeroHundredths)
{
    const SplitYards split = SplitYardsText(value, zeroHundredths);
    colour = rgb;
    alignment = HudAlign::kRight;
    DrawText(view, dotX - 5, y, split.whole, 4, 0, 0.64f);
    alignment = HudAlign::kCentre;
    DrawText(view, dotX, y, ".", 4, 0, 0.64f);
    alignment = HudAlign::kLeft;
    DrawText(view, dotX + 5, y, split.hundredths, 4, 0, 0.64f);
}

void CHudLie::Draw(VRenderView& view)
{
    if (!(Round().stateBits & RS_BALL_FLIGHT))
        return;
    const float w = view.Width(), h = view.Height(), base = HudBase();
    // Goes from 0 to 1 in the half second after the given time. While the ball moves the timer is
    // 0, so both numbers stay at their places by the bar.
    const auto slide = [&](float from) { return std::clamp((m_timer - from) * 2, 0.0f, 1.0f); };
    const float carrySlide = slide(0.5f), remainingSlide = slide(1.0f);
    const CBallState& ball = World().ball;
    const bool moving = ball.motion != kBallAtRest;
    // The carry slides between 0.5 and 1 second after the ball stops and ends on its label's row,
    // just as that label starts to fade in. In a view 800 wide its point moves from 380 to 435.
    DrawNumber(view, m_carry, w * 0.5f - 20 + 55 * carrySlide,
               (base - 33) + carrySlide * ((h * 0.5f - 37) - (base - 33)), kWhite, false);
    // Follows half a second after the carry, and its label starts at 1.5 seconds. For a ball holed
    // and at rest, hundredths below 10 show as 00, so 0.0625 yards reads "0.00y".
    DrawNumber(view, m_remaining, w * 0.5f - 20 + 55 * remainingSlide,
               (base - 12) + remainingSlide * ((h * 0.5f - 7) - (base - 12)), kRemainingRed,
               !moving && BallHoled(ball));
    // The numbers above are drawn even while the ball moves; the lie and the labels wait until it
    // has stopped.
    if (moving || LieHidden(ball))
        return;
    m_ground.colour = WithAlpha(kWhite, m_lieAlpha);
    m_ground.Draw(view, m_lie, w * 0.5f - 64, h * 0.5f - 72, 1, 0);
    m_labels.colour = WithAlpha(kWhite, m_carryAlpha);
    m_labels.Draw(view, "비거리"_ko, w * 0.5f - 80, h * 0.5f - 37, 1, 0);
    m_labels.colour = WithAlpha(kWhite, m_remainingAlpha);
    m_labels.Draw(view, "남은거리"_ko, w * 0.5f - 80, h * 0.5f - 7, 1, 0);
}

// The wind's strength.

CHudWindMeters::CHudWindMeters(RoundDocument& round, const AppServices& services) : CHudReadout(round, services)
{
    SetFont("[font_wind.jpg");
    alignment = HudAlign::kCentre;
}

void CHudWindMeters::Draw()
{
    if (VRenderView* view = MainView())
        Draw(*view);
}

void CHudWindMeters::Draw(VRenderView& view)
{
    const PlayerRoundRecord* player = TurnPlayer();
    const CWind& wind = World().wind;
    const CBallState& ball = World().ball;
    // The zone test uses the ball while its replay index is 0 or more, and the camera's position
    // otherwise.
    const Vec3& probe = ball.replayIndex >= 0 ? ball.position : view.EyePosition();
    ColouredText shown = ComposeWindMeters(player ? player->armedItem : 0, Mode(Round().FindGame()) == GameMode::Ladder,
                                           wind.IsInZone(probe), wind.GetStrength());
    m_text = std::move(shown.text);
    colour = shown.colour;
    alignment = HudAlign::kCentre;
    DrawText(view, view.Width() - 21, HudBase() + 26, m_text, 1, 0, 1);
}

// The shot clock's seconds.

CHudBarText::CHudBarText(RoundDocument& round, const AppServices& services) : CHudReadout(round, services)
{
    SetFont("[font_bar.jpg");
    alignment = HudAlign::kCentre;
    colour = kShotClockBlue;
}

void CHudBarText::Draw()
{
    if (VRenderView* view = MainView())
        Draw(*view);
}

void CHudBarText::Draw(VRenderView& view)
{
    const CGameInfo* game = Round().FindGame();
    // Without a game the limit is passed as 0, which shows "-".
    m_text = ComposeShotSeconds(game ? game->GetTimeLimit() : 0, Round().roundTimeMs);
    colour = kShotClockBlue;
    DrawText(view, 79, HudBase() + 34, m_text, 1, 0, 1);
}

// The time-outs left.

CHudTimeoutsLeft::CHudTimeoutsLeft(RoundDocument& round, const AppServices& services) : CHudReadout(round, services)
{
    SetFont("[bigfont.jpg");
    alignment = HudAlign::kRight;
}

// Starts the cycle again from any state: fade in, hold for 1.5 seconds, fade out, then hidden
// until the next call.
void CHudTimeoutsLeft::Refresh()
{
    m_state = kFadingIn;
    m_alpha = 0;
}

void CHudTimeoutsLeft::Update(float seconds)
{
    switch (m_state) {
    case kFadingIn:
        m_alpha += seconds * kFadeRate;
        if (m_alpha > 255) {
            m_alpha = 255;
            m_state = kHolding;
            // Zeroed here, as the hold is the only state that counts with it.
            m_timer = 0;
        }
        break;
    case kHolding:
        m_timer += seconds;
        if (m_timer > 1.5f)
            m_state = kFadingOut;
        break;
    case kFadingOut:
        m_alpha -= seconds * kFadeRate;
        if (m_alpha < 0) {
            m_alpha = 0;
            m_state = kHidden;
        }
        break;
    case kHidden: m_alpha = 0; break;
    }
}

void CHudTimeoutsLeft::Draw()
{
    if (VRenderView* view = MainView())
        Draw(*view);
}

void CHudTimeoutsLeft::Draw(VRenderView& view)
{
    const PlayerRoundRecord* player = TurnPlayer();
    if (m_state == kHidden || !player)
        return;
    // Counts down from three: one time-out used on this hole shows "2". The cast keeps the
    // subtraction in int.
    m_text = FormatText("%d", 3 - static_cast<int>(player->timeOutsOnHole));
    colour = WithAlpha(kRed, m_alpha);
    DrawText(view, view.Width() * 0.5f - 88, view.Height() * 0.25f + 3, m_text, 1, 0, 1);
}

// The yards to the landing spot under the gauge.

CHudGaugeDistance::CHudGaugeDistance(RoundDocument& round, const AppServices& services) : CHudReadout(round, services)
{
    SetFont("[font_bar.jpg");
    alignment = HudAlign::kCentre;
}

void CHudGaugeDistance::Draw()
{
    if (VRenderView* view = MainView())
        Draw(*view);
}

void CHudGaugeDistance::Draw(VRenderView& view)
{
    // Fades with the round's HUD alpha, unlike the readouts that keep an alpha of their own.
    colour = WithAlpha(kWhite, static_cast<float>(Round().hudAlpha));
    const float yards = FlatYards(World().ball.position, point);
    const float base = HudBase();
    m_text = FormatText("%.0fy", yards);
    DrawText(view, 497, base + 8, m_text, 1, 0, 1);
    m_text = FormatText("%.0fy", yards * 0.5f);
    // Half the distance goes near the gauge's middle: the gauge runs from 140 to 500, so its
    // middle is 320.
    DrawText(view, 323, base + 8, m_text, 1, 0, 1);
}

// The club's figure.

CHudClubIcon::CHudClubIcon(RoundDocument& round, const AppServices& services) : CHudReadout(round, services)
{
    SetFont("[font_club.jpg");
}

void CHudClubIcon::Draw()
{
    if (VRenderView* view = MainView())
        Draw(*view);
}

void CHudClubIcon::Draw(VRenderView& view)
{
    // Written as one hexadecimal digit, so index 10 gives "a". The cap at 15 keeps the text to a
    // single character.
    m_text = FormatText("%x", std::min<int>(World().clubs.currentIndex, 15));
    colour = kWhite;
    DrawText(view, 6, HudBase() - 51, m_text, 3, 0, 1);
}

// The swing's grade.

CHudImpactGrade::CHudImpactGrade(RoundDocument& round, const AppServices& services)
    : CHudReadout(round, services), m_atlas("[impact.jpg")
{
    SetFont("[font_bar.jpg");
    alignment = HudAlign::kCentre;
    // These names are the keys that ComposeImpactGrade returns, plus "@Full" from ShowFull. Their
    // order is that of the sheet's rows, each 18 high.
    constexpr std::array<std::string_view, 8> kGrades = {"@Bad",      "@Zelvo", "@PowerSpin",  "@PowerCurve",
                                                         "@Tomahawk", "@Full",  "@SuperZelvo", "@Cobra"};
    for (size_t i = 0; i < kGrades.size(); ++i)
        m_atlas.AddRect(kGrades[i], {0, 18.0f * static_cast<float>(i), 128, 18});
}

void CHudImpactGrade::ShowFull()
{
    m_shown = true;
    m_alpha = 255;
    m_main = "@Full";
    m_secondary = {};
    // The plate is 128 wide, so starting at 436 centres it on 500, the end of the gauge.
    m_x = 436;
}

void CHudImpactGrade::ShowGrade(uint32_t shotFlags)
{
    const RoundDocument& round = Round();
    m_shown = true;
    m_alpha = 255;
    // Half the plate's width to the left, so the plate is centred on the impact mark.
    m_x = round.impactMark - 64;
    // Cleared before the grade is tested, so a negative grade leaves both names empty and Draw
    // shows nothing, not the last shot's grade.
    m_main = m_secondary = {};
    if (round.gauge.impactGrade < 0)
        return;
    // The super grade is a power shot clicked at full power.
    const GradeNames names = ComposeImpactGrade(round.gauge.impactGrade, shotFlags, World().clubs.IsPowerShotArmed(),
                                                round.gauge.impactFlag != 0);
    m_main = names.main;
    m_secondary = names.secondary;
}

void CHudImpactGrade::Update(float seconds)
{
    if (!m_shown)
        return;
    // From 255 this takes about two seconds to run out, and then the plate counts as hidden.
    m_alpha -= seconds * 128;
    if (m_alpha < 0)
        m_shown = false;
}

void CHudImpactGrade::Draw()
{
    if (VRenderView* view = MainView())
        Draw(*view);
}

void CHudImpactGrade::Draw(VRenderView& view)
{
    if (!m_shown)
        return;
    const float base = HudBase();
    m_atlas.colour = WithAlpha(kWhite, m_alpha);
    // An empty name means no plate, which is also how grades without a name stay blank.
    if (!m_main.empty())
        m_atlas.Draw(view, m_main, m_x, base - 22, 1, 0);
    if (!m_secondary.empty())
        m_atlas.Draw(view, m_secondary, m_x, base - 34, 1, 0);
}

// The marker on the power gauge.

CHudCalipers::CHudCalipers(RoundDocument& round, const AppServices& services) : CHudReadout(round, services)
{
    SetFont("[font_bar.jpg");
    alignment = HudAlign::kCentre;
    m_picture = LoadSprite("[calipers.png");
}

CHudCalipers::~CHudCalipers() = default;

// Writes the marker into the round, where Draw reads it. During a time-out it returns first, so
// the marker stays where it was.
void CHudCalipers::Update(float)
{
    RoundDocument& round = Round();
    if (round.stateBits == RS_TIME_OUT)
        return;
    const CMouseCursor* cursor = Services().pointer;
    const CInputMap* input = Services().input;
    // The marker follows a drag that began on the power gauge.
    const bool dragging = cursor && input && input->GetMouseButton(MouseButton::kLeft) == kButtonHeld &&
                          cursor->GetPressedRegion(MouseButton::kLeft) == kRegionPowerGauge;
    // With no drag, or no input or pointer service, this gives 140, so the 0 passed for a missing
    // input is never used as a place.
    round.calipersX = CalipersMarkerX(dragging, input ? input->GetCursorPosition().x : 0);
}

void CHudCalipers::Draw()
{
    if (VRenderView* view = MainView())
        Draw(*view);
}

void CHudCalipers::Draw(VRenderView& view)
{
    const RoundDocument& round = Round();
    // 140 is the resting value that means no marker. A dragged one is at least 230, so it passes
    // this test.
    if (round.calipersX <= 140)
        return;
    const CClubSet& clubs = World().clubs;
    const bool putter = clubs.GetCurrentClubKind() == ClubKind::Putter;
    const CalipersReading reading = ReadCalipers(round.calipersX, clubs.GetClubDistance());
    const float base = HudBase();
    colour = kCalipersColour;
    alignment = HudAlign::kCentre;
    m_text = FormatText("%.0fy", reading.yards);
    // The putter's text sits 8 higher than that of the other clubs.
    DrawText(view, reading.textX, base - 20 + (putter ? -8.0f : 0.0f), m_text, 1, 0, 1);
    if (m_picture)
        m_picture->Draw(view, {putter ? 0.5f : 0.0f, 0, 0.5f, 1}, {round.calipersX - 1, base - 23, 8, 32}, 0,
                        kCalipersColour);
}
