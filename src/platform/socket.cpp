/*
 * Runs TCP connections on non-blocking descriptors, so a call that cannot go on says so at once;
 * only the readability check may wait. Connecting and binding both make a fresh descriptor and
 * close the one held before. `Bind` therefore has to come before `Listen`, which works on the
 * descriptor that `Bind` made. Sending and receiving pass their counts through one helper that
 * tells "nothing yet" from "ended" and keeps the system's error number.
 */
#include "platform/socket.h"

#include "platform/exception.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr int kBacklog = 5;
constexpr int kSocketFlags = SOCK_NONBLOCK | SOCK_CLOEXEC;

/// Calls `connect` or `bind`.
bool CallWithAddress(int (*call)(int, const sockaddr*, socklen_t), int descriptor, const Endpoint& endpoint)
{
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(endpoint.port)};
    if (inet_aton(endpoint.host.c_str(), &address.sin_addr) == 0) {
        // `inet_aton` reports a bad address only by its result, while `Connect` reads the reason
        // from `errno`.
        errno = EINVAL;
        return false;
    }
    return call(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
}

void SwitchOn(int descriptor, int level, int option)
{
    const int on = 1;
    setsockopt(descriptor, level, option, &on, sizeof(on));
}

/// Packets are small, and each is meant to leave at once.
void SendWithoutDelay(int descriptor)
{
    SwitchOn(descriptor, IPPROTO_TCP, TCP_NODELAY);
}

// An error or hang-up counts as ready too, whatever was asked for, so a caller still has to find
// out what happened.
bool IsReady(int descriptor, short events, uint32_t waitMs)
{
    pollfd wanted{.fd = descriptor, .events = events};
    return poll(&wanted, 1, static_cast<int>(waitMs)) > 0;
}

} // namespace

// Swapping hands the old descriptor to `other`, whose destructor closes it. The move constructor
// starts from the default -1, so a moved-from socket is left with nothing to close.
CSocket& CSocket::operator=(CSocket&& other) noexcept
{
    std::swap(m_descriptor, other.m_descriptor);
    std::swap(m_connected, other.m_connected);
    std::swap(m_error, other.m_error);
    return *this;
}

CSocket::Progress CSocket::Connect(const Endpoint& peer)
{
    if (m_descriptor < 0) {
        Create();
        SendWithoutDelay(m_descriptor);
        // EINPROGRESS is the normal answer here: the handshake goes on in the background and later
        // calls ask after it.
        if (!CallWithAddress(connect, m_descriptor, peer) && errno != EINPROGRESS)
            m_error = errno;
    }
    if (m_error == 0) {
        if (!IsReady(m_descriptor, POLLOUT, 0))
            return Progress::Pending;
        socklen_t size = sizeof(m_error);
        // The descriptor becomes writable on failure as well; SO_ERROR tells the two apart, with 0
        // for success.
        getsockopt(m_descriptor, SOL_SOCKET, SO_ERROR, &m_error, &size);
    }
    if (m_error != 0) {
        // Closing lets the next `Connect` start a new attempt, while `m_error` survives for
        // `LastError` until `Create` clears it.
        Close();
        return Progress::Failed;
    }
    m_connected = true;
    return Progress::Done;
}

void CSocket::Bind(const Endpoint& own)
{
    Create();
    // Must precede `bind`. Otherwise connections of an earlier run that linger in TIME_WAIT could
    // keep the port taken.
    SwitchOn(m_descriptor, SOL_SOCKET, SO_REUSEADDR);
    if (!CallWithAddress(bind, m_descriptor, own))
        throw VSysException("! Socket bind error");
}

void CSocket::Listen()
{
    if (listen(m_descriptor, kBacklog) != 0)
        throw VSysException("! Socket listen error");
    m_connected = true;
}

std::optional<CSocket> CSocket::Accept()
{
    CSocket accepted;
    // On Linux an accepted descriptor does not inherit the non-blocking flag, so the flags are
    // given again.
    accepted.m_descriptor = accept4(m_descriptor, nullptr, nullptr, kSocketFlags);
    if (accepted.m_descriptor < 0)
        return std::nullopt;
    SendWithoutDelay(accepted.m_descriptor);
    accepted.m_connected = true;
    return accepted;
}

std::optional<size_t> CSocket::Send(ByteSpan bytes)
{
    // Without MSG_NOSIGNAL, sending to a peer that has gone would raise SIGPIPE, which by default
    // ends the process.
    return Transferred(send(m_descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL));
}

std::optional<size_t> CSocket::Recv(std::span<uint8_t> destination)
{
    const ssize_t count = recv(m_descriptor, destination.data(), destination.size(), 0);
    // Zero bytes into a destination with room is the peer's orderly close and leaves `m_error`
    // alone. Into an empty destination it says nothing about the connection.
    return count == 0 && !destination.empty() ? std::nullopt : Transferred(count);
}

bool CSocket::IsReadable(uint32_t waitMs) const
{
    return IsReady(m_descriptor, POLLIN, waitMs);
}

void CSocket::Close()
{
    if (m_descriptor >= 0)
        close(m_descriptor);
    m_descriptor = -1;
    m_connected = false;
}

uint16_t CSocket::OwnPort() const
{
    sockaddr_in address{};
    socklen_t size = sizeof(address);
    getsockname(m_descriptor, reinterpret_cast<sockaddr*>(&address), &size);
    return ntohs(address.sin_port);
}

void CSocket::Create()
{
    Close();
    m_descriptor = socket(AF_INET, SOCK_STREAM | kSocketFlags, 0);
    m_error = 0;
    if (m_descriptor < 0)
        throw VSysException("! Socket initialization failed");
}

// Reads `errno`, so it has to follow the system call directly. A full buffer, no data or an
// interruption gives 0 and the caller may try again.
std::optional<size_t> CSocket::Transferred(long count)
{
    if (count >= 0)
        return count;
    if (errno == EAGAIN || errno == EINTR)
        return 0;
    m_error = errno;
    return std::nullopt;
}
