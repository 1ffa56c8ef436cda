/*
 * Answers HTTP GET requests from a table of paths, one request per connection. Poll takes in new
 * connections and moves each one along: bytes gather until the head is complete, Answer prepares a
 * reply or marks the connection silent, and the reply goes out over as many polls as the socket
 * needs. A connection is dropped when its reply is out, its socket fails or its head grows too
 * long.
 */
#include "devkit/server/web/web_listener.h"

#include "base/format.h"

#include <algorithm>
#include <array>

namespace {

/// A request head longer than this is not read further.
constexpr size_t kMaxRequestBytes = 8192;

// The blank line ends the head. The length has to match the body that Answer appends.
Bytes Head(int status, std::string_view reason, size_t length)
{
    const std::string head = FormatText("HTTP/1.0 %d %s\r\nContent-Length: %d\r\nConnection: close\r\n\r\n", status,
                                        reason, static_cast<int>(length));
    return Bytes(head.begin(), head.end());
}

/// The path of "GET /path HTTP/1.1", or empty.
std::string_view RequestedPath(std::string_view request)
{
    if (!request.starts_with("GET "))
        return {};
    request.remove_prefix(4);
    // "GET /a?b=1 HTTP/1.1" gives "/a?b=1". Without a second space the whole rest is taken.
    return request.substr(0, request.find(' '));
}

} // namespace

WebListener::WebListener(uint16_t port)
{
    m_socket.Bind({kLoopbackHost, port});
    m_socket.Listen();
}

WebListener::~WebListener() = default;

std::string WebListener::BaseUrl() const
{
    return FormatText("http://%s:%d", kLoopbackHost, Port());
}

void WebListener::Serve(std::string path, Bytes body)
{
    // A second call for the same path replaces the body.
    m_files[std::move(path)] = std::move(body);
}

void WebListener::Hang(std::string path)
{
    m_hanging.push_back(std::move(path));
}

int WebListener::RequestCount(std::string_view path) const
{
    // Looks up without inserting, so a path nobody asked for counts 0 and leaves no entry.
    const auto found = m_requests.find(path);
    return found == m_requests.end() ? 0 : found->second;
}

void WebListener::Poll()
{
    while (std::optional<CSocket> socket = m_socket.Accept())
        m_connections.push_back({std::move(*socket)});
    std::erase_if(m_connections, [this](Connection& connection) { return !Serve(connection); });
}

bool WebListener::Serve(Connection& connection)
{
    // An empty answer on a connection that is not silent means the head is still being read.
    // Answer ends that state for good, since even a 404 has a head.
    if (connection.answer.empty() && !connection.silent) {
        std::array<uint8_t, 1024> buffer{};
        // No value drops the connection; zero bytes leave it waiting for the next poll.
        const std::optional<size_t> got = connection.socket.Recv(buffer);
        if (!got)
            return false;
        connection.request.append(AsText(ByteSpan(buffer.data(), *got)));
        if (connection.request.size() > kMaxRequestBytes)
            return false;
        if (connection.request.find("\r\n\r\n") == std::string::npos)
            return true;
        Answer(connection);
    }
    // Input is read and thrown away so that the client's hanging up is noticed.
    if (connection.silent) {
        std::array<uint8_t, 256> buffer{};
        return connection.socket.Recv(buffer).has_value();
    }
    // Resumes after a partial send: with 300 of 1000 bytes gone, the next send starts at byte 300.
    while (connection.sent < connection.answer.size()) {
        const std::optional<size_t> sent = connection.socket.Send(ByteSpan(connection.answer).subspan(connection.sent));
        if (!sent)
            return false;
        if (*sent == 0)
            return true;
        connection.sent += *sent;
    }
    return false;
}

void WebListener::Answer(Connection& connection)
{
    const std::string path(RequestedPath(connection.request));
    // Counted before the lookup, so hanging and unknown paths count too.
    ++m_requests[path];
    if (std::ranges::find(m_hanging, path) != m_hanging.end()) {
        connection.silent = true;
        return;
    }
    const auto found = m_files.find(path);
    if (found == m_files.end()) {
        connection.answer = Head(404, "Not Found", 0);
        return;
    }
    connection.answer = Head(200, "OK", found->second.size());
    connection.answer.insert(connection.answer.end(), found->second.begin(), found->second.end());
}
