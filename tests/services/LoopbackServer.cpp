/*
 * Serves HTTP to tests over blocking sockets, with one thread per connection. The constructor
 * opens the listener and starts the accept loop, which hands each accepted client to serve() on a
 * new thread. serve() reads one request, calls the handler, records the request, then replies,
 * delays or hangs. The waits for sockets and delays also watch the stop pipe, so a single byte
 * from the destructor ends them. mutex_ guards requests_ and connections_, which the server's
 * threads share with the test's thread.
 */
#include "LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <stdexcept>

namespace nm::test {
namespace {

const char* reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 302:
            return "Found";
        case 400:
            return "Bad Request";
        case 500:
            return "Internal Server Error";
        case 503:
            return "Service Unavailable";
        default:
            return "Status";
    }
}

// send() may take only part of the data, so the loop goes on from the first unsent byte.
// MSG_NOSIGNAL turns a closed peer into an error return; without it SIGPIPE would end the test
// process.
void sendAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t sent = ::send(fd, data.data() + done, data.size() - done, MSG_NOSIGNAL);
        if (sent <= 0) return;
        done += static_cast<std::size_t>(sent);
    }
}

}  // namespace

LoopbackServer::LoopbackServer(Handler handler) : handler_(std::move(handler)) {
    if (::pipe(stopPipe_) != 0) throw std::runtime_error("pipe");
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 64) != 0) {
        throw std::runtime_error("cannot listen on loopback");
    }
    // Binding to port 0 leaves the choice to the system, so the real port has to be read back from
    // the socket for url().
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // Started last, because the thread uses the listener and the stop pipe at once.
    acceptor_ = std::thread([this] { acceptLoop(); });
}

LoopbackServer::~LoopbackServer() {
    // The byte is never read back, so the pipe stays readable and wakes the polls in all threads,
    // including ones that begin later.
    const char stop = 's';
    (void)!::write(stopPipe_[1], &stop, 1);
    // With the acceptor gone first, no connection can be added after the swap below.
    acceptor_.join();
    std::vector<std::thread> connections;
    {
        // The threads are moved out under the lock but joined without it: serve() needs mutex_ to
        // record its request, and joining while holding it would deadlock.
        std::lock_guard lock(mutex_);
        connections.swap(connections_);
    }
    for (auto& connection : connections) connection.join();
    ::close(listener_);
    ::close(stopPipe_[0]);
    ::close(stopPipe_[1]);
}

std::string LoopbackServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

int LoopbackServer::requestCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(requests_.size());
}

std::vector<LoopbackServer::Request> LoopbackServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

bool LoopbackServer::waitForRequests(int count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    // Returns at once if enough requests are already recorded; false means the time ran out with
    // fewer than count.
    return received_.wait_for(lock, timeout,
                              [&] { return static_cast<int>(requests_.size()) >= count; });
}

bool LoopbackServer::waitReadable(int fd) const {
    pollfd fds[2] = {{fd, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
    while (::poll(fds, 2, -1) < 0) {
    }
    // Stop wins when both are ready. A hang-up or error on fd also ends the poll and yields true,
    // leaving the next call on fd to report it.
    return (fds[1].revents & POLLIN) == 0;
}

void LoopbackServer::acceptLoop() {
    while (waitReadable(listener_)) {
        const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        std::lock_guard lock(mutex_);
        connections_.emplace_back([this, client] { serve(client); });
    }
}

void LoopbackServer::serve(int client) {
    std::string data;
    std::size_t headerEnd = std::string::npos;
    std::size_t contentLength = 0;
    char buffer[16384];
    for (;;) {
        // With 50 bytes of headers and a content length of 10, the request is complete at 50 + 4 +
        // 10 = 64 bytes; the 4 is the blank line's end marker.
        if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + contentLength) break;
        if (!waitReadable(client)) {
            ::close(client);
            return;
        }
        const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
        if (got <= 0) {
            ::close(client);
            return;
        }
        data.append(buffer, static_cast<std::size_t>(got));
        // Searching all the data so far finds the marker even when two reads split it.
        if (headerEnd == std::string::npos && (headerEnd = data.find("\r\n\r\n")) != data.npos) {
            std::string headers = data.substr(0, headerEnd);
            for (char& c : headers)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            const auto field = headers.find("\r\ncontent-length:");
            if (field != std::string::npos) {
                // 17 is the length of the searched text, line break included; strtoul skips the
                // blanks after it. Without the field the length stays 0.
                contentLength = std::strtoul(headers.c_str() + field + 17, nullptr, 10);
            }
        }
    }
    Request request;
    const auto space = data.find(' ');
    request.method = data.substr(0, space);
    // For "POST /rc HTTP/1.1" the spaces are at 4 and 8, so the target is the 8 - 4 - 1 = 3
    // characters from 5.
    request.target = data.substr(space + 1, data.find(' ', space + 1) - space - 1);
    request.body = data.substr(headerEnd + 4, contentLength);
    // Called without the lock and on the connection's thread, so handlers for two clients can run
    // at the same time.
    const Response response = handler_(request);
    {
        // Recorded before the reply goes out, so a client that has its answer is already counted.
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
    }
    received_.notify_all();

    pollfd stop{stopPipe_[0], POLLIN, 0};
    if (response.hang) {
        while (::poll(&stop, 1, -1) < 0) {
        }
    } else if (response.delay.count() > 0 &&
               ::poll(&stop, 1, static_cast<int>(response.delay.count())) != 0) {
        ::close(client);
        return;
    }
    if (!response.hang) {
        std::string reply = "HTTP/1.1 " + std::to_string(response.status) + " " +
                            reason(response.status) +
                            "\r\nContent-Length: " + std::to_string(response.body.size()) +
                            "\r\nConnection: close\r\n";
        for (const std::string& header : response.headers) reply += header + "\r\n";
        reply += "\r\n" + response.body;
        sendAll(client, reply);
    }
    ::close(client);
}

}  // namespace nm::test
