/*
 * Runs one blocking request at a time, over libcurl's multi interface for http and https and with
 * plain file reads for file URLs. Both get and postJson first make sure the library and the multi
 * handle exist, then check the URL, then hand over to perform or readFile, which rely on that
 * order. Failures come back as an HttpResponse with an error, while an HTTP status such as 404
 * counts as a completed transfer. The cancelled_ flag is shared with other threads and is not
 * cleared again, so a cancelled client stays refused.
 */
#include "platform/services/HttpClient.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "platform/services/CurlLibrary.h"

namespace nm {
namespace {

// The whole URL parses (no spaces, control characters or broken host), with a host for http.
bool parses(std::string_view url) {
    std::string problem;
    const CurlLibrary* curl = CurlLibrary::shared(problem);
    if (!curl) return false;
    CURLU* parsed = curl->urlNew();
    // The copy into a std::string supplies the terminating null that a string_view does not
    // promise. Cleanup below runs for a failed allocation too, as curl_url_cleanup accepts null.
    const bool ok =
        parsed && curl->urlSet(parsed, CURLUPART_URL, std::string(url).c_str(), 0) == CURLUE_OK;
    curl->urlCleanup(parsed);
    return ok;
}

std::string lowerScheme(std::string_view url) {
    const auto colon = url.find("://");
    if (colon == std::string_view::npos) return {};
    std::string scheme(url.substr(0, colon));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme;
}

struct Transfer {
    std::string body;
    std::size_t limit = 0;
    bool overflow = false;
};

size_t collect(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // A body of exactly the limit passes: with a limit of 10 and 8 bytes held, a chunk of 2 is
    // kept and one of 3 aborts. The flag is needed because libcurl reports only a general write
    // error.
    if (transfer.body.size() + bytes > transfer.limit) {
        transfer.overflow = true;
        return 0;  // makes libcurl abort with a write error
    }
    transfer.body.append(data, bytes);
    return bytes;
}

// The status stays 0 and the body empty, so neither transferred() nor succeeded() holds for a
// failure.
HttpResponse failure(HttpResponse::Error error, std::string text) {
    HttpResponse response;
    response.error = error;
    response.errorText = std::move(text);
    return response;
}

HttpResponse::Error classify(CURLcode code) {
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT:
            return HttpResponse::Error::Timeout;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_CONNECT:
            return HttpResponse::Error::Connect;
        case CURLE_FILESIZE_EXCEEDED:
            return HttpResponse::Error::TooLarge;
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT:
            return HttpResponse::Error::UnsupportedUrl;
        default:
            return HttpResponse::Error::Transport;
    }
}

}  // namespace

std::string HttpResponse::describe() const {
    if (!transferred()) return error == Error::Timeout ? "request timed out" : errorText;
    return "HTTP status " + std::to_string(status);
}

HttpClient::HttpClient(CurlLoader loader) : loader_(loader) {}

HttpClient::~HttpClient() {
    if (multi_) curl_->multiCleanup(static_cast<CURLM*>(multi_));
}

HttpClient::CurlLoader HttpClient::defaultLoader() {
    return &CurlLibrary::shared;
}

std::string HttpClient::unavailableReason() {
    std::string problem;
    CurlLibrary::shared(problem);
    return problem;
}

// The lock covers creation because cancel reads the same handle from another thread. curl_ is set
// only together with multi_, so a non-null multi_ means both can be used; after a failure both
// stay null and the next request tries again.
const CurlLibrary* HttpClient::ready(std::string& problem) {
    const std::lock_guard lock(multiMutex_);
    if (multi_) return curl_;
    const CurlLibrary* curl = loader_(problem);
    if (!curl) return nullptr;
    multi_ = curl->multiInit();
    if (!multi_) {
        problem = "cannot start a transfer";
        return nullptr;
    }
    curl_ = curl;
    return curl_;
}

bool HttpClient::isFetchableUrl(std::string_view url) {
    return (lowerScheme(url) == "file" && parses(url)) || isPostableUrl(url);
}

bool HttpClient::isPostableUrl(std::string_view url) {
    const std::string scheme = lowerScheme(url);
    return (scheme == "http" || scheme == "https") && url.size() > scheme.size() + 3 && parses(url);
}

HttpResponse HttpClient::get(const std::string& url, const HttpRequestLimits& limits) {
    std::string problem;
    // This comes before the URL check, which also needs libcurl: the other way round, a machine
    // without the library would be told that its URL is unsupported.
    if (!ready(problem)) return failure(HttpResponse::Error::Transport, problem);
    if (!isFetchableUrl(url)) {
        return failure(HttpResponse::Error::UnsupportedUrl, "only http, https and file URLs");
    }
    if (lowerScheme(url) == "file") return readFile(url, limits);
    return perform(url, std::nullopt, limits);
}

// libcurl would open a FIFO or a device and wait on it with no time limit; only a regular file
// is read, and never for longer than a request may take.
HttpResponse HttpClient::readFile(const std::string& url, const HttpRequestLimits& limits) const {
    if (cancelled_.load()) return failure(HttpResponse::Error::Cancelled, "cancelled");
    CURLU* parsed = curl_->urlNew();
    char* host = nullptr;
    char* decoded = nullptr;
    const bool ok = curl_->urlSet(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
                    curl_->urlGet(parsed, CURLUPART_PATH, &decoded, CURLU_URLDECODE) == CURLUE_OK;
    curl_->urlGet(parsed, CURLUPART_HOST, &host, 0);
    const std::string path = ok && decoded ? decoded : "";
    const bool local = !host || *host == '\0' || std::string_view(host) == "localhost";
    // path and local are worked out above because host and decoded belong to libcurl and end here;
    // curl_free accepts null for a part that was not set.
    curl_->freeMemory(host);
    curl_->freeMemory(decoded);
    curl_->urlCleanup(parsed);
    if (path.empty() || !local) {
        return failure(HttpResponse::Error::UnsupportedUrl, "not a file on this machine");
    }

    // O_NONBLOCK lets the open of a FIFO return even when nobody writes to it, so that the file
    // type check below is reached.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return failure(HttpResponse::Error::Transport, std::strerror(errno));
    const HttpResponse tooLarge =
        failure(HttpResponse::Error::TooLarge,
                "response larger than " + std::to_string(limits.maxResponseBytes) + " bytes");
    struct stat info {};
    HttpResponse response;
    // fstat looks at the opened descriptor, not at the path, so the file checked is the one that
    // is read even if the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        response = failure(HttpResponse::Error::Transport, "not a regular file");
    } else if (static_cast<std::uintmax_t>(info.st_size) > limits.maxResponseBytes) {
        response = tooLarge;
    } else {
        const auto deadline = std::chrono::steady_clock::now() + limits.totalTimeout;
        char buffer[16 * 1024];
        for (;;) {
            if (std::chrono::steady_clock::now() >= deadline) {
                response = failure(HttpResponse::Error::Timeout, "request timed out");
                break;
            }
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got < 0) {
                response = failure(HttpResponse::Error::Transport, std::strerror(errno));
                break;
            }
            if (got == 0) {
                // Only the end of the file sets the status. The failure branches replace the whole
                // response, so a partly read body is not handed out.
                response.status = 200;
                break;
            }
            // The file may have grown since it was measured.
            if (response.body.size() + static_cast<std::size_t>(got) > limits.maxResponseBytes) {
                response = tooLarge;
                break;
            }
            response.body.append(buffer, static_cast<std::size_t>(got));
        }
    }
    ::close(fd);
    return response;
}

HttpResponse HttpClient::postJson(const std::string& url, std::string_view body,
                                  const HttpRequestLimits& limits) {
    std::string problem;
    if (!ready(problem)) return failure(HttpResponse::Error::Transport, problem);
    if (!isPostableUrl(url)) {
        return failure(HttpResponse::Error::UnsupportedUrl, "only http and https URLs");
    }
    return perform(url, body, limits);
}

void HttpClient::cancel() {
    // The flag is set before the wake-up, so the transfer loop finds it once its poll returns. If
    // no handle exists yet there is nothing to wake, and the next request stops at its first check
    // of the flag.
    cancelled_.store(true);
    const std::lock_guard lock(multiMutex_);
    if (multi_) curl_->multiWakeup(static_cast<CURLM*>(multi_));
}

HttpResponse HttpClient::perform(const std::string& url, std::optional<std::string_view> postBody,
                                 const HttpRequestLimits& limits, int redirectsLeft) {
    if (cancelled_.load()) return failure(HttpResponse::Error::Cancelled, "cancelled");
    CURL* easy = curl_->easyInit();
    if (!easy) return failure(HttpResponse::Error::Transport, "cannot start a transfer");

    Transfer transfer;
    transfer.limit = limits.maxResponseBytes;
    curl_slist* headers = nullptr;
    curl_->easySetopt(easy, CURLOPT_URL, url.c_str());
    curl_->easySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_->easySetopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // libcurl would turn a POST into a GET on 301, 302 and 303, so a POST follows by hand.
    curl_->easySetopt(easy, CURLOPT_FOLLOWLOCATION, postBody ? 0L : 1L);
    curl_->easySetopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(kMaxRedirects));
    // Keeps libcurl from using signals for its timeouts, as signals act on the whole process and
    // requests run on worker threads.
    curl_->easySetopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_->easySetopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                      static_cast<long>(limits.connectTimeout.count()));
    curl_->easySetopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.totalTimeout.count()));
    // Refuses early when the server announces too long a body; collect enforces the same limit for
    // bodies whose length is not announced.
    curl_->easySetopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                      static_cast<curl_off_t>(limits.maxResponseBytes));
    curl_->easySetopt(easy, CURLOPT_WRITEFUNCTION, collect);
    // libcurl keeps this address, so transfer has to live until the easy handle is cleaned up in
    // this same call.
    curl_->easySetopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_->easySetopt(easy, CURLOPT_USERAGENT, "NearMiss");
    if (postBody) {
        headers = curl_->slistAppend(headers, "Content-Type: application/json");
        // No 100-continue round trip: collectors answer the whole request.
        headers = curl_->slistAppend(headers, "Expect:");
        curl_->easySetopt(easy, CURLOPT_HTTPHEADER, headers);
        // libcurl does not copy these bytes, so the caller's body must outlast the transfer. The
        // explicit size is needed because a string_view may lack a terminating null or contain
        // one.
        curl_->easySetopt(easy, CURLOPT_POSTFIELDS, postBody->data());
        curl_->easySetopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                          static_cast<curl_off_t>(postBody->size()));
    }

    auto* multi = static_cast<CURLM*>(multi_);
    curl_->multiAddHandle(multi, easy);
    CURLcode code = CURLE_OK;
    bool aborted = false;
    for (;;) {
        if (cancelled_.load()) {
            aborted = true;
            break;
        }
        int running = 0;
        if (curl_->multiPerform(multi, &running) != CURLM_OK) {
            code = CURLE_FAILED_INIT;
            break;
        }
        if (running == 0) {
            int left = 0;
            // The multi handle carries just this one transfer, so the finished message found here
            // is its result.
            while (CURLMsg* message = curl_->multiInfoRead(multi, &left)) {
                if (message->msg == CURLMSG_DONE) code = message->data.result;
            }
            break;
        }
        // Sleeps until there is network activity, a libcurl timer is due or cancel wakes it, for
        // one second at most. A wake-up sent between the flag check and this call is not lost:
        // libcurl then lets the next poll return at once.
        curl_->multiPoll(multi, nullptr, 0, 1000, nullptr);
    }

    HttpResponse response;
    std::string redirect;
    // The order matters: an overflow also leaves a write error in code, which classify would turn
    // into Transport, so it is tested before the general case.
    if (aborted) {
        response = failure(HttpResponse::Error::Cancelled, "cancelled");
    } else if (transfer.overflow || code == CURLE_FILESIZE_EXCEEDED) {
        response =
            failure(HttpResponse::Error::TooLarge,
                    "response larger than " + std::to_string(limits.maxResponseBytes) + " bytes");
    } else if (code != CURLE_OK) {
        response = failure(classify(code), curl_->easyStrerror(code));
    } else {
        curl_->easyGetinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
        response.body = std::move(transfer.body);
        curl_header* retryAfter = nullptr;
        // Index 0 with request -1 reads the first such header of the last answer, so after
        // followed redirects the earlier answers do not count. The value belongs to the easy
        // handle and is copied before cleanup.
        if (curl_->easyHeader(easy, "Retry-After", 0, CURLH_HEADER, -1, &retryAfter) == CURLHE_OK) {
            response.retryAfter = retryAfter->value;
        }
        const char* location = nullptr;
        // libcurl gives the target as an absolute URL here because it did not follow it itself. It
        // is copied into redirect, since location dies with the easy handle.
        if (postBody && (response.status == 307 || response.status == 308) &&
            curl_->easyGetinfo(easy, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location) {
            redirect = location;
        }
    }
    // The easy handle leaves the multi handle before it is destroyed, and the header list is freed
    // last because the easy handle refers to it until then.
    curl_->multiRemoveHandle(multi, easy);
    curl_->easyCleanup(easy);
    curl_->slistFreeAll(headers);
    // Each hop is a new transfer with the full time limits, so three redirects allow up to four
    // requests. When the hops run out or the target is not http or https, the 307 or 308 answer
    // itself is returned.
    if (!redirect.empty() && redirectsLeft > 0 && isPostableUrl(redirect)) {
        return perform(redirect, postBody, limits, redirectsLeft - 1);
    }
    return response;
}

}  // namespace nm
