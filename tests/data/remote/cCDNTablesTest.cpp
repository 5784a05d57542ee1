// The ten remote tables and what their consumers take from them: chest loot, island prices,
// track difficulty patterns, the jetski catalogue's levels, abilities, stats and awards, the
// daily-play reward list and the AI behaviour. Tables are applied from text as the manager
// does after a download (ProcessConfiguration), without a network.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/Enums.h"
#include "core/Main.h"
#include "data/catalogue/cJetskiData.h"
#include "data/catalogue/cJetskiDataRemoteUpdate.h"
#include "data/tuning/cTweakablesRemoteConfig.h"
#include "engine/objects/GameObject.h"
#include "engine/utilities/EnumNames.h"
#include "progression/chests/cChestData.h"
#include "progression/title/cDailyPlayManager.h"
#include "progression/cMetagameManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WorldFixture.h"
#include "tests/data/remote/CDNTestScene.h"

using testing_support::LogCapture;

namespace {

using eRewardType = cDailyPlayManager::eRewardType;

// ProcessConfiguration rebuilds a table's rows from text and passes them on to the objects that
// use them. The fixture therefore creates the tuning table and the catalogue beforehand, and the
// tests look for the results there.
class CDNTables : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        Main::ResetForTests();
        manager = cdn_test::CreateRemoteConfiguration();
        tweakables = cdn_test::CreateTweakables();
        ASSERT_NE(tweakables, nullptr);
        // The metagame manager holds the catalogue that the tables update.
        metagame = engine::GameObject::Create("Metagame")->AddComponent<cMetagameManager>();
        // Each test starts from the built-in catalogue, so the expected local values below are
        // known and can be compared with a new BuiltIn.
        metagame->m_JetskiData = cJetskiData::BuiltIn();
        // Creating the objects may log lines of its own. They are dropped so that the counts and
        // searches in the tests see what the tables logged.
        log.Clear();
    }
    void TearDown() override {
        Main::ResetForTests();
        WorldFixture::TearDown();
    }

    cCDNManager* manager = nullptr;
    cTweakablesManager* tweakables = nullptr;
    cMetagameManager* metagame = nullptr;
    // Returns a reference and not a copy, so a test sees the changes a table makes to the
    // catalogue.
    cJetskiData& Jetskis() { return metagame->m_JetskiData; }
    LogCapture log;
};

// An unreadable cell costs just that cell: the time stays at 28800 while the other six values of
// the row are applied, among them minCs, which comes as a string.
TEST_F(CDNTables, AChestRowMatchesItsTypeInAnyCaseAndAnUnreadableTimeKeepsTheLocalOne) {
    manager->ChestsLoot->ProcessConfiguration(
        R"([{"t":"gold","tTO":"abc","minCs":"150","maxCs":300,"minGs":2,"maxGs":4,"aOCs":20,"sC":45}])", false);
    EXPECT_TRUE(log.Contains("Unable to read -tTO- from jSON save data file, value read: abc"));
    float time = 28800;
    // The local values all differ from those in the row, so a value that was not written would
    // show.
    int coinsMin = 1, coinsMax = 2, gemsMin = 0, gemsMax = 0, cards = 10, skip = 30;
    ASSERT_TRUE(manager->ChestsLoot->ApplyToChest(engine::EnumToString(Enums::eChestType::GOLD), time, coinsMin,
                                                  coinsMax, gemsMin, gemsMax, cards, skip));
    EXPECT_EQ(time, 28800);
    EXPECT_EQ(std::vector<int>({coinsMin, coinsMax, gemsMin, gemsMax, cards, skip}),
              std::vector<int>({150, 300, 2, 4, 20, 45}));
    // The table has no SILVER row, so the call returns false and the caller knows that nothing was
    // applied.
    EXPECT_FALSE(manager->ChestsLoot->ApplyToChest("SILVER", time, coinsMin, coinsMax, gemsMin, gemsMax, cards, skip));
}

// A reversed range is refused as a pair: coins 500 to 100 leave both 10 and 20. A negative value
// is refused alone: the gems minimum stays 0 while the valid maximum 3 is taken. The time of -5
// leaves 60, and cards and skip price keep 2 and 5.
TEST_F(CDNTables, ChestValuesThatCannotBeRightAreRefused) {
    manager->ChestsLoot->ProcessConfiguration(
        R"([{"t":"WOODEN","tTO":-5,"minCs":500,"maxCs":100,"minGs":-1,"maxGs":3,"aOCs":-2,"sC":-10}])", false);
    float time = 60;
    int coinsMin = 10, coinsMax = 20, gemsMin = 0, gemsMax = 1, cards = 2, skip = 5;
    manager->ChestsLoot->ApplyToChest("WOODEN", time, coinsMin, coinsMax, gemsMin, gemsMax, cards, skip);
    EXPECT_EQ(time, 60);
    EXPECT_EQ(std::vector<int>({coinsMin, coinsMax, gemsMin, gemsMax, cards, skip}),
              std::vector<int>({10, 20, 0, 3, 2, 5}));
    EXPECT_TRUE(log.Contains("Refused remote WOODEN chest coins range 500 - 100"));
    EXPECT_TRUE(log.Contains("Refused negative remote value -2 for WOODEN chest cards"));
    EXPECT_TRUE(log.Contains("Refused negative remote value -10 for WOODEN chest skip price"));
}

// Here nobody calls ApplyToChest. Processing the table alone has to reach the chest definitions
// that the metagame manager hands out.
TEST_F(CDNTables, TheChestTableUpdatesTheChestDefinitionsWhenItChanges) {
    manager->ChestsLoot->ProcessConfiguration(R"([{"t":"silver","tTO":600,"minCs":40,"maxCs":60,"aOCs":5}])", false);
    const cChestData* silver = metagame->GetChestData(Enums::eChestType::SILVER);
    ASSERT_NE(silver, nullptr);
    EXPECT_EQ(silver->m_TimeToOpenInSeconds, 600.0f);
    EXPECT_EQ(std::vector<int>({silver->m_CoinsMinAmount, silver->m_CoinsMaxAmount, silver->m_CardsAmount}),
              std::vector<int>({40, 60, 5}));
    // An empty array is a valid table. The old rows go, since each text rebuilds the table and is
    // not added to it.
    manager->ChestsLoot->ProcessConfiguration("[]", false);
    EXPECT_TRUE(manager->ChestsLoot->m_Data.empty());
}

TEST_F(CDNTables, IslandRowsReplaceThePriceArraysAndMissingRowsLeaveThem) {
    // There is no pimlo row in the table, so this copy is compared with the array afterwards.
    const std::vector<int> pimloProps = tweakables->m_PimloIslandPropsPrice;
    // Five rows for five different outcomes: an unreadable element, a shorter list, an upper-case
    // name with one entry too many, a negative price, and a clean replacement. A refused row does
    // not stop the rows after it.
    manager->IslandUpgrades->ProcessConfiguration(R"([
        {"i":"ruko_house","cPs":[100,"x",300]},
        {"i":"borun_house","cPs":[100,300]},
        {"i":"RUKO_PROPS","cPs":[1,2,3,4,5]},
        {"i":"selva_house","cPs":[10,-20,30,40]},
        {"i":"tavi_props","cPs":[5,6,7,8]}])",
                                                  false);
    EXPECT_EQ(tweakables->m_RukoIslandHousePrice, (std::vector<int>{1000, 2000, 3000, 4000}))
        << "a list with an unreadable element is not used";
    // The fifth remote price is 5, but the local array had four entries, so the new position gets
    // 0.
    EXPECT_EQ(tweakables->m_RukoIslandPropsPrice, (std::vector<int>{1, 2, 3, 4, 0}))
        << "entries past the old length are 0";
    EXPECT_EQ(tweakables->m_SelvaIslandHousePrice, (std::vector<int>{1000, 2000, 3000, 4000})) << "negative price";
    EXPECT_EQ(tweakables->m_TaviIslandPropsPrice, (std::vector<int>{5, 6, 7, 8}));
    EXPECT_EQ(tweakables->m_PimloIslandPropsPrice, pimloProps);
    EXPECT_EQ(tweakables->m_BorunIslandHousePrice, (std::vector<int>{100, 300}));
    EXPECT_TRUE(log.Contains("Remote list for m_BorunIslandHousePrice changes its length from 4 to 2"));
    EXPECT_TRUE(log.Contains("Refused negative remote value -20 for m_SelvaIslandHousePrice"));

    using R = cTweakablesRemoteConfig;
    // The argument false picks the house prices. The shortened borun list is {100, 300}, so index
    // 1 gives 300 and index 2 nothing, although the local list once had four entries.
    EXPECT_EQ(R::TryGetIslandUpgradePrice(*tweakables, Enums::eIsland::BORUN, false, 1), 300);
    EXPECT_EQ(R::TryGetIslandUpgradePrice(*tweakables, Enums::eIsland::BORUN, false, 2), std::nullopt)
        << "past the end of a shortened list: not available";
    // NONE is an island value without a price list and gives the same empty answer as an index
    // past the end.
    EXPECT_EQ(R::TryGetIslandUpgradePrice(*tweakables, Enums::eIsland::NONE, false, 0), std::nullopt);
}

// The number n is the index of an existing pattern, and s1 to s8 are its eight ratings. A row
// changes the ratings it names and leaves the others, so a pattern keeps its length.
TEST_F(CDNTables, PatternRowsUpdateTheirPatternsWhichNeverGrow) {
    ASSERT_EQ(tweakables->m_TrackDifficultyPatterns.size(), 6u);
    // A copy made before the update, needed to prove that pattern 0 is untouched.
    const auto before = tweakables->m_TrackDifficultyPatterns;
    // Row 7 is beyond the six patterns and is dropped instead of extending the list. A cell that
    // was not read holds 0, so the rows without a usable n would hit pattern 0 if the table looked
    // at the value alone.
    manager->TrackDifficultyPattern->ProcessConfiguration(R"([
        {"n":1,"s1":5,"s2":"4","s8":3},
        {"n":7,"s1":5},
        {"s1":5,"s2":5},
        {"n":"zero","s1":5},
        {"n":2,"s1":9,"s2":0,"s3":5}])",
                                                          false);
    // s1, s2 and s8 are written to positions 0, 1 and 7, and the five ratings between them keep
    // their local values. The quoted 4 counts as a number.
    EXPECT_EQ(tweakables->m_TrackDifficultyPatterns[1].m_Pattern, (std::vector<int>{5, 4, 1, 2, 2, 1, 2, 3}));
    EXPECT_EQ(tweakables->m_TrackDifficultyPatterns[0], before[0])
        << "rows without a readable number do not stand for pattern 0";
    // Of the three ratings 9, 0 and 5 the last alone is within 1 to 5, so position 2 changes and
    // the first two stay at 2.
    EXPECT_EQ(tweakables->m_TrackDifficultyPatterns[2].m_Pattern, (std::vector<int>{2, 2, 5, 2, 2, 3, 2, 3}))
        << "ratings outside 1..5 are refused";
    EXPECT_TRUE(log.Contains("Refused remote rating 9 for s1 of track difficulty pattern 2"));
    EXPECT_EQ(tweakables->m_TrackDifficultyPatterns.size(), 6u);
    for (const auto& pattern : tweakables->m_TrackDifficultyPatterns) EXPECT_EQ(pattern.m_Pattern.size(), 8u);
}

// Row l writes its card count to index l - 1 and its cost to index l - 2. Row 2 thus sets the
// second card entry to 2 and the first cost to 22, and row 7 sets the sixth cost to 77. Row 8 and
// the row without a level change nothing.
TEST_F(CDNTables, LevelRowsSetCardsFromRowsOneToSevenAndCostsFromRowsTwoToSeven) {
    manager->UpgradeLevels->ProcessConfiguration(R"([
        {"l":1,"cTNL":1,"uC":11},{"l":2,"cTNL":2,"uC":22},{"l":3,"cTNL":3,"uC":33},{"l":4,"cTNL":4,"uC":44},
        {"l":5,"cTNL":5,"uC":55},{"l":6,"cTNL":6,"uC":66},{"l":7,"cTNL":7,"uC":77},{"l":8,"cTNL":8,"uC":88},
        {"cTNL":99,"uC":99}])",
                                                 false);
    EXPECT_EQ(Jetskis().m_JetskiToNextLevel, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(Jetskis().m_UpgradeCost, (std::vector<int>{22, 33, 44, 55, 66, 77, 5000}))
        << "row 1's cost is not used and the last cost keeps its local value";
    // Row 7 has put a 7 into the last card entry, yet asking for 7 still gives the largest int.
    EXPECT_EQ(Jetskis().GetJetskiCardsToNextLevel(7), 2147483647);
}

// The row is for level 2, so the values to be kept are card entry 1 with 4 and cost entry 0 with
// 100. Each refusal is logged separately, which makes two lines.
TEST_F(CDNTables, NegativeLevelCostsAreRefused) {
    manager->UpgradeLevels->ProcessConfiguration(R"([{"l":2,"cTNL":-4,"uC":-100}])", false);
    EXPECT_EQ(Jetskis().m_JetskiToNextLevel[1], 4);
    EXPECT_EQ(Jetskis().m_UpgradeCost[0], 100);
    EXPECT_EQ(log.Count("Refused negative remote value"), 2);
}

// Each cell of a row is applied by itself: a missing default leaves the local default in place and
// does not hold back the modifier. Abilities without a row are not touched.
TEST_F(CDNTables, AnAbilityRowWithOnlyTheModifierLeavesTheDefault) {
    manager->JetskiAbilities->ProcessConfiguration(R"([{"aM":"dragster_acceleration","m":6.5}])", false);
    EXPECT_FLOAT_EQ(Jetskis().m_AbilityModifiers.m_Dragster_Acceleration.m_fModifier, 6.5f);
    EXPECT_FLOAT_EQ(Jetskis().m_AbilityModifiers.m_Dragster_Acceleration.m_fDefault, 0.0f);
    EXPECT_EQ(Jetskis().m_AbilityModifiers.m_Petals_DurationIncrease,
              cJetskiData::BuiltIn().m_AbilityModifiers.m_Petals_DurationIncrease);
}

// The first row is complete and applies, the second names a known jetski with unusable values, and
// the last two name no jetski at all.
TEST_F(CDNTables, StatsRowsUpdateTheirJetskisAndRefuseValuesOutsideTheEnumerations) {
    manager->JetskiStats->ProcessConfiguration(R"([
        {"jI":"jetski_3","dRD":2,"n":"ignored","r":"EPIC","a":"DRAGON","ss":[0.5,0.6],"AIWs":[1,2,3,4,5,6,7,8]},
        {"jI":"JETSKI_4","r":"COUNT","a":"NOT_AN_ABILITY"},
        {"jI":"JETSKI_99","dRD":7},
        {"jI":"COUNT","dRD":7}])",
                                               false);
    // JETSKI_3 is found from lower-case text and sits at index 2, since the names count from 1.
    const cJetskiSetup& third = Jetskis().m_JetskiSetup[2];
    EXPECT_EQ(third.m_DropRateDeck, 2);
    EXPECT_EQ(third.m_Rarity, Enums::eJetskiRarity::EPIC);
    EXPECT_EQ(third.m_Ability, Enums::eJetskiAbilities::DRAGON);
    EXPECT_EQ(third.m_fNormalisedMaximumSpeedLevels, (std::vector<float>{0.5f, 0.6f}));
    // AIWs replaces the point values. Its eight entries match the old length, unlike ss, which
    // cuts eight speed levels down to two.
    EXPECT_EQ(third.m_PointValue, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_TRUE(log.Contains("Remote list for JETSKI_3 m_fNormalisedMaximumSpeedLevels changes its length from 8 to 2"));
    // The row carries a name, but the catalogue keeps its own.
    EXPECT_EQ(third.m_Name, cJetskiData::BuiltIn().m_JetskiSetup[2].m_Name);
    // The shortened list is read inside its bounds.
    EXPECT_FLOAT_EQ(third.GetNormalisedMaximumSpeed(7), 0.6f);

    const cJetskiSetup& fourth = Jetskis().m_JetskiSetup[3];
    EXPECT_EQ(fourth.m_Rarity, cJetskiData::BuiltIn().m_JetskiSetup[3].m_Rarity);
    EXPECT_EQ(fourth.m_Ability, cJetskiData::BuiltIn().m_JetskiSetup[3].m_Ability);
    EXPECT_TRUE(log.Contains("Refused remote value -COUNT- for JETSKI_4 rarity"));
    // The drop rate 7 from the JETSKI_99 and COUNT rows must not turn up at another jetski. The
    // loop starts at index 3 because index 2 was changed on purpose.
    for (int i = 3; i < cJetskiData::JETSKI_COUNT; ++i)
        EXPECT_EQ(Jetskis().m_JetskiSetup[static_cast<size_t>(i)].m_DropRateDeck,
                  cJetskiData::BuiltIn().m_JetskiSetup[static_cast<size_t>(i)].m_DropRateDeck)
            << i;
}

// The group number is the index in the list. Group 1 is refused and group 2 has no count, so both
// keep 12 and 16. Group 5 is the next free index and is appended. Group 7 is readable but is left
// out, since adding it after the unreadable group 6 would leave a hole or move it to the wrong
// index.
TEST_F(CDNTables, AwardRowsUpdateTheListAndGrowItByFurtherGroups) {
    ASSERT_EQ(Jetskis().m_UnlockGroupNewJetskiCards, (std::vector<int>{8, 12, 16, 20, 24}));
    manager->JetskiAwards->ProcessConfiguration(
        R"([{"uG":0,"cPJ":9},{"uG":1,"cPJ":-3},{"uG":2},{"uG":3,"cPJ":21},{"uG":4,"cPJ":25},{"uG":5,"cPJ":30},{"uG":6,"cPJ":"lots"},{"uG":7,"cPJ":40}])",
        false);
    EXPECT_EQ(Jetskis().m_UnlockGroupNewJetskiCards, (std::vector<int>{9, 12, 16, 21, 25, 30}))
        << "group 6 cannot be read, so the list stops growing there";
    EXPECT_TRUE(log.Contains("Remote list for m_UnlockGroupNewJetskiCards changes its length from 5 to 6"));
    EXPECT_TRUE(log.Contains("Refused negative remote value -3 for cards per jetski of unlock group 1"));
}

TEST_F(CDNTables, DailyRewardsKeepTheValidDaysInOrder) {
    // The daily-play manager has to exist before the table is processed, because its list is
    // checked without a further call.
    auto* daily = engine::GameObject::Create("DailyPlay")->AddComponent<cDailyPlayManager>();
    // Rows come out of order on purpose. Day 5 has an invalid type, day 6 an amount of 0 and day 7
    // no reward, so these are dropped, and day 3 has no row. The rest is sorted by day without
    // gaps, and day 1 gives its first reward, the 100 coins, not the gems.
    manager->DailyPlayRewards->ProcessConfiguration(R"([
        {"d":4,"rs":[{"c":"chest","a":1}]},
        {"d":1,"rs":[{"c":"COINS","a":100},{"c":"GEMS","a":5}]},
        {"d":2,"rs":[{"c":"GEMS","a":10}]},
        {"d":5,"rs":[{"c":"INVALID","a":5}]},
        {"d":6,"rs":[{"c":"COINS","a":0}]},
        {"d":7,"rs":[]},
        {"d":2000000000,"rs":[{"c":"COINS","a":7}]}])",
                                                    false);
    using Day = cDailyPlayManager::sReward;
    EXPECT_EQ(daily->m_DailyPlayRewards, (std::vector<Day>{{eRewardType::COINS, 100},
                                                          {eRewardType::GEMS, 10},
                                                          {eRewardType::CHEST, 1},
                                                          {eRewardType::COINS, 7}}));
    // GetDays gives the highest day number, not the number of rows. A loop from 1 up to it would
    // take two billion steps here, so the list must be built from the rows that exist.
    EXPECT_EQ(manager->DailyPlayRewards->GetDays(), 2000000000);
    using Reward = std::pair<eRewardType, int>;
    EXPECT_EQ(manager->DailyPlayRewards->BuildRewardList(eRewardType::CHEST),
              (std::vector<Reward>{{eRewardType::COINS, 100},
                                   {eRewardType::GEMS, 10},
                                   {eRewardType::CHEST, 1},
                                   {eRewardType::COINS, 7}}));
    // Day 3 has no row, and day 1 has two rewards, so index 2 is just past the end. Both give
    // null, which a caller has to check for.
    EXPECT_EQ(manager->DailyPlayRewards->GetData(3), nullptr);
    EXPECT_EQ(manager->DailyPlayRewards->GetData(1)->GetReward(2), nullptr);
}

TEST_F(CDNTables, AHugeDailyTableIsBuiltInOnePassAndKeepsTheCalendarsSevenDays) {
    // 54,000 valid rows, in descending day order, well within the download limit.
    std::string table = "[";
    // Each amount equals its day number, so the result shows which days were kept. In descending
    // order the first seven rows are days 54000 to 53994; getting 1 to 7 proves that days are
    // sorted before the list is cut.
    for (int day = 54000; day >= 1; --day)
        table += (day == 54000 ? "" : ",") + std::string(R"({"d":)") + std::to_string(day) + R"(,"rs":[{"c":"COINS","a":)" +
                 std::to_string(day) + "}]}";
    table += "]";
    manager->DailyPlayRewards->ProcessConfiguration(table, false);
    ASSERT_EQ(manager->DailyPlayRewards->m_Data.size(), 54000u);
    using Reward = std::pair<eRewardType, int>;
    const auto list = manager->DailyPlayRewards->BuildRewardList(eRewardType::CHEST);
    std::vector<Reward> expected;
    for (int day = 1; day <= 7; ++day) expected.emplace_back(eRewardType::COINS, day);
    EXPECT_EQ(list, expected);
    // 54000 valid days less the 7 kept leave 53993. They are reported in one line instead of one
    // line each.
    EXPECT_TRUE(log.Contains("53993 valid days beyond the 7 of the daily-play calendar were dropped, the first of them day 8"));
}

// The row gives three of the six probabilities: a number, a quoted number and a whole number. The
// other three stay at 0.1, and AI_1, which has no row, gets false.
TEST_F(CDNTables, AnAIRacerTakesTheProbabilitiesOfItsSlot) {
    manager->AIBehaviour->ProcessConfiguration(R"([{"aI":"ai_2","dIP":0.25,"iIP":"0.5","pIP":1}])", false);
    float d = 0.1f, i = 0.1f, s = 0.1f, w = 0.1f, r = 0.1f, p = 0.1f;
    EXPECT_FALSE(manager->AIBehaviour->ApplyToAI("AI_1", d, i, s, w, r, p));
    ASSERT_TRUE(manager->AIBehaviour->ApplyToAI("AI_2", d, i, s, w, r, p));
    EXPECT_EQ(std::vector<float>({d, i, s, w, r, p}), std::vector<float>({0.25f, 0.5f, 0.1f, 0.1f, 0.1f, 1.0f}));
}

TEST_F(CDNTables, TheDecksTableIsRebuiltLikeTheOthers) {
    manager->DecksConfiguration->ProcessConfiguration(R"([{"id":0,"dCs":3},{"dCs":9},"row"])", false);
    // The text row is reported but still takes a place, so the table has three rows and the row
    // numbers in the log match the positions in the array.
    ASSERT_EQ(manager->DecksConfiguration->m_Data.size(), 3u);
    ASSERT_NE(manager->DecksConfiguration->GetData(0), nullptr);
    // The second row has no id. The answer for id 0 must come from the first row, with 3, and not
    // from the 9 of the row without one.
    EXPECT_EQ(manager->DecksConfiguration->GetData(0)->duplicateCommons.value, 3);
    EXPECT_TRUE(log.Contains("CDN configuration AQUA2_DECKS_CONFIGURATION: row 2 is not an object"));
}

TEST_F(CDNTables, AnEmptyTableLeavesEveryConsumerAsItWas) {
    const auto prices = tweakables->m_RukoIslandHousePrice;
    const auto patterns = tweakables->m_TrackDifficultyPatterns;
    // Goes through all ten tables, so a consumer that treated a missing row as 0 would show up in
    // one of the checks below.
    for (const auto& table : manager->m_CDNDatas) table->ProcessConfiguration("[]", false);
    EXPECT_EQ(tweakables->m_RukoIslandHousePrice, prices);
    EXPECT_EQ(tweakables->m_TrackDifficultyPatterns, patterns);
    EXPECT_EQ(Jetskis().m_UpgradeCost, cJetskiData::BuiltIn().m_UpgradeCost);
    EXPECT_EQ(Jetskis().m_UnlockGroupNewJetskiCards, cJetskiData::BuiltIn().m_UnlockGroupNewJetskiCards);
}

// The three texts would each change something with the switch off. The switch is set before they
// are processed, because each table passes its values on during that call.
TEST_F(CDNTables, TheLocalOnlySwitchKeepsEveryLocalValue) {
    manager->m_OnlyUseLocalConfigurations = true;
    manager->UpgradeLevels->ProcessConfiguration(R"([{"l":2,"cTNL":1,"uC":1}])", false);
    manager->JetskiStats->ProcessConfiguration(R"([{"jI":"JETSKI_1","dRD":5}])", false);
    manager->IslandUpgrades->ProcessConfiguration(R"([{"i":"ruko_house","cPs":[1]}])", false);
    EXPECT_EQ(Jetskis().m_JetskiToNextLevel, cJetskiData::BuiltIn().m_JetskiToNextLevel);
    EXPECT_EQ(Jetskis().m_JetskiSetup[0].m_DropRateDeck, cJetskiData::BuiltIn().m_JetskiSetup[0].m_DropRateDeck);
    EXPECT_EQ(tweakables->m_RukoIslandHousePrice, (std::vector<int>{1000, 2000, 3000, 4000}));
}

// Table types are compared exactly, letter case and trailing space included, while the names
// inside the rows, such as gold or jetski_3, match in any case.
TEST_F(CDNTables, TypesMatchTheirExactNames) {
    EXPECT_TRUE(manager->ChestsLoot->IsType("AQUA2_CHESTS_LOOT"));
    EXPECT_FALSE(manager->ChestsLoot->IsType("aqua2_chests_loot"));
    EXPECT_EQ(manager->GetCDNData("AQUA2_JETSKI_AWARDS"), manager->JetskiAwards.get());
    EXPECT_EQ(manager->GetCDNData("AQUA2_JETSKI_AWARDS "), nullptr);
    ASSERT_EQ(manager->m_CDNDatas.size(), 10u);
    // The position in m_CDNDatas has to equal the numeric type, from 0 to 9. Putting a table in
    // another place would break this match.
    for (int type = 0; type < 10; ++type)
        EXPECT_EQ(static_cast<int>(manager->m_CDNDatas[static_cast<size_t>(type)]->m_Type), type);
}

TEST_F(CDNTables, AManagerWithoutItsTablesAddsThemAndSaysSo) {
    auto* go = engine::GameObject::Create("Bare");
    // The object is given no table components beforehand. The manager fills the gaps while it is
    // being added, so all ten are there before a frame has run.
    auto* bare = go->AddComponent<cCDNManager>();
    EXPECT_EQ(bare->m_CDNDatas.size(), 10u);
    EXPECT_TRUE(bare->JetskiStats);
    EXPECT_TRUE(log.Contains("cCDNManager: the object Bare has no cCDNJetskiStats; one was added"));
}

}  // namespace
