/*
 * Turns a local address into the bytes of one file, at once and without throwing for a refused
 * address. WebReader::Read picks a branch by the address prefix, cuts out the path and checks its
 * form, then hands it to ReadFile, which checks the file itself. Refusals and read errors come
 * back as a WebReadResult whose error text is set. The original address travels along only to be
 * quoted in those texts.
 */
#include "engine/network/WebReader.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace engine {

namespace {

constexpr std::string_view kFileScheme = "file://";
constexpr std::string_view kJarScheme = "jar:file://";

WebReadResult Failure(std::string error) { return WebReadResult{{}, std::move(error)}; }

WebReadResult ReadFile(const std::filesystem::path& file, std::string_view address) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return Failure("cannot read " + std::string(address) + ": no such file");
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) return Failure("cannot read " + std::string(address) + ": " + ec.message());
    // Checked before the buffer is allocated, so an oversized file costs no memory; a file of
    // exactly 16777216 bytes still passes.
    if (size > WebReader::kMaxBytes)
        return Failure("cannot read " + std::string(address) + ": larger than " + std::to_string(WebReader::kMaxBytes) + " bytes");
    std::ifstream in(file, std::ios::binary);
    std::string text(static_cast<std::size_t>(size), '\0');
    // A read that delivers fewer bytes than the measured size sets the stream's fail state, so a
    // file that shrank meanwhile is an error, not text padded with zeros. An empty file succeeds
    // with empty text.
    if (!in || !in.read(text.data(), static_cast<std::streamsize>(text.size())))
        return Failure("cannot read " + std::string(address) + ": read failed");
    return WebReadResult{std::move(text), {}};
}

// An entry path inside a package: relative, without a step up.
bool IsInsidePackage(const std::filesystem::path& entry) {
    // An absolute entry must be refused because path's operator/ drops the left side when the
    // right one is absolute, which would lose the package folder.
    if (entry.empty() || entry.is_absolute()) return false;
    // Whole path parts are compared: "a..b" passes, while "a/../b" is refused although it would
    // end up inside.
    for (const auto& part : entry)
        if (part == "..") return false;
    return true;
}

}  // namespace

WebReadResult WebReader::Read(std::string_view address) {
    // System calls end a path at the first NUL, so the file opened could differ from the path
    // checked below.
    if (address.find('\0') != std::string_view::npos) return Failure("invalid address");
    if (address.starts_with(kJarScheme)) {
        std::string_view rest = address.substr(kJarScheme.size());
        const std::size_t bang = rest.find("!/");
        if (bang == std::string_view::npos) return Failure("invalid package address " + std::string(address));
        const std::filesystem::path package(rest.substr(0, bang));
        const std::filesystem::path entry(rest.substr(bang + 2));
        if (!package.is_absolute() || !IsInsidePackage(entry))
            return Failure("invalid package address " + std::string(address));
        return ReadFile(package / entry, address);
    }
    if (address.starts_with(kFileScheme)) {
        const std::filesystem::path file(address.substr(kFileScheme.size()));
        if (!file.is_absolute()) return Failure("invalid file address " + std::string(address));
        return ReadFile(file, address);
    }
    return Failure("only file:// and jar:file:// addresses can be read: " + std::string(address));
}

}  // namespace engine
