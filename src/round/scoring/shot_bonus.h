// What a shot earns: the twenty shot bonuses, their Zel and bonus-counter totals and the bonus flags, decided from a
// value of the shot's facts; how those totals are written into the round's records; and the hole settlement of match
// and ladder play. The bonus panel gathers the facts, shows the cells and counts them in; these functions decide.
#pragma once

#include "base/math/vec3.h"
#include "gamedata/basics/game_mode.h"
#include "gamedata/basics/item_id.h"

#include <array>
#include <cstdint>
#include <span>

class RoundDocument;

/// The bonuses, in the order of the panel's cells.
enum class ShotBonusKind : uint8_t {
    LongDrive,
    SuperImpact,
    Approach,
    LongPutt,
    ChipIn,
    DirectCupIn,
    MatchClinch,
    SpecialShot,
    HoleScore,
    PowerSpinBonus,
    PowerCurveBonus,
    ContactChain,
    HoleInOne,
    CourseClear,
    RainDouble,
    SpinEscape,
    BallBonus,
    BounceCount,
    GiftToOthers,
    ExtraPoint,
};
constexpr size_t kShotBonusKinds = 20;

/// Bits of a player's bonus flags word.
enum ShotBonusFlag : uint32_t {
    kBonusLongDrive = 0x1,
    kBonusContactChain = 0x2,
    kBonusSuperImpact = 0x4,
    kBonusSpecialShot = 0x8,
    kBonusDirectCupIn = 0x10,
    kBonusChipInShort = 0x20, ///< Under 200 yards.
    kBonusChipInLong = 0x40,
    kBonusLongPutt = 0x80,
    kBonusHoled = 0x100,
    kBonusApproach = 0x200,
    kBonusPowerSpin = 0x400,
    kBonusPowerCurve = 0x800,
    kBonusHoleInOne = 0x1000,
    kBonusCourseClear = 0x2000,
    kBonusBallBonus = 0x4000,
    kBonusSpinEscape = 0x8000,
    kBonusChipInQuadruple = 0x10000,
    kBonusBounceCount = 0x20000,
    kBonusGiftToOthers = 0x40000,
    kBonusExtraPoint = 0x80000,
};

/// The hole result bytes of match and ladder play.
enum HoleResultByte : uint8_t {
    kHoleResultHoled = 8,
    kHoleResultPowerSpin = 9,
    kHoleResultPowerCurve = 10,
    kHoleResultContacts = 11,
};

/// One cell of the panel as the evaluation leaves it: hidden (it does not apply), or a candidate that may appear, with
/// the amount it shows.
struct BonusCell {
    bool hidden = false;
    int amount = 0;
    int sheetRow = -1; ///< The row of the sheet that pictures it when the kind chooses one; -1 for its own.

    bool operator==(const BonusCell&) const = default;
};
using BonusCells = std::array<BonusCell, kShotBonusKinds>;

inline BonusCell& CellOf(BonusCells& cells, ShotBonusKind kind)
{
    return cells[static_cast<size_t>(kind)];
}
inline const BonusCell& CellOf(const BonusCells& cells, ShotBonusKind kind)
{
    return cells[static_cast<size_t>(kind)];
}

/// Everything about one finished (simulated, not yet replayed) shot that the bonuses look at. Distances are world
/// units unless named in yards; samples are indices into the shot's samples, -1 for none.
struct ShotFacts {
    bool holeEnded = false; ///< The player's hole ended without a holed ball.
    int strokes = 0;        ///< On the hole, this shot included; the team's in a match.
    int par = 0;
    int clubKind = 0; ///< 0 wood, 1 iron, 2 wedge, 3 putter.
    float clubYards = 0;
    Vec3 start, rest, pin;
    int startSurface = 0; ///< Surface kinds: 0 tee, 1 fairway, 2 green, 3 bunker, 7 ice, 10 sand, others rough.
    int restSurface = 0;  ///< Of the rest point.
    int ballLie = 0;      ///< The ball's lie as the flight leaves it: that of the shot's start.
    bool holed = false;
    bool outOfPlay = false; ///< Out of bounds or in water.
    bool restOutOfBounds = false;
    bool perfectImpact = false;
    bool superImpact = false;
    bool powerShotArmed = false;
    bool alreadyPutted = false; ///< A putt of this hole ended on the green before.
    uint32_t shotKind = 0;      ///< The shot's special-shot bits at the strike.
    uint32_t activeFlags = 0;   ///< Those still held when the flight ended.
    int startDistanceCategory = 0;
    int lastSample = 0;
    int cupEntrySample = -1; ///< The first sample over the cup's opening.
    Vec3 cupEntryPosition;
    int objectStopSample = -1;
    int firstGroundSample = -1;
    float ballRadius = 0;
    ItemTypeId itemInUse = 0;
    int objectContacts = 0; ///< Course objects touched; see CountTouchedObjects.
    int powerSpinSample = -1;
    int powerSpinSurface = 0;
    bool powerSpinOutOfBounds = false;
    ItemTypeId ball = 0; ///< The equipped ball, 0 for none.
    bool ballDouble = false;
    bool giftFlag = false;
    bool extraPointFlag = false;
    int bounceCount = 0;
};

/// What the round gives the evaluation besides the shot.
struct BonusContext {
    GameMode mode = GameMode::Stroke;
    PlayType playType = PlayType::Online;
    uint32_t phase = 6;
    uint8_t course = 0; ///< The room's course number.
    Weather weather = Weather::Fine;
    bool playOff = false;
    bool lastHoleOfOrder = false;        ///< The current hole is the last entry of the round's hole list.
    bool doubleCourseClear = false;      ///< The room's double flag.
    std::span<const uint8_t> holeGrades; ///< The grade byte of each of the round's holes.
};

struct ShotBonus {
    BonusCells cells{};
    int zel = 0, bonus = 0;
    int preDoubleZel = 0, preDoubleBonus = 0;
    uint32_t flags = 0;
    int holeResult = -1; ///< The hole result byte for the side's record in match and ladder play, -1 to keep it.
    int contactByte = -1;
    int zelBattleCourseBonus = -1; ///< To store for the slot, -1 for none.
};

constexpr int kMaxBounceCount = 20;

/// The row of the twelve-row tables: bit 7 cleared (253 stays), row 0 below the ordinary phase and for any row the
/// tables lack.
int CourseRow(uint8_t course, uint32_t phase);
/// The hole score table's value for a score on the course row.
int ScoreBonus(int row, int strokes, int par);
/// The sheet row that pictures the score.
int ScoreSheetRow(int strokes, int par);
int CourseFactor(int row);
/// What another player of this level receives from `GiftToOthers`.
int GiftByLevel(int level);
/// 2 to the power n, held at the largest int.
int PowerOfTwo(int n);
/// Entries with an object id (not negative) that differs from the previous such entry.
int CountTouchedObjects(std::span<const int32_t> objectIds);
bool IsHalfSpecialShotItem(ItemTypeId item);
bool IsBounceBall(ItemTypeId ball);

/// Decides every cell, the totals and the flags of a shot.
ShotBonus EvaluateShot(const ShotFacts& facts, const BonusContext& context);

/// Writes a Zel total and a bonus-counter total into the slot's records, with the gifts that the current player's bonus
/// flags give the others.
void ApplyBonusTotals(RoundDocument& document, GameMode mode, uint8_t slot, int zel, int bonus);
/// Writes the shot's hole result and contact bytes (match and ladder play) and the player's bonus flags.
void RecordShotBonus(RoundDocument& document, GameMode mode, uint8_t slot, const ShotBonus& bonus);

/// The panel after a match or ladder hole: where its readouts start, and its candidates.
struct HoleSettlement {
    BonusCells cells{};
    int startZel = 0, startBonus = 0;
    int zel = 0, bonus = 0;
    int preDoubleZel = 0, preDoubleBonus = 0;
    bool clinched = false, otherClinched = false;
};

/// Settles the hole of a match (by team) or a ladder game from the own player's side, writing both sides' records.
/// Any other mode settles nothing.
HoleSettlement SettleSideHole(RoundDocument& document, const BonusContext& context, uint8_t ownSlot,
                              std::span<const uint8_t> holeOrder);
