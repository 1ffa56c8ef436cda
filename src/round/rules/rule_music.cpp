/*
 * Picks the file to play from the course, the ball's place and the round's state, and leaves the
 * playing to the caller. Build fills the list, Pick draws an index into it, and ForRound reads
 * both; ForState needs neither. A Track from ForRound may view a string in the list, so it must be
 * used before the next Build.
 */
#include "round/rules/rule_music.h"

#include "round/data/round_states.h"

#include <array>

namespace {

/// The courses with music of their own; every other course plays the default list.
struct CourseMusic {
    uint8_t course;
    std::array<std::string_view, 2> files;
};

constexpr std::array kCourseMusic{
    CourseMusic{4, {"shiny.mp3", "bunny.mp3"}},           CourseMusic{5, {"shiny.mp3", "bunny.mp3"}},
    CourseMusic{7, {"navy_blue.mp3", "rising_sun.mp3"}},  CourseMusic{8, {"happy flight.mp3", "crystal waver.mp3"}},
    CourseMusic{9, {"snowscape.mp3", "winter_ride.mp3"}}, CourseMusic{10, {"somewhere.mp3", "nowhere.mp3"}},
};
constexpr std::array<std::string_view, 4> kDefaultMusic{"samba3.mp3", "daydream.mp3", "frog.mp3", "spring.mp3"};

} // namespace

void RuleMusic::Build(uint8_t course)
{
    for (const CourseMusic& row : kCourseMusic)
        if (row.course == course) {
            m_list.assign(row.files.begin(), row.files.end());
            return;
        }
    m_list.assign(kDefaultMusic.begin(), kDefaultMusic.end());
}

RuleMusic::Track RuleMusic::ForRound(bool onGreen, bool secondPutting) const
{
    if (onGreen)
        return {secondPutting ? "putting2.mp3" : "putting.mp3"};
    // An index drawn from a longer list may not fit a new one: 3 from the default four falls back
    // to 0 on a course with two tracks.
    return {m_list[m_index < m_list.size() ? m_index : 0]};
}

std::optional<RuleMusic::Track> RuleMusic::ForState(uint32_t stateBits, bool overPar)
{
    switch (stateBits) {
    case RS_HOLE_IN_POSE: return Track{overPar ? "bgm_over_par.mp3" : "bgm_under_par.mp3", true};
    case RS_SCORE_BOARD: return Track{"bgm_scoreboard.mp3"};
    case RS_GAME_OVER: return Track{"bgm_scoreboard.mp3", true};
    default: return std::nullopt;
    }
}
