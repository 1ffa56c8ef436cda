/*
 * Ranks the players of a round, decides when a hole is over and books its result, following the
 * rules of the game mode in RoundContext. The functions share no state of their own: they read and
 * change the records in RoundDocument, and RuleFacts carries what must last between calls, such as
 * which side tees first and whether the hole's win is already counted. ResetHolePlayers opens a
 * hole, FinishHole books a player's strokes and marks the player done, and UpdateStandings turns
 * the booked totals into ranks and tee order. In Match the strokes and wins belong to the two
 * sides, and players only copy them. The ladder rewards at the end depend on nothing but the
 * hole's position and the round's random numbers.
 */
#include "round/scoring/standings.h"

#include "gamedata/records/user_record.h"
#include "gamedata/state/room_state.h"
#include "round/scoring/player_setup.h"

#include <algorithm>

namespace {

// Combined with the small item number of the reward table to make the full item id.
constexpr ItemTypeId kItemTypeBits = 0x18000000;
// Negative, so it can't be confused with zero strokes; a stored count of -1 reads the same way.
constexpr int kNoResult = -1;

bool IsPresent(const PlayerRoundRecord& player)
{
    return !player.HasLeft();
}

/// Strokes on the hole; kNoResult outside the hole table.
int StrokesOn(const PlayerRoundRecord::HeldBytes& strokes, uint8_t holeNumber)
{
    // Hole numbers start at 1, so 0 has no entry and must be caught before the subtraction.
    return holeNumber >= 1 && holeNumber <= strokes.size() ? strokes[holeNumber - 1].GetInt() : kNoResult;
}

int StrokesOn(const PlayerRoundRecord& player, uint8_t holeNumber)
{
    return StrokesOn(player.holeStrokes, holeNumber);
}

std::span<PlayerRoundRecord> Players(RoundDocument& document)
{
    // The count is held to the size of the table, so a larger playerCount can't lead the loops
    // past its end.
    return std::span(document.players).first(std::min<size_t>(document.playerCount, document.players.size()));
}

/// Both nibbles of every present player: the shared rank above, the unique rank below. `better` says whether the
/// first player stands above the second; `tied` whether the two are level.
template <class Better, class Tied>
void Rank(RoundDocument& document, Better better, Tied tied)
{
    auto players = Players(document);
    for (PlayerRoundRecord& player : players) {
        if (!IsPresent(player))
            continue;
        // Totals of 3, 3 and 5 in Stroke, with level Zel and orders 0, 1 and 2, give shared ranks
        // 1, 1, 3 and unique ranks 1, 2, 3, stored as 0x11, 0x12 and 0x33. Only the unique rank
        // looks at `order`, which therefore has to differ between tied players.
        uint8_t shared = 1, unique = 1;
        for (const PlayerRoundRecord& other : players) {
            if (&other == &player || !IsPresent(other))
                continue;
            if (better(other, player)) {
                ++shared;
                ++unique;
            } else if (tied(other, player) && other.order < player.order) {
                ++unique;
            }
        }
        // Each rank is held at 15 to fit its four bits. Players who have left are skipped above
        // and keep the nibbles TakeOutLeaver gave them.
        player.turnNibbles = static_cast<uint8_t>(std::min<uint8_t>(shared, 15) << 4 | std::min<uint8_t>(unique, 15));
    }
}

int32_t Total(const PlayerRoundRecord& player)
{
    // The field is unsigned but takes scores relative to par, so a total of two under is stored as
    // 0xFFFFFFFE. Comparing without this cast would rank it as the highest score.
    return static_cast<int32_t>(player.totalScore);
}

/// The win of a hole that two players or sides play for: 0, 1 or 2 for halved. Counted once per hole played.
void TallyHole(HoleEntry& hole, RuleFacts& facts, int first, int second, uint32_t& firstWins, uint32_t& secondWins)
{
    // The state is written again on every call, but the win counters move only on the first one,
    // so the strokes have to be final by then.
    hole.holeState = first < second ? 0 : second < first ? 1 : 2;
    if (facts.roundFinished || facts.holeTallied)
        return;
    facts.holeTallied = true;
    if (hole.holeState == 0)
        ++firstWins;
    else if (hole.holeState == 1)
        ++secondWins;
}

// Works out the state of the holes afresh from the first position each time, which is why it needs
// no tally flag.
void SettleGuildBattle(RoundDocument& document, const RoundContext& context)
{
    const RoomPlayerRecord* a = context.guildSeats[0];
    const RoomPlayerRecord* b = context.guildSeats[1];
    if (!a || !b)
        return;
    for (uint8_t position = 1; position <= document.holeNumber && position <= context.holeOrder.size(); ++position) {
        HoleEntry* hole = document.GetHole(context.holeOrder[position - 1]);
        if (!hole)
            return;
        const size_t index = context.holeOrder[position - 1] - 1;
        const int strokesA = a->holeStrokeCount[index], strokesB = b->holeStrokeCount[index];
        // A zero count means that this seat has no result for the hole yet; the walk ends there
        // and later holes keep their state.
        if (strokesA == 0 || strokesB == 0)
            return;
        hole->holeState = strokesA < strokesB ? 0 : strokesB < strokesA ? 1 : 2;
    }
}

void OrderNextTees(RoundDocument& document, const RoundContext& context, RuleFacts& facts)
{
    if (context.mode == GameMode::Match) {
        PlayerInfoRecord* first = document.GetPlayerInfo(facts.firstSide);
        PlayerInfoRecord* other = document.GetPlayerInfo(facts.firstSide ^ 1);
        if (!first || !other)
            return;
        // The side that went first loses that right only by taking more strokes: 5 against 4 flips
        // it, while 4 against 4 leaves it.
        if (StrokesOn(first->holeStrokes, document.holeNumber) > StrokesOn(other->holeStrokes, document.holeNumber))
            facts.firstSide ^= 1;
        // This swap happens whatever the result, so a second call on the same hole puts the bytes
        // back.
        for (PlayerInfoRecord& side : document.sides)
            std::swap(side.sideTurnBytes[0], side.sideTurnBytes[1]);
        return;
    }
    if (context.mode != GameMode::Stroke)
        return;
    HoleEntry* hole = document.CurrentHole();
    if (!hole)
        return;
    auto players = Players(document);
    for (size_t slot = 0; slot < players.size() && slot < hole->teeOrderBySlot.size(); ++slot) {
        const PlayerRoundRecord& player = players[slot];
        if (!IsPresent(player)) {
            // Those who left take the last place and aren't counted among the others: with four
            // players and one gone, the leaver gets 4 and the rest share out 1 to 3.
            hole->teeOrderBySlot[slot] = document.playerCount;
            continue;
        }
        const int strokes = StrokesOn(player, document.holeNumber);
        uint8_t before = 0;
        for (const PlayerRoundRecord& other : players) {
            if (&other == &player || !IsPresent(other))
                continue;
            const int otherStrokes = StrokesOn(other, document.holeNumber);
            // Fewer strokes go first, and level players keep their previous order. Strokes 4, 3, 4
            // with presentBefore 0, 1, 2 give the tee order 2, 1, 3.
            if (otherStrokes < strokes || (otherStrokes == strokes && other.presentBefore < player.presentBefore))
                ++before;
        }
        hole->teeOrderBySlot[slot] = 1 + before;
    }
    // Kept apart from the loop above because that loop still compares the old presentBefore
    // values. The stored order breaks the next hole's ties, and a repeat with unchanged strokes
    // gives the same order again.
    for (size_t slot = 0; slot < players.size() && slot < hole->teeOrderBySlot.size(); ++slot)
        players[slot].presentBefore = hole->teeOrderBySlot[slot] - 1;
}

} // namespace

// `position` is the one-based place in the hole order, not the hole number. If several pot flags
// are set, the first one tested wins; with none set the base is 1.
uint32_t GetHolePot(const RoundContext& context, int position)
{
    const double base = context.roomFlags & kRoomPotBase1     ? 1.0
                        : context.roomFlags & kRoomPotBase2_5 ? 2.5
                        : context.roomFlags & kRoomPotBase5   ? 5.0
                                                              : 1.0;
    // The pot grows by half its starting value every three positions. With base 2.5, position 7
    // has two steps: 2.5 * 2.0 * 20 = 100, or 200 if it is the last hole.
    const int steps = (position - 1) / 3;
    double pot = base * (1.0 + 0.5 * steps) * 20.0;
    if (position == context.holeCount)
        pot *= 2.0;
    // A negative double can't be converted to an unsigned type with a defined result, so it is
    // raised to 0 first.
    return static_cast<uint32_t>(std::max(pot, 0.0));
}

void UpdateStandings(RoundDocument& document, const RoundContext& context, RuleFacts& facts)
{
    const uint8_t holeNumber = document.holeNumber;
    HoleEntry* hole = document.CurrentHole();
    // Must test the same two values as the orderings passed with it below; otherwise players could
    // be neither better nor tied and end up with equal unique ranks.
    auto tiedOnScore = [](const PlayerRoundRecord& a, const PlayerRoundRecord& b) {
        return Total(a) == Total(b) && a.roundZel.GetInt() == b.roundZel.GetInt();
    };

    switch (context.mode) {
    case GameMode::Stroke:
        Rank(
            document,
            [](const PlayerRoundRecord& a, const PlayerRoundRecord& b) {
                return Total(a) < Total(b) || (Total(a) == Total(b) && a.roundZel.GetInt() > b.roundZel.GetInt());
            },
            tiedOnScore);
        break;
    case GameMode::Ladder:
        // The tally comes before the ranking because in Ladder totalScore counts holes won, and
        // the ranking reads it. For the same reason the higher total is the better one here,
        // unlike in Stroke.
        if (hole && document.players.size() >= 2 && document.playerCount >= 2)
            TallyHole(*hole, facts, StrokesOn(document.players[0], holeNumber),
                      StrokesOn(document.players[1], holeNumber), document.players[0].totalScore,
                      document.players[1].totalScore);
        Rank(
            document,
            [](const PlayerRoundRecord& a, const PlayerRoundRecord& b) {
                return Total(a) > Total(b) || (Total(a) == Total(b) && a.roundZel.GetInt() > b.roundZel.GetInt());
            },
            tiedOnScore);
        break;
    case GameMode::Match:
        // Match writes no rank nibbles; the wins go to the sides, and FinishPlayer copies them to
        // the players.
        if (hole && document.sides.size() == 2)
            TallyHole(*hole, facts, StrokesOn(document.sides[0].holeStrokes, holeNumber),
                      StrokesOn(document.sides[1].holeStrokes, holeNumber), document.sides[0].holesWon,
                      document.sides[1].holesWon);
        break;
    case GameMode::GuildBattle: SettleGuildBattle(document, context); break;
    case GameMode::ZelBattle:
        Rank(
            document,
            [](const PlayerRoundRecord& a, const PlayerRoundRecord& b) { return a.roundBalance > b.roundBalance; },
            [](const PlayerRoundRecord& a, const PlayerRoundRecord& b) { return a.roundBalance == b.roundBalance; });
        break;
    default: break;
    }
    facts.standingsChanged = true;

    // When the server orders the turns, the local tee order is left untouched.
    if (!context.ServerOrdersTurns())
        OrderNextTees(document, context, facts);
}

bool TakeOutLeaver(RoundDocument& document, const RoundContext& context, RuleFacts& facts, uint8_t slot,
                   uint32_t roomZel)
{
    PlayerRoundRecord* leaver = document.GetPlayer(slot);
    if (!leaver)
        return false;
    // Set before the count and the ranking below, so that both already treat this player as gone.
    leaver->state = PlayerRoundRecord::kLeft;
    uint8_t present = 0;
    for (uint8_t s = 0; s < document.playerCount && s < document.players.size(); ++s)
        present += !document.players[s].HasLeft();
    // The leaver ranks just behind those who remain: if three are left, both nibbles become 4,
    // giving 0x44. UpdateStandings won't overwrite this, since ranking skips absent players.
    const uint8_t rank = static_cast<uint8_t>(std::min(present + 1, 15));
    leaver->turnNibbles = static_cast<uint8_t>(rank << 4 | rank);
    UpdateStandings(document, context, facts);
    if (context.mode == GameMode::Stroke) {
        document.levelGrade = 0;
        ComputeLevelGrade(document, context);
    }
    if (context.mode == GameMode::ZelBattle) {
        // A play-off is booked on the last hole of the order.
        const uint8_t hole =
            document.playOff && context.holeCount > 0 ? context.holeOrder[context.holeCount - 1] : document.holeNumber;
        // The leaver pays the room's Zel, but no more than the current pot holds. With 100 asked
        // and 60 in the pot, 60 is paid: a balance of 20 becomes -40, while a balance of 200 drops
        // to 0 because no winnings are kept. The gain is therefore 0 in both cases, and the
        // payment moves to the forfeit pool.
        const uint32_t paid = std::min(roomZel, document.zelPot.currentPot);
        leaver->roundBalance = std::min(leaver->roundBalance - static_cast<int32_t>(paid), 0);
        leaver->zelGain = static_cast<uint32_t>(std::max(leaver->roundBalance, 0));
        document.zelPot.forfeitPool += paid;
        if (hole >= 1 && hole <= kCourseHoles) {
            leaver->holeValues[hole - 1].Set(-static_cast<int32_t>(paid));
            leaver->holeScores[hole - 1].Set(-1);
        }
    }
    return true;
}

// Prepares the present players for a hole, placing tee and ball at the same point; those who left
// keep their old values. A missing saved lie counts as 0.
void ResetHolePlayers(RoundDocument& document, const RoundContext& context, RuleFacts& facts, const Vec3& position,
                      std::optional<uint8_t> savedLie)
{
    uint8_t present = 0;
    for (PlayerRoundRecord& player : Players(document)) {
        if (!IsPresent(player))
            continue;
        ++present;
        player.teePosition = player.ballPosition = position;
        player.timeOutsOnHole = 0;
        player.penaltyCount = 0;
        player.despairShown = 0;
        player.shotBonusKind = player.shotBonusFlag = 0;
        player.lieVariant = savedLie.value_or(0);
    }
    // The hole's shot bonus, which the hole's settlement and its packet to the server take, is this hole's alone.
    for (PlayerInfoRecord& side : document.sides) {
        side.shotBonusKind = side.shotBonusFlag = 0;
        if (context.mode == GameMode::Match)
            side.teePosition = position;
    }
    if (HoleEntry* hole = document.CurrentHole())
        hole->activePlayers = present;
    // Without this TallyHole would take the new hole as already counted and record no win for it.
    facts.holeTallied = false;
}

bool IsHoleOver(RoundDocument& document, const RoundContext& context, RuleFacts& facts)
{
    const uint8_t holeNumber = document.holeNumber;
    switch (context.mode) {
    case GameMode::Stroke: {
        // State 0 keeps the hole open, and state 2 does so until at least one stroke is recorded.
        for (const PlayerRoundRecord& player : Players(document))
            if (player.state == 0 || (player.state == 2 && StrokesOn(player, holeNumber) <= 0))
                return false;
        // In Stroke a positive answer also refreshes the ranks and the tee order; the other modes
        // only answer the question.
        UpdateStandings(document, context, facts);
        return true;
    }
    case GameMode::Ladder:
    case GameMode::ZelBattle: {
        if (document.players.size() < 2 || document.playerCount < 2)
            return false;
        const PlayerRoundRecord &first = document.players[0], &second = document.players[1];
        const int s0 = StrokesOn(first, holeNumber), s1 = StrokesOn(second, holeNumber);
        if (first.state == 1 && second.state == 1)
            return true;
        // The unfinished player needs at least one more stroke, so being level already means
        // losing the hole. With 4 strokes finished, an opponent still playing on 4 can't do better
        // than 5, but one on 3 could still halve.
        if (first.state == 1)
            return s0 <= s1;
        if (second.state == 1)
            return s0 >= s1;
        return false;
    }
    case GameMode::Match: {
        if (document.sides.size() < 2)
            return false;
        if (document.sides[0].state == 1)
            return true;
        return document.sides[1].state == 1 && StrokesOn(document.sides[0].holeStrokes, holeNumber) >=
                                                   StrokesOn(document.sides[1].holeStrokes, holeNumber);
    }
    case GameMode::Tournament:
    case GameMode::TeamTournament:
    case GameMode::GuildBattle: {
        const PlayerRoundRecord* current = document.GetPlayer(document.currentSlot);
        return current && current->state == 1;
    }
    default: return false;
    }
}

// Zero strokes count as a result here; only -1 does not. In Match just the side that doesn't go
// first is looked at, and elsewhere just players in state 0.
bool HasPlayerWithoutHoleResult(RoundDocument& document, const RoundContext& context, const RuleFacts& facts)
{
    if (context.mode == GameMode::Match) {
        const PlayerInfoRecord* other = document.GetPlayerInfo(facts.firstSide ^ 1);
        return other && StrokesOn(other->holeStrokes, document.holeNumber) == kNoResult;
    }
    return std::ranges::any_of(Players(document), [&](const PlayerRoundRecord& player) {
        return player.state == 0 && StrokesOn(player, document.holeNumber) == kNoResult;
    });
}

namespace {

void FinishPlayer(RoundDocument& document, const RoundContext& context, const RuleFacts& facts, uint8_t slot)
{
    if (slot >= document.playerCount)
        return;
    PlayerRoundRecord* player = document.GetPlayer(slot);
    if (!player || !IsPresent(*player))
        return;
    const HoleEntry* hole = document.CurrentHole();
    // Guards against booking a hole twice. A player with holePosition 2 books the hole at position
    // 3 and moves to 3; a repeated call then compares 3 with 4 and only sets the state.
    const bool nextInOrder = context.PositionOf(document.holeNumber) == player->holePosition + 1;
    if (hole && nextInOrder && !facts.roundFinished) {
        const int strokes = StrokesOn(*player, document.holeNumber);
        player->totalStrokesByte = static_cast<uint8_t>(player->totalStrokesByte + strokes);
        if (context.mode == GameMode::Match) {
            // Copies the side's wins as they stand now, so a win tallied after this point isn't in
            // the player's total yet.
            if (const PlayerInfoRecord* side = document.GetPlayerInfo(player->team))
                player->totalScore = side->holesWon;
        } else if (context.mode != GameMode::Ladder && context.mode != GameMode::ZelBattle) {
            // Adds the score relative to par, relying on unsigned wraparound: 3 strokes on a par 4
            // lower the total by one. Ladder is left out because its total counts holes won, and
            // ZelBattle because it ranks by balance.
            player->totalScore += static_cast<uint32_t>(strokes - hole->par);
        }
        ++player->holePosition;
    }
    player->state = 1;
}

} // namespace

// Returns true when the slot holds a player, even if FinishPlayer booked nothing because that
// player had left or the hole was already counted.
bool FinishHole(RoundDocument& document, const RoundContext& context, const RuleFacts& facts, uint8_t slot)
{
    PlayerRoundRecord* player = slot < document.playerCount ? document.GetPlayer(slot) : nullptr;
    if (!player)
        return false;
    const bool match = context.mode == GameMode::Match;
    if (match)
        FinishHoleForSide(document, player->team);
    FinishPlayer(document, context, facts, slot);
    if (match && player->partner != PlayerRoundRecord::kNoPartner)
        FinishPlayer(document, context, facts, player->partner);
    return true;
}

// Adds to the sum on every call, so it must run once per side and hole; FinishHole calls it once
// for both partners.
void FinishHoleForSide(RoundDocument& document, uint8_t side)
{
    PlayerInfoRecord* info = document.GetPlayerInfo(side);
    if (!info)
        return;
    // A hole without a result counts as 0, as adding -1 would lower the sum.
    const int strokes = std::max(StrokesOn(info->holeStrokes, document.holeNumber), 0);
    info->strokeSum = static_cast<uint8_t>(info->strokeSum + strokes);
    info->state = 1;
}

bool FinishSide(RoundDocument& document, const RoundContext& context, const RuleFacts& facts, uint8_t side)
{
    if (context.mode != GameMode::Match || side > 1)
        return false;
    // Stops at the first player of the side, because FinishHole takes the partner along and a
    // second call would add the side's strokes again.
    for (uint8_t slot = 0; slot < 4 && slot < document.playerCount; ++slot)
        if (const PlayerRoundRecord* player = document.GetPlayer(slot); player && player->team == side)
            return FinishHole(document, context, facts, slot);
    return false;
}

namespace {

// Finds where the current hole's strokes are kept: with the side in Match, with the player
// otherwise. A result that isn't null also proves that the slot has a player, and both callers
// rely on this when they use GetPlayer without a check.
CValueHolder* CurrentStrokes(RoundDocument& document, const RoundContext& context, uint8_t slot)
{
    PlayerRoundRecord* player = document.GetPlayer(slot);
    const uint8_t number = document.holeNumber;
    if (!player || number < 1 || number > kCourseHoles)
        return nullptr;
    if (context.mode != GameMode::Match)
        return &player->holeStrokes[number - 1];
    PlayerInfoRecord* side = document.GetPlayerInfo(player->team);
    return side ? &side->holeStrokes[number - 1] : nullptr;
}

} // namespace

bool IsOverStrokeLimit(RoundDocument& document, const RoundContext& context)
{
    const CValueHolder* strokes = CurrentStrokes(document, context, document.currentSlot);
    const HoleEntry* hole = document.CurrentHole();
    if (!strokes || !hole)
        return false;
    const int limit = hole->par + HoleEntry::kStrokeLimitOverPar;
    const bool finished = document.GetPlayer(document.currentSlot)->state == 1;
    // A player still on the hole is over once the limit is reached, since the next stroke would
    // pass it. If the limit is 10, an unfinished 10 is over, a finished 10 is not, and a finished
    // 11 is.
    return finished ? strokes->GetInt() > limit : strokes->GetInt() >= limit;
}

void GiveUpHole(RoundDocument& document, const RoundContext& context, uint8_t slot)
{
    CValueHolder* strokes = CurrentStrokes(document, context, slot);
    const HoleEntry* hole = document.CurrentHole();
    if (!strokes || !hole)
        return;
    // Replaces the strokes played so far instead of adding to them. In Match this changes the
    // side's count, while the give-up is noted on the player; the player's state stays as it was.
    strokes->Set(hole->par + HoleEntry::kGivenUpOverPar);
    ++document.GetPlayer(slot)->giveUps;
}

TimeOutVerdict HasTooManyTimeOuts(RoundDocument& document, const RoundContext& context)
{
    const PlayerRoundRecord* player = document.GetPlayer(document.currentSlot);
    if (!player)
        return TimeOutVerdict::Within;
    // Partners in Match share one allowance, so two time-outs by one and one by the other reach
    // the limit of three. ResetHolePlayers clears the counts for each hole.
    int count = player->timeOutsOnHole;
    if (context.mode == GameMode::Match && player->partner != PlayerRoundRecord::kNoPartner)
        if (const PlayerRoundRecord* partner = document.GetPlayer(player->partner))
            count += partner->timeOutsOnHole;
    if (count < 3)
        return TimeOutVerdict::Within;
    return context.ServerOrdersTurns() ? TimeOutVerdict::TooMany : TimeOutVerdict::TooManyAndLeaves;
}

std::optional<ItemTypeId> LadderRewardItem(const RoundDocument& document, const RoundContext& context)
{
    if (context.mode != GameMode::Ladder)
        return std::nullopt;
    const uint8_t position = context.PositionOf(document.holeNumber);
    if (position == RoundContext::kNotInOrder)
        return std::nullopt;
    // Spreads about nine rewards over the round: 18 holes give one at every second position, 9
    // holes at each one. Rounds of fewer than 9 would divide to 0, and the lower bound of 1 keeps
    // the remainder below valid.
    const int every = std::max(context.holeCount / 9, 1);
    if (position % every != 0)
        return std::nullopt;
    const size_t index = position / every;
    if (index >= context.positionRandoms.size())
        return std::nullopt;
    struct Weight {
        uint8_t item, weight;
    };
    // The weights add up to 100, so a roll from 0 to 99 always finds an entry; a smaller sum would
    // leave some rolls without an item. The running sums are 15, 28, 46, 58, 76 and 100, so a roll
    // of 50 gives item 11. The stored random number makes repeated calls for the same hole agree.
    static constexpr std::array<Weight, 6> kWeights{{{0, 15}, {1, 13}, {10, 18}, {11, 12}, {4, 18}, {12, 24}}};
    const uint32_t roll = context.positionRandoms[index] % 100;
    uint32_t reach = 0;
    for (const Weight& weight : kWeights) {
        reach += weight.weight;
        if (roll < reach)
            return kItemTypeBits | weight.item;
    }
    return std::nullopt;
}

// Gives the same item to every present player, matching players and room slots by index.
void GrantLadderItems(RoundDocument& document, const RoundContext& context, std::array<UserInfoRecord, 4>& roomSlots)
{
    const std::optional<ItemTypeId> item = LadderRewardItem(document, context);
    if (!item)
        return;
    auto players = Players(document);
    for (size_t slot = 0; slot < players.size() && slot < roomSlots.size(); ++slot) {
        if (!IsPresent(players[slot]))
            continue;
        auto& items = roomSlots[slot].selection.items;
        // The item takes the first placeholder only, so a player without one gets nothing, and a
        // second call on the same hole would fill the next.
        if (auto free = std::ranges::find(items, kLadderRewardPlaceholder); free != items.end())
            *free = *item;
    }
}
