#pragma once
// The check a downloaded game-code library passes before it is placed: the MD5 of the file is
// the one the update's "ver" publishes, and the detached signature (64 raw bytes, published as
// the library's name + ".sig") is a valid Ed25519 signature of the file's bytes under the
// build's public key (UpdateSettings::LibraryPublicKey). Without a key nothing passes.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

class LibraryVerifier {
public:
    LibraryVerifier() = delete;

    // The largest library that is checked (its bytes are read at once).
    static constexpr std::uintmax_t kMaxLibraryBytes = 256u * 1024u * 1024u;

    // True when the file passes both checks; false with the reason otherwise.
    static bool Verify(const std::filesystem::path& file, std::string_view md5, std::string_view signature,
                       std::string& why);
};
