#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace nm {

struct CurlLibrary;

struct HttpRequestLimits {
    std::chrono::milliseconds connectTimeout{5000};
    std::chrono::milliseconds totalTimeout{10000};
    // A response body longer than this aborts the transfer (and a local file is not read).
    std::size_t maxResponseBytes = 256 * 1024;
};

struct HttpResponse {
    enum class Error { None, UnsupportedUrl, Connect, Timeout, TooLarge, Cancelled, Transport };

    Error error = Error::None;
    // The HTTP status; 200 for a local file that was read.
    long status = 0;
    std::string body;
    // The Retry-After header of the final answer, as sent; empty when it has none.
    std::string retryAfter;
    // What went wrong, for logs; never contains the URL (it may carry credentials).
    std::string errorText;

    bool transferred() const { return error == Error::None; }
    bool succeeded() const { return transferred() && status >= 200 && status < 300; }
    // For logs: "HTTP status 503", "request timed out" or the transport's error.
    std::string describe() const;
};

// A blocking HTTP client for worker threads, on libcurl (opened at the first request; without it
// every request fails, saying why). GET accepts http, https and file URLs
// (a file URL names a regular file on this machine, read within the same time limit); POST
// only http and https. Redirects are followed a few times, and only to http or https; a
// POST follows only those that keep its method and body (307, 308), and any other redirect is
// its answer.
// One request at a time per client; `cancel` may be called from any thread.
class HttpClient {
  public:
    using CurlLoader = const CurlLibrary* (*)(std::string& problem);

    explicit HttpClient(CurlLoader loader = defaultLoader());
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    HttpResponse get(const std::string& url, const HttpRequestLimits& limits);
    HttpResponse postJson(const std::string& url, std::string_view body,
                          const HttpRequestLimits& limits);

    // Aborts the request in flight at once and refuses every later one (for shutdown).
    void cancel();
    bool cancelled() const { return cancelled_.load(); }

    static bool isFetchableUrl(std::string_view url);
    static bool isPostableUrl(std::string_view url);
    // Why no request can be made on this machine; empty when they can.
    static std::string unavailableReason();

    static CurlLoader defaultLoader();

  private:
    // The library and this client's transfer handle, made on first use; null when missing.
    const CurlLibrary* ready(std::string& problem);
    HttpResponse readFile(const std::string& url, const HttpRequestLimits& limits) const;
    // A POST when `postBody` is set; the body must stay alive during the call.
    HttpResponse perform(const std::string& url, std::optional<std::string_view> postBody,
                         const HttpRequestLimits& limits, int redirectsLeft = kMaxRedirects);

    static constexpr int kMaxRedirects = 3;

    CurlLoader loader_;
    // Guards the handle's creation against a `cancel` from another thread.
    std::mutex multiMutex_;
    void* multi_ = nullptr;
    const CurlLibrary* curl_ = nullptr;
    std::atomic<bool> cancelled_{false};
};

}  // namespace nm
