/*
 * Wraps OpenSSL in static calls for AES-256-CBC, random bytes, digests, HMAC and signature checks,
 * next to plain hexadecimal conversion. Both cipher directions go through Run, which checks sizes
 * before it touches OpenSSL and hands out a result only after the final block has passed. Sha1 and
 * Md5 share the Digest template, while Md5OfFile feeds its own context piece by piece. The cipher
 * and file calls report failure through their result and an error text; the random, digest and
 * HMAC calls throw std::runtime_error.
 */
#include "engine/utilities/Crypto.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace engine {

namespace {

// Frees the context on every return from Run. ctx is null when the allocation fails, which Run
// tests and EVP_CIPHER_CTX_free accepts. A copy would free the same context twice, so keep it a
// plain local.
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
    // Padding adds 1 to 16 bytes, so real output is never empty and fills whole blocks: 0 plain
    // bytes give 16, and 16 give 32.
    if (!encrypt && (in.empty() || in.size() % Crypto::kAesBlockBytes != 0)) {
        error = "encrypted data of " + std::to_string(in.size()) + " bytes is not a whole number of blocks";
        return false;
    }
    // OpenSSL takes and returns lengths as int. The two blocks of headroom keep the padded output
    // length within that type.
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
    // The spare block is room for the padding: 16 plain bytes become 32, exactly the size of this
    // buffer.
    std::vector<uint8_t> buffer(in.size() + Crypto::kAesBlockBytes);
    int written = 0;
    int total = 0;
    if (EVP_CipherUpdate(c.ctx, buffer.data(), &written, in.data(), static_cast<int>(in.size())) != 1) {
        error = encrypt ? "encryption failed" : "decryption failed";
        return false;
    }
    // The final call overwrites written, so its value is saved first; it is also the offset at
    // which the last block goes.
    total = written;
    if (EVP_CipherFinal_ex(c.ctx, buffer.data() + total, &written) != 1) {
        error = encrypt ? "encryption failed" : "decryption failed: wrong key or damaged data (bad padding)";
        // When decrypting, the padding is checked only in the final call, after the update may
        // have put plain text in the buffer. It is wiped before the memory is released.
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
    // A count of 0 gives an empty vector without asking the source.
    if (count > 0 && RAND_bytes(out.data(), static_cast<int>(count)) != 1)
        throw std::runtime_error("the cryptographic random source failed");
    return out;
}

std::vector<uint8_t> Crypto::RandomNonZeroBytes(size_t count) {
    std::vector<uint8_t> out = RandomBytes(count);
    // Only the zero bytes are replaced, each by a fresh draw, which keeps the values 1 to 255
    // equally likely. Mapping zero to a fixed value would favour that value.
    for (auto& b : out) {
        while (b == 0) b = RandomBytes(1)[0];
    }
    return out;
}

namespace {
// N must be the output size of md, 20 for SHA-1 and 16 for MD5. OpenSSL writes the full digest
// into out before the length is compared, so a smaller N would overrun the array.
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

std::optional<std::array<uint8_t, 16>> Crypto::Md5OfFile(const std::filesystem::path& file, std::string& error) {
    // unique_ptr does not call its deleter for a null pointer, so a failed open never reaches
    // fclose.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), &std::fclose);
    if (!in) {
        error = "cannot open " + file.string();
        return std::nullopt;
    }
    std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1) {
        error = "digest failed";
        return std::nullopt;
    }
    std::vector<uint8_t> buffer(256 * 1024);
    for (;;) {
        const size_t read = std::fread(buffer.data(), 1, buffer.size(), in.get());
        if (read > 0 && EVP_DigestUpdate(ctx.get(), buffer.data(), read) != 1) {
            error = "digest failed";
            return std::nullopt;
        }
        // fread returns less than asked only at the end of the file or on an error. A file of
        // exactly 256 KiB needs a second read, which returns 0.
        if (read < buffer.size()) break;
    }
    // A read error ends the loop just as the end of the file does; without this test the digest of
    // a partial file would be returned.
    if (std::ferror(in.get())) {
        error = "cannot read " + file.string();
        return std::nullopt;
    }
    std::array<uint8_t, 16> out{};
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(ctx.get(), out.data(), &length) != 1 || length != out.size()) {
        error = "digest failed";
        return std::nullopt;
    }
    return out;
}

bool Crypto::VerifyEd25519(std::span<const uint8_t> publicKey, std::span<const uint8_t> message,
                           std::span<const uint8_t> signature) {
    if (publicKey.size() != kEd25519PublicKeyBytes || signature.size() != kEd25519SignatureBytes) return false;
    std::unique_ptr<EVP_PKEY, void (*)(EVP_PKEY*)> key(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, publicKey.data(), publicKey.size()), &EVP_PKEY_free);
    std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    // Ed25519 does its own hashing, so no digest is named here and the message must be passed in
    // one call. A failed set-up gives false, the same as a bad signature.
    if (!key || !ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1) return false;
    static const uint8_t kEmpty = 0;
    // The result can be 0 for a mismatch or negative for an error, so it is compared with 1 and
    // not used as a truth value.
    return EVP_DigestVerify(ctx.get(), signature.data(), signature.size(), message.empty() ? &kEmpty : message.data(),
                            message.size()) == 1;
}

std::array<uint8_t, 20> Crypto::HmacSha1(std::span<const uint8_t> key, std::span<const uint8_t> data) {
    std::array<uint8_t, 20> out{};
    unsigned int length = 0;
    // An empty span may hold a null pointer. This byte gives HMAC a valid address, and the length
    // of 0 keeps it out of the input.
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
    // The high half comes first: 0x2F gives "2" and then "f".
    for (uint8_t b : bytes) {
        s += digits[b >> 4];
        s += digits[b & 15];
    }
    return s;
}

std::optional<std::vector<uint8_t>> Crypto::FromHex(std::string_view hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    // An empty text gives an empty vector, not nullopt. "2F" gives 2 * 16 + 15 = 47.
    std::vector<uint8_t> out(hex.size() / 2);
    for (size_t i = 0; i < out.size(); ++i) {
        const int high = digit(hex[2 * i]);
        const int low = digit(hex[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        out[i] = static_cast<uint8_t>(high * 16 + low);
    }
    return out;
}

}  // namespace engine
