// HTTP GET, blocking, from any thread.
#pragma once

#include "base/bytes.h"

#include <functional>
#include <string>

struct HttpRequest {
    /// Only http and https are spoken.
    std::string url;
    std::string agent;
    /// Takes the body piece by piece. False ends the transfer as a failure.
    std::function<bool(ByteSpan)> onData;
    /// Asked ten times a second or more, if given. True ends the transfer as a failure.
    std::function<bool()> aborted;
};

/// True only if the server reported success and the whole body arrived. A server that stays silent is given up.
bool HttpGet(const HttpRequest& request);
