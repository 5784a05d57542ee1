/*
 * Asks for a remote file's size with a HEAD request and hands the caller one number, where -1
 * stands for every kind of unknown size.
 */
#include "update/controller/TsrExtend.h"

#include <charconv>
#include <limits>
#include <optional>

#include "engine/network/HttpAwait.h"
#include "engine/network/HttpRequest.h"
#include "update/controller/UpdateSettings.h"

namespace {

std::int64_t LengthOf(const std::optional<std::string>& header) {
    if (!header || header->empty()) return -1;
    std::int32_t value = 0;
    const char* end = header->data() + header->size();
    // The whole header must be one number that fits 32 bits: "1048576" gives 1048576, while "12
    // kB" (text left over), "-5" and "2147483648" (out of range) give -1.
    const auto [at, error] = std::from_chars(header->data(), end, value);
    return error == std::errc() && at == end && value >= 0 ? value : -1;
}

}  // namespace

engine::Routine TsrExtend::GetRemoteFileSize(std::string address, std::function<void(std::int64_t size)> callback) {
    auto request = engine::HttpRequest::Head(std::move(address));
    request->SetHttpsOnly().SetTimeout(std::chrono::milliseconds(0)).SetStallLimit(UpdateSettings::DownloadStallLimit());
    engine::Routine wait = engine::HttpAwait(request);
    co_await wait;
    const long status = request->StatusCode();
    if (request->IsNetworkError() || status < 200 || status >= 300) callback(-1);
    else callback(LengthOf(request->ResponseHeader("Content-Length")));
}
