// What the server links ask of the application and the game state.
#pragma once

#include "net/link.h"
#include "platform/socket.h"

class CPacketReader;

/// What the client presents to the servers.
struct Credentials {
    std::string userId;
    /// The 32 digits of `Md5HexString`. For the log-in server.
    std::string passwordHash;
    /// What the log-in server handed out. For the game server.
    std::string serverLoginText;
};

class INetworkHost {
public:
    virtual ~INetworkHost() = default;

    virtual Endpoint GetGameServer() const = 0;
    virtual Endpoint GetRankingServer() const = 0;
    virtual Credentials GetCredentials() const = 0;
    /// The number in the log-in server's greeting.
    virtual void SetLoginServerValue(uint32_t value) = 0;

    /// False when the packet moves on a state that the next one may need to see moved: that one waits for the next
    /// frame. Packets that only show something, such as chat, leave the frame open.
    virtual bool DispatchPacket(CPacketReader& packet) = 0;

    /// An established link has ended. Told once, after its last whole packet, and never for a link that the client
    /// dropped itself. `error` is the system's number, or 0 if the server closed the link in good order.
    virtual void OnLinkLost(Link link, int error) = 0;
};
