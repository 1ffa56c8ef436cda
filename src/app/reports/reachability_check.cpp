/*
 * Downloads a test address just to count its bytes, and starts a second program when the count
 * passes a comparison with the options.
 */
#include "app/reports/reachability_check.h"

#include "app/options/options.h"
#include "platform/files.h"
#include "platform/http.h"
#include "platform/process.h"
#include "platform/settings.h"

#include <climits>

namespace {

constexpr std::string_view kDefaultTestUrl = "http://localhost:8000/test.swf";
constexpr std::string_view kSiblingProgram = "./Velwick.exe";

} // namespace

bool CReachabilityCheck::Run()
{
    size_t received = 0;
    HttpRequest request;
    request.url = Settings::Get("reachability_url", kDefaultTestUrl);
    request.agent = "KVT Check";
    request.onData = [&](ByteSpan piece) {
        received += piece.size();
        return received <= INT_MAX;
    };
    if (!HttpGet(request))
        return false;

    const int size = static_cast<int>(received);
    // An equal size fails only while the option is off. With 500 stored and the option off, 500
    // bytes return false, while 501 switch the option on and store 501.
    if (size == m_options.GetValues().kvtSize && !m_options.IsKvtEnabled())
        return false;
    m_options.SetKvtEnabled(true);
    m_options.SetKvtSize(size);
    return true;
}

void LaunchSiblingIfReachable()
{
    if (COptions::Find() && CReachabilityCheck(COptions::Instance()).Run())
        SpawnDetached(ResolvePath(kSiblingProgram));
}
