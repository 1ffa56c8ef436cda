// A TCP socket over IPv4 that never blocks.
#pragma once

#include "base/bytes.h"

#include <optional>
#include <string>

struct Endpoint {
    /// Four numbers with dots.
    std::string host;
    uint16_t port = 0;
};

constexpr const char* kLoopbackHost = "127.0.0.1";

class CSocket {
public:
    enum class Progress { Pending, Done, Failed };

    CSocket() = default;
    CSocket(CSocket&& other) noexcept { *this = std::move(other); }
    CSocket& operator=(CSocket&& other) noexcept;
    ~CSocket() { Close(); }

    /// Begins an attempt on the first call; ask again until it is no longer pending.
    Progress Connect(const Endpoint& peer);

    /// Port 0 takes a free one. Both throw `VSysException` on failure.
    void Bind(const Endpoint& own);
    void Listen();
    /// The next waiting connection, if any.
    std::optional<CSocket> Accept();

    /// How many bytes went, which may be none. Nothing if the connection has ended.
    std::optional<size_t> Send(ByteSpan bytes);
    /// How many bytes came, which may be none. Nothing if the connection has ended.
    std::optional<size_t> Recv(std::span<uint8_t> destination);

    /// Waits at most so much real time for bytes, a connection to accept, or the end.
    bool IsReadable(uint32_t waitMs = 0) const;

    void Close();

    /// From a successful `Connect`, `Listen` or `Accept` until `Close`.
    bool IsConnected() const { return m_connected; }
    uint16_t OwnPort() const;
    /// The system's number for what ended the connection or the attempt; 0 if the peer just closed it.
    int LastError() const { return m_error; }

private:
    void Create();
    std::optional<size_t> Transferred(long count);

    int m_descriptor = -1;
    bool m_connected = false;
    int m_error = 0;
};
