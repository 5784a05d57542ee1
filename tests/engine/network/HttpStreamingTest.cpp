// The body sink, the stall limit and the https settings of HttpRequest, against loopback servers.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/network/Http.h"
#include "engine/network/HttpRequest.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/TlsTestCertificate.h"

using engine::Http;
using engine::HttpFailure;
using engine::HttpRequest;
using namespace std::chrono_literals;

namespace {

// Real-time cap for one request, well above the 1 s stall limit used below, so that limit is what
// ends a stalled transfer.
constexpr auto kCap = 20s;

// Puts the same routes on the plain and the TLS server, so tests can compare the two. Some
// handlers keep a reference to the server, which must therefore outlive them.
void Routes(testing_support::HttpTestServer& server) {
    httplib::Server& s = server.Server();
    s.Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello world", "text/plain"); });
    s.Get("/chunked", [](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("application/octet-stream", [](size_t offset, httplib::DataSink& sink) {
            // 64 chunks of 1024 bytes are sent before the offset reaches 65536, and the next call
            // closes the body.
            if (offset >= 64 * 1024) {
                sink.done();
                return true;
            }
            const std::string chunk(1024, 'y');
            return sink.write(chunk.data(), chunk.size());
        });
    });
    s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("not here", "text/plain");
    });
    s.Get("/hang", [&server](const httplib::Request&, httplib::Response& res) {
        server.Hold();
        res.set_content("late", "text/plain");
    });
    s.Get("/stall-midway", [&server](const httplib::Request&, httplib::Response& res) {
        res.set_content_provider(100, "text/plain", [&server](size_t offset, size_t, httplib::DataSink& sink) {
            // The first call, at offset 0, sends 10 of the 100 declared bytes. The next one comes
            // with offset 10 and holds, so the transfer stalls after data has begun to arrive.
            if (offset > 0) {
                server.Hold();
                return false;
            }
            return sink.write("0123456789", 10);
        });
    });
}

// One call of the sink. The bytes are copied into a string because the view handed to the sink is
// not kept past the call.
struct Piece {
    long status;
    std::string bytes;
};

class HttpStreamingTest : public ::testing::Test {
protected:
    void SetUp() override {
        Routes(m_Http);
        Routes(m_Https);
        m_Https.Server().Get("/to-plain", [this](const httplib::Request&, httplib::Response& res) {
            // The address is built when a request comes in, by which time the plain server has
            // started and has its port.
            res.set_redirect(m_Http.Url("/hello"));
        });
        ASSERT_TRUE(m_Http.Start());
        ASSERT_TRUE(m_Https.Start());
        // The setting is static and applies to requests in general, not to one object. It makes
        // the certificate of the TLS server acceptable.
        HttpRequest::SetTrustedCaFile(m_Certificate.CertificateFile());
    }
    void TearDown() override {
        // Undoes the static setting, which would otherwise carry over into later tests in the same
        // process.
        HttpRequest::SetTrustedCaFile({});
        m_Http.Stop();
        m_Https.Stop();
        EXPECT_EQ(Http::ActiveCount(), 0u);
    }

    // A GET whose body goes to a sink that records every piece.
    std::shared_ptr<HttpRequest> Streamed(const std::string& url, std::vector<Piece>& pieces, bool keepGoing = true) {
        auto request = HttpRequest::Get(url);
        // The list is captured by reference and must outlive the request. The sink's return value
        // decides whether the transfer goes on.
        request->SetBodySink([&pieces, keepGoing](long status, std::string_view piece) {
            pieces.push_back({status, std::string(piece)});
            return keepGoing;
        });
        return request;
    }

    static std::size_t Total(const std::vector<Piece>& pieces) {
        std::size_t total = 0;
        for (const Piece& piece : pieces) total += piece.bytes.size();
        return total;
    }

    // Members are built in the order of declaration: the certificate has to exist before the TLS
    // server that is constructed from it, and it is destroyed after that server.
    testing_support::TlsTestCertificate m_Certificate;
    testing_support::HttpTestServer m_Http;
    testing_support::HttpTestServer m_Https{m_Certificate};
};

TEST_F(HttpStreamingTest, TheSinkGetsEveryPieceWithItsStatusAndNothingIsKept) {
    std::vector<Piece> pieces;
    auto request = Streamed(m_Http.Url("/chunked"), pieces);
    request->SetMaxBodyBytes(1000);  // a streamed body has no size limit
    ASSERT_TRUE(request->RunToCompletion(kCap));
    EXPECT_TRUE(request->Succeeded()) << request->Error();
    // How the body is split into pieces depends on the transport, so only the sum is compared:
    // 65536 bytes, far over the limit of 1000 set above.
    EXPECT_EQ(Total(pieces), 64u * 1024u);
    for (const Piece& piece : pieces) EXPECT_EQ(piece.status, 200);
    EXPECT_EQ(request->Body(), "");
}

TEST_F(HttpStreamingTest, TheSinkKnowsTheStatusOfARangeAndOfAnErrorPage) {
    std::vector<Piece> ranged;
    auto resumed = Streamed(m_Http.Url("/hello"), ranged);
    resumed->SetResumeFrom(6);
    ASSERT_TRUE(resumed->RunToCompletion(kCap));
    ASSERT_EQ(ranged.size(), 1u);
    // The status comes with the bytes, so a sink that resumes a download can tell a 206, whose
    // data is to be appended, from a 200 that starts over.
    EXPECT_EQ(ranged[0].status, 206);
    EXPECT_EQ(ranged[0].bytes, "world");

    std::vector<Piece> missing;
    auto notFound = Streamed(m_Http.Url("/missing"), missing);
    ASSERT_TRUE(notFound->RunToCompletion(kCap));
    EXPECT_TRUE(notFound->IsHttpError());
    // The body of an error page goes to the sink too. A sink that writes to a file has to check
    // the status before it keeps the bytes.
    ASSERT_FALSE(missing.empty());
    EXPECT_EQ(missing[0].status, 404);
}

TEST_F(HttpStreamingTest, ASinkThatAnswersFalseStopsTheTransfer) {
    std::vector<Piece> pieces;
    auto request = Streamed(m_Http.Url("/chunked"), pieces, false);
    ASSERT_TRUE(request->RunToCompletion(kCap));
    // The result is Aborted although nobody called Abort; the error text tells the two apart. A
    // single recorded piece shows that the sink is not called again after it returned false.
    EXPECT_EQ(request->Failure(), HttpFailure::Aborted);
    EXPECT_EQ(request->Error(), "the body sink stopped the transfer");
    EXPECT_EQ(pieces.size(), 1u);
}

TEST_F(HttpStreamingTest, NoByteWithinTheStallLimitIsATimeout) {
    // The first route sends nothing at all, the second stops after 10 bytes, so the limit is
    // checked before and during the body.
    for (const char* path : {"/hang", "/stall-midway"}) {
        auto request = HttpRequest::Get(m_Http.Url(path));
        // A time-out of zero turns off the limit on the total time, which leaves the stall limit
        // as the one under test.
        request->SetTimeout(0ms).SetStallLimit(1s);
        const auto started = std::chrono::steady_clock::now();
        ASSERT_TRUE(request->RunToCompletion(kCap)) << path;
        EXPECT_EQ(request->Failure(), HttpFailure::Timeout) << path;
        EXPECT_EQ(request->Error(), "timeout: no data arrived for 1 s") << path;
        EXPECT_LT(std::chrono::steady_clock::now() - started, 10s) << path;
    }
}

TEST_F(HttpStreamingTest, HttpsIsTrustedThroughTheTestCertificateOnly) {
    auto trusted = HttpRequest::Get(m_Https.Url("/hello"));
    ASSERT_TRUE(trusted->RunToCompletion(kCap));
    EXPECT_TRUE(trusted->Succeeded()) << trusted->Error();
    EXPECT_EQ(trusted->Body(), "hello world");

    HttpRequest::SetTrustedCaFile({});  // the system's certificates know nothing of it
    auto untrusted = HttpRequest::Get(m_Https.Url("/hello"));
    ASSERT_TRUE(untrusted->RunToCompletion(kCap));
    // The connection itself succeeds and the certificate check fails, so the reason is Transport
    // and not Connect.
    EXPECT_EQ(untrusted->Failure(), HttpFailure::Transport);
    EXPECT_EQ(untrusted->Body(), "");
}

TEST_F(HttpStreamingTest, HttpsOnlyRefusesPlainAddressesAndRedirectsToThem) {
    auto plain = HttpRequest::Get(m_Http.Url("/hello"));
    plain->SetHttpsOnly();
    // A refused request counts as finished, so RunToCompletion returns true and the reason has to
    // be read from Failure.
    ASSERT_TRUE(plain->RunToCompletion(kCap));
    EXPECT_EQ(plain->Failure(), HttpFailure::InvalidRequest);

    // The first address is https and passes the check made on sending. The setting must therefore
    // hold for the redirect's target as well, and the empty body shows that the plain page was not
    // delivered.
    auto redirected = HttpRequest::Get(m_Https.Url("/to-plain"));
    redirected->SetHttpsOnly();
    ASSERT_TRUE(redirected->RunToCompletion(kCap));
    EXPECT_TRUE(redirected->IsNetworkError());
    EXPECT_EQ(redirected->Body(), "");

    // Without the setting the same redirect is followed.
    auto followed = HttpRequest::Get(m_Https.Url("/to-plain"));
    ASSERT_TRUE(followed->RunToCompletion(kCap));
    EXPECT_EQ(followed->Body(), "hello world");
}

}  // namespace
