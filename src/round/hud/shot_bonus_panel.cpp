/*
 * Gathers the facts of a finished shot, has EvaluateShot turn them into cells and totals, and
 * keeps these for the animated panel. BeginShot loads the readouts' starting values, which
 * Evaluate leaves alone, so it has to come before the shot is evaluated. Restart rewinds the
 * display using the stored result, and SkipToEnd puts the final sums on the readouts at once.
 * SettleHole refills the same cells and readouts for the end of a hole in the modes that settle
 * there. Both evaluation paths share the context built from the round's settings.
 */
#include "round/hud/shot_bonus_panel.h"

#include "round/hud/hud_widgets.h"
#include "round/hud/shot_bonus_kit.h"

#include "app/app_state.h"
#include "app/options/options.h"
#include "app/sound/wave_sound_table.h"
#include "engine/core/render/render_view.h"
#include "engine/core/resources/resource_manager.h"
#include "gamedata/game_info.h"
#include "round/data/round_document.h"
#include "round/data/screen_messages.h"
#include "round/data/yards.h"
#include "round/scoring/round_seats.h"
#include "round/sim/ball_state.h"
#include "round/sim/club_set.h"
#include "round/sim/course_collision.h"
#include "round/sim/hole_layout.h"
#include "round/sim/round_world.h"
#include "task/session_query.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

using namespace shot_bonus_kit;

namespace {

using enum ShotBonusKind;

constexpr uint32_t kResultStates = RS_BALL_FLIGHT | RS_TO_DEFAULT_CAMERA | RS_HOLE_IN_POSE | RS_DESPAIR_POSE;

/// The round's settings as the bonus rules read them.
BonusContext MakeContext(RoundDocument& round, std::array<uint8_t, kCourseHoles>& grades, size_t& count)
{
    const CGameInfo* game = round.FindGame();
    BonusContext context;
    context.mode = Mode(game);
    context.phase = round.phase;
    context.playOff = round.playOff != 0;
    // Without game info the context keeps its defaults apart from mode, phase and play-off, and
    // its grades stay unset.
    if (!game)
        return context;
    context.playType = game->round.playType;
    context.course = game->round.course;
    context.weather = game->round.weather;
    context.doubleCourseClear = game->round.eventBits & RoundSettings::kEventCostumeBonus;
    context.lastHoleOfOrder = game->GetLastHoleEntry() == round.holeNumber;
    count = 0;
    // Grades follow the playing order, not the hole numbers. A hole that cannot be found still
    // adds a 0, so later entries keep their positions.
    for (uint8_t k = 0; k < game->round.holeCount && k < kCourseHoles; ++k) {
        const HoleEntry* hole = round.GetHole(game->round.holeOrder[k]);
        grades[count++] = hole ? hole->activePlayers : 0;
    }
    // The span refers to the caller's array, which must therefore live as long as the context is
    // used.
    context.holeGrades = std::span<const uint8_t>(grades.data(), count);
    return context;
}

} // namespace

// A null ball or course falls back to the one in the round's world.
CHudShotBonus::CHudShotBonus(RoundDocument& round, const AppServices& services, CBallState* ball,
                             CCourseCollision* world)
    : CHudReadout(round, services), m_ball(ball ? *ball : World().ball), m_world(world ? *world : World().collision)
{
    SetFont("[bigfont.jpg");
    alignment = HudAlign::kRight;
    // Without resources the sheet stays unset; drawing then leaves out the strips but still writes
    // the numbers.
    if (HasResources())
        m_sheet = Resources().CreateSprite("[zel_bonus.jpg");
    // The sheet is cut into rows of 0.0625, so the zel label is row 15 and the bonus label row 14.
    m_readouts[kReadoutZel].v = 0.9375f;
    m_readouts[kReadoutBonus].v = 0.875f;
    Layout();
    ResetCells(0, kCandidate);
}

CHudShotBonus::~CHudShotBonus()
{
    StopCounting();
}

// Row 0 lies at the base minus 108 and each further row is 20 less in y, so row 2 is at the base
// minus 148.
float CHudShotBonus::RowY(int row) const
{
    return HudBase() - 108 - 20.0f * row;
}

// The bounds are inclusive: 1000 still gets 65, 1001 gets 85 and 10001 gets 105.
float CHudShotBonus::DigitWidth(int largest)
{
    return largest <= 1000 ? 65.0f : largest <= 10000 ? 85.0f : 105.0f;
}

void CHudShotBonus::Layout()
{
    for (Readout& readout : m_readouts)
        readout.y = HudBase() - 108 + 23;
    // The right-hand column follows the view's width: 800 gives 614. Each table lists x and y
    // pairs, the two left places first.
    const float c = ViewWidth() - 186;
    const GameMode mode = Mode(Round().FindGame());
    if (mode == GameMode::Stroke || mode == GameMode::Ladder || mode == GameMode::ZelBattle)
        m_targets[0] = {-25, 48, -25, 141, c, 48, c, 141};
    else if (mode == GameMode::Match)
        m_targets[0] = {-25, 51, -25, 100, c, 51, c, 100};
    else
        return;
    // Other modes return above and leave both tables as they were. This second table is the one
    // the gift display uses when several displays share the screen.
    m_targets[1] = {-25, 68, -25, 161, c, 68, c, 161};
}

void CHudShotBonus::StopCounting()
{
    // An empty handle means no counting sound is held, so repeated calls do nothing more. The
    // handle is cleared even when there is no sound table.
    if (!m_sound.empty())
        if (CWaveSoundTable* sounds = Services().sounds)
            sounds->Stop(m_sound);
    m_sound = {};
}

// Clears the totals and rebuilds every cell, so results must be stored after this call. The
// readouts lose their state and timer but keep their values, which lets BeginShot fill them first.
void CHudShotBonus::ResetCells(int flags, int state)
{
    m_flags = flags;
    StopCounting();
    m_nextRow = 0;
    m_lastSample = 0;
    m_bounces = 0;
    m_lastBounce = -1;
    m_finishTimer = 0;
    for (Readout& readout : m_readouts) {
        readout.state = kRest;
        readout.timer = 0;
    }
    m_zel = m_bonus = m_preDoubleZel = m_preDoubleBonus = 0;
    for (size_t i = 0; i < m_cells.size(); ++i) {
        Cell& cell = m_cells[i];
        cell = {};
        cell.state = state;
        // Cells 0 to 8 take the sheet's left half and the others the right half, starting again at
        // its top. Cell 12 gets u 0.5 and row 3, so v is 0.1875.
        cell.u = i <= 8 ? 0.0f : 0.5f;
        cell.v = static_cast<float>(i <= 8 ? i : i - 9) * 0.0625f;
    }
}

void CHudShotBonus::StartReadouts(int zel, int bonus)
{
    const std::array<int, 2> values = {zel, bonus};
    for (size_t i = 0; i < 2; ++i) {
        m_readouts[i].start = m_readouts[i].counted = m_readouts[i].shown = values[i];
        m_readouts[i].state = kRest;
        m_readouts[i].timer = 0;
    }
}

void CHudShotBonus::TakeCells(const BonusCells& cells)
{
    for (size_t i = 0; i < cells.size(); ++i) {
        Cell& cell = m_cells[i];
        cell.state = cells[i].hidden ? kHidden : kCandidate;
        cell.amount = cells[i].amount;
        // A row of 0 or more replaces the default picture within the same half of the sheet; a
        // negative one keeps the row set by ResetCells.
        if (cells[i].sheetRow >= 0)
            cell.v = static_cast<float>(cells[i].sheetRow) * 0.0625f;
    }
}

void CHudShotBonus::BeginShot()
{
    StopCounting();
    RoundDocument& round = Round();
    const PlayerRoundRecord* player = round.GetPlayer(round.currentSlot);
    int bonus = player ? player->roundValue.GetInt() : 0;
    // In a ZelBattle play-off the course bonus kept from an earlier Evaluate is added to the
    // player's round value, so the readout starts from the sum.
    if (player && Mode(round.FindGame()) == GameMode::ZelBattle && round.playOff && round.currentSlot < 4)
        bonus += m_courseBonus[round.currentSlot];
    StartReadouts(player ? player->roundZel.GetInt() : 0, bonus);
    ResetCells(0, kCandidate);
}

void CHudShotBonus::Evaluate(bool holeEnded)
{
    // This assignment drops the other flags as well, so a resolved state from the previous shot
    // does not carry over.
    m_flags = kEvaluated;
    m_zel = m_bonus = 0;
    RoundDocument& round = Round();
    const CGameInfo* game = round.FindGame();
    PlayerRoundRecord* player = round.GetPlayer(round.currentSlot);
    HoleEntry* hole = round.CurrentHole();
    // With no player or hole there is nothing to judge: the cells are hidden, the totals stay 0
    // and nothing is recorded.
    if (!player || !hole) {
        for (Cell& cell : m_cells)
            cell.state = kHidden;
        return;
    }
    const GameMode mode = Mode(game);
    // Hole numbers start at 1 and the stroke and putt arrays at 0.
    const size_t holeIndex = static_cast<size_t>(round.holeNumber - 1);
    const CClubSet& clubs = World().clubs;
    const BallSample* first = m_ball.GetSample(0);
    const BallSample* last = m_ball.GetSample(m_ball.sampleCount);
    const HoleLayout* layout = m_world.Layout();

    ShotFacts f;
    f.holeEnded = holeEnded;
    // In Match mode the strokes are read from the team's record, and from the player's own if
    // there is none.
    const PlayerInfoRecord* side = mode == GameMode::Match ? round.GetPlayerInfo(player->team) : nullptr;
    f.strokes = side ? side->holeStrokes[holeIndex].GetInt() : player->holeStrokes[holeIndex].GetInt();
    f.par = hole->par;
    f.clubKind = static_cast<int>(clubs.GetCurrentClubKind());
    f.clubYards = clubs.Current().distance.GetFloat();
    // If a sample is missing, the ball's present position stands in for the start or the rest.
    f.start = first ? first->position : m_ball.position;
    f.rest = last ? last->position : m_ball.position;
    f.pin = hole->pinPosition;
    f.startSurface = m_world.GetLie(f.start);
    f.restSurface = m_world.GetLie(f.rest);
    f.ballLie = m_ball.lie;
    f.holed = ShotHoled();
    f.outOfPlay = ShotOutOfPlay();
    f.restOutOfBounds = layout && layout->IsOutOfBounds(f.rest);
    f.perfectImpact = round.gauge.impactGrade == 4;
    f.superImpact = round.gauge.impactFlag != 0;
    f.powerShotArmed = clubs.IsPowerShotArmed();
    f.alreadyPutted = player->holePutts[holeIndex].GetInt() != 0;
    f.shotKind = m_ball.shotFlags;
    f.activeFlags = m_ball.activeFlags;
    f.startDistanceCategory = clubs.distanceCategory;
    f.lastSample = m_ball.sampleCount;
    f.cupEntrySample = m_ball.cupEntryStep;
    if (const BallSample* entry = m_ball.GetSample(m_ball.cupEntryStep))
        f.cupEntryPosition = entry->position;
    // An object row of 0 or more puts the stop at the last sample; -1 means no such stop.
    f.objectStopSample = m_ball.objectRow >= 0 ? m_ball.sampleCount : -1;
    f.firstGroundSample = m_ball.landingStep;
    f.ballRadius = m_ball.radius;
    f.itemInUse = player->armedItem;
    std::vector<int32_t> objects;
    objects.reserve(m_world.contacts.size());
    for (const ContactRecord& contact : m_world.contacts)
        objects.push_back(contact.objectRow);
    f.objectContacts = CountTouchedObjects(objects);
    f.powerSpinSample = m_ball.checkStartStep;
    // When there is no sample at that step, the surface and bounds facts keep their defaults.
    if (const BallSample* spin = m_ball.GetSample(m_ball.checkStartStep)) {
        f.powerSpinSurface = m_world.GetLie(spin->position);
        f.powerSpinOutOfBounds = layout && layout->IsOutOfBounds(spin->position);
    }
    if (const UserInfoRecord* entry = game ? game->room.Slot(round.currentSlot) : nullptr) {
        f.ball = entry->selection.ballId;
        f.ballDouble = entry->info.flags.HasFlags(UserFlags::kDoubleBallBonus);
        f.giftFlag = entry->info.appearance & UserInfoBlock::kAngel;
        f.extraPointFlag = entry->info.appearance & UserInfoBlock::kExtraPoint;
    }
    f.bounceCount = m_world.CountBounces();

    // The array is declared here because the context's span points into it until EvaluateShot has
    // run.
    std::array<uint8_t, kCourseHoles> grades{};
    size_t count = 0;
    const BonusContext context = MakeContext(round, grades, count);
    const ShotBonus result = EvaluateShot(f, context);

    m_strokes = f.strokes;
    m_par = f.par;
    m_overPar = f.strokes - f.par;
    m_clubKind = f.clubKind;
    m_clubYards = f.clubYards;
    m_startYards = FlatYards(f.start, f.pin);
    // Stores the level direction from start to pin as a unit vector for TowardsPin. If the two
    // points coincide it is zero, and that test then fails.
    const float dx = f.pin.x - f.start.x, dz = f.pin.z - f.start.z;
    const float length = std::sqrt(dx * dx + dz * dz);
    m_startToPin = length > 0 ? Vec3{dx / length, 0, dz / length} : Vec3{};
    m_quadrupleChip = !(f.shotKind & (kShotTomahawk | kShotCobra)) && f.startDistanceCategory == 4;
    TakeCells(result.cells);
    m_zel = result.zel;
    m_bonus = result.bonus;
    m_preDoubleZel = result.preDoubleZel;
    m_preDoubleBonus = result.preDoubleBonus;
    // A negative value means this shot brought no course bonus, so an earlier one stays. BeginShot
    // and SettleHole add the kept value to their readouts.
    if (result.zelBattleCourseBonus >= 0 && round.currentSlot < m_courseBonus.size())
        m_courseBonus[round.currentSlot] = result.zelBattleCourseBonus;
    // A play-off earns nothing and writes nothing; the special-shot practice shows but keeps no records.
    if (!context.playOff && context.playType != PlayType::SpecialShotPractice)
        RecordShotBonus(round, mode, round.currentSlot, result);
}

// Plays the panel again without a new evaluation: totals and the other cells' amounts stay, while
// the readouts return to their starting values.
void CHudShotBonus::Restart()
{
    m_flags = kRestarted;
    m_lastSample = 0;
    m_bounces = 0;
    m_finishTimer = 0;
    m_lastBounce = -1;
    StopCounting();
    for (Readout& readout : m_readouts) {
        readout.state = kRest;
        readout.timer = 0;
        readout.counted = readout.shown = readout.start;
    }
    m_nextRow = 0;
    for (Cell& cell : m_cells) {
        // Hidden cells were ruled out by the evaluation and must not come back as candidates.
        if (cell.state == kHidden)
            continue;
        cell.state = kCandidate;
        cell.sliding = false;
        cell.row = -1;
        cell.timer = 0;
        cell.alpha = 0;
    }
    // The evaluated chain amount is overwritten, so this cell begins again at x1.
    At(ContactChain).amount = 1;
}

void CHudShotBonus::SkipToEnd()
{
    StopCounting();
    // The sum is held at 0 or above: a start of 120 with a total of -200 shows 0.
    m_readouts[kReadoutZel].shown = std::max(0, m_readouts[kReadoutZel].start + m_zel);
    m_readouts[kReadoutBonus].shown = std::max(0, m_readouts[kReadoutBonus].start + m_bonus);
}

void CHudShotBonus::SettleHole()
{
    RoundDocument& round = Round();
    const CGameInfo* game = round.FindGame();
    if (!game)
        return;
    const GameMode mode = Mode(game);
    uint8_t own = SlotOfUser(*game, round, game->user.info.userNumber, IsOnlineSession(*game));
    // An observer, or a user without a valid slot, sees the current player's values.
    if (game->IsObserver() || own >= round.players.size())
        own = round.currentSlot;
    if (mode == GameMode::Match || mode == GameMode::Ladder) {
        StopCounting();
        std::array<uint8_t, kCourseHoles> grades{};
        size_t count = 0;
        const BonusContext context = MakeContext(round, grades, count);
        const auto order = std::span<const uint8_t>(game->round.holeOrder.data(),
                                                    std::min<size_t>(game->round.holeCount, kCourseHoles));
        // The reset has to come before the settlement's values are stored, since it zeroes the
        // totals and would wipe the cells taken below.
        ResetCells(kEvaluated, kHidden);
        const HoleSettlement settled = SettleSideHole(round, context, own, order);
        StartReadouts(settled.startZel, settled.startBonus);
        TakeCells(settled.cells);
        m_zel = settled.zel;
        m_bonus = settled.bonus;
        m_preDoubleZel = settled.preDoubleZel;
        m_preDoubleBonus = settled.preDoubleBonus;
    } else if (mode == GameMode::ZelBattle) {
        StopCounting();
        // ZelBattle shows no cells here, just the readouts. The kept course bonus is added when
        // the hole is the last in the playing order.
        ResetCells(0, kHidden);
        const PlayerRoundRecord* player = round.GetPlayer(own);
        int bonus = player ? player->roundValue.GetInt() : 0;
        if (game->GetLastHoleEntry() == round.holeNumber && own < m_courseBonus.size())
            bonus += m_courseBonus[own];
        StartReadouts(player ? player->roundZel.GetInt() : 0, bonus);
    }
}

bool CHudShotBonus::InResultState() const
{
    const RoundDocument& round = Round();
    if (round.phase < 5)
        return false;
    const GameMode mode = Mode(round.FindGame());
    uint32_t states = kResultStates;
    // Outside Match, Ladder and ZelBattle the hole-in pose alone does not count as a result state.
    if (mode != GameMode::Match && mode != GameMode::Ladder && mode != GameMode::ZelBattle)
        states &= ~RS_HOLE_IN_POSE;
    return round.stateBits & states;
}

bool CHudShotBonus::ShotHoled() const
{
    // The value must be exactly 1; any other non-zero value does not count as holed.
    return m_ball.holed.GetInt() == 1;
}

bool CHudShotBonus::ShotOutOfPlay() const
{
    return m_ball.lost != 0;
}

// Needs the direction stored by Evaluate. It is false at the first sample and while the ball has
// no level distance from its start, which also avoids a division by zero.
bool CHudShotBonus::TowardsPin() const
{
    const BallSample* first = m_ball.GetSample(0);
    const BallSample* here = m_ball.GetSample(m_ball.replayIndex);
    if (!first || !here || m_ball.replayIndex <= 0)
        return false;
    const float dx = here->position.x - first->position.x, dz = here->position.z - first->position.z;
    const float length = std::sqrt(dx * dx + dz * dz);
    if (length <= 0)
        return false;
    // The dot product over the length is the cosine of the angle to the pin line, and cos 20° is
    // about 0.94. A ball 10 along and 3 aside gives 0.958 and passes; 4 aside gives 0.928 and
    // fails.
    return (dx * m_startToPin.x + dz * m_startToPin.z) / length >= std::cos(20.0f * 3.14159265f / 180.0f);
}
