#include "engine/utilities/Crypto.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <memory>
#include <stdexcept>

namespace engine {

namespace {

struct CipherContext {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    ~CipherContext() { EVP_CIPHER_CTX_free(ctx); }
};

bool Run(bool encrypt, std::span<const uint8_t> key, std::span<const uint8_t> iv, std::span<const uint8_t> in,
         std::vector<uint8_t>& out, std::string& error) {
    out.clear();
    if (key.size() != Crypto::kAesKeyBytes) {
        error = "the AES key must be 32 bytes";
        return false;
    }
    if (iv.size() != Crypto::kAesBlockBytes) {
        error = "the AES initialisation vector must be 16 bytes";
        return false;
    }
    if (!encrypt && (in.empty() || in.size() % Crypto::kAesBlockBytes != 0)) {
        error = "encrypted data of " + std::to_string(in.size()) + " bytes is not a whole number of blocks";
        return false;
    }
    if (in.size() > static_cast<size_t>(INT32_MAX) - 2 * Crypto::kAesBlockBytes) {
        error = "data too large";
        return false;
    }
    CipherContext c;
    if (!c.ctx ||
        EVP_CipherInit_ex(c.ctx, EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1) {
        error = "the cipher could not be set up";
        return false;
    }
    std::vector<uint8_t> buffer(in.size() + Crypto::kAesBlockBytes);
    int written = 0;
    int total = 0;
    if (EVP_CipherUpdate(c.ctx, buffer.data(), &written, in.data(), static_cast<int>(in.size())) != 1) {
        error = encrypt ? "encryption failed" : "decryption failed";
        return false;
    }
    total = written;
    if (EVP_CipherFinal_ex(c.ctx, buffer.data() + total, &written) != 1) {
        error = encrypt ? "encryption failed" : "decryption failed: wrong key or damaged data (bad padding)";
        OPENSSL_cleanse(buffer.data(), buffer.size());
        return false;
    }
    total += written;
    buffer.resize(static_cast<size_t>(total));
    out = std::move(buffer);
    return true;
}

}  // namespace

bool Crypto::Aes256CbcEncrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv, std::span<const uint8_t> plain,
                              std::vector<uint8_t>& out, std::string& error) {
    return Run(true, key, iv, plain, out, error);
}

bool Crypto::Aes256CbcDecrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv, std::span<const uint8_t> cipher,
                              std::vector<uint8_t>& out, std::string& error) {
    return Run(false, key, iv, cipher, out, error);
}

std::vector<uint8_t> Crypto::RandomBytes(size_t count) {
    std::vector<uint8_t> out(count);
    if (count > 0 && RAND_bytes(out.data(), static_cast<int>(count)) != 1)
        throw std::runtime_error("the cryptographic random source failed");
    return out;
}

std::vector<uint8_t> Crypto::RandomNonZeroBytes(size_t count) {
    std::vector<uint8_t> out = RandomBytes(count);
    for (auto& b : out) {
        while (b == 0) b = RandomBytes(1)[0];
    }
    return out;
}

namespace {
template <size_t N>
std::array<uint8_t, N> Digest(const EVP_MD* md, std::span<const uint8_t> data) {
    std::array<uint8_t, N> out{};
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), out.data(), &length, md, nullptr) != 1 || length != N)
        throw std::runtime_error("digest failed");
    return out;
}
}  // namespace

std::array<uint8_t, 20> Crypto::Sha1(std::span<const uint8_t> data) { return Digest<20>(EVP_sha1(), data); }

std::array<uint8_t, 16> Crypto::Md5(std::span<const uint8_t> data) { return Digest<16>(EVP_md5(), data); }

std::array<uint8_t, 20> Crypto::HmacSha1(std::span<const uint8_t> key, std::span<const uint8_t> data) {
    std::array<uint8_t, 20> out{};
    unsigned int length = 0;
    static const uint8_t kEmpty = 0;
    if (!HMAC(EVP_sha1(), key.empty() ? &kEmpty : key.data(), static_cast<int>(key.size()), data.empty() ? &kEmpty : data.data(),
              data.size(), out.data(), &length) ||
        length != 20)
        throw std::runtime_error("HMAC failed");
    return out;
}

std::string Crypto::ToHex(std::span<const uint8_t> bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string s;
    s.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        s += digits[b >> 4];
        s += digits[b & 15];
    }
    return s;
}

}  // namespace engine
