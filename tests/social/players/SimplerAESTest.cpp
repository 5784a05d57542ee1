// The id cipher: AES-256-CBC with PKCS #7 padding against the published known answer, a fresh
// IV per message, round trips, input it cannot decrypt, and the key read from its setting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/EmbeddedContent.h"
#include "engine/objects/Resources.h"
#include "engine/utilities/Base64.h"
#include "social/players/SimplerAES.h"
#include "tests/support/LogCapture.h"

namespace {

using Brakken::SimplerAES;

std::vector<std::uint8_t> Hex(const std::string& hex) {
    std::vector<std::uint8_t> bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

template <size_t N>
std::array<std::uint8_t, N> Array(const std::string& hex) {
    std::array<std::uint8_t, N> out{};
    const std::vector<std::uint8_t> bytes = Hex(hex);
    std::copy(bytes.begin(), bytes.end(), out.begin());
    return out;
}

// NIST SP 800-38A, F.2.5 (CBC-AES256.Encrypt).
const SimplerAES::Key kNistKey = Array<32>("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
const SimplerAES::IV kNistIV = Array<16>("000102030405060708090a0b0c0d0e0f");
const std::string kNistPlain =
    "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
    "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710";
const std::string kNistCipher =
    "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
    "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b";

TEST(SimplerAES, MatchesTheKnownAnswerAndPadsAFullBlock) {
    const SimplerAES aes(kNistKey);
    const std::vector<std::uint8_t> message = aes.Encrypt(Hex(kNistPlain), kNistIV);
    ASSERT_EQ(message.size(), 16u + 64u + 16u);  // IV, four blocks, a whole padding block
    EXPECT_EQ(std::vector<std::uint8_t>(message.begin(), message.begin() + 16),
              std::vector<std::uint8_t>(kNistIV.begin(), kNistIV.end()));
    EXPECT_EQ(std::vector<std::uint8_t>(message.begin() + 16, message.begin() + 80), Hex(kNistCipher));
    EXPECT_EQ(aes.Decrypt(message), Hex(kNistPlain));
}

TEST(SimplerAES, TextRoundTripsWithAFreshIVEachTime) {
    const SimplerAES aes;
    for (const std::string& text : std::vector<std::string>{"", "G:1234567890", "名字 with ünïcode", std::string(1000, 'x')}) {
        const std::string once = aes.Encrypt(text), twice = aes.Encrypt(text);
        EXPECT_NE(once, twice) << "the same IV twice for '" << text << "'";
        EXPECT_EQ(aes.Decrypt(once), text);
        EXPECT_EQ(aes.Decrypt(twice), text);
        EXPECT_TRUE(engine::Base64::Decode(once).has_value());
    }
}

TEST(SimplerAES, InputItCannotDecryptGivesNoText) {
    const SimplerAES aes;
    const std::string good = aes.Encrypt("G:42");
    std::vector<std::uint8_t> tampered = *engine::Base64::Decode(good);
    // The IV's last byte flipped flips the last byte of the one block: its padding of twelve
    // 0x0C bytes ends in 0x0D, which never checks out (a flipped ciphertext byte would turn the
    // whole block into noise, whose padding checks out one time in some 256).
    ASSERT_EQ(tampered.size(), 32u);
    tampered[15] ^= 0x01;
    const SimplerAES other(Array<32>("00000000000000000000000000000000000000000000000000000000000000ff"));
    for (const std::string& bad : {std::string(""), std::string("not base64!"), std::string("QUJD"),
                                   engine::Base64::Encode(std::vector<std::uint8_t>(16, 7)),   // an IV alone
                                   engine::Base64::Encode(std::vector<std::uint8_t>(40, 7)),   // not whole blocks
                                   engine::Base64::Encode(tampered)}) {
        EXPECT_EQ(aes.Decrypt(bad), std::nullopt) << bad;
    }
    // Another key: never the text, and nothing thrown (a wrong key may pass the padding check).
    EXPECT_NE(other.Decrypt(good), std::optional<std::string>("G:42"));
}

TEST(SimplerAES, TheKeyIsASettingThatNeverReachesTheLog) {
    testing_support::LogCapture log;
    SimplerAES::Key key{};
    std::string error;
    const std::optional<std::string> setting = engine::Resources::LoadText(SimplerAES::CONFIGURATION_PATH);
    ASSERT_TRUE(setting.has_value());
    EXPECT_EQ(EmbeddedContent(SimplerAES::CONFIGURATION_PATH), *setting) << "differs from the copy built in; rebuild";
    const std::string secret = nlohmann::json::parse(*setting).at("m_Key").get<std::string>();
    EXPECT_TRUE(SimplerAES::ReadKey(*setting, key, error)) << error;
    EXPECT_EQ(SimplerAES::ConfiguredKey(), key) << "the configured key is the setting's";
    const std::string shortKey = engine::Base64::Encode(std::vector<std::uint8_t>(31, 1));
    for (const std::string& bad : {std::string(R"({"m_Key": ")") + shortKey + R"("})",
                                   std::string(R"({"m_Key": 5})"), std::string(R"({"m_Key": ")") + secret + R"(", "other": 1})",
                                   std::string(R"({"m_Key": ")") + secret}) {
        error.clear();
        EXPECT_FALSE(SimplerAES::ReadKey(bad, key, error)) << bad;
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(error.find(secret.substr(0, 8)), std::string::npos) << error;
        EXPECT_EQ(error.find(shortKey.substr(0, 8)), std::string::npos) << error;
    }
    for (const std::string& line : log.Lines()) EXPECT_EQ(line.find(secret.substr(0, 8)), std::string::npos) << line;
}

}  // namespace
