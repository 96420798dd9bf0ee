#pragma once

#include <curl/curl.h>

#include <memory>
#include <string>

namespace nm {

// libcurl, opened at run time on first use: its own dependencies (TLS, Kerberos, LDAP, SSH...)
// then cost nothing to a run that makes no request, and a machine without it still plays.
// Members are named apart from the library's own, which its header may define as macros.
struct CurlLibrary {
    // The soname of the runtime package's library.
    static constexpr const char* kSoname = "libcurl.so.4";

    // The process's library, opened and initialised once (from any thread); null when it cannot
    // be, with `problem` saying why.
    static const CurlLibrary* shared(std::string& problem);
    // Opens `soname` and resolves every function; null, with `problem` set, on failure.
    static std::unique_ptr<CurlLibrary> open(const char* soname, std::string& problem);

    CurlLibrary() = default;
    ~CurlLibrary();
    CurlLibrary(const CurlLibrary&) = delete;
    CurlLibrary& operator=(const CurlLibrary&) = delete;

    void* handle = nullptr;
    decltype(&::curl_global_init) globalInit = nullptr;
    decltype(&::curl_easy_init) easyInit = nullptr;
    decltype(&::curl_easy_setopt) easySetopt = nullptr;
    decltype(&::curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&::curl_easy_header) easyHeader = nullptr;
    decltype(&::curl_easy_strerror) easyStrerror = nullptr;
    decltype(&::curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&::curl_multi_init) multiInit = nullptr;
    decltype(&::curl_multi_add_handle) multiAddHandle = nullptr;
    decltype(&::curl_multi_remove_handle) multiRemoveHandle = nullptr;
    decltype(&::curl_multi_perform) multiPerform = nullptr;
    decltype(&::curl_multi_info_read) multiInfoRead = nullptr;
    decltype(&::curl_multi_poll) multiPoll = nullptr;
    decltype(&::curl_multi_wakeup) multiWakeup = nullptr;
    decltype(&::curl_multi_cleanup) multiCleanup = nullptr;
    decltype(&::curl_slist_append) slistAppend = nullptr;
    decltype(&::curl_slist_free_all) slistFreeAll = nullptr;
    decltype(&::curl_url) urlNew = nullptr;
    decltype(&::curl_url_set) urlSet = nullptr;
    decltype(&::curl_url_get) urlGet = nullptr;
    decltype(&::curl_url_cleanup) urlCleanup = nullptr;
    decltype(&::curl_free) freeMemory = nullptr;
};

}  // namespace nm
