/*
 * Fills a slot's round record from the caller's facts, grades the players' levels for the whole
 * document, and picks player count, character and outfit for offline play. InitPlayerRecord looks
 * only at lower slots, for the partner in a match and for the turn number elsewhere, so slots must
 * be filled in ascending order with their teams already set. ComputeLevelGrade reads the levels
 * stored there and has to run afterwards.
 */
#include "round/scoring/player_setup.h"

#include "round/scoring/swing_grading.h"

#include <algorithm>

namespace {

bool IsPresent(const PlayerRoundRecord& player)
{
    return !player.HasLeft();
}

// One step of an outfit; positions that a list leaves out keep the part they had.
struct PartChange {
    uint8_t position;
    ItemTypeId part; ///< 0 empties the position.
};

constexpr std::array<PartChange, 5> kParts0{{{3, 0x8006001}, {5, 0x800A000}, {6, 0}, {7, 0}, {8, 0x8010002}}};
constexpr std::array<PartChange, 5> kParts1{{{0, 0x8040802}, {2, 0x8044000}, {4, 0}, {5, 0}, {7, 0x804E001}}};
constexpr std::array<PartChange, 10> kParts2{{{0, 0x8080801},
                                              {1, 0},
                                              {2, 0x8084004},
                                              {3, 0},
                                              {4, 0x8088801},
                                              {5, 0x808A004},
                                              {6, 0},
                                              {7, 0x808E003},
                                              {8, 0x8090800},
                                              {9, 0x8092800}}};
constexpr std::array<PartChange, 7> kParts3{
    {{2, 0x80C4003}, {3, 0}, {5, 0x80CA003}, {6, 0}, {7, 0x80CE003}, {8, 0x80D0801}, {10, 0x80D4800}}};
constexpr std::array<PartChange, 6> kParts4{
    {{2, 0x8104002}, {3, 0x8106001}, {4, 0x8108002}, {5, 0x810A002}, {9, 0x8112000}, {10, 0x8114000}}};
// Indexed by character; spans let lists of different lengths share one table.
constexpr std::array<std::span<const PartChange>, 5> kOfflineParts{kParts0, kParts1, kParts2, kParts3, kParts4};

} // namespace

std::optional<ItemSlots> InitPlayerRecord(RoundDocument& document, const RoundContext& context, uint8_t slot,
                                          const PlayerSetupFacts& facts)
{
    if (slot >= document.playerCount || slot >= document.players.size())
        return std::nullopt;
    PlayerRoundRecord& player = document.players[slot];
    const bool match = context.mode == GameMode::Match;
    PlayerInfoRecord* side = match ? document.GetPlayerInfo(player.team) : nullptr;

    uint8_t presentBelow = 0;
    if (match) {
        // The link is written on both records: filling slot 1 after slot 0 of the same team gives
        // slot 0 partner 1 and slot 1 partner 0. Filling them the other way round would clear the
        // first link here.
        player.partner = PlayerRoundRecord::kNoPartner;
        for (uint8_t lower = 0; lower < slot; ++lower) {
            if (document.players[lower].team == player.team) {
                player.partner = lower;
                document.players[lower].partner = slot;
                break;
            }
        }
        player.playerColour = side ? side->colour : 0;
    } else {
        // Players who have left are skipped, so slot 2 with slot 0 gone gets presentBefore 1.
        presentBelow =
            static_cast<uint8_t>(std::count_if(document.players.begin(), document.players.begin() + slot, IsPresent));
        player.presentBefore = presentBelow;
        player.playerColour = slot < kSlotColours.size() ? kSlotColours[slot] : 0;
    }

    player.connectionId = facts.connectionId;
    // The high nibble is set to 1. The low one holds the 1-based place among the present players,
    // so two present below give 0x13; a match keeps the low nibble it already had.
    player.turnNibbles = static_cast<uint8_t>(1 << 4 | (match ? player.turnNibbles & 0xF : (1 + presentBelow) & 0xF));
    player.state = 2;

    const bool levelled = context.roomFlags & kRoomLevelled;
    const float value = levelled ? 0.0f : facts.caddieValue;
    if (match) {
        // Both players of a side share its gauge, so a value only ever raises it: from an empty
        // gauge, 20 and 35 leave 35 in either order. The player's own gauge stays at 0 in a match.
        if (side && side->powerGauge.GetFloat() < value)
            side->powerGauge.Set(std::clamp(value, 0.0f, 99.0f));
        player.powerGauge.Set(0.0f);
    } else {
        player.powerGauge.Set(value);
    }

    player.zelGain = 0;
    player.roundZel = {};
    player.roundValue = {};
    player.holeStrokes = player.holePutts = player.holeScores = player.holeValues = {};
    player.level = facts.level;

    std::optional<ItemSlots> items;
    if (context.mode == GameMode::Ladder)
        items.emplace().fill(kLadderRewardPlaceholder);
    else if (levelled)
        items.emplace().fill(0);
    // Comes last because offline play replaces whatever the ladder or a levelled room put in the
    // items. An online round in another mode returns nothing, and the slot's items stay unchanged.
    if (!context.online) {
        player.order = slot;
        items.emplace().fill(kOfflineItem);
    }
    return items;
}

void ComputeLevelGrade(RoundDocument& document, const RoundContext& context)
{
    // The player count may exceed the allocated records, so the smaller number bounds the span.
    const auto players =
        std::span(document.players).first(std::min<size_t>(document.playerCount, document.players.size()));
    switch (context.mode) {
    case GameMode::Stroke:
    case GameMode::Ladder:
    case GameMode::ZelBattle:
        // The maximum includes the grade already stored, so a repeated call can raise it but never
        // lower it.
        for (const PlayerRoundRecord& player : players)
            if (IsPresent(player))
                document.levelGrade = std::max(document.levelGrade, static_cast<uint8_t>(LevelGrade(player.level)));
        break;
    case GameMode::Match:
        // Each side's sum is halved with truncation, so grades 3 and 4 give 3, and the better side
        // decides.
        for (uint8_t team = 0; team < 2; ++team) {
            int sum = 0;
            for (const PlayerRoundRecord& player : players)
                if (player.team == team)
                    sum += LevelGrade(player.level);
            document.levelGrade = std::max(document.levelGrade, static_cast<uint8_t>(sum / 2));
        }
        break;
    default: break;
    }
}

std::optional<uint8_t> OfflineCharacterIndex(uint8_t slot, uint8_t optionsCharacter, uint32_t random,
                                             size_t characterCount)
{
    // Must come first: the modulo and characterCount - 1 below both need at least one character.
    if (characterCount == 0)
        return std::nullopt;
    const size_t index = slot == 0 ? optionsCharacter : random % characterCount;
    // An options value beyond the table falls back to the last character: 9 of 5 gives index 4.
    return static_cast<uint8_t>(std::min(index, characterCount - 1));
}

void ApplyOfflineParts(uint8_t index, PartList& parts)
{
    if (index >= kOfflineParts.size())
        return;
    for (const PartChange& change : kOfflineParts[index])
        if (change.position < parts.size())
            parts[change.position] = change.part;
}

uint8_t OfflinePlayerCount(GameMode mode, uint8_t optionsCount)
{
    switch (mode) {
    case GameMode::Match: return 4;
    // A battle needs an opponent, so an options count of 1 still gives two players.
    case GameMode::ZelBattle: return std::clamp<uint8_t>(optionsCount, 2, 4);
    case GameMode::Ladder: return 2;
    default: return 1;
    }
}
