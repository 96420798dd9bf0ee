/*
 * Loads libcurl with dlopen and fills a table of function pointers, through which the HTTP code
 * calls it. A library counts as loaded only when every listed function was found, so callers need
 * not test single pointers. The first call of shared does the loading and the global
 * initialisation, and its outcome, good or bad, is what later calls get too.
 */
#include "platform/services/CurlLibrary.h"

#include <dlfcn.h>

namespace nm {
namespace {

struct Resolver {
    void* handle;
    std::string& problem;

    template <typename Function>
    void operator()(Function& slot, const char* name) {
        // The problem text doubles as the stop flag: it must be empty at the start, and after the
        // first missing function the remaining calls do nothing, so the message names that first
        // one.
        if (!problem.empty()) return;
        slot = reinterpret_cast<Function>(::dlsym(handle, name));
        if (!slot) problem = std::string(name).append(" is missing from the library");
    }
};

struct Shared {
    std::unique_ptr<CurlLibrary> library;
    std::string problem;
};

}  // namespace

CurlLibrary::~CurlLibrary() {
    if (handle) ::dlclose(handle);
}

std::unique_ptr<CurlLibrary> CurlLibrary::open(const char* soname, std::string& problem) {
    auto library = std::make_unique<CurlLibrary>();
    // RTLD_NOW makes a library with unresolvable symbols fail here instead of in the middle of a
    // request; RTLD_LOCAL keeps its symbols out of the lookups of libraries loaded later.
    library->handle = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!library->handle) {
        const char* why = ::dlerror();
        problem = std::string("cannot load ")
                      .append(soname)
                      .append(": ")
                      .append(why ? why : "unknown error");
        return nullptr;
    }
    problem.clear();
    Resolver resolve{library->handle, problem};
    resolve(library->globalInit, "curl_global_init");
    resolve(library->easyInit, "curl_easy_init");
    resolve(library->easySetopt, "curl_easy_setopt");
    resolve(library->easyGetinfo, "curl_easy_getinfo");
    resolve(library->easyHeader, "curl_easy_header");
    resolve(library->easyStrerror, "curl_easy_strerror");
    resolve(library->easyCleanup, "curl_easy_cleanup");
    resolve(library->multiInit, "curl_multi_init");
    resolve(library->multiAddHandle, "curl_multi_add_handle");
    resolve(library->multiRemoveHandle, "curl_multi_remove_handle");
    resolve(library->multiPerform, "curl_multi_perform");
    resolve(library->multiInfoRead, "curl_multi_info_read");
    resolve(library->multiPoll, "curl_multi_poll");
    resolve(library->multiWakeup, "curl_multi_wakeup");
    resolve(library->multiCleanup, "curl_multi_cleanup");
    resolve(library->slistAppend, "curl_slist_append");
    resolve(library->slistFreeAll, "curl_slist_free_all");
    resolve(library->urlNew, "curl_url");
    resolve(library->urlSet, "curl_url_set");
    resolve(library->urlGet, "curl_url_get");
    resolve(library->urlCleanup, "curl_url_cleanup");
    resolve(library->freeMemory, "curl_free");
    // Without curl_easy_header, for example, the text becomes "libcurl.so.4 is too old:
    // curl_easy_header is missing from the library". Returning drops the half-filled table, whose
    // destructor closes the handle.
    if (!problem.empty()) {
        problem = std::string(soname).append(" is too old: ").append(problem);
        return nullptr;
    }
    return library;
}

const CurlLibrary* CurlLibrary::shared(std::string& problem) {
    // Kept open for the whole process: requests may run until exit.
    static const Shared* const shared = [] {
        auto* s = new Shared;
        s->library = open(kSoname, s->problem);
        if (s->library && s->library->globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            s->library.reset();
            s->problem = std::string(kSoname).append(" failed to initialise");
        }
        return s;
    }();
    // Written on every call, so a caller's old text is cleared when the library is there.
    problem = shared->problem;
    return shared->library.get();
}

}  // namespace nm
