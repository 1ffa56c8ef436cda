// The round's states. `RoundDocument::stateBits` holds exactly one of them at a time (0 before the first), and every
// part of the round tests it by equality or against a mask of several, so the values never change.
#pragma once

#include <array>
#include <cstdint>

enum RoundState : uint32_t {
    RS_HOLE_SETUP = 0x1, ///< Ball on the tee, the hole's records reset; the fly-over on an online round's first hole.
    RS_PLAYER_PREVIEW = 0x2, ///< The hole opens: weather, the entrance, the pot.
    RS_TURN_START = 0x4,     ///< The own turn is announced.
    RS_AIM = 0x8,            ///< Aiming, club and spin, items; the HUD is shown.
    RS_ADDRESS = 0x10,       ///< The swing was started; the gauge is prepared.
    RS_SWING = 0x20,         ///< The swing gauge runs.
    RS_IMPACT = 0x40,        ///< The shot is struck and its whole flight simulated.
    RS_BALL_FLIGHT = 0x80,   ///< The ball follows the simulated samples.
    RS_LOOK_AROUND = 0x100,  ///< The camera was turned away from the aim line.
    RS_TOP_VIEW = 0x200,     ///< Over the hole; no fog, route markers and the ball-move ring.
    RS_TO_DEFAULT_CAMERA = 0x800,
    RS_HOLE_IN_POSE = 0x1000, ///< The ball was holed (match and ladder: after every shot).
    RS_SCORE_BOARD = 0x2000,  ///< The hole is over for everybody.
    RS_TIME_OUT = 0x4000,     ///< The shot clock ran out.
    RS_PRESET_VIEW = 0x8000,  ///< One of the number keys' views.
    RS_SAVED_SHOT_SETUP = 0x10000,
    RS_GAME_OVER = 0x20000,    ///< The award ceremony.
    RS_SPOT_VIEW = 0x40000,    ///< The camera moved to the landing spot.
    RS_DESPAIR_POSE = 0x80000, ///< The hole ended for the player without a holed ball.
    RS_SHOT_RESTART = 0x100000,
    RS_HOLE_OVERVIEW =
        0x200000, ///< Orbiting the hole with the own character, club and caddie hidden; no fog, no clouds.
};

/// Every state, in the order of their bits.
inline constexpr std::array kEveryRoundState = {RS_HOLE_SETUP,
                                                RS_PLAYER_PREVIEW,
                                                RS_TURN_START,
                                                RS_AIM,
                                                RS_ADDRESS,
                                                RS_SWING,
                                                RS_IMPACT,
                                                RS_BALL_FLIGHT,
                                                RS_LOOK_AROUND,
                                                RS_TOP_VIEW,
                                                RS_TO_DEFAULT_CAMERA,
                                                RS_HOLE_IN_POSE,
                                                RS_SCORE_BOARD,
                                                RS_TIME_OUT,
                                                RS_PRESET_VIEW,
                                                RS_SAVED_SHOT_SETUP,
                                                RS_GAME_OVER,
                                                RS_SPOT_VIEW,
                                                RS_DESPAIR_POSE,
                                                RS_SHOT_RESTART,
                                                RS_HOLE_OVERVIEW};

/// The states in which the overview key works.
constexpr uint32_t kOverviewKeyStates = RS_AIM | RS_ADDRESS | RS_SWING | RS_LOOK_AROUND | RS_TOP_VIEW | RS_PRESET_VIEW;
static_assert(kOverviewKeyStates == 0x8338);

/// Where the server's hole start, turns and hole end may come: a loaded hole waits for its start, a started one takes
/// turns until its end.
enum class HolePhase : uint8_t { StartDue, InPlay, Over };
