/*
 * Runs the turn's banner as a small state machine and draws it from the state's values. Refresh
 * starts it in kShowing, and Update then takes it through kMoving and kDimming to kInCorner;
 * ShowSmall jumps straight to the corner, and Blink flashes the lines and returns there. m_alphaA
 * fades the banner lines and m_alphaB the panels, while m_timer counts seconds in some states and
 * progress from 0 to 1 in kMoving. The drawing methods set colour, alignment and m_text just
 * before each use, since they share them.
 */
#include "round/hud/hole_start.h"

#include "app/app_state.h"
#include "app/sound/wave_sound_table.h"
#include "base/encoding.h"
#include "base/format.h"
#include "engine/core/draw2d/sprite.h"
#include "engine/core/fonts/font_base.h"
#include "engine/core/render/render_view.h"
#include "engine/core/resources/resource_manager.h"
#include "gamedata/game_info.h"
#include "round/data/round_document.h"
#include "round/hud/hud_widgets.h"
#include "round/scoring/round_seats.h"
#include "task/session_query.h"

#include <algorithm>

namespace {

// Progress per second of the move, which therefore takes two thirds of a second.
constexpr float kMoveRate = 1.5f;
constexpr float kBlinkSeconds = 0.25f;
constexpr int kBlinks = 3;
// The alpha byte is left at zero because DrawItems ORs in the banner's current alpha.
constexpr uint32_t kPotGold = 0x00FFDE44;

constexpr std::array<std::string_view, 7> kZelPictures = {
    "[skins_zel01.png", "[skins_zel03.png", "extrastage.png", "extrastagesmall.png",
    "Z_coin01.png",     "Z_coin02.png",     "Z_coin03.png",
};
// Indexes kZelPictures and m_zelPictures, so the order here must match the list of names above.
enum ZelPicture : size_t { kZel01, kZel03, kExtraStage, kExtraStageSmall, kCoin1, kCoin2, kCoin3 };

uint32_t White(float alpha)
{
    // Clamped before the conversion, since a negative float has no defined unsigned value and one
    // above 255 would lose its high bits in the shift. An alpha of 178.5 gives 0xB2FFFFFF.
    return static_cast<uint32_t>(std::clamp(alpha, 0.0f, 255.0f)) << 24 | 0xFFFFFF;
}

std::unique_ptr<VSprite> Load(std::string_view name)
{
    // Without resources the sprite stays null, which DrawSized accepts by drawing nothing.
    if (!HasResources())
        return nullptr;
    return Resources().CreateSpriteWhenDrawn(name);
}

void DrawSized(VRenderView& view, const VSprite* sprite, float x, float y, float width, float height, uint32_t tint)
{
    if (sprite)
        sprite->Draw(view, kWholeTexture, {x, y, width, height}, 0, tint);
}

GameMode Mode(const CGameInfo* game)
{
    return game ? game->round.mode : GameMode::Stroke;
}

/// The round's first hole of its order is in play.
bool OnFirstHole(const CGameInfo* game, const RoundDocument& round)
{
    return game && game->FindSlot18(round.holeNumber) == 1;
}

bool ExtraStage(const RoundDocument& round)
{
    return round.playOff != 0;
}

float ViewWidth()
{
    const VRenderView* view = GetAppState().mainView;
    // The fallback width lets the constructor and Relayout work out positions before there is a
    // view.
    return view ? view->Width() : 800.0f;
}

/// The seat whose record the completion panel shows.
uint8_t ShownSeat(const CGameInfo& game, const RoundDocument& round)
{
    const GameMode mode = game.round.mode;
    if (IsTournamentMode(mode))
        return 0;
    if (game.IsObserver())
        return round.currentSlot;
    const uint8_t own = LocalPlayerSlot(game, round, IsOnlineSession(game));
    // When the own user has no seat in the round, the seat whose turn it is stands in.
    return own == kNoPlayerSlot ? round.currentSlot : own;
}

/// The own user's best score on the round's course, or the mark of none.
int8_t BestOnCourse(const CGameInfo& game)
{
    uint8_t course = game.round.course;
    // Course numbers from 128 up share the record of the course 128 below, so 130 is looked up as
    // 2; the tutorial course keeps its own number.
    if (course >= 128 && course != kTutorialCourse)
        course = static_cast<uint8_t>(course - 128);
    for (const CourseRecordEntry& entry : game.user.courseRecords)
        if (entry.course == course)
            return entry.bestScore;
    return kNoBestScore;
}

} // namespace

CHudHoleStart::CHudHoleStart(RoundDocument& round, const AppServices& services, CGameInfo* game)
    : CHudReadout(round, services),
      m_game(game),
      m_names("[start_name.jpg"),
      m_hole("[start_hole.png"),
      m_standing("[start_posi.jpg"),
      m_seats("[nplayer.jpg")
{
    SetFont("[bigfont.jpg");
    const GameMode mode = Mode(m_game);
    m_zelBattle = mode == GameMode::ZelBattle;
    const float w = ViewWidth();
    // Start x and y, then end x and y. In a view 800 wide the three lines start at x 284, 325 and
    // 256; the corner positions don't depend on the width.
    m_items[0] = {w * 0.5f - 116, 97, -14, 8};
    m_items[1] = {w * 0.5f - 75, 127, 100, 6};
    m_items[2] = {w * 0.5f - 144, 159, 85, 30};

    if (const CGameInfo* game = m_game)
        for (const CourseData& course : game->GetDataTables().Table<CourseData>())
            m_names.AddRect(course.name.View(), {0, static_cast<float>(course.id & 0x3FFFFFF) * 36.0f, 256, 36});
    m_hole.AddRect("Hole", {0, 0, 64, 32});
    m_hole.AddRect("Par", {0, 32, 64, 32});
    if (m_zelBattle) {
        m_hole.AddRect("Zel", {0, 64, 64, 32});
        // Adds "x2", "x4", "x6" and "x8" at y 96, 128, 160 and 192. DrawItems builds the same
        // names from the pot's multiplier.
        for (int i = 0; i < 4; ++i)
            m_hole.AddRect(FormatText("x%d", 2 * (i + 1)), {0, 96.0f + 32.0f * static_cast<float>(i), 64, 32});
    }
    if (mode == GameMode::Stroke)
        m_standing.AddRect("선두"_ko, {0, 0, 64, 32});
    else
        m_standing.AddRect("vs", {0, 32, 64, 32});
    // Registers just the seat labels that DrawStanding asks for in this mode: numbers for stroke
    // and ladder play, red and blue otherwise. A mode added there needs its names here.
    if (mode == GameMode::Stroke) {
        m_seats.AddRect("1", {0, 0, 32, 16});
        m_seats.AddRect("2", {32, 0, 32, 16});
        m_seats.AddRect("3", {0, 16, 32, 16});
        m_seats.AddRect("4", {32, 16, 32, 16});
    } else if (mode == GameMode::Ladder) {
        m_seats.AddRect("1", {0, 0, 32, 16});
        m_seats.AddRect("2", {32, 0, 32, 16});
    } else {
        m_seats.AddRect("red", {0, 32, 32, 16});
        m_seats.AddRect("blue", {32, 32, 32, 16});
    }
    m_complete = Load("[complete.png");
    m_scoreEvent = Load("[score_event.png");
    if (m_zelBattle) {
        m_emoticons = std::make_unique<CSpriteAtlas>("[emoti_object.png");
        // Eight frames of 64 by 64 in two rows of four, beginning at y 128: frame 5 lies at x 64,
        // y 192.
        for (int i = 0; i < 8; ++i)
            m_emoticons->AddRect(FormatText("%d", i), {64.0f * static_cast<float>(i % 4),
                                                       128.0f + 64.0f * static_cast<float>(i / 4), 64, 64});
        for (size_t i = 0; i < kZelPictures.size(); ++i)
            m_zelPictures[i] = Load(kZelPictures[i]);
        // Marks a stamp animation that hasn't begun. Refresh leaves the value alone, so the
        // animation runs once in the object's life.
        m_stampFrame = -1;
    }
}

CHudHoleStart::~CHudHoleStart() = default;

float CHudHoleStart::HoldSeconds() const
{
    // Tournament modes hold the banner for one second after the first hole; every other case, a
    // null game included, gets four.
    return IsTournamentMode(Mode(m_game)) && !OnFirstHole(m_game, Round()) ? 1.0f : 4.0f;
}

void CHudHoleStart::Refresh()
{
    // Both alphas start from zero, so the banner fades in over the first second of kShowing.
    m_timer = 0;
    m_state = kShowing;
    m_alphaA = m_alphaB = 0;
    for (BannerItem& item : m_items) {
        item.x = item.startX;
        item.y = item.startY;
        item.scale = 1.0f;
    }
    m_leadingSeat = 0;
    const RoundDocument& round = Round();
    for (uint8_t seat = 0; seat < round.players.size(); ++seat) {
        const PlayerRoundRecord& player = round.players[seat];
        // The first player still in the round whose low nibble is 1 leads. If none qualifies, seat
        // 0 set above remains.
        if (!player.HasLeft() && (player.turnNibbles & 0x0F) == 1) {
            m_leadingSeat = seat;
            break;
        }
    }
}

void CHudHoleStart::ShowSmall()
{
    // The panels don't appear despite their full alpha, because DrawPanels returns in kInCorner.
    m_alphaA = m_alphaB = 255;
    // The same end scales as kTargets in Update; the two lists must agree, or the banner's corner
    // size depends on how it got there.
    constexpr std::array<float, 3> kScales = {0.5f, 0.6f, 0.6f};
    for (size_t i = 0; i < m_items.size(); ++i) {
        m_items[i].x = m_items[i].endX;
        m_items[i].y = m_items[i].endY;
        m_items[i].scale = kScales[i];
    }
    m_timer = 0;
    m_state = kInCorner;
}

void CHudHoleStart::Blink()
{
    m_state = kBlinking;
    m_blinks = 0;
}

void CHudHoleStart::Relayout()
{
    const float w = ViewWidth();
    // Repeats the constructor's offsets for the present view width, so a change to one needs the
    // other. The positions set below hold until Update interpolates them again in kMoving.
    m_items[0].startX = w * 0.5f - 116;
    m_items[1].startX = w * 0.5f - 75;
    for (size_t i = 0; i < 2; ++i) {
        m_items[i].x = m_items[i].endX;
        m_items[i].y = m_items[i].endY;
    }
}

void CHudHoleStart::Update(float seconds)
{
    switch (m_state) {
    case kShowing: {
        m_timer += seconds;
        // 255 a second: the fade-in is complete after one second, whatever the frame rate.
        m_alphaA = std::min(255.0f, m_alphaA + seconds * 255);
        m_alphaB = std::min(255.0f, m_alphaB + seconds * 255);
        if (m_zelBattle && OnFirstHole(m_game, Round()) && !ExtraStage(Round())) {
            // The stamp waits until the fade-in is over. Starting it moves the frame off -1, so
            // the sound is played once.
            if (m_timer > 1.0f && m_stampFrame == -1) {
                m_stampFrame = 0;
                if (CWaveSoundTable* sounds = Services().sounds)
                    sounds->PlayAt("play_fail_item");
            }
            if (m_stampFrame >= 0 && m_stampFrame < 8)
                m_stampFrame = static_cast<int>((m_timer - 1) * 8);
        }
        if (m_timer > HoldSeconds()) {
            // Back to zero because kMoving reads the timer as progress, not as seconds.
            m_timer = 0;
            m_state = kMoving;
        }
        break;
    }
    case kMoving: {
        // At 510 a second the panels are gone after half a second, before the lines reach the
        // corner.
        m_alphaB = std::max(0.0f, m_alphaB - seconds * 510);
        m_timer += seconds * kMoveRate;
        if (m_timer > 1) {
            // Capped at 1 so that the last interpolation lands exactly on the end position and
            // scale.
            m_timer = 1;
            m_state = kDimming;
        }
        constexpr std::array<float, 3> kTargets = {0.5f, 0.6f, 0.6f};
        for (size_t i = 0; i < m_items.size(); ++i) {
            BannerItem& item = m_items[i];
            // Linear blend from start to end: halfway, in a view 800 wide, the first line is at x
            // 135, y 52.5 with scale 0.75.
            item.x = (1 - m_timer) * item.startX + m_timer * item.endX;
            item.y = (1 - m_timer) * item.startY + m_timer * item.endY;
            item.scale = m_timer * kTargets[i] + (1 - m_timer);
        }
        break;
    }
    case kDimming:
        // From 255 down to kCornerAlpha takes about 0.6 seconds.
        m_alphaA -= seconds * 128;
        if (m_alphaA < kCornerAlpha) {
            m_alphaA = kCornerAlpha;
            m_state = kInCorner;
        }
        break;
    case kInCorner: break;
    case kBlinking:
        m_timer += seconds;
        if (m_timer > kBlinkSeconds) {
            // Subtracting keeps the time left over, so the blink rate doesn't drift with the frame
            // rate.
            m_timer -= kBlinkSeconds;
            // Flips between lit and dark, and only lit halves count. After ShowSmall, with alpha
            // 255, this gives three dark and three lit halves, 1.5 seconds in all, and ends lit.
            m_alphaA = 255 - m_alphaA;
            if (m_alphaA > 0)
                ++m_blinks;
            if (m_blinks >= kBlinks)
                m_state = kInCorner;
        }
        break;
    }
}

void CHudHoleStart::Draw()
{
    if (VRenderView* view = GetAppState().mainView)
        Draw(*view);
}

void CHudHoleStart::Draw(VRenderView& view)
{
    if (m_alphaA > 0)
        DrawItems(view);
    // The panels belong to the ordinary phase, while the lines above are drawn in any phase.
    if (m_alphaB > 0 && Round().phase == RoundDocument::kOrdinaryPhase)
        DrawPanels(view);
}

void CHudHoleStart::DrawItems(VRenderView& view)
{
    const CGameInfo* game = m_game;
    const RoundDocument& round = Round();
    const HoleEntry* hole = Cup();
    if (!game)
        return;
    const uint32_t tint = White(m_alphaA);
    const BannerItem &name = m_items[0], &line = m_items[1], &pot = m_items[2];
    const std::string_view courseName = game->round.courseData ? game->round.courseData->name.View() : "";
    m_names.colour = m_hole.colour = tint;
    colour = tint;

    if (m_zelBattle && ExtraStage(round)) {
        // In the middle the extra stage's own picture stands in for the name and the hole; the pot shows throughout.
        if (m_state >= kDimming) {
            m_names.Draw(view, courseName, name.x, name.y, name.scale, 0);
            DrawSized(view, m_zelPictures[kExtraStageSmall].get(), line.x, line.y, 128, 32, kWhite);
        }
    } else {
        m_names.Draw(view, courseName, name.x, name.y, name.scale, 0);
        const float s1 = line.scale;
        m_hole.Draw(view, "Hole", line.x, line.y, s1, 0);
        // Offsets inside a line are multiplied by its scale so that it shrinks as one piece: "Par"
        // stands 105 to the right at full size and 63 at 0.6.
        m_hole.Draw(view, "Par", line.x + s1 * 105, line.y, s1, 0);
        m_text = FormatText("%d", round.holeNumber);
        DrawText(view, line.x + s1 * 65, line.y + s1 * 4, m_text, 2, 0, s1);
        DrawText(view, line.x + s1 * 96, line.y + s1 * 4, "/", 2, 0, s1);
        m_text = FormatText("%d", hole ? hole->par : 0);
        DrawText(view, line.x + s1 * 160, line.y + s1 * 4, m_text, 2, 0, s1);
    }
    if (!m_zelBattle)
        return;
    const float s2 = pot.scale;
    const uint32_t multiplier = round.zelPot.potMultiplier;
    m_text = FormatText("%d", round.zelPot.currentPot);
    colour = kPotGold | (tint & 0xFF000000);
    DrawText(view, pot.x + s2 * 118, pot.y + s2 * 4, m_text, 2, 0, s2);
    // The amount's width varies with its digits, so what follows it is placed from this measure.
    float t = TextWidth(m_text, 1, s2);
    colour = tint;
    if (multiplier > 1) {
        const std::string times = FormatText("x%d", multiplier);
        m_hole.Draw(view, times, pot.x + s2 * 218 + t, pot.y, s2, 0);
        if (m_state == kInCorner) {
            m_hole.Draw(view, times, pot.x + s2 * 118 + t, pot.y, s2, 0);
            // Pushes "Zel" past the multiplier: at scale 0.6 by 19.2 plus 3 pixels.
            t += s2 * 32 + 3;
        }
    }
    if (m_state == kInCorner)
        m_hole.Draw(view, "Zel", pot.x + s2 * 118 + t, pot.y, s2, 0);
}

void CHudHoleStart::DrawPanels(VRenderView& view)
{
    CGameInfo* game = m_game;
    const RoundDocument& round = Round();
    if (!game || m_state == kInCorner || game->round.playType != PlayType::Online)
        return;
    const float w = view.Width();
    const uint32_t tint = White(m_alphaB);
    // The extra stage never counts as a first hole, even if its hole number is the first of the
    // order.
    const bool firstHole = OnFirstHole(m_game, round) && !ExtraStage(round);
    const GameMode mode = game->round.mode;

    if (m_zelBattle) {
        if (ExtraStage(round))
            DrawSized(view, m_zelPictures[kExtraStage].get(), w * 0.5f - 110, 97, 256, 64, tint);
        DrawSized(view, m_zelPictures[kZel01].get(), w * 0.5f - 169, 143, 256, 64, tint);
        m_text = FormatText("%d", round.zelPot.currentPot);
        // Adds 32 for the multiplier when there is one, so that the picture after the amount moves
        // clear of it.
        const float t = TextWidth(m_text, 1, m_items[2].scale) + (round.zelPot.potMultiplier > 1 ? 32.0f : 0.0f);
        DrawSized(view, m_zelPictures[kZel03].get(), m_items[2].x + m_items[2].scale * 218 + t, 143, 256, 64, tint);
        if (firstHole) {
            // Five coins make a row. With a stamp count of 7 the counter is 2: two coins are lit,
            // and the third joins them at frame 4, halfway through the animation.
            const uint32_t counter = game->user.stats.stampCount % 5;
            const uint32_t lit = counter + (m_stampFrame > 3 ? 1 : 0);
            for (uint32_t i = 0; i < 5; ++i)
                DrawSized(view, m_zelPictures[i < lit ? kCoin1 : kCoin2].get(),
                          (w - 250) * 0.5f + 50.0f * static_cast<float>(i), 250, 64, 64, tint);
            // The emoticon plays over the coin being stamped; frame -1 before the animation and 8
            // or more after it draw nothing.
            if (m_emoticons && m_stampFrame >= 0 && m_stampFrame <= 7) {
                m_emoticons->colour = tint;
                m_emoticons->Draw(view, FormatText("%d", m_stampFrame),
                                  static_cast<float>(counter) * 50 + (w - 250) * 0.5f - 10, 225, 1.5f, 0);
            }
            if (m_stampFrame == -1 && game->user.stats.stampCount == 5)
                DrawSized(view, m_zelPictures[kCoin3].get(), (w - 250) * 0.5f + 55, 265, 256, 32, tint);
        }
    }

    colour = tint;
    if (firstHole) {
        DrawSized(view, m_complete.get(), w * 0.5f - 106, 202, 256, 32, tint);
        const UserInfoRecord* shown = game->room.Slot(ShownSeat(*game, round));
        alignment = HudAlign::kLeft;
        m_text = FormatText("%d", shown ? shown->stats.generalShortCount : 0);
        DrawText(view, w * 0.5f + 100, 202, m_text, 3, 0, 1);
        const bool scoreEventMode = mode == GameMode::Stroke || IsTournamentMode(mode);
        // The best score is shown for rounds over the full course, in stroke play and the
        // tournament modes.
        if (game->round.holeCount == kCourseHoles && scoreEventMode) {
            DrawSized(view, m_scoreEvent.get(), w * 0.5f - 106, 242, 256, 72, tint);
            const int8_t best = BestOnCourse(*game);
            m_text = best == kNoBestScore ? "-" : FormatText("%d", best);
            DrawText(view, w * 0.5f + 100, 242, m_text, 3, 0, 1);
        }
    }
    // The extra stage passes this test too, but DrawStanding has no case for a Zel battle and
    // draws nothing there.
    if (!firstHole && mode != GameMode::Tournament && !game->IsObserver())
        DrawStanding(view, w);
}

void CHudHoleStart::DrawStanding(VRenderView& view, float w)
{
    CGameInfo* game = m_game;
    RoundDocument& round = Round();
    const uint32_t tint = White(m_alphaB);
    m_standing.colour = tint;
    alignment = HudAlign::kLeft;
    colour = tint;
    const float cx = w * 0.5f;
    const auto seatColour = [&](uint8_t seat) {
        const PlayerRoundRecord* player = round.GetPlayer(seat);
        // Takes the player's RGB and the panel's alpha, so seat labels fade with the rest; an
        // empty seat gives white.
        return (player ? player->playerColour & 0xFFFFFF : 0xFFFFFF) | (tint & 0xFF000000);
    };
    const auto number = [&](uint32_t value, float x, float y) {
        m_text = FormatText("%d", value);
        DrawText(view, x, y, m_text, 3, 0, 1);
    };
    switch (game->round.mode) {
    case GameMode::Stroke: {
        m_standing.Draw(view, "선두"_ko, cx - 45, 160, 1, 0);
        static constexpr std::array<std::string_view, 4> kSeats = {"1", "2", "3", "4"};
        m_seats.colour = seatColour(m_leadingSeat);
        // The remainder keeps the index inside the four labels.
        m_seats.Draw(view, kSeats[m_leadingSeat % 4], cx + 35, 164, 1, 0);
        break;
    }
    case GameMode::Match: {
        m_standing.Draw(view, "vs", cx - 17, 161, 1, 0);
        m_seats.colour = tint;
        m_seats.Draw(view, "red", cx - 67, 168, 1, 0);
        m_seats.Draw(view, "blue", cx + 68, 168, 1, 0);
        const PlayerInfoRecord* red = round.GetPlayerInfo(0);
        const PlayerInfoRecord* blue = round.GetPlayerInfo(1);
        // In match play the two sides are compared by holes won, read from the records at index 0
        // and 1.
        number(red ? red->holesWon : 0, cx - 32, 164);
        number(blue ? blue->holesWon : 0, cx + 42, 164);
        break;
    }
    case GameMode::Ladder: {
        m_standing.Draw(view, "vs", cx - 17, 161, 1, 0);
        m_seats.colour = seatColour(0);
        m_seats.Draw(view, "1", cx - 77, 168, 1, 0);
        m_seats.colour = seatColour(1);
        m_seats.Draw(view, "2", cx + 68, 168, 1, 0);
        const PlayerRoundRecord* first = round.GetPlayer(0);
        const PlayerRoundRecord* second = round.GetPlayer(1);
        // Ladder play compares the total strokes of seats 0 and 1 instead.
        number(first ? first->totalStrokesByte : 0, cx - 32, 164);
        number(second ? second->totalStrokesByte : 0, cx + 42, 164);
        break;
    }
    case GameMode::TeamTournament: {
        if (m_state == kInCorner)
            break;
        m_standing.Draw(view, "vs", cx - 17, 161, 1, 0);
        const std::string red = FormatText("%d", game->room.results.teamTotals[0].points);
        const std::string blue = FormatText("%d", game->room.results.teamTotals[1].points);
        // Measured so that longer totals push the labels outwards: a red total 40 wide is drawn at
        // cx - 62 and its label at cx - 102.
        const float t1 = TextWidth(red, 3, 1), t2 = TextWidth(blue, 3, 1);
        m_seats.colour = tint;
        m_seats.Draw(view, "red", cx - 62 - t1, 168, 1, 0);
        DrawText(view, cx - 22 - t1, 164, red, 3, 0, 1);
        m_seats.Draw(view, "blue", cx + 57 + t2, 168, 1, 0);
        DrawText(view, cx + 42, 164, blue, 3, 0, 1);
        break;
    }
    default: break;
    }
}
