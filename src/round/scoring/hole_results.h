// What a finished hole shows and settles in each mode: the result pose, caddie motion and word against par in stroke
// play; whether a ladder or match hole is decided before both have holed out, and for whom; the Zel battle's poses and
// the settlement of its pot. The rule object sends the messages; these functions only decide.
#pragma once

#include "round/data/round_document.h"
#include "round/scoring/round_context.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

/// The pose, caddie motion and word of a result. `camera` names the ranking camera that films it.
struct HoleResultShow {
    std::string_view pose;
    std::string_view caddieMotion;
    std::string word;
    std::string_view camera;
    std::string_view music;
};

/// Strokes on the current hole of the slot's player, or in a match of his side; -1 without one.
int HoleStrokesOf(RoundDocument& document, const RoundContext& context, uint8_t slot);

/// The stroke-play result of a hole played in `strokes` against `par`; `holed` tells a ball holed far over par from a
/// hole given up.
HoleResultShow StrokeHoleResult(int strokes, int par, bool holed);

enum class HoleOutcome { Win, Lose, Draw };

/// The individual ladder: when the hole is decided, the player still out gets his last stroke and finishes (and
/// `finished` is called), and the answer is the result for `viewerSlot`; empty while the hole goes on.
std::optional<HoleOutcome> DecideLadderHole(RoundDocument& document, const RoundContext& context,
                                            const RuleFacts& facts, uint8_t viewerSlot,
                                            const std::function<void()>& finished = {});
/// The same for the two sides of a match.
std::optional<HoleOutcome> DecideMatchHole(RoundDocument& document, const RoundContext& context, const RuleFacts& facts,
                                           uint8_t viewerSlot, const std::function<void()>& finished = {});

/// The ladder's pose, caddie motion and word for the viewer's outcome and strokes.
HoleResultShow LadderHoleShow(HoleOutcome outcome, int strokes, int par);
/// A match: `pose` goes to the side's player who teed off, `caddieMotion` names the partner's motion.
HoleResultShow MatchHoleShow(HoleOutcome outcome, int sideStrokes, int par);

/// The Zel battle's pose of the viewer after a hole; `poseKind` is 1 for a result pose, 0 for a rank motion, and
/// `result` 1 won, 0 no winner, -1 lost.
struct ZelBattleShow {
    HoleResultShow show;
    uint32_t poseKind = 0;
    int32_t result = 0;
};
ZelBattleShow ZelBattleHoleShow(int32_t winnerId, uint32_t viewerId, uint8_t carryOverCount);

/// What the player with `connectionId` wins with the hole: from every other present player the smaller of the pot
/// and his Zel, and the forfeited pool. `roomZel` holds each slot's Zel.
uint32_t ZelBattleWinnings(const RoundDocument& document, std::span<const uint32_t> roomZel, uint32_t connectionId);

/// Settles the hole's pot: the winner (`winnerId`, -1 for none) takes it and every other player pays and takes a
/// stroke; without a winner it carries to the next hole of the order, the last hole's pot carrying nowhere. Each player
/// still out finishes the hole, and `finished` is called after each.
void SettleZelBattleHole(RoundDocument& document, const RoundContext& context, const RuleFacts& facts,
                         std::span<uint32_t> roomZel, int32_t winnerId, const std::function<void()>& finished = {});

/// The pot of the hole that opens, grown from a carried one, and what the holes of the order are still worth to
/// `viewerSlot`. Nothing in a play-off.
void OpenZelBattlePot(RoundDocument& document, const RoundContext& context, uint8_t viewerSlot);
