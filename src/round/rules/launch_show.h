// What a shot's launch shows as the flight view begins: the trail behind the ball and its cue, the perfect grade's
// letter and cheer, the power shot's shock, the sparks at the club and the skid mark of a spin shot that checks. Plain
// over the facts of the launch; the rule sends the effects' and the trajectory's messages.
#pragma once

#include "round/sim/club_set.h"

#include <cstdint>

/// What the rule knows of an airborne launch.
struct LaunchFacts {
    ClubKind club = ClubKind::Wood;
    float powerRatio = 0;     ///< Of the gauge's power click.
    uint32_t flightFlags = 0; ///< The special shot as the flight carries it.
    uint32_t shotFlags = 0;   ///< As it was struck.
    int32_t grade = 0;
    bool powerShot = false;
    bool strongWind = false; ///< Over 4.
    bool checks = false;     ///< The flight has a spin check.
};

enum class LaunchTrail : uint8_t { kNone, kTomahawk, kCobra, kComet, kStardust, kWindStreaks, kRibbon };

/// In the order in which the rule shows them.
struct LaunchShow {
    LaunchTrail trail = LaunchTrail::kNone;
    bool perfect = false;     ///< The perfect grade's letter, applause and cheer.
    bool powerShock = false;  ///< The power shot's shock wave, the camera's shake and their cue.
    bool sparks = false;      ///< At the club, for a good grade.
    bool ballEffects = false; ///< The ball's own launch effects.
    bool skidMark = false;
};

/// A full swing (a power ratio over 0.8) of a wood or an iron shows its special shot, or the perfect grade's comet
/// (with the power shot) or stardust, or the wind's streaks, or else a ribbon; a wedge its tomahawk, or the perfect
/// grade, or a ribbon. A lesser swing draws a ribbon over a ratio of 0.2. A top or back spin that checks leaves a mark.
LaunchShow ChooseLaunchShow(const LaunchFacts& facts);
