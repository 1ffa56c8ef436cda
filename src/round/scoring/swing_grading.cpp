/*
 * Turns the facts of a swing into the cursor's speed, the impact's grade, the launch and the
 * change of the power gauge. The functions keep no state, so a result depends on the arguments
 * alone. The grade scale of GradeImpact selects the branch in GradeShot, whose miss leaves the
 * velocity to BadImpactLaunch, and the flags from DecodeSwingCommand are the ones CheckSpecialShot
 * tests.
 */
#include "round/scoring/swing_grading.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

constexpr float kDegree = 0.017453292f;

bool IsOneOf(uint32_t value, std::initializer_list<uint32_t> values)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

/// The lie's slow-down of the cursor, by club kind: wood, iron, wedge.
float LieFactor(uint8_t lie, uint8_t clubKind, bool ladder)
{
    static constexpr float kBunker[2][3] = {{1.5f, 1.3f, 1.2f}, {1.7f, 1.5f, 1.3f}};
    static constexpr float kIce[2][3] = {{1.3f, 1.2f, 1.0f}, {1.5f, 1.3f, 1.1f}};
    // The tables have no column for the putter, so this test must come before they are indexed.
    // Row 0 is for play outside the ladder, row 1 for the ladder.
    if (clubKind > kSwingWedge)
        return 1.0f;
    if (lie == 3)
        return kBunker[ladder][clubKind];
    if (lie == 7)
        return kIce[ladder][clubKind];
    return 1.0f;
}

} // namespace

float GaugeSpeed(const GaugeSpeedFacts& facts)
{
    float s = facts.clubSpeed - 10 * facts.statControl;
    s *= LieFactor(facts.lie, facts.clubKind, facts.ladder);
    if (facts.swingWord == 1) {
        if (facts.pressAndHold) {
            // 395 is the whole bar from 105 to 500. The factor climbs from 0.5 at the bottom to 1
            // at cursor 302.5, where k reaches its cap.
            const float k = std::min((facts.cursor - kGaugeBottom) / 395.0f, 0.5f);
            s *= 0.5f + 2 * k * k;
        }
    } else if (facts.swingStep > 1) {
        if (facts.impactFlag) {
            s *= 0.9375f;
        } else {
            // Both branches meet at half power: gauge 320 gives a ratio of 0.5 and a factor of
            // 0.875, and full power gives 0.5 * (0.25 + 1.75) = 1.
            const float r = PowerRatio(facts.power);
            if (r < 0.5f)
                s *= 0.875f;
            else
                s = 0.5f * s * ((r - 0.5f) * (r - 0.5f) + 1.75f);
        }
    }
    if (IsOneOf(facts.armedItem, {0x1800000B, 0x18000008, 0x18000003, 0x1800000F, 0x18000010, 0x18000011, 0x18000012}))
        s *= 0.5f;
    if (facts.tutorial)
        s *= 0.5f;
    return s;
}

float PuttGaugeSpeed(float clubSpeed, float cursor)
{
    const float r = PowerRatio(cursor);
    return 0.5f * clubSpeed * (1 + r * r);
}

bool WidensPerfectWindow(uint32_t armedItem)
{
    return IsOneOf(armedItem, {0x1800000A, 0x18000007, 0x18000002, 0x18000012});
}

int32_t GradeImpact(float impact, float idealImpact, float perfectWidth, bool widened, float scaledRange,
                    float paddedRange)
{
    // With a width of 1 an impact must lie less than 2.5 units from the ideal point, or 4.5 when
    // widened. The lower grades are measured from the impact line instead, so this test has to
    // come first.
    const float window = 2 * perfectWidth * (widened ? 2.0f : 1.0f);
    if (std::fabs(impact - idealImpact) < window + 0.5f)
        return 4;
    const float fromLine = std::fabs(impact - kGaugeStart);
    if (fromLine < scaledRange + 0.5f)
        return 3;
    if (fromLine < paddedRange + 0.5f)
        return 2;
    return 1;
}

uint32_t DecodeSwingCommand(std::span<const uint32_t> codes)
{
    if (codes.empty() || (codes.back() & kCommandSeveral))
        return 0;
    uint32_t packed = 0;
    for (const uint32_t code : codes) {
        // A held code joins the byte of the key before it, while another key opens a new byte: Up,
        // Down, Left, held packs to 0x10214.
        if (code != kCommandHeld && packed != 0)
            packed <<= 8;
        packed |= code;
    }
    // A held direction gives its own bit, and the prefixes 0x102 and 0x801 add 0x10 and 0x20, so
    // 0x10214 becomes 0x14. A lone direction without the held bit matches no case and gives 0.
    switch (packed) {
    case 0x11: return 0x1;
    case 0x12: return 0x2;
    case 0x14: return 0x4;
    case 0x18: return 0x8;
    case 0x102: return 0x10;
    case 0x801: return 0x20;
    case 0x10211: return 0x11;
    case 0x10212: return 0x12;
    case 0x10214: return 0x14;
    case 0x10218: return 0x18;
    case 0x80111: return 0x21;
    case 0x80112: return 0x22;
    case 0x80114: return 0x24;
    case 0x80118: return 0x28;
    default: return 0;
    }
}

SpecialShot CheckSpecialShot(uint32_t flags, bool powerShotArmed, bool wood, float spinX, float spinY)
{
    SpecialShot shot{.flags = flags};
    if (flags == 0)
        return shot;
    bool allowed = true;
    if ((flags & 0x30) && !powerShotArmed)
        allowed = false;
    if ((flags & 0x20) && !wood)
        allowed = false;
    // The first spin bit that is set decides whether the spin control agrees.
    if (flags & 0x1)
        allowed = allowed && spinY <= -0.00001f;
    else if (flags & 0x2)
        allowed = allowed && spinY >= 0.00001f;
    else if (flags & 0x4)
        allowed = allowed && std::fabs(spinX + 1) < 0.00001f;
    else if (flags & 0x8)
        allowed = allowed && std::fabs(spinX - 1) < 0.00001f;
    if (!allowed) {
        // 0x24 without an armed power shot does not fall back to the plain curve 0x4; no flag
        // survives.
        shot.flags = 0;
        return shot;
    }
    if (flags & 0x4)
        shot = {.flags = flags, .curve = true, .sideSpin = -1.5f};
    else if (flags & 0x8)
        shot = {.flags = flags, .curve = true, .sideSpin = 1.5f};
    return shot;
}

GradeLaunch GradeShot(int32_t grade, float impact, float idealImpact, float scaledRange, float paddedRange,
                      float lieBest, float lieWorst, float sideSpin, float backSpin)
{
    GradeLaunch launch{.sideSpin = sideSpin, .backSpin = backSpin};
    const float deviation = impact - idealImpact;
    switch (grade) {
    case 4:
        launch.speedFactor = std::sqrt(std::max(lieBest, 0.0f));
        launch.curve = -(20 * kDegree * sideSpin);
        break;
    case 3: {
        // The distance from the ideal point to the edge of the range on the impact's side. With
        // the ideal at 142 and a range of 20 it is 18 late and 22 early, so an impact at 151 gives
        // q = 0.5 and takes 0.1 off the side spin.
        const float span =
            deviation > 0 ? scaledRange + kGaugeStart - idealImpact : idealImpact - kGaugeStart + scaledRange;
        const float q = span != 0 ? deviation / span : 0.0f;
        const float aq = std::fabs(q);
        // GradeImpact lets almost 0.5 past the range, so aq can slightly exceed 1 and make the
        // first term negative; the clamp keeps the square root defined.
        launch.speedFactor = std::sqrt(std::max(lieBest * (1 - aq) + lieWorst * aq, 0.0f));
        launch.curve = -(20 * kDegree * sideSpin);
        launch.sideSpin = sideSpin - 0.2f * q;
        launch.side = deviation > 0 ? 1 : -1;
        break;
    }
    case 2: {
        // Here q runs from 0 at the scaled range to 1 at the padded one. With ranges of 20 and 40
        // an impact at 170 gives 0.5 and turns the launch by -5 degrees.
        const float a = std::fabs(impact - kGaugeStart);
        const float span = paddedRange - scaledRange;
        const float q = span != 0 ? (a - scaledRange) / span : 0.0f;
        // Both terms take the worse lie factor, as every client computes it.
        launch.speedFactor = std::sqrt(std::max(lieWorst * (1 - q) + lieWorst * q, 0.0f));
        launch.backSpin = 0;
        if (impact > kGaugeStart) {
            launch.sideSpin = -0.2f;
            launch.side = 2;
            launch.curve = -(10 * kDegree * q);
        } else {
            launch.sideSpin = 0.2f;
            launch.side = -2;
            launch.curve = 10 * kDegree * q;
        }
        break;
    }
    default:
        launch.miss = true;
        launch.sideSpin = launch.backSpin = 0;
        launch.side = deviation > 0 ? 3 : -3;
        break;
    }
    return launch;
}

MissLaunch BadImpactLaunch(uint8_t clubKind, float impact, float idealImpact, uint32_t character)
{
    MissLaunch miss;
    const bool late = impact > idealImpact;
    switch (clubKind) {
    case kSwingWood:
        if (late || character == 0x4000001 || character == 0x4000006)
            miss.stays = true;
        else
            miss = {.speed = 15, .curve = 40 * kDegree};
        break;
    case kSwingIron:
        if (late)
            miss.speed = 20;
        else
            miss = {.speed = 50, .popUp = true};
        if (character == 0x4000006)
            miss = {.stays = true};
        break;
    case kSwingWedge: miss = late ? MissLaunch{.speed = 5} : MissLaunch{.speed = 20, .popUp = true}; break;
    default: break;
    }
    // Runs after the switch because it replaces whatever launch was chosen there; a wedge is
    // exempt.
    if (clubKind != kSwingWedge && character == 0x4000005)
        miss = {.stays = true};
    return miss;
}

float LaunchSpeed(float gaugePower, float clubPower, bool tomahawk)
{
    const float r = PowerRatio(gaugePower);
    const float speed = std::sqrt(std::max(r, 0.0f)) * clubPower;
    return tomahawk ? speed * 1.3f : speed;
}

ShotResult ClassifyShotEnd(bool inPenaltyArea, bool holed, uint8_t stanceCount)
{
    if (inPenaltyArea)
        return kShotPenalty;
    if (holed)
        return kShotHoled;
    return stanceCount != 0 ? kShotPlayable : kShotUnplayable;
}

ShotEndFlags ReportedShotEnd(uint8_t result, const ShotEndFlags& own)
{
    ShotEndFlags end = own;
    end.holed = result == kShotHoled;
    switch (result) {
    case kShotPenalty: end.inPenaltyArea = true; break;
    case kShotHoled: end.inPenaltyArea = false; break;
    case kShotPlayable:
        end.inPenaltyArea = false;
        // At least one direction, since a count of 0 would make ClassifyShotEnd call the same end
        // unplayable.
        end.stanceCount = std::max<uint8_t>(own.stanceCount, 1);
        break;
    case kShotUnplayable:
        end.inPenaltyArea = false;
        end.stanceCount = 0;
        break;
    default: break;
    }
    return end;
}

int32_t LevelGrade(int32_t level)
{
    return level < 6 ? 1 : (level - 1) / 5 + 1;
}

int32_t PowerGaugeDelta(const PowerGaugeFacts& facts)
{
    int32_t delta = 0;
    if (!facts.powerShotArmed) {
        switch (facts.grade) {
        case 4:
            // These are the ids that WidensPerfectWindow accepts, so a perfect impact made with a
            // doubled window gains nothing.
            if (!IsOneOf(facts.shotItem, {0x18000002, 0x18000007, 0x1800000A, 0x18000012})) {
                delta = (facts.shotFlags & 0xF) ? 14 : 12;
                // Two points for each grade the player is below the room: grade 2 in a room of 5
                // turns 12 into 18.
                if (facts.levelBonus && facts.playerLevelGrade < facts.roomLevelGrade)
                    delta += 2 * (facts.roomLevelGrade - facts.playerLevelGrade);
            }
            break;
        case 3: delta = 4; break;
        case 2: delta = -4; break;
        default: delta = -17; break;
        }
    }
    if (facts.capOverPar && facts.overPar && delta > 0)
        delta = 0;
    if (facts.powerShotArmed && !IsOneOf(facts.shotItem, {0x18000004, 0x18000010, 0x18000014, 0x18000015}))
        delta -= 33;
    // Comes last so that it also cancels the losses and the 33 points of an armed power shot.
    if (facts.levelledRoom)
        delta = 0;
    return delta;
}

float ApplyPowerGauge(float gauge, int32_t delta, float gainFactor)
{
    // Losses skip the factor. From 95 a gain of 12 at 1.5 would reach 113 and stops at 99.
    const float change = delta > 0 ? static_cast<float>(delta) * gainFactor : static_cast<float>(delta);
    return std::clamp(gauge + change, 0.0f, 99.0f);
}
