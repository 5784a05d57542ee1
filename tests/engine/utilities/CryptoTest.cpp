/*
 * Checks digests, AES-256 in CBC mode, random bytes, file hashing, Ed25519 signatures and hex
 * text, mostly against published vectors. The AES tests share one key and one initialisation
 * vector, which are built from hex text at start-up. Failing calls are expected to return false or
 * an empty optional, and where they take an error string, to put the reason there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/utilities/Crypto.h"

using engine::Crypto;

namespace {
// Takes two digits at a time and drops an odd last one. It is meant for literals in this file:
// `std::stoi` throws on a pair that does not start with a number, where `Crypto::FromHex` returns
// no value.
std::vector<uint8_t> FromHex(const std::string& hex) {
    std::vector<uint8_t> out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}
const std::vector<uint8_t> kKey = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
const std::vector<uint8_t> kIv = FromHex("000102030405060708090a0b0c0d0e0f");
}  // namespace

TEST(Crypto, DigestsMatchPublishedVectors) {
    EXPECT_EQ(Crypto::ToHex(Crypto::Sha1(Crypto::Bytes("abc"))), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(Crypto::ToHex(Crypto::Sha1(Crypto::Bytes(""))), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(Crypto::ToHex(Crypto::Md5(Crypto::Bytes("abc"))), "900150983cd24fb0d6963f7d28e17f72");
    std::vector<uint8_t> key(20, 0x0b);
    EXPECT_EQ(Crypto::ToHex(Crypto::HmacSha1(key, Crypto::Bytes("Hi There"))), "b617318655057264e28bc0b6fb378c8ef146be00");
    EXPECT_EQ(Crypto::ToHex(Crypto::HmacSha1(Crypto::Bytes("Jefe"), Crypto::Bytes("what do ya want for nothing?"))),
              "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79");
}

TEST(Crypto, AesMatchesTheNistVectorAndPadsWithPkcs7) {
    std::vector<uint8_t> out;
    std::string error;
    ASSERT_TRUE(Crypto::Aes256CbcEncrypt(kKey, kIv, FromHex("6bc1bee22e409f96e93d7e117393172a"), out, error)) << error;
    ASSERT_EQ(out.size(), 32u) << "a whole block of plain text gains a block of padding";
    // The published block has no padding, so just the first 16 bytes are compared. In CBC a block
    // does not depend on those after it, so the added one leaves them unchanged.
    EXPECT_EQ(Crypto::ToHex(std::span(out).first(16)), "f58c4c04d6e5f1ba779eabfb5f7bfbd6");
    for (size_t n : {0u, 1u, 15u, 16u, 17u, 1000u}) {
        std::vector<uint8_t> plain(n);
        for (size_t i = 0; i < n; ++i) plain[i] = static_cast<uint8_t>(i * 7);
        std::vector<uint8_t> cipher, back;
        ASSERT_TRUE(Crypto::Aes256CbcEncrypt(kKey, kIv, plain, cipher, error));
        // Padding adds between 1 and 16 bytes: 15 bytes become 16, 16 become 32, and 1000 become
        // (62 + 1) x 16 = 1008.
        EXPECT_EQ(cipher.size(), (n / 16 + 1) * 16);
        ASSERT_TRUE(Crypto::Aes256CbcDecrypt(kKey, kIv, cipher, back, error)) << error;
        EXPECT_EQ(back, plain);
    }
}

TEST(Crypto, DecryptFailuresAreReportedNotThrown) {
    std::vector<uint8_t> cipher, out;
    std::string error;
    // The text is exactly 16 bytes long, so the second of the two cipher blocks is padding alone.
    ASSERT_TRUE(Crypto::Aes256CbcEncrypt(kKey, kIv, Crypto::Bytes("a save file body"), cipher, error));
    auto wrongKey = kKey;
    wrongKey[0] ^= 1;
    struct Case {
        const char* name;
        std::vector<uint8_t> key, iv, data;
        const char* fragment;
    };
    std::vector<uint8_t> damaged = cipher;
    // The change hits the block that carries the padding, which then no longer checks out on
    // decryption.
    damaged.back() ^= 0x55;
    const Case cases[] = {
        {"wrong key", wrongKey, kIv, cipher, "wrong key or damaged data"},
        {"damaged last block", kKey, kIv, damaged, "wrong key or damaged data"},
        {"not whole blocks", kKey, kIv, std::vector<uint8_t>(cipher.begin(), cipher.end() - 1), "not a whole number of blocks"},
        {"empty", kKey, kIv, {}, "not a whole number of blocks"},
        {"short key", std::vector<uint8_t>(16), kIv, cipher, "key must be 32 bytes"},
        {"short iv", kKey, std::vector<uint8_t>(8), cipher, "initialisation vector must be 16 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Old content in `out` shows that a failed call empties it and leaves no partial plain
        // text behind.
        out = {1, 2, 3};
        error.clear();
        EXPECT_FALSE(Crypto::Aes256CbcDecrypt(c.key, c.iv, c.data, out, error));
        EXPECT_TRUE(out.empty());
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
        // The key's hex text must not turn up in an error, which may end up in a log.
        EXPECT_EQ(error.find(Crypto::ToHex(kKey)), std::string::npos);
    }
}

TEST(Crypto, RandomBytesComeFromTheCryptographicSource) {
    auto a = Crypto::RandomBytes(32);
    auto b = Crypto::RandomBytes(32);
    EXPECT_EQ(a.size(), 32u);
    EXPECT_NE(a, b);
    EXPECT_TRUE(Crypto::RandomBytes(0).empty());
    auto nonZero = Crypto::RandomNonZeroBytes(4096);
    EXPECT_EQ(nonZero.size(), 4096u);
    // Among 4096 uniform bytes about 16 would be zero, so finding none shows that they are left
    // out.
    EXPECT_EQ(std::count(nonZero.begin(), nonZero.end(), uint8_t{0}), 0);
    // With 255 possible values drawn about 16 times each, nearly all should appear; 200 leaves
    // ample room for chance.
    EXPECT_GT(std::set<uint8_t>(nonZero.begin(), nonZero.end()).size(), 200u);
}

TEST(Crypto, Md5OfAFileIsTheDigestOfItsWholeContent) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "jetrace-crypto-md5-test";
    std::string content(600 * 1024, 'q');  // more than one read
    // The different tail makes the digest depend on the last, partly filled read.
    content += "end";
    {
        // The inner scope closes the stream, so the content is flushed to the file before it is
        // hashed.
        std::ofstream out(file, std::ios::binary);
        out << content;
    }
    std::string error;
    const auto digest = Crypto::Md5OfFile(file, error);
    ASSERT_TRUE(digest.has_value()) << error;
    EXPECT_EQ(*digest, Crypto::Md5(Crypto::Bytes(content)));
    std::filesystem::remove(file);
    // The same path after removal covers the file that cannot be opened.
    EXPECT_FALSE(Crypto::Md5OfFile(file, error).has_value());
    EXPECT_NE(error.find("cannot open"), std::string::npos);
}

TEST(Crypto, Ed25519ChecksTheRfc8032Vector) {
    const auto key = FromHex("d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a");
    auto signature = FromHex(
        "e5564300c360ac729086e2cc806e828a84877f1eb8e5d974d873e065224901555fb8821590a33bacc61e39701cf9b46bd25bf5f0595bbe"
        "24655141438e7a100b");
    // The vector signs the empty message, hence the empty argument.
    EXPECT_TRUE(Crypto::VerifyEd25519(key, {}, signature));
    EXPECT_FALSE(Crypto::VerifyEd25519(key, Crypto::Bytes("x"), signature));  // another message
    // A key one byte short gives false, as a signature that does not match does.
    EXPECT_FALSE(Crypto::VerifyEd25519(std::span(key).first(31), {}, signature));
    // One changed bit in an otherwise valid signature has to be enough to refuse it.
    signature[10] ^= 1;
    EXPECT_FALSE(Crypto::VerifyEd25519(key, {}, signature));
}

TEST(Crypto, HexTextRoundTrips) {
    // Upper and lower case digits may be mixed. An odd number of digits or a character that is no
    // hex digit gives no value at all, not the part read so far.
    EXPECT_EQ(Crypto::FromHex("00ffA0"), (std::vector<uint8_t>{0x00, 0xff, 0xa0}));
    EXPECT_FALSE(Crypto::FromHex("abc").has_value());
    EXPECT_FALSE(Crypto::FromHex("zz").has_value());
}
