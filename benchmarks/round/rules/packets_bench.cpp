// The round's packet tables against a recorded round: eighteen holes of four players, each with four shots, as the
// server sends them. Dispatching them (the handlers read, check and store) is measured against reading the same
// packets into their records and nothing else. No task is current, so the handlers' messages find no receiver and are
// never built: what the actors then do is theirs, not the dispatch's.
#include "benchmarks/support/targets.h"
#include "gamedata/records/turn_relays.h"
#include "net/packet_reader.h"
#include "net/packet_writer.h"
#include "round/rules/golf_doc.h"
#include "round/rules/golf_task.h"
#include "support/gamedata/game_data_rig.h"
#include "support/packets/packet_trap.h"

#include <memory>
#include <vector>

namespace {

constexpr UserNumber kFirstPlayer = 100;
constexpr int kPlayers = 4, kShotsPerHole = 4;

CPacketReader Received(const CPacketWriter& packet)
{
    CPacketReader reader(packet);
    reader.ReadU8();
    reader.RewindToId();
    return reader;
}

std::vector<CPacketReader> RecordedRound()
{
    std::vector<CPacketReader> packets;
    const auto add = [&](FromGame id, const auto&... fields) {
        CPacketWriter packet(id);
        WriteFields(packet, fields...);
        packets.push_back(Received(packet));
    };
    for (UserNumber player = 0; player < kPlayers; ++player)
        add(FromGame::PeerLoading, kFirstPlayer + player, uint8_t{10});
    for (uint8_t hole = 1; hole <= kCourseHoles; ++hole) {
        for (UserNumber player = 0; player < kPlayers; ++player) {
            const UserNumber id = kFirstPlayer + player;
            for (int shot = 0; shot < kShotsPerHole; ++shot) {
                ShotRecord record;
                record.gaugePower = 300;
                record.clubIndex = static_cast<uint8_t>(shot);
                ShotEndReport end;
                end.connectionId = id;
                end.restingPosition = {10.0f * shot, 0, 5};
                add(FromGame::Wind, uint8_t{4}, uint8_t{128}, uint8_t{0});
                for (int turn = 0; turn < 3; ++turn)
                    add(FromGame::PlayerAim, id, 0.1f * turn);
                add(FromGame::PlayerClub, id, static_cast<uint8_t>(shot));
                add(FromGame::ShooterEvent, id, uint8_t{2}, 250.0f);
                CPacketWriter shotData(FromGame::ShotData);
                WriteFields(shotData, id);
                shotData.WriteBytes(record.Write());
                packets.push_back(Received(shotData));
                add(FromGame::SwingCommands, uint8_t{3}, uint32_t{1}, uint32_t{2}, uint32_t{3});
                CPacketWriter shotEnd(FromGame::ShotResult);
                shotEnd.WriteBytes(end.Write());
                packets.push_back(Received(shotEnd));
                add(FromGame::ShotEnded, id);
                add(FromGame::NextTurn, id);
            }
        }
        add(FromGame::NextHole);
    }
    return packets;
}

CGolfDoc& GiveDocument(CGolfTask& task)
{
    task.SetDocument(std::make_unique<CGolfDoc>(AppServices{}));
    return *task.Round();
}

/// A golf task on its document, with four players in the room and the game link up.
struct Round {
    Round()
    {
        task.TakeGame(&data.game);
        data.game.user.info.userNumber = kFirstPlayer;
        round.AllocPlayers(kPlayers);
        round.AllocSides();
        round.AllocHoles();
        for (uint8_t slot = 0; slot < kPlayers; ++slot) {
            round.players[slot].connectionId = kFirstPlayer + slot;
            data.game.room.slotOfUser[kFirstPlayer + slot] = slot;
            data.game.lobby.roomPlayers.emplace_back().userNumber = kFirstPlayer + slot;
        }
    }

    GameDataRig data;
    const GameLinkUp online;
    CGolfTask task;
    CGolfDoc& round = GiveDocument(task);
    std::vector<CPacketReader> packets = RecordedRound();
};

Round& TheRound()
{
    static const std::unique_ptr<Round> round = std::make_unique<Round>();
    return *round;
}

void DispatchRound(benchmark::State& state)
{
    Round& r = TheRound();
    for (auto _ : state) {
        r.round.relayIds.clear();
        for (CPacketReader& packet : r.packets) {
            packet.RewindToId();
            benchmark::DoNotOptimize(r.task.OnPacket(packet));
        }
    }
    state.counters["packets"] = static_cast<double>(r.packets.size());
}
BENCHMARK(DispatchRound);

/// Each packet's fields into their records, as its handler reads them, and nothing more.
void ReadRecords(CPacketReader& in)
{
    switch (in.Read<FromGame>()) {
    case FromGame::PeerLoading: benchmark::DoNotOptimize(PeerLoadingRelay::Read(in)); break;
    case FromGame::Wind: benchmark::DoNotOptimize(WindPacket::Read(in)); break;
    case FromGame::PlayerAim: benchmark::DoNotOptimize(AimRelay::Read(in)); break;
    case FromGame::PlayerClub: benchmark::DoNotOptimize(ClubRelay::Read(in)); break;
    case FromGame::ShooterEvent: in.ReadU32(), in.ReadU8(), in.ReadFloat(); break;
    case FromGame::ShotData: {
        in.ReadU32();
        benchmark::DoNotOptimize(ShotRecord::Read(in.ReadBytes(ShotRecord::kSize)));
        break;
    }
    case FromGame::SwingCommands: benchmark::DoNotOptimize(ReadRecords<uint32_t>(in, in.ReadU8())); break;
    case FromGame::ShotResult: benchmark::DoNotOptimize(ShotEndReport::Read(in.ReadBytes(ShotEndReport::kSize))); break;
    case FromGame::ShotEnded:
    case FromGame::NextTurn: in.ReadU32(); break;
    default: break;
    }
    benchmark::DoNotOptimize(in.Failed());
}

void ReadRoundRecords(benchmark::State& state)
{
    Round& r = TheRound();
    for (auto _ : state)
        for (CPacketReader& packet : r.packets) {
            packet.RewindToId();
            ReadRecords(packet);
        }
}
BENCHMARK(ReadRoundRecords);

// A handler does more than read its packet: it asks whether the player is one of the round's and which slot is his,
// stores what the packet says and finds the actor that it tells. That is worth up to four fifths of the reading.
RATIO_TARGET("dispatching a recorded 18-hole round of four players against reading its packets into their records",
             "DispatchRound", "ReadRoundRecords", 1.8);

} // namespace
