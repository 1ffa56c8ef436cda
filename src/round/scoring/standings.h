// Who won a hole, how the players stand, who tees off next, and what a hole is worth. The rule object calls these from
// its state steps; they change only the document and the facts they are given. The messages that follow are the
// rule's: after any function that sets `RuleFacts::standingsChanged` it tells the score board.
#pragma once

#include "round/data/round_document.h"
#include "round/scoring/round_context.h"

#include <array>
#include <optional>

struct UserInfoRecord;

/// The pot of the hole at a 1-based position of the order, in Zel.
uint32_t GetHolePot(const RoundContext& context, int position);

/// Settles the current hole's winner where the mode plays for holes, ranks the players, and, where the server does
/// not, orders the next hole's tees. Runs after a hole and after a player leaves.
void UpdateStandings(RoundDocument& document, const RoundContext& context, RuleFacts& facts);

/// A player leaves the round: he ranks below everybody still in it, the standings and, in stroke play, the level grade
/// are settled anew, and in a Zel battle he forfeits his stake of `roomZel`, up to the pot, to the pool of the hole
/// being played (the play-off's the last of the order). False for a slot without a player; the rule then tells the
/// score board.
bool TakeOutLeaver(RoundDocument& document, const RoundContext& context, RuleFacts& facts, uint8_t slot,
                   uint32_t roomZel);

/// The start of a hole (or of a play-off) with every ball at `position`. `savedLie` is the lie of a replayed shot.
/// The rule clears its shot-view flags and undo queue itself, and tells the ball.
void ResetHolePlayers(RoundDocument& document, const RoundContext& context, RuleFacts& facts, const Vec3& position,
                      std::optional<uint8_t> savedLie = {});

/// Runs the standings in stroke play when it answers true.
bool IsHoleOver(RoundDocument& document, const RoundContext& context, RuleFacts& facts);
bool HasPlayerWithoutHoleResult(RoundDocument& document, const RoundContext& context, const RuleFacts& facts);

/// The player, and in a match his side and partner, finish the hole. False for a slot that plays no part; otherwise
/// the rule uploads the player's result.
bool FinishHole(RoundDocument& document, const RoundContext& context, const RuleFacts& facts, uint8_t slot);
void FinishHoleForSide(RoundDocument& document, uint8_t side);
/// A match only: the first slot of the side finishes the hole.
bool FinishSide(RoundDocument& document, const RoundContext& context, const RuleFacts& facts, uint8_t side);

/// For the current player: par + 4 strokes, or more once he has holed out.
bool IsOverStrokeLimit(RoundDocument& document, const RoundContext& context);
/// Records par + 5 on the hole.
void GiveUpHole(RoundDocument& document, const RoundContext& context, uint8_t slot);

enum class TimeOutVerdict {
    Within,
    TooMany,
    TooManyAndLeaves, ///< The rule first tells itself that the player left (PM_NET_PLAYER_LEFT, his connection id).
};
TimeOutVerdict HasTooManyTimeOuts(RoundDocument& document, const RoundContext& context);

/// The reward item of the current hole in the individual ladder; none at other holes or outside the order.
std::optional<ItemTypeId> LadderRewardItem(const RoundDocument& document, const RoundContext& context);
/// Hands that item to every present player, into his first room item slot that waits for a reward.
void GrantLadderItems(RoundDocument& document, const RoundContext& context, std::array<UserInfoRecord, 4>& roomSlots);
