// Plays offline holes from a table of shot outcomes with the rules' own functions, in the order the round's state
// steps call them: the hole's set-up and pot, each shot's strokes and penalties, the stroke and time-out limits, the
// hole's decision by mode, the standings and the next hole. It needs no window, course or actor, so a test or a
// benchmark can play a whole round of four players in any mode.
#pragma once

#include "round/data/round_document.h"
#include "round/scoring/round_context.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

/// How one shot ends.
enum class ShotOutcome : uint8_t {
    Rest, ///< The ball stops on the course.
    Holed,
    Penalty, ///< Water or out of bounds: one stroke more.
    TimeOut, ///< The shot clock ran out: a stroke without a shot.
    GiveUp,  ///< The player gives the hole up.
};

/// One hole of the table: its par and each slot's shots, played in turn until the hole ends. A player whose shots run
/// out goes on resting until a limit ends his hole.
struct RefereeHole {
    uint8_t par = 4;
    std::array<std::vector<ShotOutcome>, 4> shots;
};

class RoundReferee {
public:
    /// A round of `players` in the context's mode, every room slot starting with `zel`. Match sides are slots 0 and 1
    /// against 2 and 3.
    RoundReferee(const RoundContext& context, uint8_t players, uint32_t zel = 1000);

    /// Plays the current hole to its end and moves to the next hole of the order. False once the round is over.
    bool PlayHole(const RefereeHole& hole);
    /// Plays holes from the table until it or the round ends; the number played.
    int PlayRound(std::span<const RefereeHole> holes);

    RoundDocument& Document() { return m_document; }
    const RuleFacts& Facts() const { return m_facts; }
    std::span<const uint32_t> RoomZel() const { return m_roomZel; }
    bool Over() const { return m_over; }

private:
    /// The next shooter: the player (in a match the side) with the fewest strokes; 255 when everybody has finished.
    uint8_t NextShooter() const;
    void PlayShot(uint8_t slot, ShotOutcome outcome);
    bool IsHoleDone();
    void StartHole(uint8_t par);
    void EndHole();
    CValueHolder* Strokes(uint8_t slot);

    RoundDocument m_document;
    RoundContext m_context;
    RuleFacts m_facts;
    std::array<uint32_t, 4> m_roomZel{};
    std::array<size_t, 4> m_nextShot{};
    int32_t m_zelWinner = -1;
    bool m_over = false;
};
