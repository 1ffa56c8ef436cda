// A UDP socket over IPv4 with a receive thread of its own, which hands each datagram to a callback.
#pragma once

#include "base/bytes.h"
#include "platform/socket.h"

#include <atomic>
#include <functional>
#include <string_view>
#include <thread>

class CUdpSocket {
public:
    /// Runs on the receive thread, which keeps no lock: the callback does its own locking.
    using ReceiveCallback = std::function<void(const Endpoint& sender, ByteSpan data)>;
    using ErrorCallback = std::function<void(std::string_view text)>;

    /// The most that one datagram hands over; the rest of a longer one is lost.
    static constexpr size_t kReceiveSize = 4096;

    CUdpSocket() = default;
    CUdpSocket(const CUdpSocket&) = delete;
    CUdpSocket& operator=(const CUdpSocket&) = delete;
    ~CUdpSocket() { Stop(); }

    /// Binds to every local address on `port` (0 lets the system choose) and starts the receive thread. A failure is
    /// told to the error callback and answered with false.
    bool Create(ReceiveCallback onReceive, ErrorCallback onError, uint16_t port);
    /// Asks the receive thread to stop, joins it and closes the socket.
    void Stop();

    /// Whether the whole datagram went.
    bool SendTo(ByteSpan data, const Endpoint& peer);
    /// False for a host that is not four numbers with dots.
    static bool MakeAddress(std::string_view host, uint16_t port, Endpoint& address);

    /// The bound port, 0 before `Create`.
    uint16_t OwnPort() const { return m_port; }

private:
    void ReceiveLoop();
    void ReportError(std::string_view text) const;

    int m_descriptor = -1;
    uint16_t m_port = 0;
    ReceiveCallback m_onReceive;
    ErrorCallback m_onError;
    std::atomic<bool> m_stop = false;
    std::thread m_thread;
};
