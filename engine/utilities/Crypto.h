#pragma once
// The cryptographic helpers of the game (OpenSSL): AES-256-CBC with PKCS7 padding,
// random bytes from the operating system's cryptographic source, SHA-1, HMAC-SHA1, MD5 (also
// of a whole file, read piece by piece), Ed25519 signature checks.
// Keys are never written to the log, not even in error texts.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Crypto {
public:
    static constexpr size_t kAesKeyBytes = 32;
    static constexpr size_t kAesBlockBytes = 16;

    // Encrypts `plain` (any length) into `out`; false with the reason when the key or IV has the
    // wrong size or the cipher fails.
    static bool Aes256CbcEncrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                 std::span<const uint8_t> plain, std::vector<uint8_t>& out, std::string& error);
    // Decrypts and removes the padding; false with the reason for a wrong length, a wrong key or
    // damaged data (bad padding). `out` is left empty on failure.
    static bool Aes256CbcDecrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                 std::span<const uint8_t> cipher, std::vector<uint8_t>& out, std::string& error);

    // `count` bytes from the cryptographic random source. Throws std::runtime_error when the
    // source fails (never falls back to a weaker one).
    static std::vector<uint8_t> RandomBytes(size_t count);
    // The same, with every byte non-zero (zero bytes are drawn again).
    static std::vector<uint8_t> RandomNonZeroBytes(size_t count);

    static std::array<uint8_t, 20> Sha1(std::span<const uint8_t> data);
    static std::array<uint8_t, 20> HmacSha1(std::span<const uint8_t> key, std::span<const uint8_t> data);
    static std::array<uint8_t, 16> Md5(std::span<const uint8_t> data);
    // The MD5 of a file's whole content, read in pieces; none with the reason when it cannot be read.
    static std::optional<std::array<uint8_t, 16>> Md5OfFile(const std::filesystem::path& file, std::string& error);

    static constexpr size_t kEd25519PublicKeyBytes = 32;
    static constexpr size_t kEd25519SignatureBytes = 64;
    // Whether `signature` is a valid Ed25519 signature of `message` under the raw 32-byte public
    // key. A key or signature of the wrong size is no valid signature.
    static bool VerifyEd25519(std::span<const uint8_t> publicKey, std::span<const uint8_t> message,
                              std::span<const uint8_t> signature);

    static std::span<const uint8_t> Bytes(std::string_view text) {
        return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
    }
    // Lower-case hexadecimal text of bytes.
    static std::string ToHex(std::span<const uint8_t> bytes);
    // The bytes of a hexadecimal text (either letter case, an even number of digits); none otherwise.
    static std::optional<std::vector<uint8_t>> FromHex(std::string_view hex);
};

}  // namespace engine
