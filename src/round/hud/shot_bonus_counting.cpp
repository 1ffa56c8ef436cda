// The shot bonus panel over a shot: it follows the ball, reveals and resolves its cells, and counts them in.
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
#include "task/session_query.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

using namespace shot_bonus_kit;

namespace {

using enum ShotBonusKind;

// Follows the replayed ball and turns a shot's bonuses into cells that appear, are judged and are
// counted into the Zel and bonus readouts. A cell goes from candidate through appearing and
// settling to shown, and then either counts in and is done or fades and is gone. `Update` drives
// this each frame: `CheckCells` reveals and judges, `AnimateCells` moves the cells and calls
// `CountIn`, and `Settle` and `CheckFinished` raise the settled, resolved and finished flags in
// that order. The order of calls inside `Update` matters, because judging happens in the single
// frame between settled and resolved.
constexpr std::string_view kSoundUp = "zel_up", kSoundDown = "zel_down";
constexpr int kMaxContactSamples = 1 << 20;

float SpaceYards(const Vec3& a, const Vec3& b)
{
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz) * kYardsPerUnit;
}

/// Counted into the bonus counter rather than the Zel.
bool CountsBonus(ShotBonusKind kind)
{
    return kind == HoleInOne || kind == CourseClear || kind == BallBonus || kind == BounceCount || kind == ExtraPoint;
}

/// The cells whose slide goes down with the counting once the outcomes are given.
bool SlidesDownWhenResolved(size_t cell)
{
    return (cell >= 1 && cell <= 9) || cell == 14 || (cell >= 16 && cell <= 19);
}

// Multiplies in 64 bits and clamps, so a long contact chain cannot overflow the readout's int.
int SaturatedTimes(int a, int b)
{
    const long long product = static_cast<long long>(a) * b;
    return static_cast<int>(std::clamp<long long>(product, INT32_MIN, INT32_MAX));
}

} // namespace

void CHudShotBonus::Update(float seconds)
{
    RoundDocument& round = Round();
    if (!InResultState() || m_flags == 0)
        return;
    const BallSample* replayed = m_ball.GetSample(m_ball.replayIndex);
    // A sample that does not exist counts as a ball at rest.
    const bool flying = replayed && replayed->motion != kBallAtRest;
    const bool atRest = !flying;

    if (!(round.stateBits & RS_HOLE_IN_POSE) && !IsFinished() && m_ball.replayIndex >= 0 && replayed) {
        const BallSample* first = m_ball.GetSample(0);
        const HoleEntry* hole = round.CurrentHole();
        if (first)
            m_carryYards = FlatYards(first->position, replayed->position);
        if (hole)
            m_pinYards = SpaceYards(replayed->position, hole->pinPosition);
    }
    // A readout that has just been counted into pops for 0.15 seconds, shrinks for 0.1 and rests;
    // `CountIn` starts the cycle.
    if (!IsFinished())
        for (Readout& readout : m_readouts) {
            readout.timer += seconds;
            if (readout.state == kPop && readout.timer > 0.15f) {
                readout.state = kShrink;
                readout.timer = 0;
            } else if (readout.state == kShrink && readout.timer > 0.1f) {
                readout.state = kRest;
                readout.timer = 0;
            }
        }
    AnimateCells(seconds);
    // `Settle` must come before `CheckCells`. In the frame where it sets `kSettled`, `CheckCells`
    // still runs and judges the shown cells; in the next frame it sets `kResolved`, and the cells
    // are not checked again.
    Settle(atRest);
    CheckFinished(atRest, seconds);
    if (m_flags & kResolved) {
        for (float& timer : m_sideTimers)
            timer += seconds;
    } else {
        Track(flying);
        CheckCells(flying, atRest);
    }
    for (Cell& cell : m_cells)
        if (cell.state == kAppearing || cell.state == kSettling || cell.state == kFading)
            cell.timer += seconds;
    // Stored last, since `Track` needs the previous frame's index to find the samples replayed
    // since. A negative index is kept as 0.
    m_lastSample = std::max(m_ball.replayIndex, 0);
}

// Walks over all samples between two frames, because a frame may advance the replay by several and
// a bounce on a skipped one would be lost.
void CHudShotBonus::Track(bool flying)
{
    const int now = m_ball.replayIndex;
    // Bounces and object contacts of the samples replayed since the last frame.
    for (int s = m_lastSample + 1; s <= now && s <= m_ball.sampleCount; ++s) {
        const BallSample* sample = m_ball.GetSample(s);
        // Contacts within five samples of the last counted bounce belong to it: after a bounce at
        // sample 40, one at 45 is ignored and one at 46 counts.
        if (sample && m_bounces < kMaxBounceCount && s > m_lastBounce + 5 &&
            (sample->event == kEventWaterSkip || sample->event == kEventGround || sample->event == kEventObject)) {
            ++m_bounces;
            m_lastBounce = s;
        }
        if (!flying)
            continue;
        Cell& chain = At(ContactChain);
        if (chain.state == kHidden || chain.amount < 1 || s > kMaxContactSamples)
            continue;
        const auto hit = std::ranges::find_if(m_world.contacts,
                                              [s](const ContactRecord& c) { return c.step == s && c.objectRow >= 0; });
        // Each sample with an object contact doubles the chain once, however many contacts it
        // holds: 1, 2, 4, 8. From 2^30 on the amount jumps to the largest int, as another doubling
        // would overflow.
        if (hit != m_world.contacts.end())
            chain.amount = chain.amount >= (1 << 30) ? INT32_MAX : chain.amount * 2;
    }
}

// Each `check` reveals a candidate when its condition holds, or, once the panel has settled,
// judges a shown cell. Amounts follow the ball only until settled, so the value that is counted no
// longer moves. The order of the checks matters where one cell depends on another's row or
// outcome.
void CHudShotBonus::CheckCells(bool flying, bool atRest)
{
    const GameMode mode = Mode(Round().FindGame());
    const bool settled = m_flags & kSettled;
    const bool holed = ShotHoled();
    const bool outOfPlay = ShotOutOfPlay();
    const bool tournament = IsTournamentMode(mode);
    const auto revealed = [](const Cell& cell) { return cell.state != kCandidate && cell.state != kHidden; };
    const auto check = [&](ShotBonusKind kind, bool reveal, bool success) {
        Cell& cell = At(kind);
        if (cell.state == kHidden)
            return;
        if (cell.state == kCandidate) {
            if (reveal)
                RevealCell(kind);
        } else if (settled && cell.state == kShown && !cell.sliding) {
            ResolveCell(kind, success);
        }
    };
    // `Settle` waits as long as any cell is a candidate. A cell that could only be revealed in
    // flight therefore has to be hidden once the ball rests, or the panel would never settle.
    const auto hideAtRest = [&](ShotBonusKind kind) {
        if (atRest && At(kind).state == kCandidate)
            At(kind).state = kHidden;
    };
    const auto counted = [&](ShotBonusKind kind) {
        const int state = CellOf(kind).state;
        return state == kCounting || state == kCounted || state == kDone;
    };

    check(RainDouble, true, m_zel > 0 || m_bonus > 0);
    if (At(SuperImpact).state == kCandidate)
        RevealCell(SuperImpact);
    {
        Cell& drive = At(LongDrive);
        const bool beyond = m_carryYards > m_clubYards;
        if (revealed(drive) && !settled)
            drive.amount = static_cast<int>(m_carryYards - m_clubYards);
        check(LongDrive, beyond, beyond && !outOfPlay);
    }
    // Must follow the check of `LongDrive`: `counted` reads the state that the drive was given a
    // moment ago in this same pass. If the drive fades, its multiplier fades too.
    check(SuperImpact, true, counted(LongDrive));
    if (At(Approach).state != kHidden && atRest && !settled) {
        const int left = 10 - static_cast<int>(m_pinYards);
        const int under = m_par - m_strokes;
        // With the ball 3.7 yards from the pin, `left` is 10 - 3 = 7. Two strokes under par then
        // give 14 from 60 yards or more, and (1 + 14) / 2 = 7 from nearer.
        At(Approach).amount = m_startYards >= 60.0f ? left * under : (1 + left * under) / 2;
    }
    check(Approach, atRest, true);
    {
        Cell& putt = At(LongPutt);
        if (flying && revealed(putt) && !settled)
            putt.amount = 2 * static_cast<int>(m_carryYards);
        check(LongPutt, flying && TowardsPin(), holed);
        hideAtRest(LongPutt);
    }
    {
        Cell& chip = At(ChipIn);
        // The yards are cut to whole ones before multiplying: a carry of 15.6 yards gives 30, or
        // 60 with the quadruple chip.
        if (flying && revealed(chip) && !settled)
            chip.amount = (m_quadrupleChip ? 4 : 2) * static_cast<int>(m_carryYards);
        check(ChipIn, flying && TowardsPin() && m_pinYards < 30.0f, holed);
        hideAtRest(ChipIn);
    }
    check(DirectCupIn, atRest, true);
    check(SpecialShot, atRest, true);
    // The success value is worked out on the spot from the shot's last sample, not the replayed
    // one. An amount of 15 asks only that the ball ends in bounds, which also holds without a
    // layout; other amounts ask for lie 1 or 2.
    check(SpinEscape, flying && m_ball.checkStartStep >= 0 && m_ball.replayIndex > m_ball.checkStartStep, [&] {
        const BallSample* last = m_ball.GetSample(m_ball.sampleCount);
        const HoleLayout* layout = m_world.Layout();
        if (!last)
            return false;
        if (CellOf(SpinEscape).amount == 15)
            return !(layout && layout->IsOutOfBounds(last->position));
        const uint8_t lie = m_world.GetLie(last->position);
        return lie == 1 || lie == 2;
    }());
    check(ContactChain, At(ContactChain).amount > 1, holed && m_overPar <= 0);
    hideAtRest(ContactChain);
    const bool matchOrLadder = mode == GameMode::Match || mode == GameMode::Ladder;
    bool scoreCounts = true;
    if (matchOrLadder)
        if (RoundDocument& round = Round(); round.CurrentHole()) {
            const CGameInfo* game = round.FindGame();
            uint8_t own =
                game ? SlotOfUser(*game, round, game->user.info.userNumber, IsOnlineSession(*game)) : round.currentSlot;
            // An observer, or a user without a seat in the round, is shown the comparison from the
            // current player's side.
            if ((game && game->IsObserver()) || own >= round.players.size())
                own = round.currentSlot;
            const size_t h = static_cast<size_t>(round.holeNumber - 1);
            const PlayerRoundRecord* player = round.GetPlayer(own);
            if (mode == GameMode::Match && player) {
                const PlayerInfoRecord* a = round.GetPlayerInfo(player->team);
                const PlayerInfoRecord* b = round.GetPlayerInfo(player->team == 0 ? 1 : 0);
                // A tie counts: 4 strokes against 4 keeps the hole's score, 5 against 4 lets it
                // fade. Match compares the two teams' strokes, Ladder those of the players in
                // slots 0 and 1.
                scoreCounts = a && b && a->holeStrokes[h].GetInt() <= b->holeStrokes[h].GetInt();
            } else if (player) {
                const PlayerRoundRecord* other = round.GetPlayer(static_cast<uint8_t>(own == 0 ? 1 : 0));
                scoreCounts = other && player->holeStrokes[h].GetInt() <= other->holeStrokes[h].GetInt();
            }
        }
    check(HoleScore, atRest, scoreCounts);
    const bool multiplied = matchOrLadder ? CellOf(HoleScore).state != kHidden : holed && m_overPar <= 0;
    check(PowerSpinBonus, atRest, multiplied);
    check(PowerCurveBonus, atRest, multiplied);
    check(MatchClinch, matchOrLadder, true);
    check(HoleInOne, atRest && !tournament, true);
    check(BallBonus, true, true);
    {
        Cell& bounces = At(BounceCount);
        if (flying && revealed(bounces) && !settled)
            bounces.amount = m_bounces;
        check(BounceCount, flying && m_bounces > 0, !outOfPlay);
        hideAtRest(BounceCount);
    }
    {
        Cell& gift = At(GiftToOthers);
        if (gift.state == kShown && settled)
            gift.amount = 55;
        // The gift never succeeds, so it fades instead of counting, and `CountedValue` gives 0 for
        // it as well.
        check(GiftToOthers, true, false);
    }
    check(ExtraPoint, true, true);
    const RoundDocument& round = Round();
    const bool afterFlight = (round.stateBits & RS_BALL_FLIGHT) != 0;
    check(CourseClear, !tournament && (!afterFlight || atRest), true);
}

// Chooses the row, which also sets the order of counting: cells move down at one speed, so lower
// rows arrive first. The drive goes to the bottom, the hole score beneath the contact chain, spin
// and curve right above the score, and the rest beneath the rain cell. With the chain in row 2 and
// rain in row 3, a new hole score takes row 2 and lifts them to 3 and 4.
void CHudShotBonus::RevealCell(ShotBonusKind kind)
{
    Cell& cell = At(kind);
    const auto raise = [this](int fromRow) {
        for (Cell& other : m_cells) {
            // Candidates have no place yet. This also passes over the cell being revealed, whose
            // state changes only after the rows have been shifted.
            if (other.row < 0 || other.row < fromRow || other.state == kCandidate || other.state == kHidden)
                continue;
            ++other.row;
            other.targetY = RowY(other.row);
            other.sliding = true;
        }
    };
    const Cell& chain = CellOf(ContactChain);
    const Cell& rain = CellOf(RainDouble);
    const Cell& score = CellOf(HoleScore);
    if (kind == LongDrive) {
        raise(0);
        cell.row = 0;
    } else if (kind == HoleScore && chain.state != kHidden && chain.row >= 0) {
        const int row = chain.row;
        raise(row);
        cell.row = row;
    } else if ((kind == PowerSpinBonus || kind == PowerCurveBonus) && score.row >= 0) {
        const int row = score.row + 1;
        raise(row);
        cell.row = row;
    } else if (kind != CourseClear && kind != RainDouble && rain.state != kHidden && rain.row >= 0) {
        const int row = rain.row;
        raise(row);
        cell.row = row;
    } else {
        cell.row = m_nextRow;
    }
    // Every insertion lifts the rows from its own upwards by one, so the next free row rises by
    // one wherever the cell went in.
    ++m_nextRow;
    cell.y = cell.targetY = RowY(cell.row);
    cell.sliding = false;
    cell.timer = 0;
    cell.alpha = 0;
    cell.state = kAppearing;
    if (kind == HoleInOne || kind == BallBonus || kind == GiftToOthers) {
        m_originX = std::floor(ViewWidth() - kRight - 192.6f);
        m_originY = cell.y - 13.44f;
    }
}

void CHudShotBonus::ResolveCell(ShotBonusKind kind, bool success)
{
    Cell& cell = At(kind);
    cell.state = success ? kCounting : kFading;
    cell.timer = 0;
}

// Multipliers give only what they add, because the cell they multiply is counted by itself. A
// chain of 4 on a hole score of 50 adds 150, for 200 together. Several multipliers each work on
// the plain score, not on one another's result. Rain adds the stored sum once more, if it is
// positive.
int CHudShotBonus::CountedValue(ShotBonusKind kind, int readout) const
{
    const int amount = CellOf(kind).amount;
    switch (kind) {
    case SuperImpact: return readout == kReadoutZel ? SaturatedTimes(amount - 1, CellOf(LongDrive).amount) : 0;
    case PowerSpinBonus:
    case PowerCurveBonus:
    case ContactChain: return readout == kReadoutZel ? SaturatedTimes(amount - 1, CellOf(HoleScore).amount) : 0;
    case RainDouble: {
        const int value = readout == kReadoutZel ? m_preDoubleZel : m_preDoubleBonus;
        return value >= 1 ? value : 0;
    }
    case GiftToOthers: return 0;
    default: return (readout == kReadoutBonus) == CountsBonus(kind) ? amount : 0;
    }
}

// Moves the cell down through a band 20 high, in which the readouts run up and the cell fades out.
// `counted` stays put until the cell leaves the band, so each frame works from the same base; a
// frame that jumps the whole band still adds the full value.
void CHudShotBonus::CountIn(ShotBonusKind kind, float seconds)
{
    Cell& cell = At(kind);
    if (m_sound.empty()) {
        m_sound = m_zel > 0 ? kSoundUp : kSoundDown;
        if (CWaveSoundTable* sounds = Services().sounds; sounds && !sounds->IsPlaying(m_sound))
            sounds->PlayAt(m_sound, nullptr, kSoundLoop, m_sound);
    }
    cell.y += 96.0f * seconds;
    const float top = HudBase() - 108, bottom = HudBase() - 88;
    if (cell.y < top)
        return;
    const auto value = [&](int readout) {
        const long long sum =
            static_cast<long long>(m_readouts[static_cast<size_t>(readout)].counted) + CountedValue(kind, readout);
        const int total = static_cast<int>(std::clamp<long long>(sum, INT32_MIN, INT32_MAX));
        // A poor hole score can take the Zel down to 0 but not below: 20 counted and a score of
        // -50 give 0.
        return readout == kReadoutZel && kind == HoleScore ? std::max(total, 0) : total;
    };
    if (cell.y < bottom) {
        // The factor 0.05 is one over the band's height. Halfway down, 100 counted and 40 to add
        // show 120.
        const float fraction = std::min((cell.y - top) * 0.05f, 1.0f);
        for (int r = 0; r < 2; ++r) {
            Readout& readout = m_readouts[static_cast<size_t>(r)];
            const int target = value(r);
            readout.shown = readout.counted + static_cast<int>(fraction * static_cast<float>(target - readout.counted));
        }
        cell.alpha = std::clamp((bottom - cell.y) * 12.75f, 0.0f, 255.0f);
        return;
    }
    for (int r = 0; r < 2; ++r) {
        Readout& readout = m_readouts[static_cast<size_t>(r)];
        readout.counted = readout.shown = value(r);
        readout.state = kPop;
        readout.timer = 0;
    }
    cell.state = kCounted;
    cell.alpha = 0;
}

void CHudShotBonus::AnimateCells(float seconds)
{
    if (IsFinished())
        return;
    if (m_flags & kResolved)
        for (size_t i = 0; i < m_cells.size(); ++i)
            if (m_cells[i].sliding && SlidesDownWhenResolved(i))
                m_cells[i].targetY += 96.0f * seconds;
    for (size_t i = 0; i < m_cells.size(); ++i) {
        Cell& cell = m_cells[i];
        if (cell.sliding) {
            cell.y -= 40.0f * seconds;
            if (cell.y <= cell.targetY) {
                cell.y = cell.targetY;
                cell.sliding = false;
            }
            // A sliding cell's state waits until it has reached its row, though `Update` keeps its
            // timer running.
            continue;
        }
        switch (cell.state) {
        case kAppearing:
            if (cell.timer > 0.5f) {
                cell.state = kSettling;
                cell.timer = 0;
                cell.alpha = 255;
            }
            break;
        case kSettling:
            if (cell.timer > 0.5f) {
                cell.state = kShown;
                cell.timer = 0;
            }
            break;
        case kCounting: CountIn(static_cast<ShotBonusKind>(i), seconds); break;
        case kCounted:
            cell.state = kDone;
            StopCounting();
            break;
        case kFading:
            // Worked out from the row and the timer rather than added up: the cell rises 80 in its
            // half second while its alpha falls from about 127 to 0.
            cell.y = RowY(cell.row) - 160.0f * cell.timer;
            cell.alpha = std::max((0.5f - cell.timer) * 255.0f, 0.0f);
            if (cell.timer > 0.5f)
                cell.state = kGone;
            break;
        default: break;
        }
    }
}

// Takes two frames at least. The first one with the ball at rest and no cell waiting, appearing or
// sliding sets `kSettled`; the next sets `kResolved` and starts the side displays.
void CHudShotBonus::Settle(bool atRest)
{
    if (!atRest || (m_flags & kResolved))
        return;
    if (m_flags & kSettled) {
        m_flags |= kResolved;
        m_sideDisplays = 0;
        for (const auto& [kind, side] : kSides) {
            if (CellOf(kind).state == kHidden)
                continue;
            m_sideTimers[side] = 0;
            ++m_sideDisplays;
            Send<SM_PANEL_FADE_IN>(kRoundScreenActor);
        }
        return;
    }
    const bool busy = std::ranges::any_of(m_cells, [](const Cell& cell) {
        return cell.state == kCandidate || cell.state == kAppearing || cell.state == kSettling || cell.sliding;
    });
    if (!busy)
        m_flags |= kSettled;
}

void CHudShotBonus::CheckFinished(bool atRest, float seconds)
{
    if (!atRest || IsFinished())
        return;
    for (const auto& [kind, side] : kSides)
        if (CellOf(kind).state != kHidden && !((m_flags & kResolved) && m_sideTimers[side] >= 1.0f))
            return;
    // The cells are looked at only until the timer starts; after that the finished panel is held
    // for 1.5 seconds. Side displays in use must first have run for a full second after resolving.
    if (m_finishTimer == 0 && !std::ranges::all_of(m_cells, [](const Cell& cell) {
            return cell.state == kGone || cell.state == kHidden || cell.state == kDone;
        }))
        return;
    m_finishTimer += seconds;
    if (m_finishTimer > 1.5f)
        m_flags |= kFinished;
}
