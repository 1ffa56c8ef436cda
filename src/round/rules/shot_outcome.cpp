#include "round/rules/shot_outcome.h"

#include "base/encoding.h"
#include "round/sim/course_collision.h"
#include "round/sim/lies.h"

namespace {

/// A putt that ends farther from the pin than this, in two strokes or fewer, is applauded.
constexpr float kApplauseDistance = 22.4f;
/// A putt that ends nearer than this without touching the cup is a near miss.
constexpr float kNearMissDistance = 3.2f;
/// A putt missed from the green brings despair in the round's first ten seconds, or from this far after two putts.
constexpr uint32_t kEarlyDespairMs = 10000;
constexpr float kDespairDistance = 32;

bool Despairs(const RestFacts& facts)
{
    if (facts.despairShown || facts.puttFinished || facts.startLie != kLieGreen)
        return false;
    return facts.roundTimeMs < kEarlyDespairMs || (facts.startToPin >= kDespairDistance && facts.holePutts >= 2);
}

GalleryCall CallOfGallery(const RestFacts& facts)
{
    if (facts.restLie == kLieBunker)
        return GalleryCall::kBunker;
    if (facts.strokes <= 2 && facts.restLie == kLieGreen)
        return facts.restToPin > kApplauseDistance ? GalleryCall::kApplause : GalleryCall::kOh;
    return GalleryCall::kNone;
}

} // namespace

RestReaction ReactToRest(const RestFacts& facts)
{
    RestReaction reaction;
    reaction.missedPutt = facts.puttFinished;
    reaction.despair = Despairs(facts);
    reaction.gallery = CallOfGallery(facts);
    reaction.nearMiss = facts.putter && facts.restToPin < kNearMissDistance && facts.missedCup;
    if (facts.lost) {
        reaction.penaltyStroke = true;
        reaction.ballGone = true;
        const bool inland = facts.hazardKind == WaterBox::kRiver || facts.hazardKind == WaterBox::kPond;
        const bool water = inland || facts.hazardKind == WaterBox::kSea;
        reaction.letter = inland ? std::string_view("워터해저드"_ko) : std::string_view("OB");
        reaction.cue = water ? "ball_fall_into_water" : "ball_OB_area";
    } else if (facts.stanceCount == 0) {
        reaction.penaltyStroke = true;
        reaction.unplayable = true;
        reaction.letter = "Retry";
        reaction.cue = "ball_OB_area";
    }
    return reaction;
}

HoledCoins CoinsOfHoledBall(int overPar, bool wonZelPot)
{
    if (overPar > 0)
        return HoledCoins::kNone;
    if (wonZelPot)
        return HoledCoins::kPot;
    return overPar < 0 ? HoledCoins::kUnderPar : HoledCoins::kPar;
}

PoseHold HoledPoseHold(bool match)
{
    static constexpr PoseHold kMatch{3.0f, 7.0f}, kOther{2.0f, 6.0f};
    return match ? kMatch : kOther;
}

PoseHold RestPoseHold(bool lost)
{
    static constexpr PoseHold kLost{2.0f, 6.0f}, kAtRest{3.5f, 7.5f};
    return lost ? kLost : kAtRest;
}
