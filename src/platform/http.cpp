/*
 * Fetches one address by running a single curl transfer on the calling thread. `HttpGet` sets up
 * the transfer and a driver for it, `Perform` runs it in short waits so that the caller can stop
 * it, and `PassOnData` hands over the body as it arrives. Pieces may therefore have reached
 * `onData` even when the result is false.
 */
#include "platform/http.h"

#include "platform/curl_library.h"
#include "platform/log.h"

#include <memory>

namespace {

// These are `long` because `curl_easy_setopt` takes its numbers as variable arguments of exactly
// that type.
constexpr long kConnectLimitSeconds = 20;
constexpr long kSilenceLimitSeconds = 30;
constexpr long kMaxRedirects = 5;
constexpr int kAbortPollMs = 100;

size_t PassOnData(char* data, size_t, size_t size, void* context)
{
    const auto& request = *static_cast<const HttpRequest*>(context);
    // Any count other than the one received makes curl end the transfer with `CURLE_WRITE_ERROR`.
    // Without `onData` the body is dropped.
    return !request.onData || request.onData(AsBytes({data, size})) ? size : 0;
}

void Configure(const CurlLibrary& curl, CURL* transfer, const HttpRequest& request)
{
    curl.easy_setopt(transfer, CURLOPT_URL, request.url.c_str());
    curl.easy_setopt(transfer, CURLOPT_USERAGENT, request.agent.c_str());
    curl.easy_setopt(transfer, CURLOPT_PROTOCOLS_STR, "http,https");
    curl.easy_setopt(transfer, CURLOPT_FOLLOWLOCATION, 1L);
    curl.easy_setopt(transfer, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl.easy_setopt(transfer, CURLOPT_FAILONERROR, 1L);
    // Keeps curl from using signals for its time limits, which does not go with several threads.
    curl.easy_setopt(transfer, CURLOPT_NOSIGNAL, 1L);
    curl.easy_setopt(transfer, CURLOPT_CONNECTTIMEOUT, kConnectLimitSeconds);
    curl.easy_setopt(transfer, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // Less than one byte a second for this long ends the transfer. There is no limit on the whole,
    // so a slow but steady download may finish.
    curl.easy_setopt(transfer, CURLOPT_LOW_SPEED_TIME, kSilenceLimitSeconds);
    curl.easy_setopt(transfer, CURLOPT_WRITEFUNCTION, PassOnData);
    curl.easy_setopt(transfer, CURLOPT_WRITEDATA, &request);
}

/// Drives the one transfer of `driver` to its end.
CURLcode Perform(const CurlLibrary& curl, CURLM* driver, const HttpRequest& request)
{
    for (int running = 0; curl.multi_perform(driver, &running) == CURLM_OK && running > 0;) {
        if (request.aborted && request.aborted())
            return CURLE_ABORTED_BY_CALLBACK;
        // Returns early when the connection has something to do, and otherwise after 100 ms, so
        // that `aborted` is asked again.
        curl.multi_poll(driver, nullptr, 0, kAbortPollMs, nullptr);
    }
    int left = 0;
    const CURLMsg* outcome = curl.multi_info_read(driver, &left);
    // There is no message if the loop ended because `multi_perform` itself failed.
    return outcome ? outcome->data.result : CURLE_FAILED_INIT;
}

long StatusOf(const CurlLibrary& curl, CURL* transfer)
{
    long status = 0;
    curl.easy_getinfo(transfer, CURLINFO_RESPONSE_CODE, &status);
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
    const CurlLibrary* library = CurlLibrary::Get();
    if (!library)
        return false;
    const CurlLibrary& curl = *library;
    const std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> driver(curl.multi_init(), curl.multi_cleanup);
    // Declared after `driver`, and so destroyed before it.
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> transfer(curl.easy_init(), curl.easy_cleanup);
    if (!driver || !transfer)
        return false;

    Configure(curl, transfer.get(), request);
    curl.multi_add_handle(driver.get(), transfer.get());
    const CURLcode result = Perform(curl, driver.get(), request);
    curl.multi_remove_handle(driver.get(), transfer.get());

    // Endings that the caller asked for are failures too, but not worth a log line.
    const bool endedByCaller = result == CURLE_ABORTED_BY_CALLBACK || result == CURLE_WRITE_ERROR;
    if (result != CURLE_OK && !endedByCaller)
        Log("%s: %s", request.url, curl.easy_strerror(result));
    if (result != CURLE_OK)
        return false;

    const long status = StatusOf(curl, transfer.get());
    if (!IsSuccess(status))
        Log("%s: the server answered with status %d", request.url, status);
    return IsSuccess(status);
}
