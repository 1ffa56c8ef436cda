/*
 * Gives tests real loopback sockets, and moves whole buffers although one send or receive may
 * carry only part of them.
 */
#include "support/net/loopback.h"

#include <stdexcept>

LoopbackListener::LoopbackListener()
{
    // Port 0 lets the system pick a free port, which Address() then reports.
    m_socket.Bind({kLoopbackHost, 0});
    m_socket.Listen();
}

CSocket LoopbackListener::Accept()
{
    // The result is not needed: if the wait runs out, Accept has nothing to give and value()
    // throws.
    m_socket.IsReadable(kLoopbackPatienceMs);
    return m_socket.Accept().value();
}

void SendAll(CSocket& socket, ByteSpan bytes)
{
    while (!bytes.empty())
        bytes = bytes.subspan(socket.Send(bytes).value());
}

Bytes ReceiveExactly(CSocket& socket, size_t count)
{
    Bytes bytes(count);
    for (std::span<uint8_t> rest = bytes; !rest.empty(); rest = rest.subspan(socket.Recv(rest).value())) {
        if (!socket.IsReadable(kLoopbackPatienceMs))
            throw std::runtime_error("the peer is silent");
    }
    return bytes;
}

void ConnectTo(CSocket& socket, const Endpoint& peer)
{
    while (socket.Connect(peer) == CSocket::Progress::Pending) {
    }
    if (!socket.IsConnected())
        throw std::runtime_error("cannot connect");
}
