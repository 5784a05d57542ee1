#pragma once
// The cryptographic helpers of the game (OpenSSL): AES-256-CBC with PKCS7 padding,
// random bytes from the operating system's cryptographic source, SHA-1, HMAC-SHA1, MD5.
// Keys are never written to the log, not even in error texts.
#include <array>
#include <cstdint>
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

    static std::span<const uint8_t> Bytes(std::string_view text) {
        return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
    }
    // Lower-case hexadecimal text of bytes.
    static std::string ToHex(std::span<const uint8_t> bytes);
};

}  // namespace engine
