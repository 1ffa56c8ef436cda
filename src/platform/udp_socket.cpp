/*
 * Receives IPv4 datagrams on a thread of its own and sends through the same socket, so a peer sees
 * the bound port as the sender. Create ends an earlier run, stores the callbacks, binds and only
 * then starts the thread. Stop sets the flag that the thread reads between its waits. Only Create
 * reports errors, on its caller's thread.
 */
#include "platform/udp_socket.h"

#include "platform/clock.h"

#include <arpa/inet.h>
#include <array>
#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

/// How long the receive thread waits for a datagram before it looks at the stop flag again.
constexpr int kWaitMs = 10;

bool ToSocketAddress(const Endpoint& endpoint, sockaddr_in& address)
{
    address = {.sin_family = AF_INET, .sin_port = htons(endpoint.port)};
    // inet_aton looks up no names, so a host name fails here.
    return inet_aton(endpoint.host.c_str(), &address.sin_addr) != 0;
}

} // namespace

bool CUdpSocket::Create(ReceiveCallback onReceive, ErrorCallback onError, uint16_t port)
{
    // The earlier thread must be gone before the callbacks are replaced, as it may be calling one
    // of them.
    Stop();
    m_onReceive = std::move(onReceive);
    m_onError = std::move(onError);
    m_port = port;

    m_descriptor = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP);
    if (m_descriptor < 0) {
        ReportError("WSASocket Faield");
        return false;
    }
    const sockaddr_in own{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_ANY)}};
    if (bind(m_descriptor, reinterpret_cast<const sockaddr*>(&own), sizeof(own)) != 0) {
        ReportError("bind Failed");
        close(m_descriptor);
        m_descriptor = -1;
        return false;
    }
    // For port 0 the system picks the number during bind, so the real one is read back from the
    // socket.
    sockaddr_in bound{};
    socklen_t size = sizeof(bound);
    if (getsockname(m_descriptor, reinterpret_cast<sockaddr*>(&bound), &size) == 0)
        m_port = ntohs(bound.sin_port);

    m_stop = false;
    m_thread = std::thread([this] { ReceiveLoop(); });
    return true;
}

// Not to be called from the receive callback, as a thread cannot join itself. Stopping twice does
// nothing more.
void CUdpSocket::Stop()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    // Closed only after the join: the thread could otherwise poll a number that the system has
    // given to another file by then.
    if (m_descriptor >= 0)
        close(m_descriptor);
    m_descriptor = -1;
}

bool CUdpSocket::SendTo(ByteSpan data, const Endpoint& peer)
{
    sockaddr_in address{};
    if (m_descriptor < 0 || !ToSocketAddress(peer, address))
        return false;
    const ssize_t sent = sendto(m_descriptor, data.data(), data.size(), MSG_NOSIGNAL,
                                reinterpret_cast<const sockaddr*>(&address), sizeof(address));
    return sent == static_cast<ssize_t>(data.size());
}

bool CUdpSocket::MakeAddress(std::string_view host, uint16_t port, Endpoint& address)
{
    sockaddr_in probe{};
    const Endpoint candidate{std::string(host), port};
    if (!ToSocketAddress(candidate, probe))
        return false;
    address = candidate;
    return true;
}

void CUdpSocket::ReceiveLoop()
{
    std::array<uint8_t, kReceiveSize> buffer;
    while (!m_stop) {
        pollfd wait{.fd = m_descriptor, .events = POLLIN};
        const int ready = poll(&wait, 1, kWaitMs);
        if (ready < 0 && errno != EINTR)
            break;
        if (ready > 0 && (wait.revents & POLLIN)) {
            sockaddr_in sender{};
            socklen_t size = sizeof(sender);
            // A wait can end with nothing to read after all. MSG_DONTWAIT keeps the thread from
            // blocking here, where it would not see the stop flag.
            const ssize_t count = recvfrom(m_descriptor, buffer.data(), buffer.size(), MSG_DONTWAIT,
                                           reinterpret_cast<sockaddr*>(&sender), &size);
            // A count of 0 is an empty datagram and is handed over too. The span points into the
            // loop's buffer, which the next datagram overwrites.
            if (count >= 0 && m_onReceive) {
                char host[INET_ADDRSTRLEN] = {};
                inet_ntop(AF_INET, &sender.sin_addr, host, sizeof(host));
                m_onReceive(Endpoint{host, ntohs(sender.sin_port)},
                            ByteSpan(buffer.data(), static_cast<size_t>(count)));
            }
        }
        Clock::Sleep(1);
    }
}

void CUdpSocket::ReportError(std::string_view text) const
{
    if (m_onError)
        m_onError(text);
}
