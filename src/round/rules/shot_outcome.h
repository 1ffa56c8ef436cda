// How a shot ends once its flight view has played: what the player's record, the gallery and the letters make of a
// resting ball, what a holed one bursts into, and how long the outcome's pose holds before the round moves on. Plain
// over the facts that the rule gathers from the ball, the course and the player; the rule acts on the answers.
#pragma once

#include <cstdint>
#include <string_view>

/// What the rule knows of a ball that has come to rest without dropping into the cup.
struct RestFacts {
    bool lost = false;       ///< Out of bounds or in the water.
    int32_t hazardKind = 0;  ///< The kind of the water box of a lost ball (`WaterBox`); 0 out of bounds.
    uint8_t stanceCount = 3; ///< The directions in which the golfer can stand at the ball; 0 unplayable.
    uint8_t restLie = 0, startLie = 0;
    float restToPin = 0, startToPin = 0; ///< Flat distances.
    int strokes = 0;                     ///< Of the hole so far; the side's in a match.
    int holePutts = 0;
    uint32_t roundTimeMs = 0;
    bool putter = false;       ///< The club in hand.
    bool missedCup = false;    ///< The ball never entered the cup.
    bool puttFinished = false; ///< The putting motion ran to its end.
    bool despairShown = false; ///< The despair pose comes once a hole.
};

enum class GalleryCall : uint8_t { kNone, kBunker, kApplause, kOh };

/// What the first frame of the outcome makes of a resting ball.
struct RestReaction {
    bool missedPutt = false; ///< The putting motion's failure.
    bool despair = false;    ///< The idle pose of despair after a putt missed from the green.
    GalleryCall gallery = GalleryCall::kNone;
    bool nearMiss = false;      ///< A putt that came close and missed the cup.
    bool penaltyStroke = false; ///< Else the player's count of penalties in a row starts again.
    bool unplayable = false;    ///< The ball cannot be played where it lies: the hand-over replay goes.
    bool ballGone = false;      ///< The gallery sees the ball no more.
    std::string_view letter;    ///< Shown across the screen; empty for none.
    std::string_view cue;       ///< Played once; empty for none.
};

RestReaction ReactToRest(const RestFacts& facts);

/// The coins that a holed ball bursts into: under par and at par their own, and the pot of a Zel battle that its
/// winner takes once for every hole that it carried; none over par.
enum class HoledCoins : uint8_t { kNone, kPar, kUnderPar, kPot };
HoledCoins CoinsOfHoledBall(int overPar, bool wonZelPot);

/// How long the pose of a shot's end holds: for `least` seconds, and while the bonus panel of the round's screen still
/// moves, up to `most`.
struct PoseHold {
    float least = 0, most = 0;

    /// `panelSettled` is asked only once the least time is over.
    template <class Settled>
    bool Holds(float seconds, Settled&& panelSettled) const
    {
        return seconds <= least || (!panelSettled() && seconds < most);
    }
};

/// A holed ball's pose lasts longer in match play.
PoseHold HoledPoseHold(bool match);
/// A lost ball's is shorter.
PoseHold RestPoseHold(bool lost);
