#include "round/hud/shot_bonus_panel.h"

#include "app/app_state.h"
#include "app/options/options.h"
#include "app/sound/wave_sound_table.h"
#include "engine/core/render/render_view.h"
#include "engine/core/resources/resource_manager.h"
#include "gamedata/game_info.h"
#include "round/data/round_document.h"
#include "round/data/screen_messages.h"
#include "round/sim/ball_state.h"
#include "round/sim/club_set.h"
#include "round/sim/course_collision.h"
#include "round/sim/hole_layout.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace {

using enum ShotBonusKind;

constexpr float kYards = CClubSet::kYardsPerUnit;
constexpr float kCellWidth = 256, kCellHeight = 32;
constexpr float kRight = 10;
constexpr float kSpacing = 3.0f;
constexpr int kReadoutZel = 0, kReadoutBonus = 1;
constexpr std::string_view kSoundUp = "zel_up", kSoundDown = "zel_down";
constexpr uint32_t kResultStates = RS_BALL_FLIGHT | RS_TO_DEFAULT_CAMERA | RS_HOLE_IN_POSE | RS_DESPAIR_POSE;
constexpr int kMaxContactSamples = 1 << 20;

/// The side displays' timers, in this order.
enum Side : size_t { kSideHoleInOne, kSideBall, kSideGift, kSideExtra };
constexpr std::array<std::pair<ShotBonusKind, Side>, 4> kSides = {
    {{BallBonus, kSideBall}, {GiftToOthers, kSideGift}, {ExtraPoint, kSideExtra}, {HoleInOne, kSideHoleInOne}}};

float BaseLine()
{
    const COptions* options = COptions::Find();
    return options ? options->GetHudBaseY() : 538.0f;
}

float ViewWidth()
{
    const VRenderView* view = GetAppState().mainView;
    return view ? view->Width() : 800.0f;
}

float LevelYards(const Vec3& a, const Vec3& b)
{
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz) * kYards;
}

float SpaceYards(const Vec3& a, const Vec3& b)
{
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz) * kYards;
}

bool IsMultiplier(ShotBonusKind kind)
{
    return kind == SuperImpact || kind == PowerSpinBonus || kind == PowerCurveBonus || kind == ContactChain ||
           kind == RainDouble;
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

uint32_t WithAlpha(float alpha)
{
    return static_cast<uint32_t>(std::clamp(alpha, 0.0f, 255.0f)) << 24 | 0xFFFFFFu;
}

/// Writes the number after `at` and gives its end; the buffer holds any int.
char* NumberTextEnd(char* at, CHudShotBonus::NumberText& text, int value)
{
    return std::to_chars(at, text.data() + text.size(), value).ptr;
}

int SaturatedTimes(int a, int b)
{
    const long long product = static_cast<long long>(a) * b;
    return static_cast<int>(std::clamp<long long>(product, INT32_MIN, INT32_MAX));
}

bool IsPresentOther(const PlayerRoundRecord& player, size_t slot, uint8_t current)
{
    return slot != current && player.state != PlayerRoundRecord::kLeft;
}

CGameInfo* Game()
{
    return CGameInfo::Find();
}

GameMode Mode()
{
    const CGameInfo* game = Game();
    return game ? game->round.mode : GameMode::Stroke;
}

/// The round's settings as the bonus rules read them.
BonusContext MakeContext(RoundDocument& round, std::array<uint8_t, kCourseHoles>& grades, size_t& count)
{
    const CGameInfo* game = Game();
    BonusContext context;
    context.mode = Mode();
    context.phase = round.phase;
    context.playOff = round.playOff != 0;
    if (!game)
        return context;
    context.playType = game->round.playType;
    context.course = game->round.course;
    context.weather = game->round.weather;
    context.doubleCourseClear = game->round.eventBits & RoundSettings::kEventCostumeBonus;
    context.lastHoleOfOrder = game->GetLastHoleEntry() == round.holeNumber;
    count = 0;
    for (uint8_t k = 0; k < game->round.holeCount && k < kCourseHoles; ++k) {
        const HoleEntry* hole = round.GetHole(game->round.holeOrder[k]);
        grades[count++] = hole ? hole->activePlayers : 0;
    }
    context.holeGrades = std::span<const uint8_t>(grades.data(), count);
    return context;
}

} // namespace

CHudShotBonus::CHudShotBonus(CBallState* ball, CCourseCollision* world)
    : m_ball(ball ? *ball : CBallState::Instance()), m_world(world ? *world : CCourseCollision::Instance())
{
    SetFont("[bigfont.jpg");
    alignment = HudAlign::kRight;
    if (HasResources())
        m_sheet = Resources().CreateSprite("[zel_bonus.jpg");
    m_readouts[kReadoutZel].v = 0.9375f;
    m_readouts[kReadoutBonus].v = 0.875f;
    Layout();
    ResetCells(0, kCandidate);
}

CHudShotBonus::~CHudShotBonus()
{
    StopCounting();
}

float CHudShotBonus::RowY(int row)
{
    return BaseLine() - 108 - 20.0f * row;
}

float CHudShotBonus::DigitWidth(int largest)
{
    return largest <= 1000 ? 65.0f : largest <= 10000 ? 85.0f : 105.0f;
}

void CHudShotBonus::Layout()
{
    for (Readout& readout : m_readouts)
        readout.y = BaseLine() - 108 + 23;
    const float c = ViewWidth() - 186;
    const GameMode mode = Mode();
    if (mode == GameMode::Stroke || mode == GameMode::Ladder || mode == GameMode::ZelBattle)
        m_targets[0] = {-25, 48, -25, 141, c, 48, c, 141};
    else if (mode == GameMode::Match)
        m_targets[0] = {-25, 51, -25, 100, c, 51, c, 100};
    else
        return;
    m_targets[1] = {-25, 68, -25, 161, c, 68, c, 161};
}

void CHudShotBonus::StopCounting()
{
    if (!m_sound.empty())
        if (CWaveSoundTable* sounds = CWaveSoundTable::Find())
            sounds->Stop(m_sound);
    m_sound = {};
}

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
        if (cells[i].sheetRow >= 0)
            cell.v = static_cast<float>(cells[i].sheetRow) * 0.0625f;
    }
}

void CHudShotBonus::BeginShot()
{
    StopCounting();
    RoundDocument* round = CurrentRound();
    const PlayerRoundRecord* player = round ? round->GetPlayer(round->currentSlot) : nullptr;
    int bonus = player ? player->roundValue.GetInt() : 0;
    if (round && player && Mode() == GameMode::ZelBattle && round->playOff && round->currentSlot < 4)
        bonus += m_courseBonus[round->currentSlot];
    StartReadouts(player ? player->roundZel.GetInt() : 0, bonus);
    ResetCells(0, kCandidate);
}

void CHudShotBonus::Evaluate(bool holeEnded)
{
    m_flags = kEvaluated;
    m_zel = m_bonus = 0;
    RoundDocument* round = CurrentRound();
    CGameInfo* game = Game();
    PlayerRoundRecord* player = round ? round->GetPlayer(round->currentSlot) : nullptr;
    HoleEntry* hole = round ? round->CurrentHole() : nullptr;
    if (!round || !player || !hole) {
        for (Cell& cell : m_cells)
            cell.state = kHidden;
        return;
    }
    const GameMode mode = Mode();
    const size_t holeIndex = static_cast<size_t>(round->holeNumber - 1);
    const CClubSet& clubs = CClubSet::Instance();
    const BallSample* first = m_ball.GetSample(0);
    const BallSample* last = m_ball.GetSample(m_ball.sampleCount);
    const HoleLayout* layout = m_world.Layout();

    ShotFacts f;
    f.holeEnded = holeEnded;
    const PlayerInfoRecord* side = mode == GameMode::Match ? round->GetPlayerInfo(player->team) : nullptr;
    f.strokes = side ? side->holeStrokes[holeIndex].GetInt() : player->holeStrokes[holeIndex].GetInt();
    f.par = hole->par;
    f.clubKind = static_cast<int>(clubs.GetCurrentClubKind());
    f.clubYards = clubs.Current().distance.GetFloat();
    f.start = first ? first->position : m_ball.position;
    f.rest = last ? last->position : m_ball.position;
    f.pin = hole->pinPosition;
    f.startSurface = m_world.GetLie(f.start);
    f.restSurface = m_world.GetLie(f.rest);
    f.ballLie = m_ball.lie;
    f.holed = ShotHoled();
    f.outOfPlay = ShotOutOfPlay();
    f.restOutOfBounds = layout && layout->IsOutOfBounds(f.rest);
    f.perfectImpact = round->impactGrade == 4;
    f.superImpact = round->impactFlag != 0;
    f.powerShotArmed = clubs.IsPowerShotArmed();
    f.alreadyPutted = player->holePutts[holeIndex].GetInt() != 0;
    f.shotKind = m_ball.shotFlags;
    f.activeFlags = m_ball.activeFlags;
    f.startDistanceCategory = clubs.distanceCategory;
    f.lastSample = m_ball.sampleCount;
    f.cupEntrySample = m_ball.cupEntryStep;
    if (const BallSample* entry = m_ball.GetSample(m_ball.cupEntryStep))
        f.cupEntryPosition = entry->position;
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
    if (const BallSample* spin = m_ball.GetSample(m_ball.checkStartStep)) {
        f.powerSpinSurface = m_world.GetLie(spin->position);
        f.powerSpinOutOfBounds = layout && layout->IsOutOfBounds(spin->position);
    }
    if (const UserInfoRecord* entry = game ? game->room.Slot(round->currentSlot) : nullptr) {
        f.ball = entry->selection.ballId;
        f.ballDouble = entry->info.flags.HasFlags(UserFlags::kDoubleBallBonus);
        f.giftFlag = entry->info.appearance & UserInfoBlock::kAngel;
        f.extraPointFlag = entry->info.appearance & UserInfoBlock::kExtraPoint;
    }
    f.bounceCount = m_world.CountBounces();

    std::array<uint8_t, kCourseHoles> grades{};
    size_t count = 0;
    const BonusContext context = MakeContext(*round, grades, count);
    const ShotBonus result = EvaluateShot(f, context);

    m_strokes = f.strokes;
    m_par = f.par;
    m_overPar = f.strokes - f.par;
    m_clubKind = f.clubKind;
    m_clubYards = f.clubYards;
    m_startYards = LevelYards(f.start, f.pin);
    const float dx = f.pin.x - f.start.x, dz = f.pin.z - f.start.z;
    const float length = std::sqrt(dx * dx + dz * dz);
    m_startToPin = length > 0 ? Vec3{dx / length, 0, dz / length} : Vec3{};
    m_quadrupleChip = !(f.shotKind & (kShotTomahawk | kShotCobra)) && f.startDistanceCategory == 4;
    TakeCells(result.cells);
    m_zel = result.zel;
    m_bonus = result.bonus;
    m_preDoubleZel = result.preDoubleZel;
    m_preDoubleBonus = result.preDoubleBonus;
    if (result.zelBattleCourseBonus >= 0 && round->currentSlot < m_courseBonus.size())
        m_courseBonus[round->currentSlot] = result.zelBattleCourseBonus;
    // A play-off earns nothing and writes nothing; the special-shot practice shows but keeps no records.
    if (!context.playOff && context.playType != PlayType::SpecialShotPractice)
        RecordShotBonus(*round, mode, round->currentSlot, result);
}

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
        if (cell.state == kHidden)
            continue;
        cell.state = kCandidate;
        cell.sliding = false;
        cell.row = -1;
        cell.timer = 0;
        cell.alpha = 0;
    }
    At(ContactChain).amount = 1;
}

void CHudShotBonus::SkipToEnd()
{
    StopCounting();
    m_readouts[kReadoutZel].shown = std::max(0, m_readouts[kReadoutZel].start + m_zel);
    m_readouts[kReadoutBonus].shown = std::max(0, m_readouts[kReadoutBonus].start + m_bonus);
}

void CHudShotBonus::SettleHole()
{
    RoundDocument* round = CurrentRound();
    CGameInfo* game = Game();
    if (!round || !game)
        return;
    const GameMode mode = Mode();
    uint8_t own = game->GetSlotOfUser(game->user.info.userNumber);
    if (game->IsObserver() || own >= round->players.size())
        own = round->currentSlot;
    if (mode == GameMode::Match || mode == GameMode::Ladder) {
        StopCounting();
        std::array<uint8_t, kCourseHoles> grades{};
        size_t count = 0;
        const BonusContext context = MakeContext(*round, grades, count);
        const auto order = std::span<const uint8_t>(game->round.holeOrder.data(),
                                                    std::min<size_t>(game->round.holeCount, kCourseHoles));
        ResetCells(kEvaluated, kHidden);
        const HoleSettlement settled = SettleSideHole(*round, context, own, order);
        StartReadouts(settled.startZel, settled.startBonus);
        TakeCells(settled.cells);
        m_zel = settled.zel;
        m_bonus = settled.bonus;
        m_preDoubleZel = settled.preDoubleZel;
        m_preDoubleBonus = settled.preDoubleBonus;
    } else if (mode == GameMode::ZelBattle) {
        StopCounting();
        ResetCells(0, kHidden);
        const PlayerRoundRecord* player = round->GetPlayer(own);
        int bonus = player ? player->roundValue.GetInt() : 0;
        if (game->GetLastHoleEntry() == round->holeNumber && own < m_courseBonus.size())
            bonus += m_courseBonus[own];
        StartReadouts(player ? player->roundZel.GetInt() : 0, bonus);
    }
}

bool CHudShotBonus::InResultState() const
{
    const RoundDocument* round = CurrentRound();
    if (!round || round->phase < 5)
        return false;
    const GameMode mode = Mode();
    uint32_t states = kResultStates;
    if (mode != GameMode::Match && mode != GameMode::Ladder && mode != GameMode::ZelBattle)
        states &= ~RS_HOLE_IN_POSE;
    return round->stateBits & states;
}

bool CHudShotBonus::ShotHoled() const
{
    return m_ball.holed.GetInt() == 1;
}

bool CHudShotBonus::ShotOutOfPlay() const
{
    return m_ball.lost != 0;
}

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
    return (dx * m_startToPin.x + dz * m_startToPin.z) / length >= std::cos(20.0f * 3.14159265f / 180.0f);
}

void CHudShotBonus::Update(float seconds)
{
    RoundDocument* round = CurrentRound();
    if (!round || !InResultState() || m_flags == 0)
        return;
    const BallSample* replayed = m_ball.GetSample(m_ball.replayIndex);
    const bool flying = replayed && replayed->motion != kBallAtRest;
    const bool atRest = !flying;

    if (!(round->stateBits & RS_HOLE_IN_POSE) && !IsFinished() && m_ball.replayIndex >= 0 && replayed) {
        const BallSample* first = m_ball.GetSample(0);
        const HoleEntry* hole = round->CurrentHole();
        if (first)
            m_carryYards = LevelYards(first->position, replayed->position);
        if (hole)
            m_pinYards = SpaceYards(replayed->position, hole->pinPosition);
    }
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
    m_lastSample = std::max(m_ball.replayIndex, 0);
}

void CHudShotBonus::Track(bool flying)
{
    const int now = m_ball.replayIndex;
    // Bounces and object contacts of the samples replayed since the last frame.
    for (int s = m_lastSample + 1; s <= now && s <= m_ball.sampleCount; ++s) {
        const BallSample* sample = m_ball.GetSample(s);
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
        if (hit != m_world.contacts.end())
            chain.amount = chain.amount >= (1 << 30) ? INT32_MAX : chain.amount * 2;
    }
}

void CHudShotBonus::CheckCells(bool flying, bool atRest)
{
    const GameMode mode = Mode();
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
    check(SuperImpact, true, counted(LongDrive));
    if (At(Approach).state != kHidden && atRest && !settled) {
        const int left = 10 - static_cast<int>(m_pinYards);
        const int under = m_par - m_strokes;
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
        if (flying && revealed(chip) && !settled)
            chip.amount = (m_quadrupleChip ? 4 : 2) * static_cast<int>(m_carryYards);
        check(ChipIn, flying && TowardsPin() && m_pinYards < 30.0f, holed);
        hideAtRest(ChipIn);
    }
    check(DirectCupIn, atRest, true);
    check(SpecialShot, atRest, true);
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
        if (RoundDocument* round = CurrentRound(); round && round->CurrentHole()) {
            const CGameInfo* game = Game();
            uint8_t own = game ? game->GetSlotOfUser(game->user.info.userNumber) : round->currentSlot;
            if ((game && game->IsObserver()) || own >= round->players.size())
                own = round->currentSlot;
            const size_t h = static_cast<size_t>(round->holeNumber - 1);
            const PlayerRoundRecord* player = round->GetPlayer(own);
            if (mode == GameMode::Match && player) {
                const PlayerInfoRecord* a = round->GetPlayerInfo(player->team);
                const PlayerInfoRecord* b = round->GetPlayerInfo(player->team == 0 ? 1 : 0);
                scoreCounts = a && b && a->holeStrokes[h].GetInt() <= b->holeStrokes[h].GetInt();
            } else if (player) {
                const PlayerRoundRecord* other = round->GetPlayer(static_cast<uint8_t>(own == 0 ? 1 : 0));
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
        check(GiftToOthers, true, false);
    }
    check(ExtraPoint, true, true);
    const RoundDocument* round = CurrentRound();
    const bool afterFlight = round && (round->stateBits & RS_BALL_FLIGHT);
    check(CourseClear, !tournament && (!afterFlight || atRest), true);
}

void CHudShotBonus::RevealCell(ShotBonusKind kind)
{
    Cell& cell = At(kind);
    const auto raise = [this](int fromRow) {
        for (Cell& other : m_cells) {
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

void CHudShotBonus::CountIn(ShotBonusKind kind, float seconds)
{
    Cell& cell = At(kind);
    if (m_sound.empty()) {
        m_sound = m_zel > 0 ? kSoundUp : kSoundDown;
        if (CWaveSoundTable* sounds = CWaveSoundTable::Find(); sounds && !sounds->IsPlaying(m_sound))
            sounds->PlayAt(m_sound, nullptr, kSoundLoop, m_sound);
    }
    cell.y += 96.0f * seconds;
    const float top = BaseLine() - 108, bottom = BaseLine() - 88;
    if (cell.y < top)
        return;
    const auto value = [&](int readout) {
        const long long sum =
            static_cast<long long>(m_readouts[static_cast<size_t>(readout)].counted) + CountedValue(kind, readout);
        const int total = static_cast<int>(std::clamp<long long>(sum, INT32_MIN, INT32_MAX));
        return readout == kReadoutZel && kind == HoleScore ? std::max(total, 0) : total;
    };
    if (cell.y < bottom) {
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
            cell.y = RowY(cell.row) - 160.0f * cell.timer;
            cell.alpha = std::max((0.5f - cell.timer) * 255.0f, 0.0f);
            if (cell.timer > 0.5f)
                cell.state = kGone;
            break;
        default: break;
        }
    }
}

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
    if (m_finishTimer == 0 && !std::ranges::all_of(m_cells, [](const Cell& cell) {
            return cell.state == kGone || cell.state == kHidden || cell.state == kDone;
        }))
        return;
    m_finishTimer += seconds;
    if (m_finishTimer > 1.5f)
        m_flags |= kFinished;
}

std::string_view CHudShotBonus::CellText(ShotBonusKind kind, NumberText& text) const
{
    const int amount = CellOf(kind).amount;
    if (kind == GiftToOthers && amount < 0)
        return "?";
    char* at = text.data();
    if (IsMultiplier(kind))
        *at++ = 'x';
    return {text.data(), static_cast<size_t>(NumberTextEnd(at, text, amount) - text.data())};
}

std::string_view CHudShotBonus::Number(int value, NumberText& text)
{
    return {text.data(), static_cast<size_t>(NumberTextEnd(text.data(), text, value) - text.data())};
}

void CHudShotBonus::Draw()
{
    if (VRenderView* view = MainView())
        Draw(*view);
}

void CHudShotBonus::Draw(VRenderView& view)
{
    const RoundDocument* round = CurrentRound();
    if (!round || round->phase < 5)
        return;
    const float width = view.Width();
    const float w0 = DigitWidth(std::max(m_readouts[0].shown, m_readouts[1].shown));
    for (size_t i = 0; i < m_readouts.size(); ++i) {
        const Readout& readout = m_readouts[i];
        if (i == kReadoutBonus && readout.shown == 0)
            continue;
        float scale = 0.6f;
        if (readout.state == kPop)
            scale = std::min(0.6f + readout.timer * 0.6667f, 0.7f);
        else if (readout.state == kShrink)
            scale = std::max(0.6f + (0.15f - readout.timer) * 0.6667f, 0.6f);
        const float x = std::floor(width - kRight - kCellWidth * scale - scale * w0);
        const float y = std::floor(readout.y - kCellHeight * scale * 0.7f) + (i == kReadoutBonus ? 20.0f : 0.0f);
        if (m_sheet)
            m_sheet->Draw(view, {0.5f, readout.v, 0.5f, 0.0625f}, {x, y, kCellWidth * scale, kCellHeight * scale}, 0,
                          kWhite);
        colour = kWhite;
        NumberText digits;
        DrawText(view, width - kRight, y + 2.0f, Number(readout.shown, digits), kSpacing, 0, scale);
    }
    if (!InResultState())
        return;
    for (size_t n = m_cells.size(); n-- > 0;) {
        const Cell& cell = m_cells[n];
        if (cell.state == kCandidate || cell.state == kCounted || cell.state == kGone || cell.state == kHidden)
            continue;
        float scale = 0.6f;
        float alpha = cell.alpha;
        if (cell.state == kAppearing) {
            scale = std::min(0.6f + cell.timer * 0.8f, 1.0f);
            alpha = std::min(cell.timer * 510.0f, 255.0f);
        } else if (cell.state == kSettling) {
            scale = std::max(0.6f + 0.8f * (0.5f - cell.timer), 0.6f);
        }
        if (alpha <= 0 && cell.state != kAppearing)
            continue;
        const float x = std::floor(width - kRight - kCellWidth * scale - scale * w0);
        const float y = cell.y - kCellHeight * scale * 0.7f;
        if (m_sheet)
            m_sheet->Draw(view, {cell.u, cell.v, 0.5f, 0.0625f}, {x, y, kCellWidth * scale, kCellHeight * scale}, 0,
                          WithAlpha(alpha));
        colour = WithAlpha(alpha);
        NumberText digits;
        DrawText(view, width - kRight, y + 2.0f, CellText(static_cast<ShotBonusKind>(n), digits), kSpacing, 0, scale);
    }
    colour = kWhite;
    DrawSideDisplays(view);
}

void CHudShotBonus::DrawSideDisplays(VRenderView& view)
{
    RoundDocument* round = CurrentRound();
    CGameInfo* game = Game();
    if (!round)
        return;
    const GameMode mode = Mode();
    const bool tournament = IsTournamentMode(mode);
    const bool resolved = m_flags & kResolved;
    const bool many = m_sideDisplays >= 2;
    const PlayerRoundRecord* shooter = round->GetPlayer(round->currentSlot);
    const UserInfoRecord* shooterEntry = game ? game->room.Slot(round->currentSlot) : nullptr;
    struct Display {
        ShotBonusKind kind;
        Side side;
        bool on;
        float lift;
        size_t table;
    };
    const Display displays[] = {
        {BallBonus, kSideBall, resolved && !tournament, many ? -10.0f : 0.0f, 0},
        {GiftToOthers, kSideGift, resolved && !tournament, many ? -10.0f : 0.0f, many ? size_t{1} : size_t{0}},
        {HoleInOne, kSideHoleInOne, resolved || (round->stateBits & RS_HOLE_IN_POSE), many ? 10.0f : 0.0f, 0},
    };
    for (const Display& display : displays) {
        const Cell& cell = CellOf(display.kind);
        if (!display.on || cell.state == kCandidate || cell.state == kHidden)
            continue;
        const float p = std::min(m_sideTimers[display.side], 1.0f);
        for (size_t slot = 0; slot < round->players.size() && slot < 4; ++slot) {
            const PlayerRoundRecord& player = round->players[slot];
            if (!IsPresentOther(player, slot, round->currentSlot))
                continue;
            int value = 20;
            if (display.kind == BallBonus) {
                value = 5;
                if (mode == GameMode::Match && shooter && player.team == shooter->team)
                    value = shooterEntry && shooterEntry->info.flags.HasFlags(UserFlags::kDoubleBallBonus) ? 60 : 30;
            } else if (display.kind == GiftToOthers) {
                value = GiftByLevel(player.level);
            }
            size_t target = slot;
            if (mode == GameMode::Match) {
                const bool alone = player.partner == PlayerRoundRecord::kNoPartner;
                target = player.team == 0 ? (alone && slot == 0 ? 1 : 0) : (slot < (alone ? 3u : 2u) ? 1 : 0);
            }
            const auto& table = m_targets[display.table];
            const float x = p * table[target * 2] + (1 - p) * m_originX;
            const float y = p * table[target * 2 + 1] + (1 - p) * m_originY + display.lift;
            if (m_sheet)
                m_sheet->Draw(view, {cell.u, cell.v, 0.5f, 0.0625f}, {x, y, 153.6f, 19.2f}, 0, kWhite);
            NumberText digits;
            DrawText(view, x + 180, y + 2, Number(value, digits), kSpacing, 0, 0.6f);
        }
    }
}
