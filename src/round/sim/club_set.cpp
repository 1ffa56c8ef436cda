/*
 * Holds the table of clubs, works out the distance, loft and power of a swing, and picks a club
 * for a shot. Those numbers depend on shared state: distanceCategory, longPutt and powerShot
 * change what the same club returns, so UpdateDistanceCategory or AutoSelect has to run after the
 * ball has moved. AutoSelect scores the clubs through GetClubDistance and leaves its result in
 * currentIndex and lowestIndex. Player, game and world are optional, and each has a neutral
 * fallback.
 */
#include "round/sim/club_set.h"

#include "base/math/vec3.h"
#include "base/text.h"
#include "round/data/round_document.h"
#include "round/data/yards.h"
#include "round/sim/ball_state.h"
#include "round/sim/course_collision.h"
#include "round/sim/hole_layout.h"
#include "round/sim/hole_route.h"
#include "round/sim/lies.h"
#include "round/sim/sim_math.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kDegree = 0.017453292f;

// The strength list, in its own order; a club takes the value at its name's place. "4W" and "5W" have no club.
struct StrengthEntry {
    std::string_view name;
    float strength;
};
constexpr std::array<StrengthEntry, 17> kStrengths{{
    {"1W", 460},
    {"2W", 460},
    {"3W", 460},
    {"4W", 460},
    {"5W", 460},
    {"2I", 440},
    {"3I", 440},
    {"4I", 410},
    {"5I", 410},
    {"6I", 390},
    {"7I", 390},
    {"8I", 390},
    {"9I", 390},
    {"SW", 360},
    {"PW", 360},
    {"1PT", 200},
    {"2PT", 200},
}};

/// Power range points by the ball's lie code.
constexpr std::array<float, 12> kLieRangeBonus{8, 8, 0, 1, 5, 5, 5, 5, 0, 0, 5, 0};

float PowerOf(const PlayerRoundRecord* player)
{
    return player ? static_cast<float>(player->statPower.GetInt()) : 0.0f;
}

bool ContainsFirstPutter(std::string_view name)
{
    return Contains(name, "1PT");
}

} // namespace

PlayerRoundRecord* CClubSet::TurnPlayer() const
{
    return m_round ? m_round->GetPlayer(m_round->currentSlot) : nullptr;
}

HoleEntry* CClubSet::HoleInPlay() const
{
    return m_round ? m_round->CurrentHole() : nullptr;
}

/// The accessories' extra yards of the current player.
float CClubSet::AccessoryYards() const
{
    return m_round && m_game ? m_game->AccessoryYards(m_round->currentSlot) : 0.0f;
}

CClubSet::CClubSet(CCourseCollision* world, RoundDocument* round) : m_world(world), m_round(round)
{
    // The order of these calls fixes each club's index, and kPitchingWedge, kSandWedge and
    // kFirstPutter rely on it, as do the bare indices 2, 7 and 8 further down. Longest clubs come
    // first and lofts rise up to the wedges; AutoSelect and ResetSelection depend on that order.
    AddClub("1W", 230, 10, 236, 1.61f, 0.55f, ClubKind::Wood);
    AddClub("2W", 210, 13, 204, 1.41f, 0.5f, ClubKind::Wood);
    AddClub("3W", 190, 16, 176, 1.26f, 0.45f, ClubKind::Wood);
    AddClub("2I", 180, 20, 161, 1.07f, 0.45f, ClubKind::Iron);
    AddClub("3I", 170, 24, 149, 0.95f, 0.45f, ClubKind::Iron);
    AddClub("4I", 160, 28, 139, 0.83f, 0.45f, ClubKind::Iron);
    AddClub("5I", 150, 32, 131, 0.73f, 0.45f, ClubKind::Iron);
    AddClub("6I", 140, 36, 124, 0.67f, 0.41f, ClubKind::Iron);
    AddClub("7I", 130, 40, 118, 0.61f, 0.36f, ClubKind::Iron);
    AddClub("8I", 120, 44, 114, 0.57f, 0.3f, ClubKind::Iron);
    AddClub("9I", 110, 48, 110, 0.53f, 0.25f, ClubKind::Iron);
    AddClub("PW", 100, 52, 107, 0.49f, 0.18f, ClubKind::Wedge);
    AddClub("SW", 80, 56, 93, 0.42f, 0.17f, ClubKind::Wedge);
    AddClub("1PT", 20, 0, 30, 0, 0, ClubKind::Putter);
    AddClub("2PT", 10, 0, 21, 0, 0, ClubKind::Putter);
}

void CClubSet::AddClub(std::string_view name, float distance, float loftDegrees, float power, float curve, float lift,
                       ClubKind kind)
{
    // A name already in the table gets new numbers but keeps its index and strength.
    ClubInfo* club = const_cast<ClubInfo*>(FindClub(name));
    if (!club) {
        club = &m_clubs[m_count];
        club->index = static_cast<uint8_t>(m_count++);
        club->name = name;
        // The strength list has its own order, so the two indices can differ: "PW" is club 11 but
        // entry 14 here.
        for (size_t i = 0; i < kStrengths.size(); ++i) {
            if (kStrengths[i].name == name) {
                club->nameIndex = static_cast<uint8_t>(i);
                club->strength.Set(kStrengths[i].strength);
            }
        }
    }
    club->distance.Set(distance);
    club->loft.Set(loftDegrees * kPi / 180);
    club->kind = kind;
    club->power.Set(power);
    club->curveFactor.Set(curve);
    club->liftFactor.Set(lift);
}

const ClubInfo* CClubSet::FindClub(std::string_view name) const
{
    for (size_t i = 0; i < m_count; ++i) {
        if (m_clubs[i].name == name)
            return &m_clubs[i];
    }
    return nullptr;
}

const ClubInfo& CClubSet::ClubOrCurrent(std::string_view name) const
{
    const ClubInfo* club = name.empty() ? nullptr : FindClub(name);
    return club ? *club : Current();
}

float CClubSet::GetClubDistance(std::string_view name) const
{
    const ClubInfo& club = ClubOrCurrent(name);
    const float table = club.distance.GetFloat();
    const bool armed = powerShot.GetInt() != 0;
    const float armedYards = armed ? 10.0f : 0.0f;

    float yards = table;
    switch (club.kind) {
    // Each point of power adds two yards: "1W" with 10 points and an armed power shot gives 230 +
    // 20 + 10 = 260.
    case ClubKind::Wood: yards = table + 2 * PowerOf(TurnPlayer()) + armedYards; break;
    case ClubKind::Iron: yards = table + armedYards; break;
    case ClubKind::Wedge:
        // Below 58 yards from the pin the table yards are ignored, and both wedges count the same
        // fixed distance for the category.
        if (distanceCategory <= 2)
            yards = armed ? 60.0f : 30.0f;
        else if (distanceCategory == 3)
            yards = armed ? 80.0f : 60.0f;
        else
            yards = table + armedYards;
        break;
    case ClubKind::Putter:
        if (longPutt)
            yards = ContainsFirstPutter(club.name.View()) ? 40.0f : 30.0f;
        break;
    }
    if (GetCurrentClubKind() != ClubKind::Putter)
        yards += AccessoryYards();
    return yards;
}

float CClubSet::GetClubLoft(std::string_view name) const
{
    const ClubInfo& club = ClubOrCurrent(name);
    const float loft = club.loft.GetFloat();
    if (distanceCategory == 4 || !m_world)
        return loft;
    // Each unit of back spin adds 4 degrees: the sand wedge's 56 become 60 at a back spin of 1.
    return loft + 4 * kDegree * m_world->Ball().backSpin;
}

float CClubSet::GetCurrentClubPower() const
{
    const ClubInfo& club = Current();
    const float power = club.power.GetFloat();
    const float table = club.distance.GetFloat();
    const bool armed = powerShot.GetInt() != 0;
    const float extra = armed ? powerShotExtra + 10 : 0.0f;
    const float accessory = AccessoryYards();

    switch (club.kind) {
    case ClubKind::Wood:
        // The bonus yards, weighted by 1.5, raise the power in proportion to the table distance.
        // "1W" with 10 points, armed and without other extras, gives 236 * (30 * 1.5 / 230 + 1),
        // about 282.
        return power * (((PowerOf(TurnPlayer()) + accessory * 0.5f) * 2 + extra) * 1.5f / table + 1.0f);
    case ClubKind::Iron: return power * (extra / table + 1.0f) + power * accessory * 1.3f / table;
    case ClubKind::Wedge: {
        // The share is 1 at a loft of 56 degrees and about 0.96 at the pitching wedge's 52. A
        // short shot thus launches the sand wedge at 52, or at 80 when armed, before accessories;
        // back spin raises the share through GetClubLoft.
        const float loftShare = 0.5f + GetClubLoft() * 0.5f / (56 * kDegree);
        float launch;
        if (distanceCategory <= 2)
            launch = loftShare * (52.0f + (armed ? 28.0f : 0.0f));
        else if (distanceCategory == 3)
            launch = loftShare * (80.0f + (armed ? 18.0f : 0.0f));
        else
            launch = ((armed ? 10.0f : 0.0f) / table + 1.0f) * power;
        return launch + power * accessory / table;
    }
    case ClubKind::Putter:
        // A long putt replaces the table power: 30 becomes 42 for "1PT", and 21 becomes 36 for
        // "2PT".
        if (longPutt)
            return ContainsFirstPutter(club.name.View()) ? 42.0f : 36.0f;
        return power;
    }
    return power;
}

void CClubSet::UpdatePowerRange()
{
    const PlayerRoundRecord* player = TurnPlayer();
    const uint8_t lie = m_world ? m_world->Ball().lie : kLieTee;
    // A lie code past the end of the table earns no points.
    const float lieBonus = lie < kLieRangeBonus.size() ? kLieRangeBonus[lie] : 0.0f;
    powerRange = (player ? static_cast<float>(player->statImpact.GetInt()) : 0.0f) + lieBonus;
    // Taken before the item's 6 points, which therefore do not enter it: a range of 12 gives 22
    // here, while the item then lifts powerRange to 18.
    paddedPowerRange = std::min(powerRange + 10, 35.0f);

    const std::optional<uint8_t> itemLevel = m_game ? m_game->PowerRangeItemLevel() : std::nullopt;
    if (itemLevel && player && player->level <= *itemLevel)
        powerRange = std::min(powerRange + 6, 35.0f);
}

float CClubSet::GetScaledPowerRange() const
{
    if (GetCurrentClubKind() == ClubKind::Putter)
        return 0;
    // An armed power shot narrows the range to 60 percent, rounded up and never under 2: 12
    // becomes 7.2, then 8.
    return std::max(std::ceil(powerRange * (IsPowerShotArmed() ? 0.6f : 1.0f)), 2.0f);
}

float CClubSet::GetPaddedPowerRange() const
{
    if (GetCurrentClubKind() == ClubKind::Putter)
        return 0;
    return std::min(GetScaledPowerRange() + 10.0f, 35.0f);
}

uint8_t CClubSet::CategoryOf(float yards)
{
    // A distance right on a limit belongs to the farther category: 28 yards gives 3, not 2.
    return yards < 10 ? 0 : yards < 15 ? 1 : yards < 28 ? 2 : yards < 58 ? 3 : 4;
}

uint8_t CClubSet::UpdateDistanceCategory()
{
    const HoleEntry* hole = HoleInPlay();
    const Vec3 ball = m_world ? m_world->Ball().position : Vec3{};
    // Without a hole the distance counts as 0, which gives category 0.
    const float yards = hole ? sim::FlatDistance(ball, hole->pinPosition) * kYardsPerUnit : 0.0f;

    // Index 7 is "6I", the longest club allowed within 58 yards of the pin; category 4 opens the
    // whole table again.
    lowestIndex = 7;
    distanceCategory = CategoryOf(yards);
    longPutt = distanceCategory >= 2 ? 1 : 0;
    if (distanceCategory == 4)
        lowestIndex = 0;

    // The lie is looked up at the ball's position, whereas AutoSelect uses the one stored in the
    // ball.
    const uint8_t lie = m_world ? m_world->GetLie(ball) : kLieTee;
    if (lie != kLieGreen)
        longPutt = 1;
    return lie;
}

// On the green the category alone decides the putter. Elsewhere each club that is lofted enough
// for the slope gets a score, and the best one is kept; short shots, bunkers and the first strokes
// from the tee then override that choice, in this order.
void CClubSet::AutoSelect(const Vec3& target)
{
    RoundDocument* round = m_round;
    const Vec3 ball = m_world ? m_world->Ball().position : Vec3{};
    const uint8_t lie = m_world ? m_world->Ball().lie : kLieTee;
    const float yards = sim::FlatDistance(ball, target) * kYardsPerUnit;

    lowestIndex = 0;
    // Must come before the scoring, since GetClubDistance reads the category for the wedges.
    distanceCategory = CategoryOf(yards);
    UpdatePowerRange();

    if (lie == kLieGreen) {
        // Indexed by category, each putter reaches past its band: "2PT" has 10 yards for putts
        // under 10 and "1PT" 20 for those under 15. From 15 yards longPutt raises them to 30 and
        // 40, so "2PT" serves up to 28 and "1PT" the rest.
        static constexpr std::array<std::string_view, 5> kPutters{"2PT", "1PT", "2PT", "1PT", "1PT"};
        longPutt = distanceCategory >= 2 ? 1 : 0;
        currentIndex = FindClub(kPutters[distanceCategory])->index;
        lowestIndex = kFirstPutter;
        if (round)
            round->clubGaugeA = round->clubGaugeB = kPutterGauge;
    } else {
        longPutt = 1;
        float best = -10000;
        const int triangle = m_world ? m_world->FindGround(ball) : -1;
        const float slope = m_world ? m_world->GetSlopeAngle(triangle) : 0.0f;
        const CHoleRoute* route = round ? round->holeRoute.get() : nullptr;
        const Vec3 direction = route ? sim::FlatDirection(ball, route->GetAimPoint("1W")) : Vec3{};
        const HoleLayout* layout = m_world ? m_world->Layout() : nullptr;
        const auto outOfBounds = [&](const Vec3& point) { return layout && layout->IsOutOfBounds(point); };
        static constexpr std::array<float, 3> kReach{0.8f, 0.9f, 1.0f};

        bool hazard = false;
        const PlayerRoundRecord* player = TurnPlayer();
        const std::optional<uint8_t> difficulty = m_game ? m_game->CourseDifficulty() : std::nullopt;
        // Only players below level 6, on a course whose difficulty is under 3 or unknown, get help
        // with hazards. The driver's line is probed at 80, 90 and 100 percent of its distance, for
        // 230 yards at 184, 207 and 230. One point out of bounds turns on the penalties for every
        // club below.
        if (m_world && player && player->level < 6 && (!difficulty || *difficulty < 3)) {
            const float drive = GetClubDistance("1W") * kUnitsPerYard;
            for (const float t : kReach) {
                const Vec3 point = ball + direction * (drive * t);
                if (m_world->GetLie(point) == kLieOutOfBounds || outOfBounds(point)) {
                    hazard = true;
                    break;
                }
            }
        }

        for (uint8_t index = 0; index < kFirstPutter; ++index) {
            const ClubInfo& club = m_clubs[index];
            // A club needs at least 4 degrees more loft than the slope. Lofts rise along the
            // table, so the rejected clubs are the first ones and lowestIndex ends at the first
            // usable club: a slope of 10 degrees drops "1W" and "2W" and gives 2.
            if (club.loft.GetFloat() < slope + 4 * kDegree) {
                ++lowestIndex;
                continue;
            }
            const float carry = GetClubDistance(club.name.View());
            // Half the strength minus the miss in yards, plus 10 for carrying past the target. For
            // 200 yards without bonuses, "1W" scores 230 - 30 + 10 = 210, "2W" 230 and "3W" 220,
            // so "2W" wins.
            float score = club.strength.GetFloat() * 0.5f - sim::Abs(carry - yards);
            if (carry > yards)
                score += 10;
            if (hazard) {
                // Penalties add up over the three points, so a club that lands out of bounds at
                // each of them loses 3,000, far more than the other terms can make up.
                for (const float t : kReach) {
                    const Vec3 point = ball + direction * (carry * kUnitsPerYard * t);
                    if (outOfBounds(point)) {
                        score -= 1000;
                        // Skips the lie, so that one point is not charged twice for being out of
                        // bounds.
                        continue;
                    }
                    // The world needs no test here, because hazard is only set when there is one.
                    switch (m_world->GetLie(point)) {
                    case 3: score -= 200; break;
                    case 4:
                    case 6:
                    case 7:
                    case 10: score -= 100; break;
                    case kLieOutOfBounds: score -= 1000; break;
                    default: break;
                    }
                }
            }
            const float weighted = score * club.choiceWeight;
            // On equal scores the earlier, longer club stays.
            if (weighted > best) {
                currentIndex = index;
                best = weighted;
            }
        }

        // Within 58 yards the scores are dropped for the pitching wedge. A lowest index under 8
        // becomes 7, while a higher one, forced by a steep slope, stays.
        if (distanceCategory <= 3) {
            if (lowestIndex < 8)
                lowestIndex = 7;
            currentIndex = kPitchingWedge;
        }
        // Comes after the short-shot rule, so a bunker gives the sand wedge at any distance.
        if (lie == kLieBunker)
            currentIndex = kSandWedge;
    }

    if (lie == kLieTee && round) {
        const PlayerRoundRecord* player = TurnPlayer();
        const PlayerRoundRecord::HeldBytes* strokes = player ? &player->holeStrokes : nullptr;
        // In match play the strokes are counted for the player's side, not for the player.
        if (player && round->gameMode == GameMode::Match) {
            const PlayerInfoRecord* side = round->GetPlayerInfo(player->team);
            strokes = side ? &side->holeStrokes : nullptr;
        }
        // Hole numbers start at 1; a 0 wraps to a huge index, which the size test below rejects.
        const size_t hole = round->holeNumber - 1u;
        // With at most one stroke counted on the hole, a tee shot is not left with a club shorter
        // than "3W", index 2, however near the target is.
        if (strokes && hole < strokes->size() && (*strokes)[hole].GetInt() <= 1 && currentIndex > 2)
            currentIndex = FindClub("3W")->index;
    }
    previousIndex = currentIndex;
}

void CClubSet::AutoSelectForCurrentPlayer()
{
    const HoleEntry* hole = HoleInPlay();
    AutoSelect(hole ? hole->pinPosition : Vec3{});
}

void CClubSet::ResetSelection(float yards)
{
    const bool armed = IsPowerShotArmed();
    // Runs from the shortest club towards the longest. For 125 yards with no bonuses it passes
    // "8I" at 120 and stops at "7I" with 130; exactly 120 also gives "7I", since the distance must
    // be greater. The index is a signed int so that the loop can end below 0.
    for (int index = kLastIndex; index >= lowestIndex; --index) {
        const ClubInfo& club = m_clubs[index];
        // An armed power shot rules out the putters.
        if (armed && club.kind == ClubKind::Putter)
            continue;
        if (GetClubDistance(club.name.View()) > yards) {
            currentIndex = static_cast<uint8_t>(index);
            return;
        }
    }
    currentIndex = 0;
}

const ClubInfo* CClubSet::SelectClub(int index)
{
    // Only the table's bounds are tested; lowestIndex does not restrict this choice.
    if (index < 0 || index > kLastIndex)
        return nullptr;
    currentIndex = static_cast<uint8_t>(index);
    return &m_clubs[currentIndex];
}

void CClubSet::SelectClubByName(std::string_view name)
{
    if (const ClubInfo* club = FindClub(name))
        currentIndex = club->index;
}

const ClubInfo* CClubSet::GetClubByIndex(int index) const
{
    return index >= 0 && index <= kLastIndex ? &m_clubs[index] : nullptr;
}

ClubKind CClubSet::GetClubKindByIndex(int index) const
{
    const ClubInfo* club = GetClubByIndex(index);
    return club ? club->kind : ClubKind::Wood;
}

void CClubSet::ResetClubWeights()
{
    // A weight from SetCurrentClubWeight lasts through later automatic choices until it is put
    // back to 1 here.
    for (ClubInfo& club : m_clubs)
        club.choiceWeight = 1.0f;
}
