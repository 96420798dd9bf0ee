/*
 * Exercises HttpClient against loopback servers, local files and URLs it must refuse, and
 * CurlLibrary against libraries that cannot serve. Outcomes come back in an HttpResponse, whose
 * error tells refused URLs, transport failures, oversized bodies and cancellation apart. Requests
 * that might block run on a second thread with a time limit, so that a hang shows up as a failed
 * test. The server records what it receives, which lets the redirect tests count requests and
 * compare their bodies.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <future>

#include "LoopbackServer.h"
#include "TempDirectory.h"
#include "platform/services/CurlLibrary.h"
#include "platform/services/HttpClient.h"

namespace nm {
namespace {

using namespace std::chrono_literals;
using test::LoopbackServer;

TEST(HttpClient, RefusesOtherSchemesWithoutNetwork) {
    HttpClient client;
    for (const char* url : {"ftp://127.0.0.1/x", "javascript:alert(1)", "gopher://host/", "",
                            "http://", "smb://host/share", "/etc/hostname"}) {
        EXPECT_EQ(client.get(url, {}).error, HttpResponse::Error::UnsupportedUrl) << url;
    }
    // Checked whole where they enter, not only by their scheme.
    for (const char* url : {"http://a b/", "http://host/x\r\nX-Evil: 1", "http://[::1/x",
                            "https://host:99999/", "file:///tmp/a b"}) {
        // The schemes here are acceptable, but a space, a line break, an unclosed IPv6 bracket and
        // a port above 65535 are not. The line break matters most, since it could otherwise add a
        // header line to the request.
        EXPECT_FALSE(HttpClient::isFetchableUrl(url)) << url;
        EXPECT_FALSE(HttpClient::isPostableUrl(url)) << url;
    }
    for (const char* url :
         {"http://127.0.0.1:8080/config", "https://host/a%20b?x=1", "file:///tmp/c.json"}) {
        EXPECT_TRUE(HttpClient::isFetchableUrl(url)) << url;
    }
    // A file URL can be fetched but not posted to, so the same scheme passes above and fails here.
    EXPECT_EQ(client.postJson("file:///tmp/x", "{}", {}).error,
              HttpResponse::Error::UnsupportedUrl);
}

TEST(HttpClient, FollowsNoRedirectToALocalFile) {
    test::TempDirectory dir;
    std::ofstream(dir.file("secret")) << "secret";
    LoopbackServer server([&](const LoopbackServer::Request&) {
        LoopbackServer::Response response;
        response.status = 302;
        // The target exists and is readable, so the transfer can fail only because the redirect
        // leads to a file URL.
        response.headers.push_back("Location: file://" + dir.file("secret"));
        return response;
    });
    HttpClient client;
    const HttpResponse response = client.get(server.url("/config"), {});
    EXPECT_FALSE(response.transferred());
    EXPECT_EQ(response.body.find("secret"), std::string::npos);
}

TEST(HttpClient, PostsJsonAndReadsTheAnswer) {
    LoopbackServer server([](const LoopbackServer::Request& request) {
        return LoopbackServer::Response(201, "echo:" + request.body);
    });
    HttpClient client;
    const std::string body(5000, 'x');  // above the size at which clients ask to continue
    const HttpResponse response = client.postJson(server.url("/events"), body, {});
    // Success is not limited to status 200; here it is a 201.
    ASSERT_TRUE(response.succeeded()) << response.errorText;
    EXPECT_EQ(response.status, 201);
    EXPECT_EQ(response.body, "echo:" + body);
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].method, "POST");
}

// A redirect that would turn the POST into a GET is the answer; one that keeps it is followed.
TEST(HttpClient, APostFollowsOnlyRedirectsThatKeepItsMethodAndBody) {
    for (const int status : {301, 302, 303, 307, 308}) {
        // A fresh server for each status starts the request count at zero. The answer to /moved
        // differs from the redirect, which shows whether the client went there.
        LoopbackServer server([&](const LoopbackServer::Request& request) {
            if (request.target == "/moved") return LoopbackServer::Response(200, "taken");
            LoopbackServer::Response response(status);
            response.headers.push_back("Location: /moved");
            return response;
        });
        HttpClient client;
        const HttpResponse response = client.postJson(server.url("/events"), "{\"a\":1}", {});
        const auto requests = server.requests();
        if (status == 307 || status == 308) {
            EXPECT_TRUE(response.succeeded()) << status;
            ASSERT_EQ(requests.size(), 2u) << status;
            EXPECT_EQ(requests[1].method, "POST") << status;
            EXPECT_EQ(requests[1].body, "{\"a\":1}") << status;
        } else {
            // The redirect itself is handed back: its status stays readable, but the request does
            // not count as succeeded, and /moved was never asked for.
            EXPECT_EQ(response.status, status);
            EXPECT_FALSE(response.succeeded()) << status;
            EXPECT_EQ(requests.size(), 1u) << status;
        }
    }
}

// A FIFO would block the fetch thread, and with it quitting, for ever.
TEST(HttpClient, ReadsOnlyRegularFiles) {
    test::TempDirectory dir;
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
    // A FIFO with no writer, a directory and a device that never ends are all refused with the
    // same message.
    for (const std::string& path : {dir.file("fifo"), dir.file(""), std::string("/dev/zero")}) {
        auto answer = std::async(std::launch::async, [&] {
            HttpClient client;
            return client.get("file://" + path, {});
        });
        // Opening the write end releases a reader stuck in opening the FIFO, and closing it gives
        // that reader end of file; otherwise answer.get() below would hang the test run. With
        // O_NONBLOCK the open fails at once if nobody is reading.
        if (answer.wait_for(3s) != std::future_status::ready) {
            ADD_FAILURE() << path << " blocks the read";
            ::close(::open(dir.file("fifo").c_str(), O_WRONLY | O_NONBLOCK));
        }
        const HttpResponse response = answer.get();
        EXPECT_EQ(response.error, HttpResponse::Error::Transport) << path;
        EXPECT_EQ(response.errorText, "not a regular file") << path;
    }
}

TEST(HttpClient, AbortsBodiesOverTheCap) {
    LoopbackServer server([](const LoopbackServer::Request&) {
        return LoopbackServer::Response(200, std::string(2000, 'a'));
    });
    test::TempDirectory dir;
    std::ofstream(dir.file("big")) << std::string(2000, 'a');
    HttpRequestLimits limits;
    limits.maxResponseBytes = 1000;
    HttpClient client;
    EXPECT_EQ(client.get(server.url(), limits).error, HttpResponse::Error::TooLarge);
    EXPECT_EQ(client.get("file://" + dir.file("big"), limits).error, HttpResponse::Error::TooLarge);
    // The cap is inclusive: 2000 bytes pass under a limit of 2000, while the same file was too
    // large under 1000.
    limits.maxResponseBytes = 2000;
    EXPECT_TRUE(client.get("file://" + dir.file("big"), limits).succeeded());
}

// The transfer handle is made by the first request: a cancel before or during it still holds.
TEST(HttpClient, CancelAbortsTheFirstRequestAndRefusesLaterOnes) {
    LoopbackServer server(
        [](const LoopbackServer::Request&) { return LoopbackServer::Response::hanging(); });
    HttpClient client;
    auto answer = std::async(std::launch::async, [&] { return client.get(server.url(), {}); });
    // Waiting for the request to arrive makes sure that the cancel strikes a transfer under way,
    // not one yet to begin. The server never answers, so nothing but the cancel can end it in
    // time.
    EXPECT_TRUE(server.waitForRequests(1, 3s));
    client.cancel();
    ASSERT_EQ(answer.wait_for(3s), std::future_status::ready) << "the request outlives cancel";
    EXPECT_EQ(answer.get().error, HttpResponse::Error::Cancelled);
    // Cancelling is permanent: the client refuses later requests rather than only dropping the
    // current one.
    EXPECT_EQ(client.postJson(server.url(), "{}", {}).error, HttpResponse::Error::Cancelled);

    // Covers a cancel that comes before the client has made any request, and so before it has a
    // transfer handle.
    HttpClient unused;
    unused.cancel();
    EXPECT_EQ(unused.get(server.url(), {}).error, HttpResponse::Error::Cancelled);
}

// A machine without libcurl plays on: every request fails, saying why.
TEST(HttpClient, FailsEveryRequestWithoutLibcurl) {
    // The constructor accepts a loader function. This one returns no library and a reason, which
    // describe() must then pass on unchanged for every kind of request, local files included.
    HttpClient client([](std::string& problem) -> const CurlLibrary* {
        problem = "cannot load libcurl.so.4: no such file";
        return nullptr;
    });
    for (const HttpResponse& response :
         {client.get("http://127.0.0.1:1/config", {}), client.get("file:///etc/hostname", {}),
          client.postJson("https://host/events", "{}", {})}) {
        EXPECT_EQ(response.error, HttpResponse::Error::Transport);
        EXPECT_EQ(response.describe(), "cannot load libcurl.so.4: no such file");
    }
    // Cancelling has to work even though no library was ever loaded.
    client.cancel();
}

TEST(CurlLibrary, SaysWhyALibraryCannotServe) {
    struct Case {
        const char* soname;
        const char* problem;
    };
    for (const Case& c : {
             // The first name cannot be loaded at all. The second loads but lacks curl's
             // functions, so the message names a missing one. Only the start is compared, because
             // the loader's own wording follows the first message.
             Case{"libnearmiss-absent.so.4", "cannot load libnearmiss-absent.so.4: "},
             Case{"libc.so.6", "libc.so.6 is too old: curl_global_init is missing"},
         }) {
        std::string problem;
        EXPECT_EQ(CurlLibrary::open(c.soname, problem), nullptr) << c.soname;
        EXPECT_EQ(problem.rfind(c.problem, 0), 0u) << problem;
    }
    std::string problem;
    // Needs a usable libcurl on the machine that runs the tests.
    EXPECT_NE(CurlLibrary::shared(problem), nullptr) << problem;
    EXPECT_EQ(HttpClient::unavailableReason(), "");
}

}  // namespace
}  // namespace nm
