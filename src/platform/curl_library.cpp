/*
 * Opens libcurl while the program runs and fills a table with its functions. `Start` does this
 * once, and `Get` hands out that one outcome for the rest of the run.
 */
#include "platform/curl_library.h"

#include "platform/log.h"
#include "platform/shared_library.h"

#include <optional>

namespace {

constexpr std::string_view kFileName = "libcurl.so.4";

std::optional<CurlLibrary> Start()
{
    const std::unique_ptr<SharedLibrary> library = SharedLibrary::Load(kFileName);
    if (!library)
        return std::nullopt;

    bool complete = true;
    // Takes the function's type from the pointer it fills. One missing name leaves `complete`
    // false, whatever is found after it.
    const auto find = [&]<class Function>(Function*& function, const char* name) {
        function = library->Find<Function>(name);
        complete = complete && function;
    };
    CurlLibrary curl{};
    decltype(&curl_global_init) globalInit = nullptr;
    find(globalInit, "curl_global_init");
    find(curl.easy_init, "curl_easy_init");
    find(curl.easy_setopt, "curl_easy_setopt");
    find(curl.easy_getinfo, "curl_easy_getinfo");
    find(curl.easy_strerror, "curl_easy_strerror");
    find(curl.easy_cleanup, "curl_easy_cleanup");
    find(curl.multi_init, "curl_multi_init");
    find(curl.multi_add_handle, "curl_multi_add_handle");
    find(curl.multi_perform, "curl_multi_perform");
    find(curl.multi_poll, "curl_multi_poll");
    find(curl.multi_info_read, "curl_multi_info_read");
    find(curl.multi_remove_handle, "curl_multi_remove_handle");
    find(curl.multi_cleanup, "curl_multi_cleanup");
    // `complete` is tested first, because `globalInit` is null if its name was not found.
    if (!complete || globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        Log("%s is too old, or does not start", kFileName);
        return std::nullopt;
    }
    // The pointers in `curl` outlive `library`, which is destroyed on return.
    SharedLibrary::KeepLoaded(reinterpret_cast<const void*>(globalInit));
    return curl;
}

} // namespace

const CurlLibrary* CurlLibrary::Get()
{
    // Initialised once, even if several threads arrive together. A failure is kept as well, not
    // tried again.
    static const std::optional<CurlLibrary> curl = Start();
    return curl ? &*curl : nullptr;
}
