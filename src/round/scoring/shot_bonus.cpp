#include "round/scoring/shot_bonus.h"

#include "round/data/round_document.h"
#include "round/data/yards.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using enum ShotBonusKind;

constexpr int kRows = 12;
constexpr uint8_t kLessonCourse = 253;

constexpr std::array<std::array<int, 6>, kRows> kHoleScores = {{
    {50, 50, 30, 12, 3, -2},
    {70, 70, 42, 21, 7, -2},
    {80, 80, 48, 24, 8, -2},
    {160, 160, 96, 48, 16, -2},
    {120, 120, 72, 36, 12, -2},
    {55, 55, 36, 17, 5, -2},
    {70, 70, 42, 21, 7, -2},
    {140, 140, 84, 42, 14, -2},
    {70, 70, 42, 21, 7, -2},
    {55, 55, 36, 17, 5, -2},
    {50, 50, 30, 12, 3, -2},
    {50, 50, 30, 12, 3, -2},
}};
constexpr std::array<int, kRows> kCourseFactors = {10, 20, 22, 32, 28, 12, 20, 30, 20, 12, 10, 10};
constexpr std::array<ItemTypeId, 10> kHalfSpecialShotItems = {0x18000002, 0x18000003, 0x18000004, 0x18000007,
                                                              0x18000008, 0x1800000A, 0x1800000B, 0x1800000F,
                                                              0x18000010, 0x18000012};
constexpr int kPerStrokeColumn = 5;
constexpr int kSpecialCobraRow = 7, kSpecialTomahawkRow = 8;
constexpr int kPutter = 3;
constexpr int kGreen = 2, kFairway = 1;
constexpr uint32_t kSpinBits = 0x3, kCurveBits = 0xC;
constexpr uint32_t kTomahawk = 0x10, kCobra = 0x20;
constexpr int kFarCategory = 4;

float LevelYards(const Vec3& a, const Vec3& b)
{
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz) * kYardsPerUnit;
}

float SpaceDistance(const Vec3& a, const Vec3& b)
{
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

int Truncated(float value)
{
    return static_cast<int>(value);
}

/// Adds without passing the ends of int.
int Add(int a, long long b)
{
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(
        std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

long long Product(long long a, long long b)
{
    return std::clamp<long long>(a * b, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

bool IsMatchOrLadder(GameMode mode)
{
    return mode == GameMode::Match || mode == GameMode::Ladder;
}

bool IsStrokeLadderOrZel(GameMode mode)
{
    return mode == GameMode::Stroke || mode == GameMode::Ladder || mode == GameMode::ZelBattle;
}

bool AtMostZelBattle(GameMode mode)
{
    return static_cast<uint8_t>(mode) <= static_cast<uint8_t>(GameMode::ZelBattle);
}

void Hide(BonusCells& cells, ShotBonusKind kind)
{
    CellOf(cells, kind).hidden = true;
}

void Award(ShotBonus& result, ShotBonusKind kind, int amount, uint32_t flag)
{
    CellOf(result.cells, kind).amount = amount;
    result.flags |= flag;
}

/// Doubles the totals above 0, keeping what they were.
template <class Totals>
void DoubleInRain(Totals& totals)
{
    if (totals.zel > 0) {
        totals.preDoubleZel = totals.zel;
        totals.zel = Add(totals.zel, totals.zel);
    }
    if (totals.bonus > 0) {
        totals.preDoubleBonus = totals.bonus;
        totals.bonus = Add(totals.bonus, totals.bonus);
    }
}

int HoleIndex(const RoundDocument& document)
{
    return std::clamp<int>(document.holeNumber, 1, kCourseHoles) - 1;
}

bool IsPresentOther(const RoundDocument& document, size_t slot, uint8_t except)
{
    return slot != except && slot < document.players.size() && !document.players[slot].HasLeft();
}

} // namespace

int CourseRow(uint8_t course, uint32_t phase)
{
    if (phase < RoundDocument::kOrdinaryPhase)
        return 0;
    const int row = course == kLessonCourse ? course : course & 0x7F;
    return row < kRows ? row : 0;
}

int ScoreBonus(int row, int strokes, int par)
{
    const auto& scores = kHoleScores[static_cast<size_t>(std::clamp(row, 0, kRows - 1))];
    const int overPar = strokes - par;
    if (strokes == 1)
        return scores[0];
    if (overPar >= -3 && overPar <= 0)
        return scores[static_cast<size_t>(overPar + 4)];
    return static_cast<int>(Product(scores[kPerStrokeColumn], overPar));
}

int ScoreSheetRow(int strokes, int par)
{
    const int overPar = strokes - par;
    if (strokes == 1)
        return 9;
    if (overPar >= -3 && overPar <= 0)
        return 13 + overPar;
    return 14;
}

int CourseFactor(int row)
{
    return kCourseFactors[static_cast<size_t>(std::clamp(row, 0, kRows - 1))];
}

int GiftByLevel(int level)
{
    return level <= 5 ? 7 : level <= 10 ? 5 : level <= 20 ? 3 : 1;
}

int PowerOfTwo(int n)
{
    if (n <= 0)
        return 1;
    return n >= 31 ? std::numeric_limits<int>::max() : 1 << n;
}

int CountTouchedObjects(std::span<const int32_t> objectIds)
{
    int count = 0;
    int32_t previous = -1;
    for (const int32_t id : objectIds) {
        if (id < 0 || id == previous)
            continue;
        ++count;
        previous = id;
    }
    return count;
}

bool IsHalfSpecialShotItem(ItemTypeId item)
{
    return std::ranges::find(kHalfSpecialShotItems, item) != kHalfSpecialShotItems.end();
}

bool IsBounceBall(ItemTypeId ball)
{
    return ball == 0x14000005 || ball == 0x14000080;
}

ShotBonus EvaluateShot(const ShotFacts& f, const BonusContext& context)
{
    ShotBonus result;
    BonusCells& cells = result.cells;
    if (context.playOff) {
        for (BonusCell& cell : cells)
            cell.hidden = true;
        return result;
    }
    const GameMode mode = context.mode;
    const int row = CourseRow(context.course, context.phase);
    const int overPar = f.strokes - f.par;
    const bool putter = f.clubKind == kPutter;
    const float startYards = LevelYards(f.start, f.pin);
    const float lengthYards = LevelYards(f.start, f.rest);
    const float restYards = LevelYards(f.rest, f.pin);

    // Off the tee with a wood or an iron: the yards beyond the club's, doubled by a super impact.
    if (f.strokes == 1 && (f.clubKind == 0 || f.clubKind == 1)) {
        const float overshoot = std::max(lengthYards, 0.0f) - f.clubYards;
        if (overshoot > 0 && !f.outOfPlay) {
            Award(result, LongDrive, Truncated(overshoot), kBonusLongDrive);
            result.zel = Add(result.zel, Truncated(overshoot));
        } else {
            Hide(cells, LongDrive);
        }
        if (f.superImpact && f.perfectImpact && f.powerShotArmed) {
            result.zel = Add(result.zel, result.zel);
            Award(result, SuperImpact, 2, kBonusSuperImpact);
        } else {
            Hide(cells, SuperImpact);
        }
    } else {
        Hide(cells, LongDrive);
        Hide(cells, SuperImpact);
    }

    if (overPar < 0 && !putter && f.startSurface != kGreen && restYards < 7.0f && !f.holed && startYards > 30.0f) {
        const int left = 10 - Truncated(restYards);
        const int under = f.par - f.strokes;
        const int amount = startYards >= 60.0f ? left * under : (1 + left * under) / 2;
        Award(result, Approach, amount, kBonusApproach);
        result.zel = Add(result.zel, amount);
    } else {
        Hide(cells, Approach);
    }

    if (startYards > 17.0f && putter && overPar <= 0 && !f.alreadyPutted) {
        if (f.holed) {
            const int amount = 2 * Truncated(lengthYards);
            Award(result, LongPutt, amount, kBonusLongPutt);
            result.zel = Add(result.zel, amount);
        }
    } else {
        Hide(cells, LongPutt);
    }

    if (!putter && f.ballLie != kGreen && startYards > 17.0f && overPar <= 0) {
        if (f.holed) {
            const bool quadruple = !(f.shotKind & (kTomahawk | kCobra)) && f.startDistanceCategory == kFarCategory;
            const int amount = (quadruple ? 4 : 2) * Truncated(lengthYards);
            Award(result, ChipIn, amount, lengthYards < 200.0f ? kBonusChipInShort : kBonusChipInLong);
            if (quadruple)
                result.flags |= kBonusChipInQuadruple;
            result.zel = Add(result.zel, amount);
        }
    } else {
        Hide(cells, ChipIn);
    }

    const bool cupFirst = f.cupEntrySample > 0 && f.cupEntrySample <= f.lastSample && f.objectStopSample < 0 &&
                          (f.firstGroundSample < 0 || f.cupEntrySample < f.firstGroundSample);
    if (f.startSurface != kGreen && cupFirst && overPar <= 0 && f.holed &&
        SpaceDistance(f.pin, f.cupEntryPosition) > 2 * f.ballRadius) {
        Award(result, DirectCupIn, 100, kBonusDirectCupIn);
        result.zel = Add(result.zel, 100);
    } else {
        Hide(cells, DirectCupIn);
    }

    if (f.activeFlags & (kTomahawk | kCobra)) {
        const int amount = IsHalfSpecialShotItem(f.itemInUse) ? 5 : 10;
        Award(result, SpecialShot, amount, kBonusSpecialShot);
        CellOf(cells, SpecialShot).sheetRow = (f.activeFlags & kTomahawk) ? kSpecialTomahawkRow : kSpecialCobraRow;
        result.zel = Add(result.zel, amount);
    } else {
        Hide(cells, SpecialShot);
    }

    Hide(cells, MatchClinch);

    const int contacts = f.holeEnded ? 0 : f.objectContacts;
    BonusCell& score = CellOf(cells, HoleScore);
    if (f.holed) {
        result.flags |= kBonusHoled;
        if (IsMatchOrLadder(mode)) {
            score.hidden = true;
        } else {
            score.amount = ScoreBonus(row, f.strokes, f.par);
            score.sheetRow = ScoreSheetRow(f.strokes, f.par);
        }
        const bool powerBits = (f.shotKind & (kSpinBits | kCurveBits)) != 0;
        if (f.perfectImpact && overPar <= 0 && contacts == 0 && powerBits) {
            const bool spin = (f.shotKind & kSpinBits) != 0;
            if (IsMatchOrLadder(mode)) {
                result.holeResult = spin ? kHoleResultPowerSpin : kHoleResultPowerCurve;
                Hide(cells, PowerSpinBonus);
                Hide(cells, PowerCurveBonus);
            } else {
                result.zel = Add(result.zel, Product(2, score.amount));
                Award(result, spin ? PowerSpinBonus : PowerCurveBonus, 2, spin ? kBonusPowerSpin : kBonusPowerCurve);
                Hide(cells, spin ? PowerCurveBonus : PowerSpinBonus);
            }
            Hide(cells, ContactChain);
        } else {
            if (IsMatchOrLadder(mode)) {
                if (overPar <= 0)
                    result.holeResult = kHoleResultHoled;
            } else {
                result.zel = Add(result.zel, score.amount);
            }
            Hide(cells, PowerSpinBonus);
            Hide(cells, PowerCurveBonus);
            if (contacts > 0 && IsMatchOrLadder(mode)) {
                // The settlement of the hole shows what the contacts earned.
                if (overPar <= 0) {
                    result.holeResult = kHoleResultContacts;
                    result.contactByte = std::min(contacts, 255);
                }
                Hide(cells, ContactChain);
            } else if (contacts > 0) {
                if (overPar <= 0) {
                    result.zel = Add(result.zel, Product(PowerOfTwo(contacts) - 1LL, score.amount));
                    result.flags |= kBonusContactChain;
                }
                CellOf(cells, ContactChain).amount = 1;
            } else {
                Hide(cells, ContactChain);
            }
        }
    } else {
        if (f.holeEnded && overPar + (f.outOfPlay ? 1 : 0) >= 5 && !IsMatchOrLadder(mode)) {
            score.amount = 5 * kHoleScores[static_cast<size_t>(row)][kPerStrokeColumn];
            score.sheetRow = 14;
            result.zel = Add(result.zel, score.amount);
        } else {
            score.hidden = true;
        }
        Hide(cells, PowerSpinBonus);
        Hide(cells, PowerCurveBonus);
        if (contacts > 0)
            CellOf(cells, ContactChain).amount = 1;
        else
            Hide(cells, ContactChain);
    }

    const bool holeInOneMode = IsStrokeLadderOrZel(mode) || mode == GameMode::Match;
    if (f.holed && f.strokes == 1 && holeInOneMode) {
        Award(result, HoleInOne, 20, kBonusHoleInOne);
        result.bonus = Add(result.bonus, 20);
    } else {
        Hide(cells, HoleInOne);
    }

    if (f.powerSpinSample > 0 && f.powerSpinSample < f.lastSample && f.powerSpinSurface >= 3) {
        BonusCell& escape = CellOf(cells, SpinEscape);
        if (f.powerSpinOutOfBounds) {
            escape.amount = 15;
            if (!f.restOutOfBounds) {
                result.flags |= kBonusSpinEscape;
                result.zel = Add(result.zel, 15);
            }
        } else {
            escape.amount = 10;
            if (f.restSurface == kFairway || f.restSurface == kGreen) {
                result.flags |= kBonusSpinEscape;
                result.zel = Add(result.zel, 10);
            }
        }
    } else {
        Hide(cells, SpinEscape);
    }

    if (ItemNumberOf(f.ball) != 0 && f.perfectImpact && !putter && AtMostZelBattle(mode) && f.strokes <= f.par) {
        const int amount = f.ballDouble ? 60 : 30;
        Award(result, BallBonus, amount, kBonusBallBonus);
        result.bonus = Add(result.bonus, amount);
        if (!IsBounceBall(f.ball)) {
            Hide(cells, BounceCount);
        } else if (!f.outOfPlay) {
            const int amount = std::clamp(f.bounceCount, 0, kMaxBounceCount);
            Award(result, BounceCount, amount, kBonusBounceCount);
            result.bonus = Add(result.bonus, amount);
        }
    } else {
        Hide(cells, BallBonus);
        Hide(cells, BounceCount);
    }

    // Rain doubles what the shot earned so far; the gifts and the cleared course come after it.
    if (context.weather == Weather::Rain && !f.holeEnded) {
        DoubleInRain(result);
        CellOf(cells, RainDouble).amount = 2;
    } else {
        Hide(cells, RainDouble);
    }

    if (f.giftFlag && f.perfectImpact && !putter && AtMostZelBattle(mode))
        Award(result, GiftToOthers, -1, kBonusGiftToOthers);
    else
        Hide(cells, GiftToOthers);

    if (f.extraPointFlag && f.perfectImpact && !putter) {
        Award(result, ExtraPoint, 1, kBonusExtraPoint);
        result.bonus = Add(result.bonus, 1);
    } else {
        Hide(cells, ExtraPoint);
    }

    if (context.phase == RoundDocument::kOrdinaryPhase && context.lastHoleOfOrder && IsStrokeLadderOrZel(mode) &&
        (f.holed || f.holeEnded)) {
        long long weighted = 0;
        for (const uint8_t grade : context.holeGrades)
            weighted += grade >= 2 && grade <= 4 ? grade - 1 : 0;
        long long amount = Product(weighted, CourseFactor(row));
        if (context.doubleCourseClear)
            amount = Product(amount, 2);
        Award(result, CourseClear, static_cast<int>(amount), kBonusCourseClear);
        // Counted into the bonus counter as the readout shows it, holed or not.
        result.bonus = Add(result.bonus, amount);
        if (mode == GameMode::ZelBattle)
            result.zelBattleCourseBonus = static_cast<int>(amount);
    } else {
        Hide(cells, CourseClear);
    }
    return result;
}

void ApplyBonusTotals(RoundDocument& document, GameMode mode, uint8_t slot, int zel, int bonus)
{
    PlayerRoundRecord* player = document.GetPlayer(slot);
    if (!player)
        return;
    const size_t hole = static_cast<size_t>(HoleIndex(document));
    CValueHolder& holeZel = player->holeValues[hole];
    const int held = player->roundZel.GetInt();
    if (zel < 0 && held < -static_cast<long long>(zel)) {
        holeZel.Set(-held);
        player->roundZel.Set(0);
    } else {
        holeZel.Set(Add(holeZel.GetInt(), zel));
        player->roundZel.Set(Add(held, zel));
    }
    PlayerRoundRecord* partner =
        player->partner != PlayerRoundRecord::kNoPartner ? document.GetPlayer(player->partner) : nullptr;
    PlayerInfoRecord* side = mode == GameMode::Match ? document.GetPlayerInfo(player->team) : nullptr;
    if (mode == GameMode::Match) {
        if (side) {
            side->holeScores[hole].Set(holeZel.GetInt());
            side->roundZel.Set(player->roundZel.GetInt());
        }
        if (partner) {
            partner->holeValues[hole].Set(holeZel.GetInt());
            partner->roundZel.Set(player->roundZel.GetInt());
        }
    }
    player->roundValue.Set(Add(player->roundValue.GetInt(), bonus));

    // What the current player's shot gives the others.
    const PlayerRoundRecord* shooter = document.GetPlayer(document.currentSlot);
    if (shooter && !IsTournamentMode(mode)) {
        const uint32_t flags = shooter->shotEventFlags;
        int sideGift = 0;
        for (size_t other = 0; other < document.players.size(); ++other) {
            if (!IsPresentOther(document, other, document.currentSlot))
                continue;
            PlayerRoundRecord& receiver = document.players[other];
            int gift = 0;
            if (flags & kBonusHoleInOne)
                gift += 20;
            if (flags & kBonusBallBonus)
                gift += 5;
            if (flags & kBonusGiftToOthers)
                gift += GiftByLevel(receiver.level);
            receiver.roundValue.Set(Add(receiver.roundValue.GetInt(), gift));
        }
        sideGift += (flags & kBonusHoleInOne) ? 20 : 0;
        sideGift += (flags & kBonusBallBonus) ? 5 : 0;
        if (mode == GameMode::Match && sideGift != 0)
            if (PlayerInfoRecord* others = document.GetPlayerInfo(player->team == 0 ? 1 : 0))
                others->roundValue.Set(Add(others->roundValue.GetInt(), sideGift));
    }

    if (mode == GameMode::Match) {
        if (side)
            side->roundValue.Set(player->roundValue.GetInt());
        if (partner)
            partner->roundValue.Set(player->roundValue.GetInt());
    }
}

void RecordShotBonus(RoundDocument& document, GameMode mode, uint8_t slot, const ShotBonus& bonus)
{
    PlayerRoundRecord* player = document.GetPlayer(slot);
    if (!player)
        return;
    player->shotEventFlags = bonus.flags;
    if (bonus.holeResult >= 0) {
        PlayerInfoRecord* side = mode == GameMode::Match ? document.GetPlayerInfo(player->team) : nullptr;
        uint8_t& result = side ? side->shotBonusKind : player->shotBonusKind;
        uint8_t& contacts = side ? side->shotBonusFlag : player->shotBonusFlag;
        result = static_cast<uint8_t>(bonus.holeResult);
        if (bonus.contactByte >= 0)
            contacts = static_cast<uint8_t>(bonus.contactByte);
    }
    ApplyBonusTotals(document, mode, slot, bonus.zel, bonus.bonus);
}

namespace {

/// One side's figures for the settlement: a match team's profile or a ladder player's record.
struct SideFigures {
    int roundZel = 0, bonus = 0, strokes = 0, won = 0;
    uint8_t result = 0, contacts = 0;
};

SideFigures FiguresOf(RoundDocument& document, GameMode mode, uint8_t slotOrTeam)
{
    const size_t hole = static_cast<size_t>(HoleIndex(document));
    SideFigures figures;
    if (mode == GameMode::Match) {
        if (const PlayerInfoRecord* side = document.GetPlayerInfo(slotOrTeam))
            figures = {side->roundZel.GetInt(),          side->roundValue.GetInt(), side->holeStrokes[hole].GetInt(),
                       static_cast<int>(side->holesWon), side->shotBonusKind,       side->shotBonusFlag};
    } else if (const PlayerRoundRecord* player = document.GetPlayer(slotOrTeam)) {
        figures = {player->roundZel.GetInt(),
                   player->roundValue.GetInt(),
                   player->holeStrokes[hole].GetInt(),
                   static_cast<int>(player->totalScore),
                   player->shotBonusKind,
                   player->shotBonusFlag};
    }
    return figures;
}

/// The holes of the order after the current one.
int HolesLeft(const RoundDocument& document, std::span<const uint8_t> holeOrder)
{
    const auto first = holeOrder.subspan(0, std::min<size_t>(holeOrder.size(), kCourseHoles));
    const auto at = std::ranges::find(first, document.holeNumber);
    const int played = at == first.end() ? kCourseHoles + 1 : static_cast<int>(at - first.begin()) + 1;
    return static_cast<int>(holeOrder.size()) - played;
}

int Lead(const SideFigures& side, const SideFigures& other)
{
    return side.won - other.won + (side.strokes < other.strokes ? 1 : side.strokes > other.strokes ? -1 : 0);
}

} // namespace

HoleSettlement SettleSideHole(RoundDocument& document, const BonusContext& context, uint8_t ownSlot,
                              std::span<const uint8_t> holeOrder)
{
    HoleSettlement settlement;
    for (BonusCell& cell : settlement.cells)
        cell.hidden = true;
    const GameMode mode = context.mode;
    const PlayerRoundRecord* own = document.GetPlayer(ownSlot);
    const HoleEntry* hole = document.CurrentHole();
    if (!IsMatchOrLadder(mode) || !own || !hole)
        return settlement;
    const bool match = mode == GameMode::Match;
    const uint8_t ownSide = match ? own->team : ownSlot;
    const uint8_t otherSide = static_cast<uint8_t>(1 - std::min<uint8_t>(ownSide, 1));
    const SideFigures side = FiguresOf(document, mode, ownSide);
    const SideFigures other = FiguresOf(document, mode, otherSide);
    settlement.startZel = side.roundZel;
    settlement.startBonus = side.bonus;
    if (PlayerRoundRecord* shooter = document.GetPlayer(document.currentSlot))
        shooter->shotEventFlags &= ~kBonusHoleInOne;

    const int row = CourseRow(context.course, context.phase);
    const int par = hole->par;
    BonusCells& cells = settlement.cells;
    const auto show = [&](ShotBonusKind kind, int amount) {
        BonusCell& cell = CellOf(cells, kind);
        cell.hidden = false;
        cell.amount = amount;
    };
    if (side.result != 0) {
        BonusCell& score = CellOf(cells, HoleScore);
        const bool scored = side.strokes - par <= 0;
        if (scored) {
            show(HoleScore, ScoreBonus(row, side.strokes, par));
            score.sheetRow = ScoreSheetRow(side.strokes, par);
        }
        if (side.result == kHoleResultPowerSpin || side.result == kHoleResultPowerCurve) {
            settlement.zel = Add(settlement.zel, Product(2, score.amount));
            show(side.result == kHoleResultPowerSpin ? PowerSpinBonus : PowerCurveBonus, 2);
        } else {
            settlement.zel = Add(settlement.zel, score.amount);
        }
        if (side.contacts > 0) {
            const int chain = PowerOfTwo(side.contacts);
            show(ContactChain, chain);
            if (scored)
                settlement.zel = Add(settlement.zel, Product(chain - 1LL, score.amount));
        }
        if (context.weather == Weather::Rain) {
            DoubleInRain(settlement);
            show(RainDouble, 2);
        }
    }

    const int holesLeft = HolesLeft(document, holeOrder);
    if (holesLeft > 0) {
        if (Lead(side, other) > holesLeft) {
            settlement.clinched = true;
            show(MatchClinch, static_cast<int>(Product(20, holesLeft)));
            settlement.zel = Add(settlement.zel, CellOf(cells, MatchClinch).amount);
        } else if (Lead(other, side) > holesLeft) {
            settlement.otherClinched = true;
        }
    }

    const bool ends = context.lastHoleOfOrder || settlement.clinched || settlement.otherClinched;
    const uint8_t clearGrade = match ? 4 : 2;
    const int courseBonus =
        static_cast<int>(Product(std::ranges::count(context.holeGrades, clearGrade), CourseFactor(row)));
    const bool lost = side.strokes > other.strokes;
    if (ends) {
        show(CourseClear, context.doubleCourseClear ? static_cast<int>(Product(courseBonus, 2)) : courseBonus);
        if (PlayerRoundRecord* shooter = document.GetPlayer(document.currentSlot))
            shooter->shotEventFlags |= kBonusCourseClear;
        settlement.bonus = Add(settlement.bonus, CellOf(cells, CourseClear).amount);
        if (lost)
            settlement.zel = 0;
        ApplyBonusTotals(document, mode, ownSlot, settlement.zel, settlement.bonus);
    } else if (lost) {
        settlement.zel = 0;
    } else {
        ApplyBonusTotals(document, mode, ownSlot, settlement.zel, settlement.bonus);
    }

    // What the other side earned on the hole.
    long long otherZel = 0;
    if (other.result != 0 && other.strokes <= side.strokes && other.strokes - par <= 0) {
        otherZel = ScoreBonus(row, other.strokes, par);
        if (other.result == kHoleResultPowerSpin || other.result == kHoleResultPowerCurve)
            otherZel = Product(otherZel, 2);
        if (other.contacts > 0)
            otherZel = Product(otherZel, PowerOfTwo(other.contacts));
        if (context.weather == Weather::Rain)
            otherZel = Product(otherZel, 2);
    }
    if (settlement.otherClinched)
        otherZel = Product(1, otherZel + Product(20, holesLeft));
    const int otherBonus = ends ? courseBonus : 0;
    if (otherZel > 0 || otherBonus > 0) {
        int target = -1;
        if (match) {
            for (uint8_t slot = 0; slot < 4 && target < 0; ++slot)
                if (const PlayerRoundRecord* player = document.GetPlayer(slot); player && player->team != own->team)
                    target = slot;
        } else {
            target = otherSide;
        }
        if (target >= 0)
            ApplyBonusTotals(document, mode, static_cast<uint8_t>(target), static_cast<int>(otherZel), otherBonus);
    }
    return settlement;
}
