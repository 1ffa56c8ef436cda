/*
 * Checks the packets built for a round's turns: the wind, the relayed club and aim reports, and
 * the round start. The wind tests keep one RoundTurns over many turns and clear holeHadATurn at
 * each new hole, which asks for an absolute wind; between those, each packet changes the wind
 * before it. ClientWind follows from the packet bytes alone and must agree with the server's wind
 * after every turn. The relay tests run tables of payloads through a reader that already stands
 * behind the id, and an empty optional means that the report was refused.
 */
#include "devkit/server/round/round_turns.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace stand_in;

namespace {

/// The wind as a client works it out from the packets, by its own rule.
struct ClientWind {
    // Strength runs from 1 to 9 and the direction is in radians. Both carry over from packet to
    // packet, so a lost or reordered packet would leave the client with another wind.
    int strength = 0;
    float direction = 0;

    void Take(uint8_t s, uint8_t d, bool absolute)
    {
        // An ASSERT leaves only this function, not the test that called it.
        ASSERT_NE(s, 255) << "255 lets each client draw its own wind";
        ASSERT_NE(d, 255);
        if (absolute) {
            // Sent one lower than it is: 0 means strength 1 and 8 means 9.
            strength = s + 1;
            // A full turn is spread over 255 steps, so 64 is about 1.58 radians, a little over 90
            // degrees.
            direction = d * std::numbers::pi_v<float> / 127.5f;
            return;
        }
        // Whole-number division: 2 gives -1, 4 gives 0 and 6 gives +1. The clamp holds a strength
        // of 9 at 9 when another +1 comes.
        strength = std::clamp(strength + s / 2 - 2, 1, 9);
        // 128 means no turn, and one unit is 20/128 of a degree: 160 turns by 32 * 20 / 128 = 5
        // degrees, 96 by the same amount back.
        direction += (d - 128) * 0.017453292f * 20 * 0.0078125f;
        // A step is at most 20 degrees either way, so adding or taking off one full turn is
        // enough.
        if (direction > 2 * std::numbers::pi_v<float>)
            direction -= 2 * std::numbers::pi_v<float>;
        else if (direction < 0)
            direction += 2 * std::numbers::pi_v<float>;
    }
};

// Gives the payload's first three bytes in the order that ClientWind::Take wants them: strength,
// direction, absolute flag.
std::vector<uint8_t> Bytes3(const CPacketWriter& packet)
{
    CPacketReader in(packet);
    in.ReadU8(); // the id
    std::vector<uint8_t> bytes;
    for (int i = 0; i < 3; ++i)
        bytes.push_back(in.ReadU8());
    EXPECT_FALSE(in.Failed());
    return bytes;
}

} // namespace

TEST(RoundTurns, AHolesFirstTurnGetsAWholeWindAndTheOthersSmallStepsThatClientsFollow)
{
    for (uint32_t seed : {0u, 1u, 77u, 0xFFFFFFFFu}) {
        RoundTurns round(seed);
        ClientWind client;
        for (int hole = 0; hole < 18; ++hole) {
            // Cleared here and never set by the test: WindBeforeTurn has to set it itself, or the
            // second turn would be absolute again.
            round.holeHadATurn = false;
            for (int turn = 0; turn < 12; ++turn) {
                const CPacketWriter packet = WindBeforeTurn(round);
                EXPECT_EQ(packet.Id(), 39);
                const std::vector<uint8_t> b = Bytes3(packet);
                EXPECT_EQ(b[2], turn == 0 ? 1 : 0) << "absolute only before a hole's first turn";
                if (turn > 0) {
                    EXPECT_TRUE(b[0] == 2 || b[0] == 4 || b[0] == 6) << int(b[0]);
                    EXPECT_LE(std::abs(b[1] - 128), 32) << "a step turns the wind by at most 5 degrees";
                }
                client.Take(b[0], b[1], b[2] == 1);
                EXPECT_EQ(round.wind.strength, client.strength);
                // Both sides add up float steps, so a small difference is allowed.
                EXPECT_NEAR(round.wind.direction, client.direction, 1e-4f);
                EXPECT_TRUE(client.strength >= 1 && client.strength <= 9);
            }
        }
    }
}

TEST(RoundTurns, ARoundRepeatsFromItsSeed)
{
    RoundTurns first(42), second(42), other(43);
    bool differs = false;
    // Four holes of five turns, so absolute winds and steps are both compared.
    for (int turn = 0; turn < 20; ++turn) {
        if (turn % 5 == 0)
            first.holeHadATurn = second.holeHadATurn = other.holeHadATurn = false;
        const std::vector<uint8_t> a = Bytes3(WindBeforeTurn(first));
        EXPECT_EQ(a, Bytes3(WindBeforeTurn(second)));
        // Single turns may agree by chance, so one difference in the twenty is enough.
        differs |= a != Bytes3(WindBeforeTurn(other));
    }
    EXPECT_TRUE(differs) << "another seed, another wind";
}

TEST(RoundTurns, RelaysAClubReportWithThePlayersIdAndRefusesAClubPastTheLast)
{
    User player;
    // Four different bytes, so a swapped byte order would show in the relay.
    player.info.userNumber = 0x01020304;
    // 14 is the last club taken and 15 the first refused; an empty payload is refused too.
    const struct {
        std::vector<uint8_t> payload;
        std::optional<uint8_t> relayed;
    } cases[] = {{{0}, 0}, {{3}, 3}, {{14}, 14}, {{15}, std::nullopt}, {{255}, std::nullopt}, {{}, std::nullopt}};
    for (const auto& c : cases) {
        CPacketReader report(Link::Game, static_cast<uint8_t>(ToGame::ReportClub), c.payload);
        report.ReadU8(); // the id: a request's handler stands on the payload
        const std::optional<CPacketWriter> relay = RelayedClub(player, report);
        ASSERT_EQ(relay.has_value(), c.relayed.has_value()) << c.payload.size();
        if (!relay)
            continue;
        EXPECT_EQ(relay->Id(), 37);
        CPacketReader in(*relay);
        in.ReadU8();
        EXPECT_EQ(in.ReadU32(), 0x01020304u);
        EXPECT_EQ(in.ReadU8(), *c.relayed);
        EXPECT_FALSE(in.Failed());
    }
}

TEST(RoundTurns, RelaysAnAimReportWithThePlayersIdAndRefusesOneCutShortOrNotANumber)
{
    User player;
    player.info.userNumber = 0x0A0B0C0D;
    // The bytes stand lowest first: the first row is 0x3F800000, which is 1.0f. The third and
    // fourth rows are refused at full length, the last for being a byte short.
    const struct {
        std::vector<uint8_t> payload;
        std::optional<float> relayed;
    } cases[] = {
        {{0x00, 0x00, 0x80, 0x3F}, 1.0f},         {{0xDB, 0x0F, 0x49, 0xC0}, -3.14159274f},
        {{0x00, 0x00, 0xC0, 0x7F}, std::nullopt}, {{0x00, 0x00, 0x80, 0x7F}, std::nullopt},
        {{0x00, 0x00, 0x80}, std::nullopt},
    };
    for (const auto& c : cases) {
        CPacketReader report(Link::Game, static_cast<uint8_t>(ToGame::ReportAim), c.payload);
        report.ReadU8();
        const std::optional<CPacketWriter> relay = RelayedAim(player, report);
        ASSERT_EQ(relay.has_value(), c.relayed.has_value()) << c.payload.size();
        if (!relay)
            continue;
        EXPECT_EQ(relay->Id(), 34);
        CPacketReader in(*relay);
        in.ReadU8();
        EXPECT_EQ(in.ReadU32(), 0x0A0B0C0Du);
        // Compared exactly, as the relay must not change the value.
        EXPECT_EQ(in.ReadFloat(), *c.relayed);
        EXPECT_FALSE(in.Failed());
    }
}

TEST(RoundTurns, TheRoundStartNamesAHoleInEveryEntryWithTheRoomsHolesFirst)
{
    // first is only the beginning of the expected order. A back selection of n holes starts at 18
    // - n + 1, so 3 holes give 16, 17, 18, and the unused entries go on from 1. The random case
    // has no fixed beginning, and an empty list matches any order.
    const struct {
        uint8_t count;
        HoleSelection selection;
        std::vector<uint8_t> first;
    } cases[] = {
        {18, HoleSelection::Front, {1, 2, 3}},
        {9, HoleSelection::Front, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {9, HoleSelection::Back, {10, 11, 12, 13, 14, 15, 16, 17, 18}},
        {3, HoleSelection::Back, {16, 17, 18, 1}},
        {6, HoleSelection::Random, {}},
    };
    for (const auto& c : cases) {
        LobbyRoomEntry room;
        room.course = 4;
        room.holeCount = c.count;
        room.holeSelection = c.selection;
        RoundTurns round(9);
        CPacketReader in(RoundStart(room, round));
        EXPECT_EQ(in.ReadU8(), 30);
        EXPECT_EQ(in.ReadU8(), 4) << "the course";
        in.Skip(1);
        EXPECT_EQ(in.ReadU8(), static_cast<uint8_t>(c.selection));
        EXPECT_EQ(in.ReadU8(), c.count);
        in.Skip(12);
        std::vector<uint8_t> holes;
        // The packet has kCourseHoles entries whatever the room's count is, each a 32-bit value
        // and then the hole's number.
        for (size_t i = 0; i < kCourseHoles; ++i) {
            in.ReadU32();
            holes.push_back(in.ReadU8());
        }
        EXPECT_FALSE(in.Failed());
        EXPECT_TRUE(in.AtEnd());
        EXPECT_TRUE(std::equal(c.first.begin(), c.first.end(), holes.begin())) << int(c.count);
        // The order told to the clients must be the one that the round keeps.
        EXPECT_TRUE(std::equal(holes.begin(), holes.end(), round.holeOrder.begin()));
        std::vector<uint8_t> sorted = holes;
        std::sort(sorted.begin(), sorted.end());
        for (size_t i = 0; i < kCourseHoles; ++i)
            EXPECT_EQ(sorted[i], i + 1) << "every hole once";
        if (c.selection == HoleSelection::Random) {
            // The seed is fixed, so the shuffle comes out the same on every run and can't fall
            // into sorted order by chance.
            EXPECT_NE(holes, sorted) << "shuffled";
        }
    }
}
