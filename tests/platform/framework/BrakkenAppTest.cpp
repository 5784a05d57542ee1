/*
 * Checks small helpers against independent references: a known CRC-32 value, the standard
 * library's mt19937, and a game id rebuilt by hand. The id test ties the pieces together: the
 * package identifier is hashed, the hash seeds a Mersenne Twister, and 32 of its outputs become
 * the Base64 text. The identifier and the data folders are static state of BrakkenApp, so the
 * tests that change them set a known value again before they end.
 */
#include <gtest/gtest.h>

#include <random>

#include "engine/objects/Application.h"
#include "engine/utilities/Base64.h"
#include "platform/framework/BrakkenApp.h"
#include "platform/framework/Crc32.h"
#include "platform/framework/ExtensionMethods.h"
#include "platform/framework/cRandomNumberGenerator.h"

using Brakken::BrakkenApp;

namespace {
std::span<const uint8_t> Ascii(const std::string& s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }
}  // namespace

TEST(Crc32, GivesTheStandardCheckValue) {
    Brakken::Crc32 crc;
    EXPECT_EQ(crc.ComputeChecksum(Ascii("123456789")), 0xCBF43926u);
    EXPECT_EQ(crc.ComputeChecksum({}), 0u);
    // The byte form puts the least significant byte first: 0xCBF43926 becomes 26 39 F4 CB.
    EXPECT_EQ(crc.ComputeChecksumBytes(Ascii("123456789")), (std::array<uint8_t, 4>{0x26, 0x39, 0xF4, 0xCB}));
}

TEST(cRandomNumberGenerator, IsTheReferenceMersenneTwister) {
    Brakken::cRandomNumberGenerator g(5489);
    EXPECT_EQ(g.Random(), 3499211612u);
    EXPECT_EQ(g.Random(), 581869302u);
    Brakken::cRandomNumberGenerator a(-123456), b(-123456);
    std::mt19937 reference(static_cast<uint32_t>(-123456));
    // The state holds 624 words, so 1300 draws run past outputs 624 and 1248, where it is
    // regenerated.
    for (int i = 0; i < 1300; ++i) {  // across two twists
        uint32_t x = a.Random();
        EXPECT_EQ(x, b.Random());
        ASSERT_EQ(x, reference()) << "output " << i;
    }
}

TEST(BrakkenApp, UniqueGameIdIsDerivedFromThePackageIdentifier) {
    BrakkenApp::SetApplicationIdentifier("com.brakken.aqua2");
    const std::string id = BrakkenApp::GetUniqueGameID();
    // 32 bytes are ten groups of three plus two left over, so Base64 gives 11 * 4 = 44 characters
    // with padding.
    EXPECT_EQ(id.size(), 44u);
    EXPECT_EQ(&BrakkenApp::GetUniqueGameID(), &BrakkenApp::GetUniqueGameID()) << "built once and cached";
    EXPECT_EQ(BrakkenApp::GetUniqueGameID(), id);

    Brakken::Crc32 crc;
    std::mt19937 reference(crc.ComputeChecksum(Ascii("com.brakken.aqua2")));
    std::vector<uint8_t> bytes(32);
    // Each byte costs one full draw and takes bits 5 to 12 of it; the five lowest bits are
    // dropped.
    for (auto& byte : bytes) byte = static_cast<uint8_t>(reference() >> 5);
    EXPECT_EQ(id, engine::Base64::Encode(bytes));
    EXPECT_EQ(engine::Base64::Decode(id)->size(), 32u);

    BrakkenApp::SetApplicationIdentifier("com.example.other");
    // A new identifier has to drop the cached id, and setting the old one again has to give the
    // same id back.
    EXPECT_NE(BrakkenApp::GetUniqueGameID(), id);
    BrakkenApp::SetApplicationIdentifier("com.brakken.aqua2");
    EXPECT_EQ(BrakkenApp::GetUniqueGameID(), id);
}

TEST(BrakkenApp, DataFoldersFollowTheEngineDataFolder) {
    BrakkenApp::ClearDataFolders();
    EXPECT_EQ(BrakkenApp::ReliablePersistentDataPath(), engine::Application::persistentDataPath() / "files");
    ASSERT_TRUE(BrakkenApp::LegacyPersistentDataPath());
    EXPECT_EQ(*BrakkenApp::LegacyPersistentDataPath(), engine::Application::persistentDataPath());
    BrakkenApp::SetDataFolders("/tmp/r", std::nullopt);
    EXPECT_EQ(BrakkenApp::ReliablePersistentDataPath(), "/tmp/r");
    EXPECT_FALSE(BrakkenApp::LegacyPersistentDataPath());
    BrakkenApp::ClearDataFolders();
}

TEST(ExtensionMethods, ClearEmptiesABuilderForReuseAndLeavesNullAlone) {
    std::string builder(100, 'x');
    const std::size_t capacity = builder.capacity();
    Brakken::ExtensionMethods::Clear(&builder);
    EXPECT_TRUE(builder.empty());
    EXPECT_EQ(builder.capacity(), capacity) << "its storage stays for the next fill";
    builder += "again";
    EXPECT_EQ(builder, "again");
    Brakken::ExtensionMethods::Clear(nullptr);
}
