#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace nm::test {

// A small HTTP/1.1 server on 127.0.0.1 with a port the system picks. Each connection carries
// one request, answered by the handler on the connection's own thread.
class LoopbackServer {
  public:
    struct Request {
        std::string method;
        std::string target;
        std::string body;
    };

    struct Response {
        Response(int status = 200, std::string body = {}) : status(status), body(std::move(body)) {}
        static Response hanging() {
            Response response;
            response.hang = true;
            return response;
        }
        static Response after(std::chrono::milliseconds delay, std::string body) {
            Response response(200, std::move(body));
            response.delay = delay;
            return response;
        }

        int status = 200;
        std::string body;
        std::vector<std::string> headers;  // extra "Name: value" lines
        std::chrono::milliseconds delay{0};
        bool hang = false;  // read the request, never answer (until the server stops)
    };

    using Handler = std::function<Response(const Request&)>;

    explicit LoopbackServer(Handler handler);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::string url(const std::string& path = "/") const;
    int requestCount() const;
    std::vector<Request> requests() const;
    bool waitForRequests(int count, std::chrono::milliseconds timeout) const;

  private:
    void acceptLoop();
    void serve(int client);
    // Waits until `fd` is readable; false when the server stops first.
    bool waitReadable(int fd) const;

    Handler handler_;
    int listener_ = -1;
    int stopPipe_[2] = {-1, -1};
    int port_ = 0;
    std::thread acceptor_;
    mutable std::mutex mutex_;
    mutable std::condition_variable received_;
    std::vector<Request> requests_;
    std::vector<std::thread> connections_;
};

}  // namespace nm::test
