/*
 * Turns a described request into a curl transfer, gathers the response and records one final
 * result. The setters fill in the description, Send checks it, builds the easy handle in Configure
 * and hands it to Http. While Http polls, curl calls WriteHeader and WriteBody with the incoming
 * data, and OnTransferDone then translates curl's result. Failed sends, aborts, time limits and
 * finished transfers all release the curl objects first and then go through Complete, which keeps
 * the first result and queues the callback.
 */
#include "engine/network/HttpRequest.h"

#include <algorithm>
#include <exception>

#include <curl/curl.h>

#include "engine/network/Http.h"
#include "engine/utilities/Log.h"

namespace engine {

namespace {

// Folds ASCII letters only, so the result does not depend on the locale and other bytes stay as
// they are.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

// Header names are RFC 9110 tokens.
bool IsTokenChar(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

// An empty name is refused, and so is one with a colon or space, since neither is a token
// character.
bool IsValidHeaderName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), IsTokenChar);
}

// A line break would end the header early and start another one, and a zero byte would cut the
// line short when it is passed to curl as a C string.
bool IsValidHeaderValue(std::string_view value) {
    return std::none_of(value.begin(), value.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
}

bool IsValidUrl(std::string_view url) {
    return std::none_of(url.begin(), url.end(), [](char c) {
        // Without the unsigned cast, bytes from 0x80 up could be negative where char is signed and
        // would be refused as control characters; UTF-8 text passes this check.
        auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7F;
    });
}

// Line ends are removed only at the back, where curl's header lines carry them: " text/html\r\n"
// becomes "text/html".
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

// Codes not listed here become Transport. When one of the callbacks stopped the transfer itself,
// OnTransferDone replaces this answer with the real cause.
HttpFailure FailureOf(CURLcode code) {
    switch (code) {
        case CURLE_OK: return HttpFailure::None;
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT: return HttpFailure::InvalidRequest;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_CONNECT: return HttpFailure::Connect;
        case CURLE_OPERATION_TIMEDOUT: return HttpFailure::Timeout;
        case CURLE_FILESIZE_EXCEEDED: return HttpFailure::TooLarge;
        default: return HttpFailure::Transport;
    }
}

// curl_easy_setopt is variadic and converts nothing, so the caller must pass exactly the type the
// option expects, such as 1L for a long or a curl_off_t for a large size.
template <class T>
bool SetOption(CURL* easy, CURLoption option, T value) {
    return curl_easy_setopt(easy, option, value) == CURLE_OK;
}

// One path for the whole process, never destroyed, so requests in static storage can still use it.
// Configure reads it, so a change affects only requests sent afterwards.
std::filesystem::path& TrustedCa() {
    static auto* file = new std::filesystem::path();
    return *file;
}

// The status of a status line ("HTTP/1.1 206 Partial Content"); 0 when it has none.
long StatusOfLine(std::string_view line) {
    // In "HTTP/1.1 206 Partial Content" the digits after the first space give 2, 20, 206. Fewer
    // than three digits, as in "HTTP/1.1 20", give 0, and reading stops after the third.
    std::size_t space = line.find(' ');
    if (space == std::string_view::npos) return 0;
    long status = 0;
    int digits = 0;
    for (std::size_t i = space + 1; i < line.size() && line[i] >= '0' && line[i] <= '9' && digits < 3; ++i, ++digits)
        status = status * 10 + (line[i] - '0');
    return digits == 3 ? status : 0;
}

}  // namespace

void HttpRequest::SetTrustedCaFile(std::filesystem::path file) { TrustedCa() = std::move(file); }
const std::filesystem::path& HttpRequest::TrustedCaFile() { return TrustedCa(); }

const char* HttpFailureName(HttpFailure failure) {
    switch (failure) {
        case HttpFailure::None: return "None";
        case HttpFailure::InvalidRequest: return "InvalidRequest";
        case HttpFailure::Connect: return "Connect";
        case HttpFailure::Timeout: return "Timeout";
        case HttpFailure::TooLarge: return "TooLarge";
        case HttpFailure::Aborted: return "Aborted";
        case HttpFailure::Transport: return "Transport";
    }
    return "Unknown";
}

std::shared_ptr<HttpRequest> HttpRequest::Get(std::string url) {
    // The request must be owned by a shared_ptr, because Complete queues it through
    // weak_from_this.
    return std::make_shared<HttpRequest>(Passkey(), HttpMethod::Get, std::move(url));
}

std::shared_ptr<HttpRequest> HttpRequest::Post(std::string url, std::string body, std::string contentType) {
    auto request = std::make_shared<HttpRequest>(Passkey(), HttpMethod::Post, std::move(url));
    request->m_RequestBody = std::move(body);
    // An empty content type adds no header, and Configure then also suppresses curl's default one.
    if (!contentType.empty()) request->SetHeader("Content-Type", std::move(contentType));
    return request;
}

std::shared_ptr<HttpRequest> HttpRequest::Head(std::string url) {
    return std::make_shared<HttpRequest>(Passkey(), HttpMethod::Head, std::move(url));
}

HttpRequest::HttpRequest(Passkey, HttpMethod method, std::string url) : m_Method(method), m_Url(std::move(url)) {}

// Dropping the last reference ends a running transfer without completing it, so no callback runs.
// Detaching here keeps curl and the active list from holding a dangling pointer.
HttpRequest::~HttpRequest() { ReleaseTransfer(); }

HttpRequest& HttpRequest::SetHeader(std::string name, std::string value) {
    if (m_Sent) return *this;
    // Names are compared without case, so setting "content-type" replaces an earlier
    // "Content-Type" and each name is sent once.
    auto same = [&](const HttpHeader& h) { return EqualsIgnoreCase(h.name, name); };
    m_Headers.erase(std::remove_if(m_Headers.begin(), m_Headers.end(), same), m_Headers.end());
    m_Headers.push_back({std::move(name), std::move(value)});
    return *this;
}

HttpRequest& HttpRequest::SetRange(std::uint64_t first, std::uint64_t last) {
    if (m_Sent) return *this;
    // Both ends are inclusive: 0 and 499 give "0-499", which is 500 bytes. A reversed range is
    // only noted here and makes Configure fail when the request is sent.
    m_RangeInvalid = last < first;
    m_Range = std::to_string(first) + "-" + std::to_string(last);
    return *this;
}

HttpRequest& HttpRequest::SetResumeFrom(std::uint64_t offset) {
    if (m_Sent) return *this;
    // An open range such as "1000-" cannot be reversed, so it also clears the mark left by an
    // earlier SetRange.
    m_RangeInvalid = false;
    m_Range = std::to_string(offset) + "-";
    return *this;
}

HttpRequest& HttpRequest::SetTimeout(std::chrono::milliseconds timeout) {
    // Negative values become 0, which curl takes as no limit on the total time.
    if (!m_Sent) m_Timeout = std::max(timeout, std::chrono::milliseconds(0));
    return *this;
}

HttpRequest& HttpRequest::SetMaxBodyBytes(std::size_t maxBytes) {
    if (!m_Sent) m_MaxBodyBytes = maxBytes;
    return *this;
}

HttpRequest& HttpRequest::SetMaxRedirects(int maxRedirects) {
    // Zero turns redirects off. Negative values are raised to it because curl reads -1 as
    // unlimited.
    if (!m_Sent) m_MaxRedirects = std::max(maxRedirects, 0);
    return *this;
}

HttpRequest& HttpRequest::SetBodySink(BodySink sink) {
    // With a sink set, the body is not stored in m_Body and the body size limit is not applied.
    if (!m_Sent) m_Sink = std::move(sink);
    return *this;
}

HttpRequest& HttpRequest::SetStallLimit(std::chrono::seconds limit) {
    if (!m_Sent) m_StallLimit = std::max(limit, std::chrono::seconds(0));
    return *this;
}

HttpRequest& HttpRequest::SetHttpsOnly(bool httpsOnly) {
    if (!m_Sent) m_HttpsOnly = httpsOnly;
    return *this;
}

HttpRequest& HttpRequest::SetOnComplete(std::function<void(HttpRequest&)> onComplete) {
    // Unlike the other setters this one also works after Send, up to the moment PollAll delivers
    // the completion; a callback set later is not called.
    m_OnComplete = std::move(onComplete);
    return *this;
}

// The description is checked before any curl object exists. A failure further down can leave the
// handle and header list in the members, and Send frees them through ReleaseTransfer.
bool HttpRequest::Configure(std::string& problem) {
    if (!StartsWithIgnoreCase(m_Url, "http://") && !StartsWithIgnoreCase(m_Url, "https://")) {
        problem = "only http and https addresses can be requested: " + m_Url;
        return false;
    }
    // This covers only the first address; the redirect protocol option below holds later ones to
    // the same rule.
    if (m_HttpsOnly && !StartsWithIgnoreCase(m_Url, "https://")) {
        problem = "only https addresses can be requested here: " + m_Url;
        return false;
    }
    if (!IsValidUrl(m_Url)) {
        problem = "the address contains spaces or control characters";
        return false;
    }
    for (const HttpHeader& header : m_Headers) {
        if (!IsValidHeaderName(header.name) || !IsValidHeaderValue(header.value)) {
            problem = "invalid request header \"" + header.name + "\"";
            return false;
        }
    }
    if (m_RangeInvalid) {
        problem = "invalid byte range " + m_Range;
        return false;
    }

    CURL* easy = curl_easy_init();
    if (!easy) {
        problem = "HTTP transfer could not be created";
        return false;
    }
    m_Easy = easy;
    // curl writes its error text straight into this string, so it must keep its size and storage
    // while the handle lives. The zero fill makes it read as empty when curl writes nothing.
    m_CurlError.assign(CURL_ERROR_SIZE, '\0');

    curl_slist* list = nullptr;
    auto append = [&](const std::string& line) {
        // On failure curl returns null and leaves the old list intact, so the list pointer is
        // replaced only on success and can still be freed.
        curl_slist* grown = curl_slist_append(list, line.c_str());
        if (!grown) return false;
        list = grown;
        return true;
    };
    bool ok = true;
    bool hasContentType = false;
    for (const HttpHeader& header : m_Headers) {
        if (EqualsIgnoreCase(header.name, "Content-Type")) hasContentType = true;
        // "Name;" is curl's way of sending a header with an empty value.
        ok = ok && append(header.value.empty() ? header.name + ";" : header.name + ": " + header.value);
    }
    if (m_Method == HttpMethod::Post) {
        // A name with a bare colon removes curl's own header, whereas the semicolon form above
        // sends an empty one.
        if (!hasContentType) ok = ok && append("Content-Type:");  // no default form type
        ok = ok && append("Expect:");                             // no 100-continue round trip
    }
    // Stored before the check so that a partly built list is released too.
    m_HeaderList = list;
    if (!ok) {
        problem = "out of memory for request headers";
        return false;
    }

    // The chain stops at the first refused option. curl copies the address, but it keeps plain
    // pointers to the error buffer, the header list and this request, which must all stay in place
    // until the handle is cleaned up.
    ok = SetOption(easy, CURLOPT_URL, m_Url.c_str()) && SetOption(easy, CURLOPT_PRIVATE, static_cast<void*>(this)) &&
         SetOption(easy, CURLOPT_ERRORBUFFER, m_CurlError.data()) && SetOption(easy, CURLOPT_NOSIGNAL, 1L) &&
         SetOption(easy, CURLOPT_PROTOCOLS_STR, m_HttpsOnly ? "https" : "http,https") &&
         SetOption(easy, CURLOPT_REDIR_PROTOCOLS_STR, m_HttpsOnly ? "https" : "http,https") &&
         SetOption(easy, CURLOPT_FOLLOWLOCATION, m_MaxRedirects > 0 ? 1L : 0L) &&
         SetOption(easy, CURLOPT_MAXREDIRS, static_cast<long>(m_MaxRedirects)) &&
         SetOption(easy, CURLOPT_PROXY, "") &&
         SetOption(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(m_Timeout.count())) &&
         SetOption(easy, CURLOPT_HTTPHEADER, list) &&
         SetOption(easy, CURLOPT_WRITEFUNCTION, &HttpRequest::WriteBody) &&
         SetOption(easy, CURLOPT_WRITEDATA, static_cast<void*>(this)) &&
         SetOption(easy, CURLOPT_HEADERFUNCTION, &HttpRequest::WriteHeader) &&
         SetOption(easy, CURLOPT_HEADERDATA, static_cast<void*>(this));
    if (ok && !m_Range.empty()) ok = SetOption(easy, CURLOPT_RANGE, m_Range.c_str());
    if (ok && !TrustedCa().empty()) ok = SetOption(easy, CURLOPT_CAINFO, TrustedCa().c_str());
    // Less than one byte a second over the whole limit: no byte came for that long. The
    // connection and its handshake may not take longer either.
    if (ok && m_StallLimit.count() > 0)
        ok = SetOption(easy, CURLOPT_LOW_SPEED_LIMIT, 1L) &&
             SetOption(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(m_StallLimit.count())) &&
             SetOption(easy, CURLOPT_CONNECTTIMEOUT, static_cast<long>(m_StallLimit.count()));
    // A streamed body is read in larger pieces: fewer calls into the sink per frame.
    if (ok && m_Sink) ok = SetOption(easy, CURLOPT_BUFFERSIZE, 256L * 1024L);
    switch (m_Method) {
        case HttpMethod::Get: break;
        case HttpMethod::Head: ok = ok && SetOption(easy, CURLOPT_NOBODY, 1L); break;
        case HttpMethod::Post:
            // The size is given explicitly, so the body may contain zero bytes. curl does not copy
            // it, so m_RequestBody must stay unchanged until the transfer is released.
            ok = ok && SetOption(easy, CURLOPT_POST, 1L) &&
                 SetOption(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(m_RequestBody.size())) &&
                 SetOption(easy, CURLOPT_POSTFIELDS, m_RequestBody.data());
            break;
    }
    // A declared length over the limit fails before any byte is read; bodies without a
    // declared length are stopped in WriteBody.
    // (curl reads 0 as "no limit", so a zero limit is left to WriteBody alone.)
    if (ok && !m_Sink && m_Method != HttpMethod::Head && m_MaxBodyBytes > 0 &&
        m_MaxBodyBytes < static_cast<std::size_t>(INT64_MAX))
        ok = SetOption(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(m_MaxBodyBytes));
    if (!ok) {
        problem = "HTTP transfer options were refused";
        return false;
    }
    return true;
}

void HttpRequest::Send() {
    if (m_Sent) {
        Log::Warning("HttpRequest::Send called again for " + m_Url);
        return;
    }
    // Set before anything can fail, so a request is sent at most once and a failed one cannot be
    // tried again.
    m_Sent = true;
    if (m_Done) return;  // aborted before sending
    std::string problem;
    // Problems are not returned to the caller: they become the request's result, and its callback
    // runs in a PollAll. A failure to start curl is reported as InvalidRequest as well.
    if (!Configure(problem) || !Http::Attach(this, problem)) {
        ReleaseTransfer();
        Complete(HttpFailure::InvalidRequest, problem);
        return;
    }
    // Set only after Attach has succeeded, since ReleaseTransfer uses it to decide whether to
    // detach.
    m_InTransfer = true;
    m_SentAt = std::chrono::steady_clock::now();
}

// The transfer stops at once, but the callback waits for PollAll. A request that was never sent
// can be aborted too, and a later Send then does nothing more than mark it as sent.
void HttpRequest::Abort() {
    if (m_Done) return;
    ReleaseTransfer();
    Complete(HttpFailure::Aborted, "request aborted");
}

bool HttpRequest::RunToCompletion(std::chrono::milliseconds cap) {
    if (!m_Sent) Send();
    // True means only that the request has ended, perhaps with a failure. The polling is shared,
    // so other requests advance and their callbacks can run during this call.
    if (Http::RunUntil([this] { return m_Done; }, cap)) return true;
    ReleaseTransfer();
    Complete(HttpFailure::Timeout, "no answer within " + std::to_string(cap.count()) + " ms");
    return false;
}

std::optional<std::string> HttpRequest::ResponseHeader(std::string_view name) const {
    // Searching from the back returns the last header of a repeated name. A missing header gives
    // no value, while a header without content gives an empty string.
    for (auto it = m_ResponseHeaders.rbegin(); it != m_ResponseHeaders.rend(); ++it)
        if (EqualsIgnoreCase(it->name, name)) return it->value;
    return std::nullopt;
}

void HttpRequest::Complete(HttpFailure failure, std::string error) {
    // The first result wins, so the callback is queued once even if a second ending is reported.
    if (m_Done) return;
    m_Done = true;
    m_Failure = failure;
    m_Error = std::move(error);
    Http::QueueCompletion(weak_from_this());
}

// Everything needed from the easy handle is read here first, because ReleaseTransfer destroys it.
void HttpRequest::OnTransferDone(int curlCode) {
    auto code = static_cast<CURLcode>(curlCode);
    CURL* easy = static_cast<CURL*>(m_Easy);
    long status = 0;
    if (curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK) m_Status = status;
    char* finalUrl = nullptr;
    if (curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &finalUrl) == CURLE_OK && finalUrl) m_FinalUrl = finalUrl;

    HttpFailure failure = FailureOf(code);
    std::string error;
    // The flags come before curl's code: when a callback stops the transfer, curl reports only a
    // write error, which would otherwise end up as Transport.
    if (m_BodyTooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        failure = HttpFailure::TooLarge;
        error = "response body exceeds the limit of " + std::to_string(m_MaxBodyBytes) + " bytes";
    } else if (m_HeadersTooLarge) {
        failure = HttpFailure::TooLarge;
        error = "response headers exceed the limit of " + std::to_string(kMaxHeaderBytes) + " bytes";
    } else if (m_SinkStopped) {
        failure = HttpFailure::Aborted;
        error = m_SinkError.empty() ? "the body sink stopped the transfer" : m_SinkError;
    } else if (code == CURLE_OPERATION_TIMEDOUT && m_StallLimit.count() > 0 &&
               (m_Timeout.count() == 0 || std::chrono::steady_clock::now() - m_SentAt < m_Timeout)) {
        // curl uses one code for both time limits, so the elapsed time tells them apart. With a 60
        // s timeout and a 10 s stall limit, an end after 25 s is a stall, while one after 60 s
        // gets curl's own text below.
        error = "timeout: no data arrived for " + std::to_string(m_StallLimit.count()) + " s";
    } else if (failure != HttpFailure::None) {
        const char* detail = m_CurlError.c_str();
        // The error buffer usually says more than the general text for the code, which is used
        // only when the buffer is empty.
        error = *detail ? std::string(detail) : std::string(curl_easy_strerror(code));
    }
    ReleaseTransfer();
    Complete(failure, std::move(error));
}

// The order matters: the handle leaves the multi handle before it is cleaned up, and the header
// list is freed last because the easy handle points to it. Cleared members make repeated calls
// harmless.
void HttpRequest::ReleaseTransfer() {
    if (m_InTransfer) {
        Http::Detach(this);
        m_InTransfer = false;
    }
    if (m_Easy) {
        curl_easy_cleanup(static_cast<CURL*>(m_Easy));
        m_Easy = nullptr;
    }
    if (m_HeaderList) {
        curl_slist_free_all(static_cast<curl_slist*>(m_HeaderList));
        m_HeaderList = nullptr;
    }
}

// curl calls this once per piece of the body, and data is valid only during the call, so a sink
// must copy what it wants to keep.
std::size_t HttpRequest::WriteBody(char* data, std::size_t size, std::size_t count, void* self) {
    auto* request = static_cast<HttpRequest*>(self);
    std::size_t bytes = size * count;
    if (request->m_Sink) {
        // No exception may cross into curl.
        try {
            if (request->m_Sink(request->m_Status, std::string_view(data, bytes))) return bytes;
        } catch (const std::exception& e) {
            request->m_SinkError = std::string("the body sink failed: ") + e.what();
        } catch (...) {
            request->m_SinkError = "the body sink failed: unknown exception";
        }
        request->m_SinkStopped = true;
        return 0;
    }
    // Compares with the room left, so no sum can overflow: with a limit of 100 and 90 bytes
    // stored, 10 more are accepted and 11 are refused. A limit of 0 refuses the first byte.
    if (bytes > request->m_MaxBodyBytes - std::min(request->m_MaxBodyBytes, request->m_Body.size())) {
        request->m_BodyTooLarge = true;
        return 0;  // a short count stops the transfer
    }
    request->m_Body.append(data, bytes);
    return bytes;
}

std::size_t HttpRequest::WriteHeader(char* data, std::size_t size, std::size_t count, void* self) {
    auto* request = static_cast<HttpRequest*>(self);
    std::size_t bytes = size * count;
    std::string_view line(data, bytes);
    // Each response (redirect, 100 Continue, final) starts with its status line.
    if (StartsWithIgnoreCase(line, "HTTP/")) {
        // Starting afresh leaves only the last response's headers and status. m_HeaderBytes is not
        // reset, so the header limit covers a whole chain of redirects together.
        request->m_ResponseHeaders.clear();
        request->m_Status = StatusOfLine(line);
        return bytes;
    }
    request->m_HeaderBytes += bytes;
    if (request->m_HeaderBytes > kMaxHeaderBytes) {
        request->m_HeadersTooLarge = true;
        return 0;
    }
    std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) return bytes;  // the blank end line or a malformed one
    request->m_ResponseHeaders.push_back({std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1)))});
    return bytes;
}

}  // namespace engine
