/*
 * Plays whole rounds from scripted shots on a document of its own, with no game running around it.
 * PlayRound hands each hole to PlayHole, which prepares it with StartHole, then alternates
 * IsHoleDone, NextShooter and PlayShot until the hole is decided, and closes it with EndHole. The
 * document carries the strokes and each player's state between these steps, where state 0 means
 * still out on the hole. IsHoleDone also leaves the Zel battle's winner for EndHole, so that order
 * must hold.
 */
#include "round/scoring/round_referee.h"

#include "round/scoring/hole_results.h"
#include "round/scoring/standings.h"

#include <algorithm>

namespace {

// Lies outside the slots 0 to 3, so it cannot be mistaken for a player.
constexpr uint8_t kNobody = 255;

bool IsPresent(const PlayerRoundRecord& player)
{
    return !player.HasLeft();
}

} // namespace

RoundReferee::RoundReferee(const RoundContext& context, uint8_t players, uint32_t zel) : m_context(context)
{
    players = std::clamp<uint8_t>(players, 1, 4);
    m_document.gameMode = context.mode;
    m_document.AllocPlayers(players);
    m_document.AllocSides();
    m_document.AllocHoles();
    m_document.playerCount = players;
    for (uint8_t slot = 0; slot < players; ++slot) {
        PlayerRoundRecord& player = m_document.players[slot];
        player.order = slot;
        // The Zel battle's winner is named by this id and not by the slot: slot 2 is 102.
        player.connectionId = 100u + slot;
        player.team = slot / 2;
        // Flipping the lowest bit pairs 0 with 1 and 2 with 3, in step with the teams of slot / 2.
        // With three players slot 2 would point to the absent slot 3, so the check below clears
        // it.
        player.partner =
            context.mode == GameMode::Match ? static_cast<uint8_t>(slot ^ 1) : PlayerRoundRecord::kNoPartner;
        if (player.partner >= players)
            player.partner = PlayerRoundRecord::kNoPartner;
        m_roomZel[slot] = zel;
    }
    for (uint8_t position = 1; position <= context.holeCount; ++position)
        if (HoleEntry* hole = m_document.GetHole(context.holeOrder[position - 1]))
            hole->pot = hole->potInitial = GetHolePot(context, position);
    m_document.holeNumber = context.holeOrder[0];
}

// In a match both partners get the same counter, their side's; elsewhere each player has his own.
// Null for an unknown slot or a hole number outside the course, so callers must check.
CValueHolder* RoundReferee::Strokes(uint8_t slot)
{
    PlayerRoundRecord* player = m_document.GetPlayer(slot);
    const uint8_t number = m_document.holeNumber;
    if (!player || number < 1 || number > kCourseHoles)
        return nullptr;
    if (m_context.mode == GameMode::Match) {
        PlayerInfoRecord* side = m_document.GetPlayerInfo(player->team);
        return side ? &side->holeStrokes[number - 1] : nullptr;
    }
    return &player->holeStrokes[number - 1];
}

void RoundReferee::StartHole(uint8_t par)
{
    HoleEntry* hole = m_document.CurrentHole();
    hole->par = par;
    ResetHolePlayers(m_document, m_context, m_facts, hole->teePosition);
    for (PlayerInfoRecord& side : m_document.sides)
        side.state = 0;
    for (uint8_t slot = 0; slot < m_document.playerCount; ++slot) {
        PlayerRoundRecord& player = m_document.players[slot];
        if (!IsPresent(player))
            continue;
        // State 0 puts the player back in play; NextShooter passes over any other state.
        player.state = 0;
        if (CValueHolder* strokes = Strokes(slot))
            strokes->Set(0);
    }
    // The lowest slot of each side tees off on every hole; NextShooter derives the alternation
    // from it.
    for (uint8_t side = 0; side < m_document.sides.size(); ++side)
        for (uint8_t slot = 0; slot < m_document.playerCount; ++slot)
            if (m_document.players[slot].team == side) {
                m_document.sides[side].holeStartSlot = slot;
                break;
            }
    OpenZelBattlePot(m_document, m_context, m_context.ownSlot);
    // Every slot's script starts again at its first shot, and no winner is carried over from the
    // hole before.
    m_nextShot = {};
    m_zelWinner = -1;
}

// The player with the fewest strokes shoots next, and the strict comparison gives ties to the
// lowest slot: counts 2, 1, 1 pick slot 1. Returns kNobody when no present player is still out.
uint8_t RoundReferee::NextShooter() const
{
    uint8_t best = kNobody;
    int bestStrokes = 0;
    const bool match = m_context.mode == GameMode::Match;
    for (uint8_t slot = 0; slot < m_document.playerCount; ++slot) {
        const PlayerRoundRecord& player = m_document.players[slot];
        if (!IsPresent(player) || player.state != 0)
            continue;
        const auto& strokes = match ? m_document.sides[player.team].holeStrokes : player.holeStrokes;
        const int count = strokes[m_document.holeNumber - 1].GetInt();
        if (match) {
            // The side's players take turns, the one who teed off first.
            const bool first = m_document.sides[player.team].holeStartSlot == slot;
            // At an even side count the player who teed off shoots, at an odd one his partner:
            // count 0 skips the partner, count 1 the opener. A player without a partner takes
            // every turn.
            if (first != (count % 2 == 0) && player.partner != PlayerRoundRecord::kNoPartner)
                continue;
        }
        if (best == kNobody || count < bestStrokes) {
            best = slot;
            bestStrokes = count;
        }
    }
    return best;
}

void RoundReferee::PlayShot(uint8_t slot, ShotOutcome outcome)
{
    // The limit checks below are passed the document but no slot, so the shooter has to be
    // recorded before they run.
    m_document.currentSlot = slot;
    PlayerRoundRecord& player = m_document.players[slot];
    CValueHolder* strokes = Strokes(slot);
    if (!strokes)
        return;
    // A turn counts its stroke as it starts, so a player waiting for his turn has the strokes he has played.
    strokes->Set(strokes->GetInt() + 1);
    switch (outcome) {
    // Returns ahead of the stroke limit check, so a ball that is holed is never turned into a
    // give-up.
    case ShotOutcome::Holed: FinishHole(m_document, m_context, m_facts, slot); return;
    case ShotOutcome::GiveUp:
        GiveUpHole(m_document, m_context, slot);
        FinishHole(m_document, m_context, m_facts, slot);
        return;
    case ShotOutcome::TimeOut:
        // Counted before the verdict, so the present time-out is included. One within the limit
        // still costs the stroke added above and goes on to the stroke limit.
        ++player.timeOutsOnHole;
        if (HasTooManyTimeOuts(m_document, m_context) != TimeOutVerdict::Within) {
            GiveUpHole(m_document, m_context, slot);
            FinishHole(m_document, m_context, m_facts, slot);
            return;
        }
        break;
    // The turn's own stroke is already counted, so a penalty after two strokes leaves four.
    case ShotOutcome::Penalty: strokes->Set(strokes->GetInt() + 1); break;
    case ShotOutcome::Rest: break;
    }
    if (IsOverStrokeLimit(m_document, m_context)) {
        GiveUpHole(m_document, m_context, slot);
        FinishHole(m_document, m_context, m_facts, slot);
    }
}

// More than a query: the ladder and match decisions can finish the player who is still out, and
// the Zel battle stores its winner. PlayHole therefore asks before every turn, the first included.
bool RoundReferee::IsHoleDone()
{
    switch (m_context.mode) {
    case GameMode::Ladder: return DecideLadderHole(m_document, m_context, m_facts, m_context.ownSlot).has_value();
    case GameMode::Match: return DecideMatchHole(m_document, m_context, m_facts, m_context.ownSlot).has_value();
    case GameMode::ZelBattle: {
        // Played out by everybody; the fewest strokes win when nobody shares them.
        int fewest = 0, holders = 0;
        for (uint8_t slot = 0; slot < m_document.playerCount; ++slot) {
            const PlayerRoundRecord& player = m_document.players[slot];
            if (!IsPresent(player))
                continue;
            if (player.state == 0)
                return false;
            const int strokes = player.holeStrokes[m_document.holeNumber - 1].GetInt();
            // Strokes of 5, 3, 4 leave one holder and the second player wins; 4, 3, 3 leave two
            // holders and nobody does. A call that returns false may leave a provisional winner,
            // which the next complete count overwrites.
            if (holders == 0 || strokes < fewest) {
                fewest = strokes;
                holders = 1;
                m_zelWinner = static_cast<int32_t>(player.connectionId);
            } else if (strokes == fewest) {
                ++holders;
            }
        }
        if (holders != 1)
            m_zelWinner = -1;
        return true;
    }
    default: return IsHoleOver(m_document, m_context, m_facts);
    }
}

void RoundReferee::EndHole()
{
    // Settling comes before the standings because it gives the losers a stroke, and both need
    // holeNumber to name the finished hole still.
    if (m_context.mode == GameMode::ZelBattle)
        SettleZelBattleHole(m_document, m_context, m_facts, m_roomZel, m_zelWinner);
    UpdateStandings(m_document, m_context, m_facts);
    // Offline the round ends with the last hole of the order.
    if (m_context.PositionOf(m_document.holeNumber) >= m_context.holeCount) {
        m_over = true;
        return;
    }
    // The 1-based position serves as the index of the following hole; the test above keeps it
    // inside the order.
    m_document.holeNumber = m_context.holeOrder[m_context.PositionOf(m_document.holeNumber)];
}

// True while the round goes on; false for the hole that ends it and for any call after that, which
// plays nothing.
bool RoundReferee::PlayHole(const RefereeHole& hole)
{
    if (m_over)
        return false;
    StartHole(hole.par);
    // Every turn adds a stroke or finishes a player, and the stroke limit ends each hole, so this ends.
    while (!IsHoleDone()) {
        const uint8_t slot = NextShooter();
        // Ends the loop when no one can shoot although the mode has not called the hole decided.
        if (slot == kNobody)
            break;
        const auto& shots = hole.shots[slot];
        // The index moves on even past the end of the script. From there each turn is a Rest,
        // which adds a stroke until the hole is decided or the limit makes the player give up.
        const size_t next = m_nextShot[slot]++;
        PlayShot(slot, next < shots.size() ? shots[next] : ShotOutcome::Rest);
    }
    EndHole();
    return !m_over;
}

// Counts the hole that ends the round and ignores the scripts after it: five scripts for a
// three-hole order return 3. With fewer scripts than holes, a later call continues at the next
// hole.
int RoundReferee::PlayRound(std::span<const RefereeHole> holes)
{
    int played = 0;
    for (const RefereeHole& hole : holes) {
        if (m_over)
            break;
        PlayHole(hole);
        ++played;
    }
    return played;
}
