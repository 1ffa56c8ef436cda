// Answers one HTTP request with the given bytes, from a thread of its own, and hangs up.
#pragma once

#include "support/net/loopback.h"

#include <future>

class OneShotWebServer {
public:
    explicit OneShotWebServer(std::string answer);

    std::string Url(std::string_view path) const;
    /// Waits until it has been served. Ask once.
    std::string Request() { return m_request.get(); }

private:
    LoopbackListener m_listener;
    std::future<std::string> m_request;
};
