// The small decisions of the round's flow: the give-up limit, the next hole, the stroke bonus of a result, the Zel
// battle's donation, the shot clock's gauge penalty, and whom the broadcast account watches next.
#pragma once

#include "round/data/round_document.h"
#include "round/scoring/round_context.h"

#include <cstdint>
#include <optional>
#include <span>

/// Give-ups that end a player's round: half the holes, rounded up, in rounds of more than six holes, else 3.
int GiveUpLimit(int holeCount);

/// Moves the document to the hole after the current one in the order; after the last (or from a hole outside the
/// order) play goes on from hole 1 as a play-off. True when that play-off starts, and the hole's header must be read
/// again.
bool AdvanceToNextHole(RoundDocument& document, const RoundContext& context);

/// The stroke-play bonus of a result entry: every hole of the order counts by how many played it, scaled by the
/// course's factor. `course` is the room's course byte; courses without a factor give no bonus.
uint32_t StrokeHoleBonus(const RoundDocument& document, const RoundContext& context, uint8_t course);

/// The course's number: the variant bit cleared, except on the tutorial course.
uint8_t CourseNumber(uint8_t course);

/// The sounds that open a hole in its weather: thunder in a storm and rain in the rain, each but on the courses that
/// have their own, and the course's ambient sound in fine weather and in a storm.
struct WeatherSounds {
    bool thunder = false, rain = false, ambient = false;
};
WeatherSounds PreviewWeatherSounds(uint8_t weather, uint8_t course);

/// The Zel battle's winner gives 5 percent of his gain, truncated.
uint32_t ZelBattleDonation(uint32_t zelGain);

/// The power gauge after a time-out: 30 less, never below 0.
float PowerGaugeAfterTimeOut(float gauge);

/// A guild battle's hole between the two team representatives, by hole number: 0 when the first won it, 1 when he
/// lost it, 2 halved; empty until both have played it or for a hole outside the course.
std::optional<uint8_t> GuildHoleState(const RoundContext& context, uint8_t holeNumber);

/// A user that the broadcast account may watch, from the tournament records.
struct WatchCandidate {
    uint32_t userId = 0;
    uint8_t status = 0; ///< 0 while playing.
    uint32_t watchWord = 0;
    int32_t runningScore = 0, secondTotal = 0;
    uint8_t order = 0;
    bool featured = false; ///< Bit 4 of the lobby's user entry.
    uint32_t title = 0;
};

/// The user that the watch key (1 to 8) picks, if any; `random` is one draw of the round's generator, used by key 2.
/// The caller still checks the pick against the own id and the user's record.
std::optional<uint32_t> ChooseWatchTarget(int key, std::span<const WatchCandidate> users, uint32_t ownId,
                                          uint32_t random);
