#pragma once
// One HTTP or HTTPS transfer, run without blocking by engine::Http (engine/network/Http.h).
//
//   auto request = engine::HttpRequest::Get("https://example.invalid/table.json");
//   request->SetTimeout(std::chrono::seconds(10)).SetHeader("Accept", "application/json");
//   request->Send();
//   ...                                  // the frame loop calls engine::Http::PollAll()
//   if (request->IsDone() && request->Succeeded()) Use(request->Body());
//
// In a routine: co_await engine::HttpAwait(request);   (engine/network/HttpAwait.h)
//
// Requests are made through the factories and shared; dropping the last reference to a
// running request aborts its transfer. Everything here runs on the main thread only.
//
// Outcome of a finished request:
//   - IsNetworkError(): no complete response arrived (bad URL or header, refused
//     connection, time-out, truncated body, body over the size limit, aborted, TLS or
//     other transport failure). Failure() says which; Error() explains it.
//   - IsHttpError(): a complete response with a status of 400 or above.
//   - Succeeded(): neither of the two.
// Body() holds the bytes that arrived, also after a failure (so an interrupted download
// can be resumed from Body().size()); only a succeeded request has a complete body.
// With a body sink (SetBodySink) the body is not kept: each piece goes to the sink as it
// arrives, so a download of any size costs no memory.
//
// Safety: only http:// and https:// addresses are fetched, also across redirects (at most
// SetMaxRedirects, default 5), and with SetHttpsOnly only https; environment proxies are not
// used; header names and values with line breaks are refused; the body (unless streamed) and
// the response headers are size-limited.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class HttpMethod { Get, Post, Head };

// Why a request ended without a complete response.
enum class HttpFailure {
    None,            // a complete response arrived (look at StatusCode)
    InvalidRequest,  // refused: not http/https (or not https when required), malformed address or header, bad range
    Connect,         // host not found or connection refused
    Timeout,         // the time-out elapsed before the transfer ended, or no byte came within the stall limit
    TooLarge,        // the body or the headers went over the limit
    Aborted,         // Abort() was called, or the body sink stopped the transfer
    Transport,       // any other transfer failure (truncated body, reset, TLS, redirects...)
};

const char* HttpFailureName(HttpFailure failure);

struct HttpHeader {
    std::string name;
    std::string value;
};

class HttpRequest : public std::enable_shared_from_this<HttpRequest> {
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    static constexpr std::chrono::milliseconds kDefaultTimeout{30000};
    static constexpr std::size_t kDefaultMaxBodyBytes = 16u * 1024u * 1024u;
    static constexpr std::size_t kMaxHeaderBytes = 256u * 1024u;
    static constexpr int kDefaultMaxRedirects = 5;

    static std::shared_ptr<HttpRequest> Get(std::string url);
    // An empty content type sends no Content-Type header.
    static std::shared_ptr<HttpRequest> Post(std::string url, std::string body, std::string contentType);
    static std::shared_ptr<HttpRequest> Head(std::string url);

    HttpRequest(Passkey, HttpMethod method, std::string url);
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // Set-up, before Send (calls after Send are ignored).
    // A header of the same name (any letter case) is replaced.
    HttpRequest& SetHeader(std::string name, std::string value);
    // Bytes first..last, both included: "Range: bytes=first-last".
    HttpRequest& SetRange(std::uint64_t first, std::uint64_t last);
    // Everything from offset on: "Range: bytes=offset-" (continuing a partial download).
    HttpRequest& SetResumeFrom(std::uint64_t offset);
    // Limit for the whole transfer (connect, send, receive); zero means none.
    HttpRequest& SetTimeout(std::chrono::milliseconds timeout);
    // Bodies larger than this fail with HttpFailure::TooLarge.
    HttpRequest& SetMaxBodyBytes(std::size_t maxBytes);
    // Zero follows no redirect (the 3xx response is then the result).
    HttpRequest& SetMaxRedirects(int maxRedirects);
    // Streams the body: every piece of the response body goes to `sink` as it arrives (on the
    // main thread, from Http::PollAll), with the status of the response it belongs to, and
    // Body() stays empty. Answering false stops the transfer: done, HttpFailure::Aborted. The
    // body size limit does not apply. The sink must not abort or drop its own request; an
    // exception thrown by it stops the transfer too.
    using BodySink = std::function<bool(long status, std::string_view piece)>;
    HttpRequest& SetBodySink(BodySink sink);
    // Fails the transfer with HttpFailure::Timeout when no byte arrives for this long, headers
    // included (zero, the default: no limit).
    HttpRequest& SetStallLimit(std::chrono::seconds limit);
    // Fetches https addresses only, also across redirects; an http address is refused.
    HttpRequest& SetHttpsOnly(bool httpsOnly = true);
    // Called once when the request is done (also when it failed or was aborted), from
    // Http::PollAll on the main thread. Not called for a request destroyed while running.
    HttpRequest& SetOnComplete(std::function<void(HttpRequest&)> onComplete);

    // Starts the transfer. A request that cannot be sent is done at once with a failure.
    void Send();
    // Stops a transfer (or a request not sent yet): done, HttpFailure::Aborted.
    void Abort();

    // Blocking convenience for tools and tests: sends if needed and polls every transfer
    // until this one is done or the wall-time cap passes (then it is aborted with
    // HttpFailure::Timeout). Returns whether it finished by itself.
    bool RunToCompletion(std::chrono::milliseconds cap = std::chrono::seconds(60));

    // Tests: the certificates (a PEM file) that https transfers trust in place of the
    // system's, for every request sent after the call; an empty path restores the system's.
    static void SetTrustedCaFile(std::filesystem::path file);
    static const std::filesystem::path& TrustedCaFile();

    HttpMethod Method() const { return m_Method; }
    const std::string& Url() const { return m_Url; }
    std::chrono::milliseconds Timeout() const { return m_Timeout; }
    std::size_t MaxBodyBytes() const { return m_MaxBodyBytes; }

    bool IsSent() const { return m_Sent; }
    bool IsDone() const { return m_Done; }
    bool Succeeded() const { return m_Done && !IsNetworkError() && !IsHttpError(); }
    bool IsNetworkError() const { return m_Done && m_Failure != HttpFailure::None; }
    bool IsHttpError() const { return m_Done && m_Failure == HttpFailure::None && m_Status >= 400; }
    HttpFailure Failure() const { return m_Failure; }
    // Status of the last response (after redirects); 0 when none arrived. While the transfer
    // runs, the status of the response being received.
    long StatusCode() const { return m_Status; }
    // Transport error text (curl's message or the engine's own); empty without a failure.
    const std::string& Error() const { return m_Error; }
    // Body bytes (may hold any bytes, not only text).
    const std::string& Body() const { return m_Body; }
    // Headers of the last response in arrival order.
    const std::vector<HttpHeader>& ResponseHeaders() const { return m_ResponseHeaders; }
    // Value of the last header with that name (any letter case).
    std::optional<std::string> ResponseHeader(std::string_view name) const;
    // Address of the last response (differs from Url() after redirects).
    const std::string& FinalUrl() const { return m_FinalUrl; }

private:
    friend class Http;

    bool Configure(std::string& problem);
    void Complete(HttpFailure failure, std::string error);
    // Called by Http when curl reports the transfer finished.
    void OnTransferDone(int curlCode);
    void ReleaseTransfer();

    static std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t WriteHeader(char* data, std::size_t size, std::size_t count, void* self);

    HttpMethod m_Method;
    std::string m_Url;
    std::string m_RequestBody;
    std::vector<HttpHeader> m_Headers;
    std::string m_Range;
    bool m_RangeInvalid = false;
    std::chrono::milliseconds m_Timeout = kDefaultTimeout;
    std::size_t m_MaxBodyBytes = kDefaultMaxBodyBytes;
    int m_MaxRedirects = kDefaultMaxRedirects;
    std::chrono::seconds m_StallLimit{0};
    bool m_HttpsOnly = false;
    BodySink m_Sink;
    std::function<void(HttpRequest&)> m_OnComplete;

    void* m_Easy = nullptr;        // CURL*
    void* m_HeaderList = nullptr;  // curl_slist*
    bool m_InTransfer = false;     // added to the multi handle
    std::string m_CurlError;       // curl's error buffer

    bool m_Sent = false;
    bool m_Done = false;
    bool m_BodyTooLarge = false;
    bool m_HeadersTooLarge = false;
    bool m_SinkStopped = false;
    std::string m_SinkError;
    std::chrono::steady_clock::time_point m_SentAt;
    std::size_t m_HeaderBytes = 0;
    HttpFailure m_Failure = HttpFailure::None;
    long m_Status = 0;
    std::string m_Error;
    std::string m_Body;
    std::vector<HttpHeader> m_ResponseHeaders;
    std::string m_FinalUrl;
};

}  // namespace engine
