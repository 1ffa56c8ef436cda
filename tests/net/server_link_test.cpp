/*
 * Drives the client's links through connecting, greeting, traffic and loss. The fixture is both
 * the test and the host of the CNetworkManager: the listener stands in for the servers, and what
 * the manager reports is collected as text in events. Connect() opens a link, Serve() sends it
 * bytes and Establish() does both with a valid greeting, after which packets travel under the key
 * that the greeting named. Everything runs on one thread: the links advance when a test polls
 * them, and time limits are reached by moving the clock.
 */
#include "net/local_links.h"
#include "net/network_manager.h"
#include "net/packet_reader.h"
#include "net/packet_writer.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "support/common/damage.h"
#include "support/common/temp_folder.h"
#include "support/net/loopback.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr uint8_t kKeyIndex = 5;
constexpr Link kLinks[] = {Link::Game, Link::Login, Link::Ranking};

Bytes Framed(uint8_t id, ByteSpan payload, const CipherKey* key)
{
    CPacketWriter packet(id, Route::Game);
    packet.WriteBytes(payload);
    Bytes frame(packet.FrameSize());
    // The selector 77 travels in the frame, so the client can pick the matching seed. Greetings
    // pass a null key, because the client learns its key from them.
    packet.Finish(frame, key, 77, 0);
    return frame;
}

Bytes Greeting(Link link, uint8_t keyIndex = kKeyIndex)
{
    // Each server names the key index in its own layout: the game server in the third payload
    // byte, the other two as a leading u32. The login server adds the value 42, which the client
    // hands to SetLoginServerValue, and the ranking server a counted text.
    switch (link) {
    case Link::Game: return Framed(1, Bytes{0, 0, keyIndex}, nullptr);
    case Link::Login: return Framed(250, Bytes{keyIndex, 0, 0, 0, 42, 0, 0, 0}, nullptr);
    default: return Framed(250, Bytes{keyIndex, 0, 0, 0, 5, 0, '0', '.', '0', '0', '7'}, nullptr);
    }
}

/// The client's links against one listening socket, which plays all three servers.
struct ServerLinks : testing::Test, INetworkHost {
    // This runs after network has been built, so the ports have to be read from the settings later
    // than that. Both name the listener, so it does not matter which one an attempt takes.
    ServerLinks() { folder.WriteSettings(FormatText("login_port = %d\nlogin_port2 = %d", address.port, address.port)); }

    Endpoint GetGameServer() const override { return address; }
    Endpoint GetRankingServer() const override { return address; }
    Credentials GetCredentials() const override { return {"al", "HASH", "key"}; }
    void SetLoginServerValue(uint32_t value) override { serverValue = value; }
    void OnLinkLost(Link link, int) override { events.push_back(FormatText("lost %d", link)); }

    /// Packets of the id `kPaced` end the frame's batch.
    bool DispatchPacket(CPacketReader& packet) override
    {
        // Reading the id here moves the packet on to its payload. The link is logged by its
        // number, 0 for the game and 2 for ranking.
        const uint8_t id = packet.ReadU8();
        events.push_back(FormatText("packet %d on %d", id, packet.GetLink()));
        return id != kPaced;
    }

    static constexpr uint8_t kPaced = 9;

    void PollUntil(const std::function<bool()>& done)
    {
        for (int polls = 0; !done(); ++polls) {
            // A bound on polls turns a condition that does not come true into a failure instead of
            // a hang. The assertion leaves just this function, so the calling test goes on.
            ASSERT_LT(polls, 1'000'000);
            network.PollAll();
        }
    }

    void Connect(Link link)
    {
        // Resets the link first, so that a test can connect the same one again and again.
        network.CallAll(link);
        network.CallConnectionArg(link, LinkEvent::Step);
        PollUntil([&] { return network.IsConnected(link); });
        // The system completes a loopback connection before it is accepted, so the client can
        // report it first. The assignment drops the socket of the previous connection; a test that
        // still needs that one has to move it away beforehand.
        server = listener.Accept();
    }

    /// Sends, and polls until the link has dealt with it.
    void Serve(Link link, ByteSpan bytes)
    {
        SendAll(server, bytes);
        PollUntil([&] { return !network.GetLink(link).HasInput(); });
    }

    void Establish(Link link)
    {
        Connect(link);
        Serve(link, Greeting(link));
        // The link counts as connected before its greeting; the attempt is finished when the
        // greeting has been taken. Whatever the client sends in answer waits unread for
        // TakeRequest().
        ASSERT_TRUE(network.IsAttemptFinished(link) && network.IsConnected(link));
    }

    /// The next packet from the client: its sequence number, id and payload.
    Bytes TakeRequest()
    {
        // The header has a fixed size and travels in clear, and it gives both the length of the
        // body and the selector needed to decipher it.
        const Bytes head = ReceiveExactly(server, FrameHeader::kSize);
        ByteReader in(head);
        const FrameHeader header = FrameHeader::Read(in);
        CPacketReader packet;
        EXPECT_TRUE(packet.Decipher(ReceiveExactly(server, header.bodyLength), key, header.selector));
        ByteWriter request;
        request.WriteU8(header.sequence);
        request.WriteBytes(packet.ReadBytes(packet.Remaining()));
        return request.Take();
    }

    TempGameFolder folder;
    LogRecorder log;
    ManualClock clock;
    LoopbackListener listener;
    // Members are initialised in the order of their declaration: address needs listener, and key
    // needs tables.
    Endpoint address = listener.Address();
    CSocket server;
    const PacketCipherTables tables = PacketCipherTables::BuiltIn();
    const CipherKey* key = tables.Key(kKeyIndex);
    CNetworkManager network{*this};
    std::vector<std::string> events;
    uint32_t serverValue = 0;
};

TEST_F(ServerLinks, AnswerTheirGreetingsAndShareOneCounter)
{
    Establish(Link::Game);
    const Bytes first = TakeRequest();
    const uint8_t n = first[0];
    // The user name "al" and the text "key" from GetCredentials() appear as counted texts. The
    // sequence number is taken from the packet itself, so the test does not depend on where the
    // counter starts.
    EXPECT_EQ(first,
              (Bytes{n, 2, 2, 0, 'a', 'l', 0, 0, 5, 0, '2', '.', '1', '5', 'a', 44, 0, 0, 0, 3, 0, 'k', 'e', 'y'}));
    // Keeps the game connection open while Establish() puts the login connection into server.
    CSocket gameServer = std::move(server);

    Establish(Link::Login);
    EXPECT_EQ(TakeRequest(), (Bytes{n, 1, 2, 0, 'a', 'l', 4, 0, 'H', 'A', 'S', 'H'}));
    EXPECT_EQ(serverValue, 42u);

    server = std::move(gameServer);
    clock.Advance(5001);
    network.KeepAlive();
    // The number is a single byte, so the cast lets 255 be followed by 0.
    EXPECT_EQ(TakeRequest(), (Bytes{static_cast<uint8_t>(n + 1), 1, 0}));

    SendPacket(CPacketWriter(9, Route::Local));
    SendPacket(CPacketWriter(8, Route::Game));
    // The keep-alive used n + 1. The local packet is not sent and moves the counter back to n, so
    // the next game packet carries n + 1 again.
    EXPECT_EQ(TakeRequest(), (Bytes{static_cast<uint8_t>(n + 1), 8})) << "an unsent packet takes a number back";
}

TEST_F(ServerLinks, TheLogInLinkUsesBothPorts)
{
    // Replaces the fixture's ports by two that are expected to refuse. Each must turn up in the
    // log at least once in twenty attempts; the order is left open. The colon after the port keeps
    // 1 from matching 10.
    folder.WriteSettings("login_port = 1\nlogin_port2 = 2");
    for (int attempt = 0; attempt < 20; ++attempt) {
        network.CallConnectionArg(Link::Login, LinkEvent::Step);
        EXPECT_FALSE(network.IsAttemptFinished(Link::Login));
        PollUntil([&] { return network.IsAttemptFinished(Link::Login); });
        EXPECT_FALSE(network.IsConnected(Link::Login));
    }
    EXPECT_GT(log.Count("127.0.0.1:1:"), 0);
    EXPECT_GT(log.Count("127.0.0.1:2:"), 0);
}

TEST_F(ServerLinks, AHangingConnectFreezesNothingAndIsGivenUp)
{
    // Once the listener's backlog is full, it answers no more.
    std::vector<CSocket> crowd(10);
    for (CSocket& socket : crowd)
        socket.Connect(address);
    network.CallConnectionArg(Link::Game, LinkEvent::Step);
    network.PollAll();
    network.CallConnectionArg(Link::Game, LinkEvent::Step); // An impatient caller must not skip the connect.
    // The limit itself still belongs to the attempt; one millisecond more ends it.
    clock.Advance(CServerLink::kConnectLimitMs);
    network.PollAll();
    EXPECT_EQ(network.GetLink(Link::Game).GetState(), LinkState::Connecting);
    clock.Advance(1);
    network.PollAll();
    EXPECT_TRUE(network.IsAttemptFinished(Link::Game) && !network.IsConnected(Link::Game));
}

TEST_F(ServerLinks, WrongGreetingsArePassedOverUntilTheTimeLimit)
{
    for (const Link link : kLinks) {
        Connect(link);
        // Three greetings that must not be accepted: an unknown id, a key index of 16 when the
        // tables end at 15, and an index of 0xFFFFFFFF. The link stays connected and goes on
        // waiting after each.
        Serve(link, Framed(9, Bytes(12), nullptr));
        Serve(link, Greeting(link, 16));
        Serve(link, Framed(250, Bytes{0xFF, 0xFF, 0xFF, 0xFF, 1, 0, '7'}, nullptr));
        // The game link waits 10 seconds for its greeting and the others 3, with the last
        // millisecond included.
        clock.Advance(link == Link::Game ? 10'000 : 3'000);
        network.PollAll();
        EXPECT_FALSE(network.IsAttemptFinished(link));
        clock.Advance(1);
        network.PollAll();
        EXPECT_TRUE(network.IsAttemptFinished(link) && !network.IsConnected(link));
        ASSERT_EQ(network.GetLink(link).GetState(), LinkState::Idle) << "not established without a connection";

        // Another step tries again, with no reset in between.
        network.CallConnectionArg(link, LinkEvent::Step);
        EXPECT_FALSE(network.IsAttemptFinished(link));
        PollUntil([&] { return network.IsConnected(link); });
        server = listener.Accept();
        Serve(link, Greeting(link));
        EXPECT_EQ(network.GetLink(link).GetState(), LinkState::Established);
        network.CallAll(link);
    }
    // An attempt that fails, or a link that is reset, is not reported as lost.
    EXPECT_THAT(events, IsEmpty());
}

TEST_F(ServerLinks, APacketSplitAtEveryByteArrivesOnce)
{
    Establish(Link::Ranking);
    // The check comes before each byte, so it also shows that nothing was delivered while the last
    // byte was still missing.
    for (const uint8_t byte : Framed(33, Bytes(9, 1), key)) {
        EXPECT_THAT(events, IsEmpty());
        Serve(Link::Ranking, {&byte, 1});
    }
    EXPECT_THAT(events, ElementsAre("packet 33 on 2"));
}

TEST_F(ServerLinks, DeliverEveryWholePacketOfAFrameAndThenTheLossOnce)
{
    Establish(Link::Ranking);
    ByteWriter burst;
    burst.WriteBytes(Framed(1, {}, key));
    // Sealed with another key, so it cannot be deciphered. It is dropped by its length, and packet
    // 3 behind it is still found.
    burst.WriteBytes(Framed(2, {}, tables.Key(kKeyIndex + 1)));
    burst.WriteBytes(Framed(3, {}, key));
    // A header that promises 50 bytes, followed by one. It must neither be delivered nor hold back
    // the report of the loss.
    burst.WriteBytes(Bytes{0, 50, 0, 0, 0});
    SendAll(server, burst.Data());
    server.Close();

    PollUntil([&] { return !events.empty(); });
    EXPECT_THAT(events, ElementsAre("packet 1 on 2", "packet 3 on 2")) << "both in the frame that took them in";
    PollUntil([&] { return !network.IsConnected(Link::Ranking); });
    // One poll more, to show that the loss is not reported a second time.
    network.PollAll();
    EXPECT_THAT(events, ElementsAre("packet 1 on 2", "packet 3 on 2", "lost 2"));
}

TEST_F(ServerLinks, APacketThatPacesTheFrameLeavesTheRestForTheNext)
{
    Establish(Link::Game);
    ByteWriter burst;
    // int{kPaced} gives the list a single element type; mixed with the plain numbers, a uint8_t
    // would not compile.
    for (const int id : {1, int{kPaced}, 3, int{kPaced}, 5})
        burst.WriteBytes(Framed(id, {}, key));
    SendAll(server, burst.Data());
    PollUntil([&] { return !events.empty(); });
    EXPECT_THAT(events, ElementsAre("packet 1 on 0", "packet 9 on 0"));
    // Nothing new has been sent: the packets behind the first 9 were kept, and this poll delivers
    // 3 and stops at the second 9.
    network.PollAll();
    EXPECT_THAT(events, ElementsAre("packet 1 on 0", "packet 9 on 0", "packet 3 on 0", "packet 9 on 0"));
    network.PollAll();
    EXPECT_EQ(events.back(), "packet 5 on 0");
}

TEST_F(ServerLinks, ABurstOfPacketsIsTakenInBoundedFrames)
{
    Establish(Link::Game);
    ByteWriter burst;
    // 44 packets more than one frame may take, so the first poll that delivers must stop at the
    // limit and the next one brings exactly those 44.
    const int count = CGreetedLink::kMostPacketsAFrame + 44;
    for (int i = 0; i < count; ++i)
        burst.WriteBytes(Framed(7, Bytes(3, 1), key));
    SendAll(server, burst.Data());
    PollUntil([&] { return !events.empty(); });
    EXPECT_EQ(events.size(), size_t(CGreetedLink::kMostPacketsAFrame));
    network.PollAll();
    EXPECT_EQ(events.size(), size_t(count)) << "the rest in the next frame";
}

TEST_F(ServerLinks, AFrameThatNeverEndsLosesTheLink)
{
    Establish(Link::Game);
    // A header that promises 9,000 bytes, and three of them.
    const Bytes start = {0, 0x28, 0x23, 0, 1, 2, 3};
    Serve(Link::Game, start);
    clock.Advance(CGreetedLink::kIncompleteFrameLimitMs);
    network.PollAll();
    EXPECT_THAT(events, IsEmpty()) << "not before its time";
    clock.Advance(1);
    network.PollAll();
    EXPECT_THAT(events, ElementsAre("lost 0"));
    EXPECT_EQ(log.Count("waited for its end"), 1);
}

TEST_F(ServerLinks, AServerThatVanishesOrStopsReadingIsALostLink)
{
    CPacketWriter large(ToGame::KeepAlive);
    // A frame of 40,006 bytes. Two of them waiting whole would need 80,012, more than the 49,152
    // the send queue holds, so a server that stays open without reading makes it overflow.
    large.WriteZeros(40'000);
    for (const bool vanishes : {true, false}) {
        Establish(Link::Game);
        if (vanishes)
            server.Close();
        for (int sends = 0; sends < 1000; ++sends)
            SendPacket(large);
        PollUntil([&] { return !network.IsConnected(Link::Game); });
    }
    EXPECT_THAT(events, ElementsAre("lost 0", "lost 0"));
    // The overflow belongs to the second round; in the first, the closed connection is what ends
    // the link.
    EXPECT_EQ(log.Count("send buffer overflow"), 1);
}

TEST_F(ServerLinks, ABurstLargerThanTheBufferArrivesWholeAndInOrder)
{
    Establish(Link::Ranking);
    ByteWriter burst;
    std::vector<std::string> expected;
    for (uint8_t id = 0; burst.Size() < 3 * CClientSocket::kReceiveCapacity; ++id) {
        burst.WriteBytes(Framed(id, Bytes(2001), key));
        expected.push_back(FormatText("packet %d on 2", id));
    }
    ByteSpan rest = burst.Data();
    PollUntil([&] {
        // Sends as much as the socket takes and leaves the rest for the next round. Sending
        // everything at once could block for good, since the client reads on this same thread and
        // does so in the poll between two calls.
        rest = rest.subspan(server.Send(rest).value());
        return events.size() == expected.size();
    });
    EXPECT_EQ(events, expected);
}

TEST_F(ServerLinks, ACloseTakesTwoFramesAndIsNoLoss)
{
    Establish(Link::Ranking);
    network.CallConnectionArg(Link::Ranking, LinkEvent::Close);
    network.PollAll();
    // The connection is gone after the first poll, but the link needs the second to become idle.
    EXPECT_FALSE(network.IsConnected(Link::Ranking));
    EXPECT_EQ(network.GetLink(Link::Ranking).GetState(), LinkState::Closing);
    network.PollAll();
    EXPECT_EQ(network.GetLink(Link::Ranking).GetState(), LinkState::Idle);
    EXPECT_THAT(events, IsEmpty());
}

/// Starts an attempt and returns the state in which it has ended.
LinkState Attempt(CServerLink& link)
{
    link.FireEvent(LinkEvent::Step);
    // Finished does not mean settled: a local server link that was refused ends its attempt while
    // still in Connecting.
    while (!link.IsAttemptFinished())
        link.Tick();
    return link.GetState();
}

TEST_F(ServerLinks, LoopbackLinksNeedNoGreetingAndIgnoreADisconnect)
{
    CMessengerLink messenger(address.port);
    CLocalServerLink local(*this, address.port);
    for (CServerLink* link : std::initializer_list<CServerLink*>{&messenger, &local}) {
        EXPECT_EQ(Attempt(*link), LinkState::Established);
        // These links ignore Disconnect(); it takes a Close event and a tick to end them. After
        // that one tick the messenger link is still closing, while the local one is already idle.
        link->Disconnect();
        EXPECT_TRUE(link->IsConnected());
        link->FireEvent(LinkEvent::Close);
        link->Tick();
        EXPECT_FALSE(link->IsConnected());
    }
    EXPECT_EQ(messenger.GetState(), LinkState::Closing);
    EXPECT_EQ(local.GetState(), LinkState::Idle);
}

TEST_F(ServerLinks, OnlyTheLocalServerLinkKeepsTrying)
{
    // A port that is taken but not listened on refuses.
    CSocket late;
    // Port 0 lets the system choose a free port. Holding it without listening makes connects fail
    // until Listen() is called below.
    late.Bind({kLoopbackHost, 0});
    CMessengerLink messenger(late.OwnPort());
    CLocalServerLink local(*this, late.OwnPort());
    EXPECT_EQ(Attempt(messenger), LinkState::Idle);
    EXPECT_EQ(Attempt(local), LinkState::Connecting);
    // Another failed try must not write a second line to the log.
    local.Tick();
    EXPECT_EQ(log.Count("cannot connect"), 2) << "once for each link";

    late.Listen();
    PollUntil([&] {
        // These links do not belong to network, so PollAll() does not move them and the condition
        // has to tick this one itself.
        local.Tick();
        return local.GetState() == LinkState::Established;
    });
    EXPECT_TRUE(local.IsConnected());
}

TEST_F(ServerLinks, SurviveADamagedStream)
{
    for (const Link link : kLinks) {
        ByteWriter stream;
        stream.WriteBytes(Greeting(link));
        // With a sealed packet behind the greeting, damage can strike the handshake as well as the
        // enciphered traffic.
        stream.WriteBytes(Framed(8, Bytes(20), key));
        DriveDamage(
            stream.Data(),
            [&](const Bytes& damaged) {
                Connect(link);
                Serve(link, damaged);
                server.Close();
                // Whatever the damage did to the greeting or the packet, the link has to notice
                // the closed connection. The events are not compared, since a damaged stream may
                // deliver different packets.
                PollUntil([&] { return !network.IsConnected(link); });
            },
            60);
    }
}

} // namespace
