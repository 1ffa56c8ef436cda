// The readouts' rules: texts, pictures and colours from plain values.
#include "app/options/options.h"
#include "base/format.h"
#include "gamedata/basics/item_id.h"
#include "round/data/yards.h"
#include "round/hud/hud_widgets.h"
#include "round/sim/wind.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kBlue = 0xFF0000FF;
constexpr float kGaugeStart = 140.0f;
constexpr float kGaugeEnd = 500.0f;
// CalipersMarkerX clamps a dragged marker to this or above, so it stays clear of the resting
// value, kGaugeStart.
constexpr float kMarkerLeast = 230.0f;

} // namespace

// Height is left out: a ball directly above or below the target is 0 yards away.
float FlatYards(const Vec3& from, const Vec3& to)
{
    const float dx = to.x - from.x;
    const float dz = to.z - from.z;
    return std::sqrt(dx * dx + dz * dz) * kYardsPerUnit;
}

// Exactly 10 yards still takes the -14 offset: the test is strict.
CupDistanceText FormatCupDistance(float yards)
{
    if (yards >= 100.0f)
        return {FormatText("%.0fy", yards), -20};
    return {FormatText("%.1fy", yards), yards > 10.0f ? -20.0f : -14.0f};
}

// The picture is an index into CHudTopHole's m_pictures, and the rise is how far above the anchor
// the text goes. Within 0.1 metres either way counts as level, so 0.05 gives picture 1.
TopHoleLook ComposeTopHole(float metres)
{
    TopHoleLook look;
    look.text = FormatText(std::fabs(metres) > 10.0f ? "%.1fm" : "%.2fm", metres);
    if (std::fabs(metres) < 0.1f) {
        look.picture = 1;
        look.rise = 26;
    } else if (metres > 0) {
        look.picture = 2;
        look.rise = 17;
    } else {
        look.picture = 0;
        look.rise = 37;
    }
    return look;
}

// Digits are cut off, not rounded, and a single digit gets a leading zero: 3.0625 gives "3" and
// "06y", or "00y" with zeroHundredths set.
SplitYards SplitYardsText(float yards, bool zeroHundredths)
{
    const int whole = static_cast<int>(yards);
    int hundredths = static_cast<int>((yards - static_cast<float>(whole)) * 100.0f);
    if (zeroHundredths && hundredths < 10)
        hundredths = 0;
    return {FormatText("%d", whole), FormatText(hundredths > 9 ? "%dy" : "0%dy", hundredths)};
}

// Each name returned here must also be a rectangle name in CHudLie's m_ground, which is drawn by
// it.
std::string_view LieName(uint8_t surface)
{
    switch (surface) {
    case 0: return "Tee";
    case 1: return "Fairway";
    case 2: return "Green";
    case 3: return "Bunker";
    case 7: return "Ice";
    case 10: return "Sand";
    default: return "Rough";
    }
}

// The items are tested first, so their figures show even where the mode or a zone would give "?".
ColouredText ComposeWindMeters(uint32_t armedItem, bool hiddenMode, bool inZone, float strength)
{
    if (armedItem == CWind::kUnitWindItem)
        return {"1m", kGreen};
    if (armedItem == CWind::kReverseWindItem)
        return {FormatText("%.0fm", strength), kBlue};
    if (hiddenMode || inZone)
        return {"?", kWhite};
    return {FormatText("%.0fm", strength), kWhite};
}

std::string ComposeShotSeconds(uint32_t roomLimitMs, uint32_t leftMs)
{
    if (roomLimitMs == 0)
        return "-";
    // Part of a second counts as a whole one: 1 ms shows 1, and 1001 ms shows 2. The room's limit
    // caps the result.
    const uint32_t left = (leftMs + 999) / 1000;
    return FormatText("%u", std::min(roomLimitMs / 1000, left));
}

GradeNames ComposeImpactGrade(int32_t grade, uint32_t shotFlags, bool powerShotArmed, bool superFlag)
{
    constexpr uint32_t kSpin = 0x3, kCurve = 0xC, kTomahawk = 0x10, kCobra = 0x20;
    if (grade == 0 || grade == 1)
        return {"@Bad", {}};
    if (grade != 4)
        return {};
    // These two shots outrank spin and curve, which move to the second name. Flags 0x14 give
    // "@Tomahawk" with "@PowerCurve".
    if (shotFlags & (kTomahawk | kCobra)) {
        const std::string_view secondary = shotFlags & kSpin    ? "@PowerSpin"
                                           : shotFlags & kCurve ? std::string_view("@PowerCurve")
                                                                : "";
        return {shotFlags & kTomahawk ? "@Tomahawk" : "@Cobra", secondary};
    }
    if (shotFlags & kSpin)
        return {"@PowerSpin", {}};
    if (shotFlags & kCurve)
        return {"@PowerCurve", {}};
    return {powerShotArmed && superFlag ? "@SuperZelvo" : "@Zelvo", {}};
}

CalipersReading ReadCalipers(float markerX, float clubYards)
{
    if (markerX > kGaugeEnd)
        return {kGaugeEnd, clubYards};
    // The club's yards spread evenly over the gauge: at 320, halfway from 140 to 500, a 200-yard
    // club reads 100.
    return {markerX, clubYards * (markerX - kGaugeStart) / (kGaugeEnd - kGaugeStart)};
}

float CalipersMarkerX(bool dragging, float cursorX)
{
    if (!dragging)
        return kGaugeStart;
    return std::floor(std::clamp(cursorX, kMarkerLeast, kGaugeEnd));
}

// Distances less than 0.01 apart are a tie that the shorter time wins. On equal times the leader
// stays.
bool TakesTheLead(float distance, uint32_t timeMs, float leaderDistance, uint32_t leaderTimeMs)
{
    const float d = distance - leaderDistance;
    return d * 100.0f < -1.0f || (std::fabs(d) * 100.0f < 1.0f && timeMs < leaderTimeMs);
}

// Gives only what the rate adds: 1000 and 200 at 1.5 make 1800, so 600 is returned.
int32_t CHudRewards::EventBonus(int32_t currency, int32_t bonus, float rate)
{
    return static_cast<int32_t>(static_cast<float>(currency + bonus) * rate) - currency - bonus;
}

std::string CHudRewards::IconName(uint32_t itemId, std::string_view icon)
{
    switch (ItemTypeOf(itemId)) {
    case ItemType::Part: return FormatText("%s.tga?item_fashion.bres", icon);
    case ItemType::Ball:
    case ItemType::Item: return FormatText("%s.tga?items.bres", icon);
    case ItemType::QuestDrop: return FormatText("%s.tga?questdrop.bres", icon);
    default: return {};
    }
}
