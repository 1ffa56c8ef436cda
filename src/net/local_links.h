// Links to companion programs on the player's own machine. The network manager holds neither, so `SendPacket` has no
// way to them: they connect and stay silent.
#pragma once

#include "net/server_link.h"

class INetworkHost;

/// Waits for no greeting and delivers no packets. Only a reset or a close drops it.
class CLoopbackLink : public CServerLink {
public:
    void Disconnect() override {}

protected:
    explicit CLoopbackLink(uint16_t port) : m_port(port) {}

private:
    Endpoint ChooseServer() override { return {kLoopbackHost, m_port}; }
    void WaitGreeting() override { FinishAttempt(LinkState::Established); }

    const uint16_t m_port;
};

/// Tries once.
class CMessengerLink : public CLoopbackLink {
public:
    static constexpr uint16_t kPort = 20002;

    explicit CMessengerLink(uint16_t port = kPort) : CLoopbackLink(port) {}

private:
    void Connect() override;
};

/// Tries every frame until it gets through.
class CLocalServerLink : public CLoopbackLink {
public:
    static constexpr uint16_t kPort = 7777;

    explicit CLocalServerLink(const INetworkHost& host, uint16_t port = kPort) : CLoopbackLink(port), m_host(host) {}

private:
    void Connect() override;
    void OnClosing() override;

    void LogIn() const;

    const INetworkHost& m_host;
};
