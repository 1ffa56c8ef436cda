/*
 * Runs SetupPlayers on a rig of sample tables and checks whom it seats and what it writes to the
 * round, the context and the room. Online, the players come from the lobby's list, or the own user
 * sits alone in practice and lessons; offline, a person is joined by computer companions. Seat
 * fixes the random source, and the two callbacks record when a slot is dressed and when its stats
 * are computed. The game object outlives the cases of a loop, so the loops rebuild the document
 * and reset whatever an earlier case could leave behind.
 */
#include "base/encoding.h"
#include "round/scoring/seating.h"
#include "support/gamedata/game_data_rig.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

constexpr UserNumber kOwnId = 500;

// The team travels in the entry's state. The names are built from the number, so no two entries
// share one.
UserListEntry Entry(UserNumber id, uint8_t team = 0)
{
    UserListEntry entry;
    entry.userNumber = id;
    entry.nickname = "player" + std::to_string(id);
    entry.loginName = "id" + std::to_string(id);
    entry.state = team;
    return entry;
}

class Seating : public testing::Test {
protected:
    Seating()
    {
        game.user.info.userNumber = kOwnId;
        game.user.info.loginName = "me";
        game.user.info.nickname = "Me";
        // The order begins with hole 4, which the score cards of the thirty-player modes must show
        // as their current hole.
        context.holeOrder[0] = 4;
    }

    // Takes the inputs by value because it replaces their random source. With a constant 7 and two
    // characters in the tables, a companion draws 7 % 2 = 1, the second character.
    void Seat(SeatingInputs inputs)
    {
        inputs.random = [] { return 7u; };
        SetupPlayers(*round, game, context, inputs);
    }

    GameDataRig rig;
    CGameInfo& game = rig.game;
    // Held in an optional so that emplace can replace it with an empty document between cases. The
    // first one is ready from the start.
    std::optional<RoundDocument> round{std::in_place};
    RoundContext context;
};

TEST_F(Seating, OnlineTheRoomsPlayersTakeTheirSlotsInListOrder)
{
    const struct {
        GameMode mode;
        std::vector<UserListEntry> entries;
        // The count includes a slot whose entry has no user: entries 1, kNoUser and 3 give three
        // slots, and the middle one gets state 3 instead of closing the gap.
        uint8_t count;
        std::vector<uint32_t> states;
        ItemTypeId item;
    } cases[] = {
        {GameMode::Stroke, {Entry(1), Entry(kNoUser), Entry(3)}, 3, {2, 3, 2}, 0},
        {GameMode::Ladder, {Entry(1), Entry(2)}, 2, {2, 2}, kLadderRewardPlaceholder},
        {GameMode::ZelBattle, {Entry(1), Entry(2), Entry(3)}, 3, {2, 2, 2}, 0},
        {GameMode::Match, {Entry(1, 0), Entry(2, 1), Entry(3, 0), Entry(4, 1)}, 4, {2, 2, 2, 2}, 0},
    };
    for (const auto& c : cases) {
        // Both resets are needed, or the items and records seated by the previous mode could
        // satisfy the checks of this one.
        game.ResetRoom();
        game.ResetRoomSlots();
        game.lobby.roomPlayers.assign(c.entries.begin(), c.entries.end());
        round.emplace();
        if (c.mode == GameMode::Match)
            round->AllocSides();
        context.mode = c.mode;
        context.playType = PlayType::Online;
        Seat({.online = true});
        // Stops on a wrong count, since the loop below indexes the players by the expected one.
        ASSERT_EQ(round->playerCount, c.count) << int(c.mode);
        for (uint8_t slot = 0; slot < c.count; ++slot) {
            EXPECT_EQ(round->players[slot].state, c.states[slot]) << int(c.mode) << " slot " << int(slot);
            // A slot in state 3 has no user, so there is no number to compare.
            if (c.states[slot] == 2) {
                EXPECT_EQ(round->players[slot].connectionId, c.entries[slot].userNumber);
            }
        }
        EXPECT_EQ(game.room.slots[0].selection.items[7], c.item) << int(c.mode);
    }
    // The last, a match: its sides by the entries' team bits, slots 0 and 2, and 1 and 3.
    EXPECT_EQ(round->players[2].partner, 0);
    EXPECT_EQ(round->players[3].partner, 1);
    EXPECT_EQ(round->players[1].team, 1);
}

TEST_F(Seating, OnlinePracticeAndTheLessonsSeatTheOwnUserAlone)
{
    OwnedCaddieRecord caddie;
    // The selection names its caddie and character by serial, and the inventory is keyed by it: 77
    // leads to the caddie and 9 to character 0x04000002.
    caddie.serial = 77;
    caddie.caddieId = 0x1C000003;
    game.inventory.caddies[77] = caddie;
    game.user.selection.caddieSerial = 77;
    game.inventory.characters[9].characterId = 0x04000002;
    game.user.selection.characterSerial = 9;
    // The list holds two strangers and not the own user, so seating from it would show up at once
    // in the connection number.
    game.lobby.roomPlayers = {Entry(1), Entry(2)};
    std::vector<ItemTypeId> dressed;
    const SeatingInputs inputs{.online = true, .setSlotEquip = [&](uint8_t, const EquipmentRecord& outfit) {
                                   dressed.push_back(outfit.characterId);
                               }};

    const struct {
        GameMode mode;
        PlayType type;
        // Both kinds of practice expect phase 6 whatever the mode, while the two lesson modes
        // bring phases of their own.
        uint32_t phase;
    } cases[] = {
        {GameMode::Stroke, PlayType::Practice, 6},
        {GameMode::ZelBattle, PlayType::SpecialShotPractice, 6},
        {GameMode::FirstStart, PlayType::Online, 2},
        {GameMode::CaddieLessons, PlayType::Online, 1},
    };
    for (const auto& c : cases) {
        round.emplace();
        // The stale character has to be overwritten before the slot is dressed, otherwise the
        // callback would record 0x04000001.
        game.room.slots[0].character.characterId = 0x04000001; // whoever sat first in the last room
        dressed.clear();
        context.mode = c.mode;
        context.playType = c.type;
        Seat(inputs);
        ASSERT_EQ(round->playerCount, 1) << int(c.mode);
        EXPECT_EQ(round->players[0].connectionId, kOwnId);
        EXPECT_EQ(round->phase, c.phase) << int(c.mode);
        EXPECT_EQ(dressed, std::vector<ItemTypeId>{0x04000002}) << int(c.mode) << ": the own golfer";
        EXPECT_EQ(game.room.slots[0].info.userNumber, kOwnId);
    }
}

TEST_F(Seating, TheThirtyPlayerModesKeepAScoreCardForEveryoneAndOneRecord)
{
    for (const GameMode mode : {GameMode::Tournament, GameMode::TeamTournament, GameMode::GuildBattle}) {
        game.ResetRoom();
        // The old entry sends user 3 to card 0. It must give way to card 2, the user's place in
        // the new list.
        game.room.slotOfUser = {{3, 0}}; // as a room of four left it
        game.room.players.clear();
        game.lobby.roomPlayers = {Entry(1, 1), Entry(kOwnId, 1), Entry(3, 0)};
        round.emplace();
        // The holes, the hole number and the tee are written before seating, because the cards
        // copy the tee's position as the ball's.
        round->AllocHoles();
        round->holeNumber = 4;
        round->CurrentHole()->teePosition = {10, 2, -30};
        context.mode = mode;
        context.playType = PlayType::Online;
        Seat({.online = true});
        // The round itself keeps one record, the own user's, although all three listed users get a
        // card.
        ASSERT_EQ(round->playerCount, 1);
        EXPECT_EQ(round->players[0].connectionId, kOwnId);
        EXPECT_EQ(round->players[0].team, 1);
        ASSERT_EQ(game.room.players.size(), 3u);
        EXPECT_EQ(game.room.players[2].userNumber, 3u);
        EXPECT_EQ(game.room.players[2].currentHole, 4) << "the order's first hole";
        EXPECT_EQ(game.room.players[2].position, Vec3(10, 2, -30)) << "the ball on the current hole's tee";
        EXPECT_EQ(game.room.slotOfUser, (std::map<UserNumber, uint8_t>{{1, 0}, {kOwnId, 1}, {3, 2}}))
            << "each user leads to their card";
    }
    game.room.players.clear();
    // The mode is still the guild battle from the end of the loop. An entry without a user gets no
    // card, so two entries leave one, and this document has no holes allocated.
    game.lobby.roomPlayers = {Entry(kNoUser), Entry(kOwnId)};
    round.emplace();
    Seat({.online = true});
    EXPECT_EQ(game.room.players.size(), 1u);
}

TEST_F(Seating, OfflineThePersonPlaysWithComputerCompanionsInTheirOutfits)
{
    const struct {
        GameMode mode;
        // What the options ask for against what is seated: stroke play turns 3 into 1, a ladder
        // turns 4 into 2, and a Zel battle turns 1 into 2 and 6 into 4.
        uint8_t optionsCount;
        uint8_t count;
    } cases[] = {
        {GameMode::Stroke, 1, 1},        {GameMode::Stroke, 3, 1},    {GameMode::Ladder, 4, 2},
        {GameMode::ZelBattle, 1, 2},     {GameMode::ZelBattle, 6, 4}, {GameMode::FirstStart, 3, 1},
        {GameMode::CaddieLessons, 3, 1}, {GameMode::Match, 1, 4}, // a match last, for the partners below
    };
    for (const auto& c : cases) {
        game.ResetRoomSlots();
        round.emplace();
        if (c.mode == GameMode::Match)
            round->AllocSides();
        // Seating writes the mode and the link into the context, so each case starts from a new
        // one. The mode to play comes from the inputs instead.
        context = RoundContext();
        context.playType = PlayType::Family;
        Seat({.offlineMode = c.mode, .offlinePlayers = c.optionsCount, .character = 0, .caddieNumber = 2});
        ASSERT_EQ(round->playerCount, c.count) << int(c.mode) << " " << int(c.optionsCount);
        EXPECT_EQ(context.mode, c.mode);
        EXPECT_FALSE(context.online);
        const UserInfoRecord& person = game.room.slots[0];
        EXPECT_EQ(person.info.nickname.View(), "ZELVO");
        EXPECT_EQ(person.caddie.caddieId, 0x1C000002u);
        EXPECT_EQ(person.character.characterId, 0x04000000u);
        EXPECT_EQ(person.selection.items[0], kOfflineItem);
        EXPECT_EQ(person.selection.ballId, 0x14000002u);
        // Slot 0 is the person, so the companion of a slot is found one entry lower in the table.
        for (uint8_t slot = 1; slot < c.count; ++slot) {
            const UserInfoRecord& companion = game.room.slots[slot];
            EXPECT_EQ(companion.info.nickname.View(), std::string_view(kCompanions[slot - 1].name));
            EXPECT_EQ(companion.caddie.caddieId, kCompanions[slot - 1].caddie);
            EXPECT_EQ(companion.character.characterId, 0x04000001u) << "7 modulo the tables' two characters";
            // Companions have no user number, and the slot number serves as their connection.
            EXPECT_EQ(round->players[slot].connectionId, slot);
            EXPECT_EQ(round->players[slot].order, slot);
        }
    }
    // The last match: teams by halves, partners within them.
    EXPECT_EQ(round->players[1].partner, 0);
    EXPECT_EQ(round->players[3].partner, 2);
}

TEST_F(Seating, EverySeatedSlotIsDressedInItsOutfitBeforeItsStats)
{
    std::vector<std::pair<uint8_t, ItemTypeId>> dressed;
    std::vector<uint8_t> order; ///< 'd' dressed, 's' stats
    SeatingInputs inputs{.offlineMode = GameMode::Match};
    inputs.setSlotEquip = [&](uint8_t slot, const EquipmentRecord& outfit) {
        dressed.emplace_back(slot, outfit.characterId);
        order.push_back('d');
    };
    inputs.computeStats = [&](uint8_t) { order.push_back('s'); };
    // Seating a match expects the sides to be there already; the fixture's document starts without
    // them.
    round->AllocSides();
    context.playType = PlayType::Family;
    Seat(inputs);
    const std::vector<std::pair<uint8_t, ItemTypeId>> offline{
        {0, 0x04000000}, {1, 0x04000001}, {2, 0x04000001}, {3, 0x04000001}};
    EXPECT_EQ(dressed, offline) << "offline, in the outfits that the set-up gave the companions";
    // Each slot finishes both steps before the next one begins. Stats computed ahead of dressing
    // would be taken from the previous outfit.
    EXPECT_EQ(order, (std::vector<uint8_t>{'d', 's', 'd', 's', 'd', 's', 'd', 's'}));

    dressed.clear();
    game.ResetRoomSlots();
    game.lobby.roomPlayers = {Entry(1), Entry(kNoUser), Entry(3)};
    // Set after the reset, which would have wiped it. Slot 0 gets no character and is therefore
    // dressed with 0.
    game.room.slots[2].character.characterId = 0x04000001;
    round.emplace();
    context.mode = GameMode::Stroke;
    context.playType = PlayType::Online;
    // The inputs still name an offline match, but online the mode is read from the context, here
    // stroke play.
    inputs.online = true;
    Seat(inputs);
    const std::vector<std::pair<uint8_t, ItemTypeId>> online{{0, 0}, {2, 0x04000001}};
    EXPECT_EQ(dressed, online) << "online, the room's records; a slot whose player has left is not dressed";
}

TEST_F(Seating, OfflineStrokePlayKeepsAScoreCardAndTheGamesTimeLimit)
{
    game.room.players.clear();
    context.playType = PlayType::Family;
    Seat({.offlineMode = GameMode::Stroke, .offlinePlayers = 1, .nowMs = 1234});
    ASSERT_EQ(game.room.players.size(), 1u);
    EXPECT_EQ(game.room.players[0].nickname.View(), "ZELVO");
    // The limit is 2,400,000 ms, that is 40 minutes, counted from the time passed in as nowMs.
    EXPECT_EQ(game.round.gameTimeMs, 2'400'000u);
    EXPECT_EQ(game.round.startTime, 1234u);
}

TEST_F(Seating, ASavedShotIsPlayedAloneWithoutAShotClock)
{
    // A limit is set first, so that the 0 read afterwards proves it was cleared.
    game.SetTimeLimit(40'000);
    context.playType = PlayType::Family;
    // A match for four is requested, yet the saved shot overrides both and seats one player. No
    // sides are allocated for it.
    Seat({.offlineMode = GameMode::Match, .savedShotPlay = true, .offlinePlayers = 4});
    EXPECT_EQ(round->playerCount, 1);
    EXPECT_EQ(game.GetTimeLimit(), 0u);
    EXPECT_EQ(game.room.slots[0].info.nickname.View(), "ZELVO");
}

TEST_F(Seating, TheTutorialsHolesTurnTheModeAndThePlayType)
{
    game.round.course = kTutorialCourse;
    const struct {
        uint8_t hole;
        GameMode mode;
        uint32_t playType;
        uint32_t phase;
    } cases[] = {{1, GameMode::FirstStart, 1, 2}, {2, GameMode::Stroke, 3, 6}, {3, GameMode::Stroke, 4, 6}};
    for (const auto& c : cases) {
        round.emplace();
        // The previous hole has changed the mode and the play type in the context, so it is
        // rebuilt before the next one.
        context = RoundContext();
        context.playType = PlayType::Family;
        // The request is stroke play for all three holes, so the hole number alone makes the
        // difference.
        Seat({.offlineMode = GameMode::Stroke, .hole = c.hole});
        EXPECT_EQ(context.mode, c.mode) << int(c.hole);
        EXPECT_EQ(static_cast<uint32_t>(context.playType), c.playType) << int(c.hole);
        EXPECT_EQ(round->phase, c.phase) << int(c.hole);
        EXPECT_EQ(round->playerCount, 1);
    }
}

TEST(SeatingWithoutCharacters, CompanionsKeepTheirOutfitWhenTheTablesHaveNoCharacter)
{
    // An empty archive leaves the character table without entries. The fixture always loads the
    // sample tables, which is why this test builds its own rig.
    GameDataRig rig(DataArchiveWriter{});
    RoundDocument document;
    RoundContext context;
    // Drawing 12345 modulo a count of zero would be a division by zero, so the set-up has to skip
    // the draw and leave the character at 0.
    SetupPlayers(document, rig.game, context, {.offlineMode = GameMode::Match, .random = [] { return 12345u; }});
    ASSERT_EQ(document.playerCount, 4);
    EXPECT_EQ(rig.game.room.slots[3].character.characterId, 0u) << "no character to draw from";
    EXPECT_EQ(rig.game.room.slots[3].info.nickname.View(), std::string_view(kCompanions[2].name));
}

} // namespace
