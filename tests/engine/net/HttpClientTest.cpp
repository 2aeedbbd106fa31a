/*
 * Runs the HTTP client against servers on the loopback interface and checks what its callback is
 * given: the body, the status and the error text. Most tests go through Fetch, which turns the
 * callback into a bounded wait for one response. LocalHttpServer gives real answers from Routes,
 * and LoopbackPort stands for a host that stays silent or refuses. The last two tests call Get
 * directly, because they look at a request that is still running.
 */
#include "engine/net/HttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <ostream>
#include <string>

#include "TestCaseNames.h"
#include "engine/net/LocalHttpServer.h"

namespace {

using namespace std::chrono_literals;

// Both large routes send this many bytes: /big in one piece with its length, /streamed as 20
// chunks of 10,000.
constexpr size_t kBigBody = 200'000;

void Routes(httplib::Server& server) {
    server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("hello", "text/plain");
    });
    server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("not here", "text/plain");
    });
    server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(kBigBody, 'x'), "text/plain");
    });
    // No length up front: the cap must hold while the body streams in.
    server.Get("/streamed", [](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
            const std::string chunk(10'000, 'y');
            for (int i = 0; i < 20; ++i) sink.write(chunk.data(), chunk.size());
            sink.done();
            return true;
        });
    });
    // Longer than libcurl takes for one header line (CURL_MAX_HTTP_HEADER, 100 KB).
    server.Get("/long-header", [](const httplib::Request&, httplib::Response& res) {
        res.set_header("X-Long", std::string(150'000, 'h'));
        res.set_content("hello", "text/plain");
    });
    server.Get("/moved",
               [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
}

// Waits (boundedly: a hang fails instead of stalling the suite) for the one response.
engine::HttpResponse Fetch(engine::HttpClient& client, engine::HttpRequest request) {
    // The callback shares the promise: a promise cannot be copied, and a response that comes after
    // the wait has given up still needs one to write to.
    auto promise = std::make_shared<std::promise<engine::HttpResponse>>();
    std::future<engine::HttpResponse> answer = promise->get_future();
    client.Get(std::move(request), [promise](engine::HttpResponse response) {
        promise->set_value(std::move(response));
    });
    if (answer.wait_for(30s) != std::future_status::ready) {
        ADD_FAILURE() << "no response";
        return {};
    }
    return answer.get();
}

// A case with ok false does not use its body text: the test then wants an empty body and some
// error text.
struct GetCase {
    const char* name;
    const char* path;
    size_t maxBodyBytes;
    bool ok;
    long status;
    const char* body;  // expected when ok
    friend std::ostream& operator<<(std::ostream& out, const GetCase& c) { return out << c.name; }
};

class HttpClientGetTest : public ::testing::TestWithParam<GetCase> {};

TEST_P(HttpClientGetTest, ReportsTheOutcome) {
    const GetCase& c = GetParam();
    LocalHttpServer server(Routes);
    engine::HttpClient client;
    // The request holds the address, the time limit and the most body bytes to take. The limit of
    // 10 is below Fetch's 30 seconds, so the client's own timeout comes first.
    const engine::HttpResponse response = Fetch(client, {server.Url(c.path), 10, c.maxBodyBytes});
    EXPECT_EQ(response.ok, c.ok) << response.error;
    EXPECT_EQ(response.status, c.status);
    if (c.ok) {
        EXPECT_EQ(response.body, c.body);
    } else {
        EXPECT_TRUE(response.body.empty());
        EXPECT_FALSE(response.error.empty());
    }
}

// A body over the cap fails although its status is 200, so ok says more than the status does. The
// 404 sends a text too, which must not be handed over as a body.
INSTANTIATE_TEST_SUITE_P(
    Cases, HttpClientGetTest,
    ::testing::Values(GetCase{"BodyOfAnAnswer", "/hello", 1000, true, 200, "hello"},
                      GetCase{"RedirectFollowed", "/moved", 1000, true, 200, "hello"},
                      GetCase{"NotFoundIsAFailure", "/missing", 1000, false, 404, ""},
                      GetCase{"BodyOverTheCapWithItsLength", "/big", kBigBody - 1, false, 200, ""},
                      GetCase{"StreamedBodyOverTheCap", "/streamed", 1000, false, 200, ""}),
    PrintedCaseName());

// The cap itself is still allowed: 200,000 bytes pass here, while the case with a cap of 199,999
// fails.
TEST(HttpClientTest, BodyAtTheCapComesWhole) {
    LocalHttpServer server(Routes);
    engine::HttpClient client;
    const engine::HttpResponse response = Fetch(client, {server.Url("/big"), 10, kBigBody});
    EXPECT_EQ(response.body.size(), kBigBody);
}

// libcurl gives "Out of memory" for it; the log must say what was refused.
TEST(HttpClientTest, HeaderLineOverLibcurlsLimitIsSaidToBeOne) {
    LocalHttpServer server(Routes);
    engine::HttpClient client;
    const engine::HttpResponse response = Fetch(client, {server.Url("/long-header"), 10, 1000});
    EXPECT_FALSE(response.ok);
    EXPECT_TRUE(response.body.empty());
    EXPECT_NE(response.error.find("header line is over"), std::string::npos) << response.error;
}

TEST(HttpClientTest, SilentServerTimesOut) {
    // The system accepts the connection into the queue, so connecting works and only the time
    // limit can end the request.
    LoopbackPort silent(LoopbackPort::Kind::Silent);
    engine::HttpClient client;
    const std::string url = "http://127.0.0.1:" + std::to_string(silent.Port()) + "/";
    const engine::HttpResponse response = Fetch(client, {url, 0.2, 1000});
    EXPECT_FALSE(response.ok);
    // No status line ever came, so the status stays 0.
    EXPECT_EQ(response.status, 0);
    EXPECT_NE(response.error.find("timed out"), std::string::npos) << response.error;
}

TEST(HttpClientTest, RefusedConnectionIsAFailure) {
    // The port is bound but does not listen, so connecting fails at once. Holding it bound keeps
    // another program from taking it meanwhile.
    LoopbackPort refusing(LoopbackPort::Kind::Refusing);
    engine::HttpClient client;
    const std::string url = "http://127.0.0.1:" + std::to_string(refusing.Port()) + "/";
    const engine::HttpResponse response = Fetch(client, {url, 10, 1000});
    EXPECT_FALSE(response.ok);
    EXPECT_EQ(response.status, 0);
}

TEST(HttpClientTest, OtherSchemesAreRefused) {
    engine::HttpClient client;
    // libcurl can read file addresses itself, so without a refusal a local file could come back as
    // a body.
    const engine::HttpResponse response = Fetch(client, {"file:///etc/hostname", 10, 1000});
    EXPECT_FALSE(response.ok);
    EXPECT_TRUE(response.body.empty());
}

TEST(HttpClientTest, RequestsRunSideBySide) {
    LocalHttpServer server(Routes);
    LoopbackPort silent(LoopbackPort::Kind::Silent);
    engine::HttpClient client;
    auto slow = std::make_shared<std::promise<engine::HttpResponse>>();
    std::future<engine::HttpResponse> slowAnswer = slow->get_future();
    client.Get({"http://127.0.0.1:" + std::to_string(silent.Port()) + "/", 30, 1000},
               [slow](engine::HttpResponse response) { slow->set_value(std::move(response)); });
    // The hanging request holds nothing up.
    EXPECT_TRUE(Fetch(client, {server.Url("/hello"), 10, 1000}).ok);
    // A wait of zero only looks. The slow request must still be open here, or the quick answer
    // would not show that the two ran together.
    EXPECT_NE(slowAnswer.wait_for(0s), std::future_status::ready);
}

TEST(HttpClientTest, ClosingAbandonsRunningRequestsUnanswered) {
    LoopbackPort silent(LoopbackPort::Kind::Silent);
    // Declared outside the block, because the client's destructor runs at the block's end and the
    // flag is read after it. The request's limit of 30 is far off by then, so it is closing that
    // ends it.
    bool called = false;
    {
        engine::HttpClient client;
        client.Get({"http://127.0.0.1:" + std::to_string(silent.Port()) + "/", 30, 1000},
                   [&called](engine::HttpResponse) { called = true; });
        std::this_thread::sleep_for(50ms);  // let the request get under way
    }
    EXPECT_FALSE(called);
}

}  // namespace
