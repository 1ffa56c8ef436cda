// zelvo-shot: one shot on a hole of a built course, or on a flat plane of one surface class, without a window. The
// launch comes from the command line, the samples and the rest go out as JSON. devkit/README.md has the options.
#pragma once

#include "base/math/vec3.h"
#include "round/scoring/swing_grading.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

struct ShotCommand {
    // Where.
    std::string gameFolder; ///< Holding the installed content; empty: the sample content in a folder of its own.
    int course = 0;         ///< The course record's number.
    int hole = 1;
    int pin = 0;              ///< Of the three pins of the course kind.
    std::optional<int> kind;  ///< The course kind, in place of the record's.
    std::string planeTexture; ///< A plane of this texture's class, in place of the hole.

    // The start: on the ground at x, z (the tee without one), or at a height of its own.
    std::optional<float> startX, startZ, startY;

    // The launch: a velocity of its own, or a perfect swing of a club at a power.
    std::optional<Vec3> velocity;
    std::string club; ///< "1W" ... "2PT"; the driver when neither a club nor a velocity is named.
    float power = 1.0f;
    float impact = kGaugeStart;      ///< The gauge's impact click, in gauge units.
    float idealImpact = kGaugeStart; ///< The gauge's ideal point.
    float direction = 0;             ///< Degrees about the vertical; 0 is +z, 90 is -x. Without one, towards the pin.
    bool directionGiven = false;
    float sideSpin = 0, backSpin = 0;
    std::optional<float> liftSpin, curveForce;
    uint32_t shotFlags = 0;
    bool rolling = false; ///< A putt or a topped ball.
    uint32_t tick = 0;    ///< The movers' clock at the strike.
    uint8_t sandLie = 0;

    // The air: an absolute wind packet's strength and direction bytes.
    std::optional<uint8_t> windStrength;
    uint8_t windDirection = 0;

    bool samples = true;   ///< False leaves the samples out.
    std::string saveWorld; ///< Writes the hole's collision world there as plain triangles.
};

/// Null, with the reason in `error`, for an option that is unknown, lacks its values or has one that does not read.
std::optional<ShotCommand> ParseShotCommand(std::span<const std::string_view> arguments, std::string& error);

/// The shot's JSON; null, with the reason in `error`, when the hole or the plane cannot be made.
std::optional<std::string> RunShotCommand(const ShotCommand& command, std::string& error);

/// The options, for --help and a mistake.
std::string_view ShotCommandUsage();
