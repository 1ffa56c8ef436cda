// The stand-in's web site on loopback: plain HTTP GET answered from a table of paths, for the guild emblems and the
// guild news feed. It never blocks; whoever owns it polls it.
#pragma once

#include "base/bytes.h"
#include "platform/socket.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class WebListener {
public:
    /// Port 0 takes a free one. Throws `VSysException` if the port is taken.
    explicit WebListener(uint16_t port = 0);
    ~WebListener();

    uint16_t Port() const { return m_socket.OwnPort(); }
    /// "http://127.0.0.1:port", without a slash at the end.
    std::string BaseUrl() const;

    /// The path starts with "/" and holds the query, if any.
    void Serve(std::string path, Bytes body);
    /// Asked for this path, it accepts and then stays silent.
    void Hang(std::string path);

    /// Accepts, reads requests and writes answers as far as the sockets allow.
    void Poll();
    /// How many requests asked for this path.
    int RequestCount(std::string_view path) const;

private:
    struct Connection {
        CSocket socket;
        std::string request;
        Bytes answer;
        size_t sent = 0;
        bool silent = false;
    };

    /// False once the connection is done with.
    bool Serve(Connection& connection);
    void Answer(Connection& connection);

    CSocket m_socket;
    std::map<std::string, Bytes, std::less<>> m_files;
    std::vector<std::string> m_hanging;
    std::map<std::string, int, std::less<>> m_requests;
    std::vector<Connection> m_connections;
};
