/*
 * Turns the facts of a launch into the set of effects to show, without side effects or stored
 * state. The club and the swing's power choose one of three branches, and the wood and iron branch
 * hands its choice of trail to a helper. Both power limits are strict, so a ratio of exactly 0.8
 * is not a full swing.
 */
#include "round/rules/launch_show.h"

#include "round/scoring/swing_grading.h"
#include "round/sim/ball_state.h"

namespace {

constexpr float kFullSwing = 0.8f, kRibbonSwing = 0.2f;
constexpr int32_t kSparkGrade = 2;

// The order is the priority: a special shot hides the perfect grade's trail.
LaunchTrail TrailOfFullDrive(const LaunchFacts& facts)
{
    if (facts.flightFlags & kShotTomahawk)
        return LaunchTrail::kTomahawk;
    if (facts.flightFlags & kShotCobra)
        return LaunchTrail::kCobra;
    if (facts.grade == kPerfectGrade)
        return facts.powerShot ? LaunchTrail::kComet : LaunchTrail::kStardust;
    return facts.strongWind ? LaunchTrail::kWindStreaks : LaunchTrail::kRibbon;
}

} // namespace

LaunchShow ChooseLaunchShow(const LaunchFacts& facts)
{
    LaunchShow show;
    const bool full = facts.powerRatio > kFullSwing;
    if ((facts.club == ClubKind::Wood || facts.club == ClubKind::Iron) && full) {
        show.trail = TrailOfFullDrive(facts);
        // Read back from the trail, so a perfect cobra has no perfect show.
        show.perfect = show.trail == LaunchTrail::kComet || show.trail == LaunchTrail::kStardust;
        show.powerShock = facts.powerShot;
        // Sparks start at grade 3.
        show.sparks = facts.grade > kSparkGrade;
        show.ballEffects = true;
    } else if (facts.club == ClubKind::Wedge && full) {
        if (facts.flightFlags & kShotTomahawk) {
            show.trail = LaunchTrail::kTomahawk;
        } else {
            show.perfect = facts.grade == kPerfectGrade;
            show.trail = show.perfect ? LaunchTrail::kNone : LaunchTrail::kRibbon;
            show.sparks = facts.grade > kSparkGrade;
        }
    } else {
        show.trail = facts.powerRatio > kRibbonSwing ? LaunchTrail::kRibbon : LaunchTrail::kNone;
        // A wedge gets no ball effects at any power.
        show.ballEffects = facts.club != ClubKind::Wedge;
    }
    show.skidMark = (facts.shotFlags & (kShotTopSpin | kShotBackSpin)) && facts.checks;
    return show;
}
