/*
 * Exercises HttpRequest and Http end to end over real loopback sockets. A typical test creates a
 * request, sets it up before it is sent, then drives it with RunToCompletion, or with Send
 * followed by Http::RunUntil or Http::PollAll. Outcomes fall into success, an HTTP error with a
 * full answer, or a network error with an HttpFailure reason. Running transfers are counted across
 * all requests, so the fixture checks after each test that the count is back to zero.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/network/Http.h"
#include "engine/network/HttpRequest.h"
#include "tests/support/HttpTestServer.h"

using engine::Http;
using engine::HttpFailure;
using engine::HttpRequest;
using namespace std::chrono_literals;

namespace {

// Generous wall-time cap for a request that is expected to finish by itself.
constexpr auto kCap = 10s;

class HttpRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        httplib::Server& s = m_Server.Server();
        s.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("X-Reply", "yes");
            res.set_content("hello world", "text/plain");
        });
        s.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            // The request's content type travels back in a header of its own, because the reply's
            // type is fixed on the next line.
            res.set_header("X-Request-Type", req.get_header_value("Content-Type"));
            res.set_content(req.body, "application/octet-stream");
        });
        s.Get("/headers", [](const httplib::Request& req, httplib::Response& res) {
            // Both values share one body, split by a bar, so a single comparison checks them
            // together.
            res.set_content(req.get_header_value("X-Token") + "|" + req.get_header_value("Accept"), "text/plain");
        });
        s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        s.Get("/hang", [this](const httplib::Request&, httplib::Response& res) {
            // While a handler waits here HeldCount is above zero, which tells a test that its
            // request has arrived and is still unanswered.
            m_Server.Hold();
            res.set_content("late", "text/plain");
        });
        s.Get("/truncated", [](const httplib::Request&, httplib::Response& res) {
            // Declares 100 bytes, sends 10 and closes the connection.
            res.set_content_provider(100, "text/plain", [](size_t, size_t, httplib::DataSink& sink) {
                sink.write("0123456789", 10);
                return false;
            });
        });
        s.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(5000, 'x'), "text/plain");
        });
        s.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            // No declared length: 64 chunks of 1 KiB.
            res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
                // The offset counts the bytes sent so far. Calls at 0, 1024 and so on up to 64512
                // send a chunk, and the call at 65536 ends the body.
                if (offset >= 64 * 1024) {
                    sink.done();
                    return true;
                }
                std::string chunk(1024, 'y');
                return sink.write(chunk.data(), chunk.size());
            });
        });
        s.Get("/redirect", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        // The target is the route itself, so only a limit on the client's side can end the chain.
        s.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
        s.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/hostname");
        });
        ASSERT_TRUE(m_Server.Start());
    }

    void TearDown() override {
        // Requests local to the test body are already destroyed at this point, and dropping the
        // last reference aborts a transfer. A count above zero would therefore mean a transfer
        // outlived its request.
        m_Server.Stop();
        // Nothing is left running between tests.
        EXPECT_EQ(Http::ActiveCount(), 0u);
    }

    std::string Url(const std::string& path) const { return m_Server.Url(path); }

    testing_support::HttpTestServer m_Server;
};

TEST_F(HttpRequestTest, GetReturnsStatusBodyAndHeaders) {
    auto request = HttpRequest::Get(Url("/hello"));
    EXPECT_FALSE(request->IsSent());
    EXPECT_FALSE(request->IsDone());
    // There is no Send before this call: RunToCompletion sends the request itself, as the change
    // in IsSent shows.
    ASSERT_TRUE(request->RunToCompletion(kCap));
    EXPECT_TRUE(request->IsSent());
    EXPECT_TRUE(request->IsDone());
    EXPECT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_FALSE(request->IsNetworkError());
    EXPECT_FALSE(request->IsHttpError());
    EXPECT_EQ(request->Failure(), HttpFailure::None);
    EXPECT_EQ(request->StatusCode(), 200);
    EXPECT_EQ(request->Body(), "hello world");
    EXPECT_EQ(request->Error(), "");
    // Header lookup ignores case: the server set X-Reply. The length below is 11 because "hello
    // world" has 11 bytes.
    EXPECT_EQ(request->ResponseHeader("x-reply"), "yes");
    EXPECT_EQ(request->ResponseHeader("Content-Length"), "11");
    // An absent header gives nullopt, which keeps it apart from a header that is present but
    // empty.
    EXPECT_EQ(request->ResponseHeader("X-Absent"), std::nullopt);
    EXPECT_FALSE(request->ResponseHeaders().empty());
}

TEST_F(HttpRequestTest, PostSendsBodyAndContentType) {
    // The length is given because the text holds a zero byte: 6 bytes, the zero, then 6 more make
    // 13. Without it the string would end after "a=1&b=" and the test would not cover binary
    // bodies.
    std::string body("a=1&b=\0binary", 13);
    auto request = HttpRequest::Post(Url("/echo"), body, "application/x-test");
    ASSERT_TRUE(request->RunToCompletion(kCap));
    EXPECT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(request->Body(), body);
    EXPECT_EQ(request->ResponseHeader("X-Request-Type"), "application/x-test");

    auto empty = HttpRequest::Post(Url("/echo"), "", "");
    ASSERT_TRUE(empty->RunToCompletion(kCap));
    EXPECT_TRUE(empty->Succeeded()) << empty->Error();
    EXPECT_EQ(empty->Body(), "");
    EXPECT_EQ(empty->ResponseHeader("X-Request-Type"), "");  // no default form type was sent
}

TEST_F(HttpRequestTest, HeadHasHeadersButNoBody) {
    auto request = HttpRequest::Head(Url("/hello"));
    ASSERT_TRUE(request->RunToCompletion(kCap));
    EXPECT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(request->StatusCode(), 200);
    EXPECT_EQ(request->Body(), "");
    // A HEAD answer declares the 11 bytes that a GET would bring. The client must not wait for
    // them, or this request would end as a truncated one.
    EXPECT_EQ(request->ResponseHeader("Content-Length"), "11");
}

TEST_F(HttpRequestTest, CustomHeadersAreSentAndTheLastOneOfANameWins) {
    auto request = HttpRequest::Get(Url("/headers"));
    // Names are compared without regard to case, so the second call replaces "first" instead of
    // adding another X-Token line. The setters return the request, which allows the chain.
    request->SetHeader("X-Token", "first").SetHeader("x-token", "abc123").SetHeader("Accept", "application/json");
    ASSERT_TRUE(request->RunToCompletion(kCap));
    EXPECT_EQ(request->Body(), "abc123|application/json");
}

TEST_F(HttpRequestTest, RangedAndResumedGets) {
    auto ranged = HttpRequest::Get(Url("/hello"));
    // Both ends count from zero and are included: bytes 2 to 5 of "hello world" are "llo ", four
    // bytes. The route knows nothing of ranges; httplib cuts the content and answers 206.
    ranged->SetRange(2, 5);
    ASSERT_TRUE(ranged->RunToCompletion(kCap));
    EXPECT_TRUE(ranged->Succeeded()) << ranged->Error();
    EXPECT_EQ(ranged->StatusCode(), 206);
    EXPECT_EQ(ranged->Body(), "llo ");
    EXPECT_EQ(ranged->ResponseHeader("Content-Range"), "bytes 2-5/11");

    auto resumed = HttpRequest::Get(Url("/hello"));
    // A resume has a start but no end. Byte 6 is the "w", so the rest of the body is "world".
    resumed->SetResumeFrom(6);
    ASSERT_TRUE(resumed->RunToCompletion(kCap));
    EXPECT_EQ(resumed->StatusCode(), 206);
    EXPECT_EQ(resumed->Body(), "world");
}

TEST_F(HttpRequestTest, ErrorStatusIsAnHttpErrorNotANetworkError) {
    auto request = HttpRequest::Get(Url("/missing"));
    ASSERT_TRUE(request->RunToCompletion(kCap));
    // The server did answer, so the page is readable and Error stays empty. Callers have to look
    // at IsHttpError or the status, not at the error text.
    EXPECT_FALSE(request->Succeeded());
    EXPECT_TRUE(request->IsHttpError());
    EXPECT_FALSE(request->IsNetworkError());
    EXPECT_EQ(request->StatusCode(), 404);
    EXPECT_EQ(request->Body(), "not here");
    EXPECT_EQ(request->Error(), "");
}

TEST_F(HttpRequestTest, TimeOutEndsTheRequest) {
    auto request = HttpRequest::Get(Url("/hang"));
    // This limit lies far below kCap, so the request ends by its own time-out and RunToCompletion
    // still returns true. The status stays 0 because no response header came in.
    request->SetTimeout(300ms);
    EXPECT_EQ(request->Timeout(), 300ms);
    ASSERT_TRUE(request->RunToCompletion(kCap));
    EXPECT_TRUE(request->IsNetworkError());
    EXPECT_FALSE(request->IsHttpError());
    EXPECT_EQ(request->Failure(), HttpFailure::Timeout);
    EXPECT_FALSE(request->Error().empty());
    EXPECT_EQ(request->StatusCode(), 0);
}

TEST_F(HttpRequestTest, TheDefaultTimeOutIsThirtySeconds) {
    EXPECT_EQ(HttpRequest::Get(Url("/hello"))->Timeout(), 30s);
    // 16 * 1024 * 1024 is 16777216 bytes. Neither request is sent, so these are the values a new
    // request starts with.
    EXPECT_EQ(HttpRequest::Get(Url("/hello"))->MaxBodyBytes(), 16u * 1024u * 1024u);
}

TEST_F(HttpRequestTest, TruncatedBodyIsANetworkError) {
    auto request = HttpRequest::Get(Url("/truncated"));
    ASSERT_TRUE(request->RunToCompletion(kCap));
    EXPECT_FALSE(request->Succeeded());
    EXPECT_TRUE(request->IsNetworkError());
    EXPECT_EQ(request->Failure(), HttpFailure::Transport);
    EXPECT_FALSE(request->Error().empty());
    // The status line arrived before the connection broke, so it still reads 200. A status of 200
    // alone does not mean that the whole body is there.
    EXPECT_EQ(request->StatusCode(), 200);
    // What did arrive is kept, so a download could resume from here.
    EXPECT_EQ(request->Body(), "0123456789");
}

TEST_F(HttpRequestTest, BodyOverTheLimitFails) {
    // The first route declares its 5000 bytes up front. The second declares no length and crosses
    // the limit only as its chunks come in, so the limit has to hold in both cases.
    for (const char* path : {"/big", "/big-chunked"}) {
        auto request = HttpRequest::Get(Url(path));
        request->SetMaxBodyBytes(1000);
        ASSERT_TRUE(request->RunToCompletion(kCap)) << path;
        EXPECT_TRUE(request->IsNetworkError()) << path;
        EXPECT_EQ(request->Failure(), HttpFailure::TooLarge) << path;
        EXPECT_EQ(request->Error(), "response body exceeds the limit of 1000 bytes") << path;
        // How much was kept before the failure is left open; it just may not exceed the limit.
        EXPECT_LE(request->Body().size(), 1000u) << path;
    }
    // A limit the body fits exactly.
    auto fits = HttpRequest::Get(Url("/big"));
    // The limit is inclusive: 5000 bytes against a limit of 5000 pass.
    fits->SetMaxBodyBytes(5000);
    ASSERT_TRUE(fits->RunToCompletion(kCap));
    EXPECT_TRUE(fits->Succeeded()) << fits->Error();
    EXPECT_EQ(fits->Body().size(), 5000u);
}

TEST_F(HttpRequestTest, AbortStopsARunningRequestAndReportsIt) {
    auto request = HttpRequest::Get(Url("/hang"));
    std::vector<HttpFailure> completions;
    // Collecting the failures in a list shows both the reported reason and how often the callback
    // ran.
    request->SetOnComplete([&](HttpRequest& done) { completions.push_back(done.Failure()); });
    request->Send();
    EXPECT_EQ(Http::ActiveCount(), 1u);
    ASSERT_TRUE(Http::RunUntil([&] { return m_Server.HeldCount() > 0; }, kCap));
    EXPECT_FALSE(request->IsDone());
    // Abort takes effect before it returns: the request is done and no longer counted as active.
    // Only the callback is put off, so code that calls Abort is not re-entered by its own
    // completion handler.
    request->Abort();
    EXPECT_TRUE(request->IsDone());
    EXPECT_TRUE(request->IsNetworkError());
    EXPECT_EQ(request->Failure(), HttpFailure::Aborted);
    EXPECT_EQ(Http::ActiveCount(), 0u);
    EXPECT_TRUE(completions.empty());  // callbacks run from PollAll only
    Http::PollAll();
    EXPECT_EQ(completions, std::vector<HttpFailure>{HttpFailure::Aborted});
    // The completion was delivered by the poll before, so this one must not repeat it.
    Http::PollAll();
    EXPECT_EQ(completions.size(), 1u);
    request->Abort();  // a second abort changes nothing
    EXPECT_EQ(request->Failure(), HttpFailure::Aborted);
}

TEST_F(HttpRequestTest, DroppingTheLastReferenceAbortsWithoutCallback) {
    int calls = 0;
    {
        auto request = HttpRequest::Get(Url("/hang"));
        request->SetOnComplete([&](HttpRequest&) { ++calls; });
        request->Send();
        ASSERT_TRUE(Http::RunUntil([&] { return m_Server.HeldCount() > 0; }, kCap));
    }
    // Leaving the block dropped the only shared_ptr. Sending does not keep a request alive, so
    // callers must hold the pointer for as long as they want the answer. Unlike after Abort, no
    // callback follows, which matters because the callback may refer to objects that are gone as
    // well.
    EXPECT_EQ(Http::ActiveCount(), 0u);
    Http::PollAll();
    EXPECT_EQ(calls, 0);
}

TEST_F(HttpRequestTest, RunToCompletionGivesUpAtItsCap) {
    auto request = HttpRequest::Get(Url("/hang"));
    // The cap of 200 ms runs out long before the default time-out of 30 seconds. False means that
    // the request did not end by itself, yet it is not left running: it is closed as a Timeout
    // with its own error text.
    EXPECT_FALSE(request->RunToCompletion(200ms));
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->Failure(), HttpFailure::Timeout);
    EXPECT_EQ(request->Error(), "no answer within 200 ms");
}

TEST_F(HttpRequestTest, ConnectionRefusedIsAConnectFailure) {
    int port = testing_support::HttpTestServer::ClosedPort();
    // Without a usable port the address below would be malformed, and the test would see a
    // different failure than a refused connection.
    ASSERT_GT(port, 0);
    auto request = HttpRequest::Get("http://127.0.0.1:" + std::to_string(port) + "/x");
    ASSERT_TRUE(request->RunToCompletion(kCap));
    EXPECT_TRUE(request->IsNetworkError());
    EXPECT_EQ(request->Failure(), HttpFailure::Connect);
    EXPECT_FALSE(request->Error().empty());
    EXPECT_EQ(request->StatusCode(), 0);
}

TEST_F(HttpRequestTest, RedirectsAreFollowedWithinLimits) {
    auto followed = HttpRequest::Get(Url("/redirect"));
    ASSERT_TRUE(followed->RunToCompletion(kCap));
    EXPECT_TRUE(followed->Succeeded()) << followed->Error();
    EXPECT_EQ(followed->Body(), "hello world");
    // FinalUrl names the address that gave the final answer, not the one first asked for.
    EXPECT_EQ(followed->FinalUrl(), Url("/hello"));
    EXPECT_EQ(followed->ResponseHeader("X-Reply"), "yes");  // headers of the last response

    auto notFollowed = HttpRequest::Get(Url("/redirect"));
    // With no redirects allowed, the 302 itself becomes the result and does not count as a network
    // error.
    notFollowed->SetMaxRedirects(0);
    ASSERT_TRUE(notFollowed->RunToCompletion(kCap));
    EXPECT_EQ(notFollowed->StatusCode(), 302);
    EXPECT_FALSE(notFollowed->IsNetworkError());

    auto loop = HttpRequest::Get(Url("/loop"));
    // This request keeps the default redirect limit. Running into it is a Transport failure, not
    // an HTTP error, although the server answered each step.
    ASSERT_TRUE(loop->RunToCompletion(kCap));
    EXPECT_TRUE(loop->IsNetworkError());
    EXPECT_EQ(loop->Failure(), HttpFailure::Transport);

    // The first address is plain http and passes the check made on sending, so the scheme has to
    // be checked again on the redirect. The empty body shows that no file content was delivered.
    auto toFile = HttpRequest::Get(Url("/to-file"));
    ASSERT_TRUE(toFile->RunToCompletion(kCap));
    EXPECT_TRUE(toFile->IsNetworkError());
    EXPECT_EQ(toFile->Body(), "");
}

TEST_F(HttpRequestTest, UnsafeRequestsAreRefusedBeforeSending) {
    struct Case {
        std::string url;
        std::string headerName;
        std::string headerValue;
    };
    // The rows cover schemes other than http, an address with no scheme, an empty one, a raw space
    // or line break in the address, and headers that do not fit on one header line. A line break
    // inside a value would otherwise start a second header on the wire.
    const Case cases[] = {
        {"file:///etc/hostname", "", ""},
        {"ftp://127.0.0.1/x", "", ""},
        {"gopher://127.0.0.1/", "", ""},
        {"127.0.0.1/hello", "", ""},
        {"", "", ""},
        {Url("/hello") + " x", "", ""},
        {Url("/hello\r\nX-Evil: 1"), "", ""},
        {Url("/headers"), "X-Token", "a\r\nX-Evil: 1"},
        {Url("/headers"), "Bad Name", "v"},
        {Url("/headers"), "", "v"},
    };
    for (const Case& c : cases) {
        int calls = 0;
        auto request = HttpRequest::Get(c.url);
        // Either part being set is enough, since the last row has a value but an empty name.
        if (!c.headerName.empty() || !c.headerValue.empty()) request->SetHeader(c.headerName, c.headerValue);
        request->SetOnComplete([&](HttpRequest&) { ++calls; });
        request->Send();
        // The refusal happens inside Send, so the request is done before any poll and never counts
        // as active. Its callback still waits for PollAll and runs once, so callers handle a
        // refused request like any other failure.
        EXPECT_TRUE(request->IsDone()) << c.url;
        EXPECT_EQ(request->Failure(), HttpFailure::InvalidRequest) << c.url;
        EXPECT_TRUE(request->IsNetworkError()) << c.url;
        EXPECT_FALSE(request->Error().empty()) << c.url;
        EXPECT_EQ(Http::ActiveCount(), 0u);
        Http::PollAll();
        EXPECT_EQ(calls, 1) << c.url;
    }
    auto badRange = HttpRequest::Get(Url("/hello"));
    // The first byte lies after the last one, so the range is empty and gets refused like the bad
    // addresses.
    badRange->SetRange(5, 2);
    badRange->Send();
    EXPECT_EQ(badRange->Failure(), HttpFailure::InvalidRequest);
    // An upper-case scheme is still http.
    auto upper = HttpRequest::Get("HTTP://127.0.0.1:" + std::to_string(m_Server.Port()) + "/hello");
    ASSERT_TRUE(upper->RunToCompletion(kCap));
    EXPECT_TRUE(upper->Succeeded()) << upper->Error();
}

TEST_F(HttpRequestTest, SeveralRequestsRunTogetherAndCompleteThroughPollAll) {
    std::vector<std::shared_ptr<HttpRequest>> requests;
    std::vector<std::string> completed;
    // One address appears twice to show that equal requests run as separate transfers, each with
    // its own callback.
    for (const char* path : {"/hello", "/missing", "/hello"}) {
        auto request = HttpRequest::Get(Url(path));
        // The path is captured by value because the loop variable changes before the callback
        // runs. The list is captured by reference and must outlive the requests.
        request->SetOnComplete([&completed, path](HttpRequest& r) {
            completed.push_back(std::string(path) + ":" + std::to_string(r.StatusCode()));
        });
        request->Send();
        // This list keeps the requests alive. Without it each one would be aborted at the end of
        // its loop pass.
        requests.push_back(request);
    }
    // A held request does not keep the others from finishing.
    auto held = HttpRequest::Get(Url("/hang"));
    held->Send();
    EXPECT_EQ(Http::ActiveCount(), 4u);
    // The list grows only inside callbacks, so RunUntil must deliver completions as well as move
    // data.
    ASSERT_TRUE(Http::RunUntil([&] { return completed.size() == 3; }, kCap));
    EXPECT_FALSE(held->IsDone());
    // The order in which the transfers finish is not fixed, so the results are sorted before they
    // are compared.
    std::sort(completed.begin(), completed.end());
    EXPECT_EQ(completed, (std::vector<std::string>{"/hello:200", "/hello:200", "/missing:404"}));
    Http::AbortAll();
    EXPECT_TRUE(held->IsDone());
    EXPECT_EQ(held->Failure(), HttpFailure::Aborted);
    Http::PollAll();
}

TEST_F(HttpRequestTest, SendingTwiceOrSettingUpAfterSendChangesNothing) {
    auto request = HttpRequest::Get(Url("/hello"));
    request->Send();
    // Had these values been taken, the request would fail: 1 ms is very short, and the body of 11
    // bytes exceeds a limit of 1. Its success shows that setters are ignored once a request is
    // sent.
    request->SetTimeout(1ms).SetMaxBodyBytes(1);
    request->Send();
    EXPECT_EQ(request->Timeout(), HttpRequest::kDefaultTimeout);
    ASSERT_TRUE(request->RunToCompletion(kCap));
    EXPECT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(request->Body(), "hello world");
}

TEST_F(HttpRequestTest, ACallbackMayStartAnotherRequest) {
    // The pointer lives outside the callback, because a local one would be dropped on return and
    // abort the new request.
    std::shared_ptr<HttpRequest> second;
    auto first = HttpRequest::Get(Url("/hello"));
    first->SetOnComplete([&](HttpRequest&) {
        second = HttpRequest::Get(Url("/missing"));
        // This Send runs while completions are being delivered, so the delivery has to cope with a
        // request that joins in the middle of it.
        second->Send();
    });
    ASSERT_TRUE(first->RunToCompletion(kCap));
    // The pointer is tested first because it stays null until the first request's callback has
    // run.
    ASSERT_TRUE(Http::RunUntil([&] { return second && second->IsDone(); }, kCap));
    EXPECT_EQ(second->StatusCode(), 404);
}

}  // namespace
