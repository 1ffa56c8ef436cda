// The server's end of a test: a real listening socket on the loopback address.
#pragma once

#include "platform/socket.h"

class LoopbackListener {
public:
    LoopbackListener();

    Endpoint Address() const { return {kLoopbackHost, m_socket.OwnPort()}; }
    /// Waits for the next client. Throws if none comes.
    CSocket Accept();

private:
    CSocket m_socket;
};

/// Both wait as long as it takes, and throw if the peer is gone or stays silent.
void SendAll(CSocket& socket, ByteSpan bytes);
Bytes ReceiveExactly(CSocket& socket, size_t count);

/// Finishes a connect. Throws if it fails.
void ConnectTo(CSocket& socket, const Endpoint& peer);

/// Real time after which a test stops waiting for the other end.
constexpr uint32_t kLoopbackPatienceMs = 20'000;
