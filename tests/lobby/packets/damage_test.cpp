// The whole lobby against a server that sends anything at any time. The sanitizers are the judges: a row left pointing
// at a freed entry, or a wild byte used as an index, shows when the page is next drawn.
#include "lobby/packets/sample_packets.h"
#include "platform/log.h"
#include "support/common/damage.h"
#include "support/lobby/lobby_rig.h"

#include <gtest/gtest.h>

namespace {

constexpr int kRoundsPerSample = 24;

struct LobbyDamage : testing::TestWithParam<std::string_view> {
    void Receive(const Bytes& bytes) { rig.Receive(CPacketReader(Link::Game, bytes[0], ByteSpan(bytes).subspan(1))); }

    /// Brings the scene of the samples back by packets alone, so that the page keeps up with it.
    void Restage()
    {
        const GameMode mode = GetParam() == Page::kLargeRoom ? GameMode::Tournament : GameMode::Stroke;
        const auto player = [&](UserNumber number) {
            return IsTournamentMode(mode) ? Fields(Player(number)) : Fields(Player(number), Character(number));
        };

        rig.Game().user.info = FullRecord(kMe).info;
        Receive(Packet(13, 0, 0, Room(kOwnRoom, mode)));
        if (!IsWaitingPage(GetParam())) {
            rig.Game().user.roomNumber = kNoRoom;
            rig.Lobby().ShowPage(GetParam());
        }
        Receive(Packet(10, 0, 3, player(1), player(2), player(3)));
        Receive(Packet(9, 2, 0, Room(kOwnRoom, mode), Room(6)));
        Receive(Packet(8, 4, 4, User(1), User(2), User(3), User(4)));
        Receive(Packet(117, U16{3}, 1, Friend(4)));
    }

    LogRecorder log;
    LobbyRig rig;
};

TEST_P(LobbyDamage, NoPacketSoundOrSpoiltCrashesThePage)
{
    rig.LogIn();
    Restage();
    if (!IsPageShown(GetParam()))
        GTEST_SKIP() << "the sample content has no such page";

    for (const SamplePacket& sample : SamplePackets()) {
        SCOPED_TRACE(sample.name);
        Restage();
        Receive(sample.packet);
        rig.Frame();

        Restage();
        const auto receive = [&](const Bytes& payload) {
            Receive(Packet(sample.packet[0], payload));
            rig.Lobby().Update(UiRig::kFrameSeconds);
        };
        DriveDamage(ByteSpan(sample.packet).subspan(1), receive, kRoundsPerSample);
        rig.Frame();
        rig.TakeSent();
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, LobbyDamage,
                         testing::Values(Page::kLogin, Page::kServer, Page::kCreate, Page::kTop, Page::kRoomList,
                                         Page::kGameRoom, Page::kLargeRoom),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
