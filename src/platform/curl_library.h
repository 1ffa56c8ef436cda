// libcurl, loaded at the first transfer. It brings some thirty libraries of its own, which would slow every start of
// the game and stay in memory, although most runs download nothing.
#pragma once

#include <curl/curl.h>

/// Each member is the function of that name with "curl_" before it.
struct CurlLibrary {
    /// From any thread. Null, with a log line the first time, when the library is missing or does not start.
    static const CurlLibrary* Get();

    decltype(&curl_easy_init) easy_init;
    decltype(&curl_easy_setopt) easy_setopt;
    decltype(&curl_easy_getinfo) easy_getinfo;
    decltype(&curl_easy_strerror) easy_strerror;
    decltype(&curl_easy_cleanup) easy_cleanup;
    decltype(&curl_multi_init) multi_init;
    decltype(&curl_multi_add_handle) multi_add_handle;
    decltype(&curl_multi_perform) multi_perform;
    decltype(&curl_multi_poll) multi_poll;
    decltype(&curl_multi_info_read) multi_info_read;
    decltype(&curl_multi_remove_handle) multi_remove_handle;
    decltype(&curl_multi_cleanup) multi_cleanup;
};
