/*
 * Sends one datagram between two sockets on the loopback address and checks its bytes and its
 * sender, then checks the failures: a bad address, a stopped socket and a taken port. The
 * receiving callback runs on another thread, so it hands its data over under a mutex and a
 * condition variable.
 */
#include "platform/udp_socket.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

namespace {

TEST(UdpSocket, DeliversADatagramOnItsOwnThreadAndStops)
{
    // Declared before the listener and so destroyed after it, since its callbacks refer to them.
    std::mutex lock;
    std::condition_variable arrived;
    Bytes received;
    Endpoint sender;

    CUdpSocket listener;
    std::string error;
    ASSERT_TRUE(listener.Create(
        [&](const Endpoint& from, ByteSpan data) {
            const std::scoped_lock hold(lock);
            received.assign(data.begin(), data.end());
            sender = from;
            arrived.notify_all();
        },
        [&](std::string_view text) { error = text; }, 0));
    EXPECT_NE(listener.OwnPort(), 0) << "port 0 lets the system choose";

    CUdpSocket talker;
    ASSERT_TRUE(talker.Create(nullptr, nullptr, 0));
    Endpoint peer;
    ASSERT_TRUE(CUdpSocket::MakeAddress(kLoopbackHost, listener.OwnPort(), peer));
    const Bytes datagram = {1, 2, 3, 4, 5};
    ASSERT_TRUE(talker.SendTo(datagram, peer));
    {
        std::unique_lock hold(lock);
        // The condition also covers a datagram that came before the wait began; the time limit
        // turns a lost one into a failure instead of a hang.
        ASSERT_TRUE(arrived.wait_for(hold, std::chrono::seconds(30), [&] { return !received.empty(); }));
    }
    EXPECT_EQ(received, datagram);
    EXPECT_EQ(sender.host, kLoopbackHost);
    EXPECT_EQ(sender.port, talker.OwnPort());

    listener.Stop();
    EXPECT_FALSE(talker.SendTo(datagram, {"not an address", 1}));
    EXPECT_FALSE(listener.SendTo(datagram, peer)) << "a stopped socket is closed";
    EXPECT_TRUE(error.empty());
}

TEST(UdpSocket, ReportsAPortThatIsTaken)
{
    CUdpSocket first;
    ASSERT_TRUE(first.Create(nullptr, nullptr, 0));
    CUdpSocket second;
    std::string error;
    // The first socket still holds the port that the system chose for it, so binding to it again
    // must fail.
    EXPECT_FALSE(second.Create(
        nullptr, [&](std::string_view text) { error = text; }, first.OwnPort()));
    EXPECT_EQ(error, "bind Failed");
}

} // namespace
