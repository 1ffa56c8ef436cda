#include "platform/http.h"

#include "platform/log.h"

#include <curl/curl.h>
#include <memory>

namespace {

constexpr long kConnectLimitSeconds = 20;
constexpr long kSilenceLimitSeconds = 30;
constexpr long kMaxRedirects = 5;
constexpr int kAbortPollMs = 100;

size_t PassOnData(char* data, size_t, size_t size, void* context)
{
    const auto& request = *static_cast<const HttpRequest*>(context);
    return !request.onData || request.onData(AsBytes({data, size})) ? size : 0;
}

void Configure(CURL* transfer, const HttpRequest& request)
{
    curl_easy_setopt(transfer, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(transfer, CURLOPT_USERAGENT, request.agent.c_str());
    curl_easy_setopt(transfer, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(transfer, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(transfer, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(transfer, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(transfer, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(transfer, CURLOPT_CONNECTTIMEOUT, kConnectLimitSeconds);
    curl_easy_setopt(transfer, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(transfer, CURLOPT_LOW_SPEED_TIME, kSilenceLimitSeconds);
    curl_easy_setopt(transfer, CURLOPT_WRITEFUNCTION, PassOnData);
    curl_easy_setopt(transfer, CURLOPT_WRITEDATA, &request);
}

/// Drives the one transfer of `driver` to its end.
CURLcode Perform(CURLM* driver, const HttpRequest& request)
{
    for (int running = 0; curl_multi_perform(driver, &running) == CURLM_OK && running > 0;) {
        if (request.aborted && request.aborted())
            return CURLE_ABORTED_BY_CALLBACK;
        curl_multi_poll(driver, nullptr, 0, kAbortPollMs, nullptr);
    }
    int left = 0;
    const CURLMsg* outcome = curl_multi_info_read(driver, &left);
    return outcome ? outcome->data.result : CURLE_FAILED_INIT;
}

long StatusOf(CURL* transfer)
{
    long status = 0;
    curl_easy_getinfo(transfer, CURLINFO_RESPONSE_CODE, &status);
    return status;
}

/// curl fails a transfer only from 400 up; a redirection that leads nowhere is no success either.
bool IsSuccess(long status)
{
    return status >= 200 && status < 300;
}

} // namespace

bool HttpGet(const HttpRequest& request)
{
    static const bool started = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    const std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> driver(curl_multi_init(), curl_multi_cleanup);
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> transfer(curl_easy_init(), curl_easy_cleanup);
    if (!started || !driver || !transfer)
        return false;

    Configure(transfer.get(), request);
    curl_multi_add_handle(driver.get(), transfer.get());
    const CURLcode result = Perform(driver.get(), request);
    curl_multi_remove_handle(driver.get(), transfer.get());

    const bool endedByCaller = result == CURLE_ABORTED_BY_CALLBACK || result == CURLE_WRITE_ERROR;
    if (result != CURLE_OK && !endedByCaller)
        Log("%s: %s", request.url, curl_easy_strerror(result));
    if (result != CURLE_OK)
        return false;

    const long status = StatusOf(transfer.get());
    if (!IsSuccess(status))
        Log("%s: the server answered with status %d", request.url, status);
    return IsSuccess(status);
}
