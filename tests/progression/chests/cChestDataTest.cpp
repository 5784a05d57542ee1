// The chest definitions: the shipped files and their built-in copies, the values a player
// lives with, each check of a file with its fallback (and chests still open), and the rolls.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "data/EmbeddedContent.h"
#include "engine/objects/Application.h"
#include "engine/objects/Resources.h"
#include "engine/utilities/EnumNames.h"
#include "engine/utilities/Random.h"
#include "progression/chests/cChestData.h"
#include "tests/progression/ChestFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using Enums::eChestType;
using testing_support::LogCapture;

// Turns a position counted from 0 into a chest type. LoadAll and BuiltIn are indexed the same way,
// so position 0 is FIRST_TYPE in both, and the types must follow one another without gaps.
eChestType TypeAt(int i) { return static_cast<eChestType>(static_cast<int>(cChestData::FIRST_TYPE) + i); }

// The reverse of TypeAt: the type's distance from FIRST_TYPE is its place in the built-in list.
// Nothing checks the range, and a type below FIRST_TYPE would wrap to a huge index, so pass real
// chest types only.
const cChestData& Shipped(eChestType type) {
    return cChestData::BuiltIn()[static_cast<size_t>(static_cast<int>(type) - static_cast<int>(cChestData::FIRST_TYPE))];
}

TEST(ChestContent, EveryTypeHasAFileThatReadsCleanAndIsItsBuiltInCopy) {
    LogCapture log;
    const std::vector<cChestData> loaded = cChestData::LoadAll();
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Lines(engine::LogType::Error).empty()) << log.Lines(engine::LogType::Error).front();
    // Has to stop the test on a mismatch, because the loop below indexes the list up to
    // TYPE_COUNT.
    ASSERT_EQ(loaded.size(), static_cast<size_t>(cChestData::TYPE_COUNT));
    for (int i = 0; i < cChestData::TYPE_COUNT; ++i) {
        const std::string path = cChestData::ResourcePath(TypeAt(i));
        const auto text = engine::Resources::LoadText(path);
        ASSERT_TRUE(text.has_value()) << path;
        // Compares the raw text, not the parsed values, so even a change of spacing in a file
        // counts as a difference.
        EXPECT_EQ(EmbeddedContent(path), *text) << path << " differs from the copy built in; rebuild";
        EXPECT_EQ(loaded[static_cast<size_t>(i)].m_Type, TypeAt(i)) << path;
        // Its model is a chest model.
        EXPECT_TRUE(engine::Resources::Exists(loaded[static_cast<size_t>(i)].m_ChestObject)) << path;
    }
    // Pins the end of the list: a type added behind LOGIN_SUMMER_GIFT fails here until this line
    // is updated.
    EXPECT_EQ(cChestData::BuiltIn().back().m_Type, eChestType::LOGIN_SUMMER_GIFT);
}

TEST(ChestContent, TheValuesAreOnesAPlayerCanLiveWith) {
    // The qualities rise from WOODEN to PLATINUM in every value.
    for (eChestType type : {eChestType::BRONZE, eChestType::SILVER, eChestType::GOLD, eChestType::PLATINUM}) {
        // The next lower quality is the enum value minus one, so WOODEN to PLATINUM must stay
        // consecutive and in rising order. WOODEN is not in the loop because no quality lies below
        // it.
        const cChestData& lower = Shipped(static_cast<eChestType>(static_cast<int>(type) - 1));
        const cChestData& chest = Shipped(type);
        const std::string name = engine::EnumToString(type);
        EXPECT_GT(chest.m_TimeToOpenInSeconds, lower.m_TimeToOpenInSeconds) << name;
        EXPECT_GT(chest.m_GemsToSkip, lower.m_GemsToSkip) << name;
        // Both ends of the coin range have to rise, but the ranges of two neighbours may still
        // overlap.
        EXPECT_GT(chest.m_CoinsMinAmount, lower.m_CoinsMinAmount) << name;
        EXPECT_GT(chest.m_CoinsMaxAmount, lower.m_CoinsMaxAmount) << name;
        EXPECT_GT(chest.m_GemsMaxAmount, lower.m_GemsMaxAmount) << name;
        EXPECT_GT(chest.m_CardsAmount, lower.m_CardsAmount) << name;
    }
    // The tutorial chest opens within the tutorial and skips for free.
    EXPECT_LE(Shipped(eChestType::FTUE).m_TimeToOpenInSeconds, 10.0f);
    EXPECT_EQ(Shipped(eChestType::FTUE).m_GemsToSkip, 0);
    EXPECT_GT(Shipped(eChestType::FTUE).m_CardsAmount, 1);  // enough for the first upgrade
    // The free and race chests are small.
    for (eChestType type : {eChestType::FREE, eChestType::RACE}) {
        // The best coin roll of these chests may equal the worst roll of a BRONZE one but not beat
        // it.
        EXPECT_LE(Shipped(type).m_CoinsMaxAmount, Shipped(eChestType::BRONZE).m_CoinsMinAmount) << engine::EnumToString(type);
        EXPECT_LT(Shipped(type).m_CardsAmount, Shipped(eChestType::BRONZE).m_CardsAmount) << engine::EnumToString(type);
    }
}

TEST(ChestContent, RollsFallInTheirRangeBothEndsIncluded) {
    // A fixed seed gives the same 400 rolls on each run, so the test cannot fail by chance now and
    // then.
    engine::Random::InitState(5);
    cChestData chest(eChestType::WOODEN);
    chest.m_CoinsMinAmount = 10;
    chest.m_CoinsMaxAmount = 20;
    // With one amount set there is a single possible result, so each gems roll in the loop must be
    // 4.
    chest.SetGemsAmount(4);
    std::set<int> coins;
    for (int i = 0; i < 400; ++i) {
        coins.insert(chest.GetRandomCoinsReward());
        EXPECT_EQ(chest.GetRandomGemsReward(), 4);
    }
    // The set is sorted and drops duplicates: its first element is the lowest roll and its last
    // the highest. From 10 to 20 there are 20 - 10 + 1 = 11 values, so a size of 11 means no gap
    // and nothing outside.
    EXPECT_EQ(*coins.begin(), 10);
    EXPECT_EQ(*coins.rbegin(), 20);
    EXPECT_EQ(coins.size(), 11u);
}

// The chest files in a folder of their own, edited by each case.
class ChestFiles : public chest_test::ChestFixture {
protected:
    void SetUp() override {
        ChestFixture::SetUp();
        // An output stream creates no folders, so this must come before the first Write.
        std::filesystem::create_directories(m_Assets.Path() / cChestData::RESOURCE_FOLDER);
        // Each type gets a valid file first, so a case that spoils one file sees messages about
        // that file alone.
        for (int i = 0; i < cChestData::TYPE_COUNT; ++i) Write(TypeAt(i), Authored(TypeAt(i)));
        engine::Application::SetAssetsPath(m_Assets.Path());
    }
    void TearDown() override {
        // The path goes back before the cache is cleared, so a later load finds neither the
        // temporary folder nor texts kept from it.
        engine::Application::SetAssetsPath(JETRACE_ASSETS_DIR);
        engine::Resources::ClearCache();
        ChestFixture::TearDown();
    }
    // Parses the built-in copy afresh on each call, whatever assets path is set, so an edit made
    // to one returned document does not reach the next.
    static nlohmann::json Authored(eChestType type) {
        return nlohmann::json::parse(std::string(EmbeddedContent(cChestData::ResourcePath(type))));
    }
    // Resource paths carry no extension; it is added here for the file on disk.
    std::filesystem::path File(eChestType type) const {
        return m_Assets.Path() / (cChestData::ResourcePath(type) + ".json");
    }
    // The stream is a temporary that closes at the end of the statement, so the whole text is on
    // disk before LoadAll runs. An existing file is replaced.
    void Write(eChestType type, const nlohmann::json& doc) const { std::ofstream(File(type)) << doc.dump(2); }

    testing_support::TempDir m_Assets;
};

TEST_F(ChestFiles, ABadFileIsNamedWithItsFieldAndItsTypeRunsOnTheBuiltInCopy) {
    struct Case {
        eChestType type;
        std::function<void(nlohmann::json&)> edit;
        std::string logged;  // after "Chests/<TYPE>: "
    };
    // Each edit puts a single fault into a valid file. BRONZE, for example, keeps its maximum of
    // 150 coins while the minimum becomes 500, so the message names both. A braced list of strings
    // becomes a JSON array, hence the [1] for the second card.
    const Case cases[] = {
        {eChestType::SILVER, [](auto& j) { j.erase("m_Type"); }, "m_Type: missing"},
        {eChestType::SILVER, [](auto& j) { j["m_Type"] = "GOLD"; }, "m_Type: GOLD in the file of SILVER"},
        {eChestType::BRONZE, [](auto& j) { j["m_CoinsMinAmount"] = 500; }, "m_CoinsMinAmount: 500 is above m_CoinsMaxAmount 150"},
        {eChestType::BRONZE, [](auto& j) { j["m_GemsMinAmount"] = -1; }, "m_GemsMinAmount: -1 is negative"},
        {eChestType::GOLD, [](auto& j) { j["m_CardsAmount"] = -2; }, "m_CardsAmount: -2 is negative"},
        {eChestType::WOODEN, [](auto& j) { j["m_TimeToOpenInSeconds"] = 0; },
         "m_TimeToOpenInSeconds: must be above 0: WOODEN chests wait in SLOT_MAIN"},
        {eChestType::FTUE, [](auto& j) { j["m_TimeToOpenInSeconds"] = -5; },
         "m_TimeToOpenInSeconds: must be above 0: FTUE chests wait in SLOT_MAIN"},
        {eChestType::JETSKI_PACK, [](auto& j) { j["m_JetskiCards"] = {"JETSKI_3", "JETSKI_99"}; },
         "m_JetskiCards[1]: unknown name 'JETSKI_99'"},
        {eChestType::JETSKI_PACK, [](auto& j) { j["m_JetskiCards"] = {"JETSKI_1_SUPER_SLOW"}; },
         "m_JetskiCards[0]: JETSKI_1_SUPER_SLOW is not a jetski of the catalogue"},
        {eChestType::COUPON, [](auto& j) { j["m_ChestObject"] = ""; }, "m_ChestObject: names no model template"},
        {eChestType::GIFT, [](auto& j) { j["m_Colour"] = "red"; }, "m_Colour: unknown field"},
    };
    for (const Case& c : cases) {
        nlohmann::json doc = Authored(c.type);
        c.edit(doc);
        Write(c.type, doc);
        // A new capture for each case keeps the counts below free of messages from earlier cases.
        LogCapture log;
        const std::vector<cChestData> loaded = cChestData::LoadAll();
        const std::string path = cChestData::ResourcePath(c.type);
        // Exactly one line for the fault and one for the fallback, both starting with the resource
        // path.
        EXPECT_EQ(log.Count(path + ": " + c.logged), 1) << c.logged;
        EXPECT_EQ(log.Count(path + ": the file is invalid, the built-in chest definition is used"), 1) << c.logged;
        const cChestData& fallback = loaded[static_cast<size_t>(static_cast<int>(c.type) - static_cast<int>(cChestData::FIRST_TYPE))];
        EXPECT_EQ(fallback.m_Type, c.type) << c.logged;
        EXPECT_EQ(fallback.m_CoinsMaxAmount, Shipped(c.type).m_CoinsMaxAmount) << c.logged;
        EXPECT_EQ(fallback.m_TimeToOpenInSeconds, Shipped(c.type).m_TimeToOpenInSeconds) << c.logged;
        // Puts the valid file back, otherwise the next case would load two bad files.
        Write(c.type, Authored(c.type));
    }
    std::filesystem::remove(File(eChestType::PLATINUM));
    LogCapture log;
    const std::vector<cChestData> loaded = cChestData::LoadAll();
    EXPECT_TRUE(log.Contains("Chests/PLATINUM: the file is missing, the built-in chest definition is used"));
    // Subtracting 1 gives the right place only as long as FIRST_TYPE has the value 1.
    EXPECT_EQ(loaded[static_cast<size_t>(static_cast<int>(eChestType::PLATINUM) - 1)].m_CardsAmount,
              Shipped(eChestType::PLATINUM).m_CardsAmount);
}

TEST_F(ChestFiles, AChestWhoseFileIsBadStillOpens) {
    nlohmann::json doc = Authored(eChestType::SILVER);
    doc["m_CoinsMaxAmount"] = -10;
    Write(eChestType::SILVER, doc);
    std::vector<cChestData> definitions;
    {
        LogCapture log;
        definitions = cChestData::LoadAll();
        EXPECT_TRUE(log.Contains("Chests/SILVER: m_CoinsMaxAmount: -10 is negative"));
    }
    // The temporary folder holds chest files only, so the game has to start on the real assets.
    engine::Application::SetAssetsPath(JETRACE_ASSETS_DIR);
    Start(chest_test::Veteran);
    // Hands the game the list loaded from the bad folder, so the chest opened below rolls from the
    // SILVER fallback.
    metagame->m_AllChestData = definitions;
    Player().PutChestInSlot(chest_test::eChestSlot::SLOT_SHOP, eChestType::SILVER, chest_test::eIsland::RUKO);
    // Read just before opening, so the difference afterwards is what the chest paid.
    const int coins = Player().Coins();
    Open(chest_test::eChestSlot::SLOT_SHOP);
    EXPECT_GE(Player().Coins() - coins, Shipped(eChestType::SILVER).m_CoinsMinAmount);
    EXPECT_LE(Player().Coins() - coins, Shipped(eChestType::SILVER).m_CoinsMaxAmount);
    EXPECT_EQ(Player().GetChestTypeFromSlot(chest_test::eChestSlot::SLOT_SHOP), eChestType::NOT_SET);
}

}  // namespace
