/*
 * Serves one HTTP exchange on a background thread and hands the request's text back through a
 * future.
 */
#include "support/net/one_shot_web_server.h"

#include "base/format.h"

OneShotWebServer::OneShotWebServer(std::string answer)
{
    // The thread uses the listener. The future is declared after it, so it is destroyed first, and
    // its destructor waits for the thread.
    m_request = std::async(std::launch::async, [this, answer = std::move(answer)] {
        CSocket client = m_listener.Accept();
        std::string request;
        while (!request.ends_with("\r\n\r\n"))
            request += AsText(ReceiveExactly(client, 1));
        SendAll(client, AsBytes(answer));
        return request;
    });
}

std::string OneShotWebServer::Url(std::string_view path) const
{
    return FormatText("http://%s:%d%s", kLoopbackHost, m_listener.Address().port, path);
}
