/*
 * Checks a library file in order of rising cost and stops at the first failure, leaving the reason
 * in why: the MD5 by streaming helper, then the presence of a key, then the size, and last the
 * signature over the whole content held in memory.
 */
#include "update/controller/LibraryVerifier.h"

#include <algorithm>
#include <fstream>
#include <vector>

#include "engine/utilities/Crypto.h"
#include "update/controller/UpdateSettings.h"

namespace {

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Hex digits compare without regard to case, so a published "AB12" matches a computed "ab12";
// texts of different length never match.
bool SameHex(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

}  // namespace

bool LibraryVerifier::Verify(const std::filesystem::path& file, std::string_view md5, std::string_view signature,
                             std::string& why) {
    std::string error;
    const auto digest = engine::Crypto::Md5OfFile(file, error);
    if (!digest) {
        why = error;
        return false;
    }
    if (!SameHex(engine::Crypto::ToHex(*digest), md5)) {
        why = "the library's MD5 " + engine::Crypto::ToHex(*digest) + " is not the published " + std::string(md5);
        return false;
    }
    const std::vector<std::uint8_t>& key = UpdateSettings::LibraryPublicKey();
    if (key.empty()) {
        why = "this build has no key to check the library's signature with";
        return false;
    }
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    // The limit is tested before the buffer is allocated, so an oversized file costs no memory. A
    // file of exactly kMaxLibraryBytes is still read.
    if (ec || size > kMaxLibraryBytes) {
        why = "the library is too large to check";
        return false;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    std::ifstream in(file, std::ios::binary);
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        why = "cannot read " + file.string();
        return false;
    }
    // A view of the caller's bytes, not a copy: signature must stay alive through the call.
    const std::span<const std::uint8_t> sig(reinterpret_cast<const std::uint8_t*>(signature.data()), signature.size());
    if (!engine::Crypto::VerifyEd25519(key, bytes, sig)) {
        why = "the library's signature does not check";
        return false;
    }
    return true;
}
