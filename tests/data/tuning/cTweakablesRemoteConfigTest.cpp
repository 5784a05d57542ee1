// The remote app configuration of the tuning table: the groups and keys it reads, the
// unreadable-value and negative-value refusals, the texts of the clear-user-data pop-ups,
// the local-only switches, storing and applying the stored copy at the next start.
#include <gtest/gtest.h>

#include <memory>

#include <string>

#include "core/Main.h"
#include "data/save/cSaveDataComponent_RemoteData.h"
#include "tests/data/RegisteredNeighbours.h"
#include "data/tuning/cTweakablesRemoteConfig.h"
#include "engine/objects/GameObject.h"
#include "engine/java/JavaRuntime.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WorldFixture.h"
#include "tests/data/remote/CDNTestScene.h"

using R = cTweakablesRemoteConfig;
using testing_support::LogCapture;

namespace {

// Base of the tests here. It builds a world with a save component, a remote configuration manager
// and a tuning table, and counts full saves. A test hands JSON text to Apply, then compares the
// table's fields, the stored copy in `remote`, the save count and the log. Expected values that
// the JSON does not set are the table's local defaults, so changing a default means changing the
// numbers in these tests too.
class TweakablesRemoteConfig : public testing_support::WorldFixture {
protected:
    // The world must exist before any object is created in it. The log is cleared last, so that
    // messages from creating the objects cannot satisfy or upset a test's log checks.
    void SetUp() override {
        WorldFixture::SetUp();
        Main::ResetForTests();
        m_Saves = std::make_unique<data_test::CountedSaves>();
        RunFrames(1);
        remote = engine::GameObject::Create("SaveData")->AddComponent<cSaveDataComponent_RemoteData>();
        manager = cdn_test::CreateRemoteConfiguration();
        tweakables = cdn_test::CreateTweakables();
        ASSERT_NE(tweakables, nullptr);
        log.Clear();
    }
    // Undoes SetUp in reverse: the save counter goes first, then Main, then the world that holds
    // the objects.
    void TearDown() override {
        m_Saves.reset();
        Main::ResetForTests();
        WorldFixture::TearDown();
    }
    // With `save` left false a test looks at the fields alone; with true the same call may also
    // put the text into the save data.
    void Apply(const std::string& text, bool save = false) { R::ProcessAppConfigurations(*tweakables, text, save); }

    // The full saves since the last ResetSaves.
    int Saves() const { return m_Saves->count; }
    // Called after a test's own writes or between cases, so that a later count covers just the
    // call under test.
    void ResetSaves() { m_Saves->count = 0; }

    // The fixture owns the counter. The raw pointers below belong to objects of the world and are
    // valid as long as those objects live.
    std::unique_ptr<data_test::CountedSaves> m_Saves;
    cSaveDataComponent_RemoteData* remote = nullptr;
    cCDNManager* manager = nullptr;
    cTweakablesManager* tweakables = nullptr;
    LogCapture log;
};

// The number arrives as a JSON string, "3600", and must still become 3600.0f. Two neighbours from
// the same group are read beforehand, so the check for stray writes does not depend on their
// defaults.
TEST_F(TweakablesRemoteConfig, ANumberGivenAsTextSetsItsFieldAndNothingElse) {
    const float raceChest = tweakables->m_RaceChestTimerSeconds;
    const int flags = tweakables->m_RaceChestFlagsForChest;
    Apply(R"({"cC": {"fCT": "3600"}})");
    EXPECT_EQ(tweakables->m_FreeChestTimerSeconds, 3600.0f);
    EXPECT_EQ(tweakables->m_RaceChestTimerSeconds, raceChest);
    EXPECT_EQ(tweakables->m_RaceChestFlagsForChest, flags);
    EXPECT_TRUE(log.Contains("App configuration:\n\n{\"cC\": {\"fCT\": \"3600\"}}"));
}

// Failure is handled key by key: "soon" leaves the timer alone, yet rCFC in the same group becomes
// 20 and the next group is still read.
TEST_F(TweakablesRemoteConfig, AnUnreadableValueIsLoggedAndTheOtherKeysStillApply) {
    const float timer = tweakables->m_FreeChestTimerSeconds;
    Apply(R"({"cC": {"fCT": "soon", "rCFC": 20}, "bRC": {"wNTBB": "maybe"}})");
    EXPECT_EQ(tweakables->m_FreeChestTimerSeconds, timer);
    EXPECT_EQ(tweakables->m_RaceChestFlagsForChest, 20);
    // True is the local value here; "maybe" must not be taken as false.
    EXPECT_TRUE(tweakables->m_bWinNeededToBeatBoss);
    EXPECT_TRUE(log.Contains("Unable to read -fCT- from jSON save data file, value read: soon"));
    EXPECT_TRUE(log.Contains("Unable to read -wNTBB- from jSON save data file, value read: maybe"));
}

// The field holds hours while the key holds minutes, so 120 becomes 120 / 60 = 2.0.
TEST_F(TweakablesRemoteConfig, TheNotificationDelayArrivesInMinutes) {
    const int reminder = tweakables->m_nMinutesUntilMainChestEmptyReminder;
    Apply(R"({"nC": {"nT": 120}})");
    EXPECT_FLOAT_EQ(tweakables->m_fHoursUntilNotification, 2.0f);
    EXPECT_EQ(tweakables->m_nMinutesUntilMainChestEmptyReminder, reminder);
    // This text has the group but no nT. The hours must stay at 2.0 instead of being recomputed
    // from a missing value.
    Apply(R"({"nC": {"mCERT": 5}})");
    EXPECT_FLOAT_EQ(tweakables->m_fHoursUntilNotification, 2.0f);
    EXPECT_EQ(tweakables->m_nMinutesUntilMainChestEmptyReminder, 5);
}

// Texts differ from numbers: once the group gE is present, a pop-up text without a key is set to
// empty instead of keeping its old value.
TEST_F(TweakablesRemoteConfig, TheGameGroupSetsThePopUpTextsWhetherOrNotTheyAreThere) {
    tweakables->titleText_1 = "old";
    tweakables->mainText_2 = "old";
    Apply(R"({"gE": {"tTL": 900}})");
    EXPECT_EQ(tweakables->m_nTargetTrackLength, 900);
    EXPECT_EQ(tweakables->titleText_1, "");
    EXPECT_EQ(tweakables->mainText_2, "");

    // In this raw string \t is a JSON tab, while \\n is an escaped backslash followed by n. The
    // translation turns a tab into three non-breaking spaces, so two tabs give six, and the two
    // characters backslash and n into a real line break.
    Apply(R"({"gE": {"fPU": {"tTS": 40, "tT": "\t\t", "mT": "one\\ntwo"}, "sPU": {"mTS": 30, "mT": "x"}}})");
    EXPECT_EQ(tweakables->titleTextSize_1, 40);
    EXPECT_EQ(tweakables->titleText_1, "\u00a0\u00a0\u00a0\u00a0\u00a0\u00a0");
    EXPECT_EQ(tweakables->mainText_1, "one\ntwo");
    EXPECT_EQ(tweakables->mainTextSize_2, 30);
    EXPECT_EQ(tweakables->mainText_2, "x");
    // The second pop-up has a main text but no tT, so its title falls back to empty.
    EXPECT_EQ(tweakables->titleText_2, "");
    EXPECT_EQ(R::TranslateJsonString(std::nullopt), "");
}

// One text covers many groups at once, with numbers, JSON booleans and booleans as text. The group
// "unknown" at its end must not keep the others from being applied.
TEST_F(TweakablesRemoteConfig, EveryGroupReachesItsFields) {
    Apply(R"({
        "rMB": {"uTFS": 7, "uTSS": 13},
        "cC": {"rCT": 100, "rCFFP": 4, "rCFSP": 3, "rCFTP": 2, "mJTAPC": 2, "aCPI": 5, "nJACs": 14},
        "dSs": {"nORCT": 5},
        "gDAW": {"dH": -0.5, "p": -0.25}, "gDAL": {"wH": 0.75},
        "bRC": {"wNTBB": "FALSE"},
        "sC": {"sP": 1, "gP": 2, "pP": 3},
        "sS": {"eBET": 0.5, "goB": 4}, "sSAIP": {"hGAG": 0.9, "goB": 7},
        "pRPCs": {"s1": 1, "g2": 2, "m3": 3, "dC1": 4}, "aRPCs": {"dC3": 9},
        "eRs": {"gTCs": 12.5}, "aISC": {"sP": 0.1},
        "aL": {"fAILR": 3, "lAAL": -12, "aLLT": -1.5},
        "cBC": {"bCs": 5, "sCs": 4, "gCs": 3},
        "gE": {"rRI": true, "tCC": 300, "sM": 1, "cM": 2},
        "cs": {"aCCs": "true"},
        "dP": {"dPD7DCs": 4, "dPD7Gs": 60, "nORBDP": 2},
        "dCs": {"fFDI": 3, "dnfFDD": 2},
        "rTs": {"nRBRT": 5},
        "unknown": {"x": 1}})");
    const cTweakablesManager& t = *tweakables;
    EXPECT_EQ(t.m_NumberOfHouseUpgradesForFirstRateMe, 7);
    EXPECT_EQ(t.m_NumberOfHouseUpgradesForSecondRateMe, 13);
    EXPECT_EQ(t.m_RaceChestTimerSeconds, 100);
    EXPECT_EQ(t.m_RaceChestFlagsForFirstPlace, 4);
    EXPECT_EQ(t.m_RaceChestFlagsForSecondsPlace, 3);
    EXPECT_EQ(t.m_RaceChestFlagsForThirdPlace, 2);
    EXPECT_EQ(t.m_MaxJetskiTypesAwardedPerChest, 2);
    EXPECT_EQ(t.m_AdditionalCardsPerIsland, 5);
    EXPECT_EQ(t.m_NewJetskiAfterCards, 14);
    EXPECT_EQ(t.m_nNumberOfRacesTracked, 5);
    // Differences are signed steps, so negative values pass here, unlike prices and counts, which
    // are refused below zero.
    EXPECT_FLOAT_EQ(t.m_fDestructibleHazardDifferenceAfterWin, -0.5f);
    EXPECT_FLOAT_EQ(t.m_fPowerupDifferenceAfterWin, -0.25f);
    EXPECT_FLOAT_EQ(t.m_fWobbleHazardDifferenceAfterLoss, 0.75f);
    // The text "FALSE" in capitals counts as false.
    EXPECT_FALSE(t.m_bWinNeededToBeatBoss);
    EXPECT_EQ(t.m_SilverPrice, 1);
    EXPECT_EQ(t.m_GoldPrice, 2);
    EXPECT_EQ(t.m_PlatinumPrice, 3);
    EXPECT_FLOAT_EQ(t.m_SpeedStart_EarlyBurnoutEventTime, 0.5f);
    EXPECT_FLOAT_EQ(t.m_fGoodBoost, 4);
    EXPECT_FLOAT_EQ(t.m_fHumanGreatAIGreat, 0.9f);
    // The key goB occurs in both sS and sSAIP. The group decides the field: 4 went to the first, 7
    // comes here.
    EXPECT_FLOAT_EQ(t.m_fAIGoodBoost, 7);
    // The digit in a key counts from 1 and the array from 0: s1 sets [0], g2 sets [1] and m3 sets
    // [2].
    EXPECT_EQ(t.m_nRandomPowerup_Submarine[0], 1);
    EXPECT_EQ(t.m_nRandomPowerup_Glider[1], 2);
    EXPECT_EQ(t.m_nRandomPowerup_Magnet[2], 3);
    EXPECT_EQ(t.m_nRandomPowerup_DoubleCoins[0], 4);
    EXPECT_EQ(t.m_nRandomPowerup_DoubleCoinsAI[2], 9);
    EXPECT_EQ(t.m_nRandomPowerup_DoubleCoins[2], 10) << "untouched";
    EXPECT_FLOAT_EQ(t.m_fGemsToCoins, 12.5f);
    EXPECT_FLOAT_EQ(t.m_StuntProbability, 0.1f);
    EXPECT_EQ(t.m_AILoadoutRandomness, 3);
    EXPECT_EQ(t.m_AILoadoutAfterLoss, -12) << "a signed step, not a count";
    EXPECT_FLOAT_EQ(t.m_AILoadoutLoseTime, -1.5f);
    EXPECT_EQ(t.m_BronzeChestAmount, 5);
    EXPECT_EQ(t.m_SilverChestAmount, 4);
    EXPECT_EQ(t.m_GoldenChestAmount, 3);
    EXPECT_TRUE(t.m_bRandomRaceIsland);
    EXPECT_EQ(t.m_nTargetCoinCount, 300);
    EXPECT_EQ(t.m_SpeedMode, 1);
    EXPECT_EQ(t.m_CameraMode, 2);
    EXPECT_TRUE(t.m_AICollectsCoins);
    EXPECT_EQ(t.m_DailyPlayDay7DuplicateCards, 4);
    EXPECT_EQ(t.m_DailyPlayDay7Gems, 60);
    EXPECT_EQ(t.m_NumberOfRacesBeforeDailyPlay, 2);
    EXPECT_EQ(t.m_nFinishesForDifficultyIncrease, 3);
    EXPECT_EQ(t.m_nDNFForDifficultyDecrease, 2);
    EXPECT_EQ(t.m_NormalRacesBeforeRaceType, 5);
}

// A refused value does not hold back its neighbours: sP stays at 2500 while gP, from the same
// group, becomes 10.
TEST_F(TweakablesRemoteConfig, NegativePricesAndCountsAreRefused) {
    Apply(R"({"sC": {"sP": -2500, "gP": 10}, "cC": {"fCT": -1, "rCFC": -12}, "pRPCs": {"s1": -5}, "gE": {"sM": -1}})");
    EXPECT_EQ(tweakables->m_SilverPrice, 2500);
    EXPECT_EQ(tweakables->m_GoldPrice, 10);
    EXPECT_EQ(tweakables->m_FreeChestTimerSeconds, 14400.0f);
    EXPECT_EQ(tweakables->m_RaceChestFlagsForChest, 12);
    EXPECT_EQ(tweakables->m_nRandomPowerup_Submarine[0], 10);
    EXPECT_EQ(tweakables->m_SpeedMode, 0);
    EXPECT_TRUE(log.Contains("Refused negative remote value -2500 for sP; the local value stays"));
    EXPECT_TRUE(log.Contains("Refused negative remote value -12 for rCFC; the local value stays"));
    // Five negatives were sent: sP, fCT, rCFC, s1 and sM. The exact count shows that gP caused no
    // refusal and that no value was reported twice.
    EXPECT_EQ(log.Count("Refused negative remote value"), 5);
}

// Tries both sides of the range 1..20000: 0 lies just below it and 20001 just above. 2000000000
// still fits a 32-bit int, so it is the range that refuses it, not the reading of the number.
TEST_F(TweakablesRemoteConfig, ATrackLengthNoTrackReachesIsRefused) {
    for (const char* length : {"2000000000", "0", "20001"}) {
        log.Clear();
        Apply(std::string(R"({"gE": {"tTL": )") + length + "}}");
        EXPECT_EQ(tweakables->m_nTargetTrackLength, 1100) << length;
        EXPECT_EQ(log.Count(std::string("Refused remote value ") + length +
                            " for tTL (a track targets 1..20000 units); the local value stays"),
                  1)
            << length;
    }
    // The upper limit itself is accepted. The coin count beside it has its own range and is
    // refused alone, staying at 250.
    Apply(R"({"gE": {"tTL": 20000, "tCC": 2000000000}})");
    EXPECT_EQ(tweakables->m_nTargetTrackLength, 20000);
    EXPECT_EQ(tweakables->m_nTargetCoinCount, 250);
    EXPECT_EQ(log.Count("Refused remote value 2000000000 for tCC (a track targets 0..10000 coins); the local value stays"), 1);
}

TEST_F(TweakablesRemoteConfig, TextsThatAreNoConfigurationChangeAndStoreNothing) {
    const float timer = tweakables->m_FreeChestTimerSeconds;
    struct Case {
        const char* text;
        const char* logged;  // null: nothing logged
    };
    // The cases go from no text, which is silent, through a cut-off object and a valid array to a
    // valid object whose group is a number. The last one parses, so its complaint names the group
    // instead of the whole text.
    for (const Case& c : {Case{"", nullptr}, Case{"{\"cC\": {\"fCT\": 1", "Parsing app configurations failed..."},
                          Case{"[1, 2]", "Parsing app configurations failed, JSON is not an Object."},
                          Case{"{\"cC\": 5}", "App configuration group -cC- is not an object and was ignored: 5"}}) {
        log.Clear();
        ResetSaves();
        // Saving is requested, so an empty stored copy afterwards means the text was turned away,
        // not that nobody asked to store it.
        Apply(c.text, true);
        EXPECT_EQ(tweakables->m_FreeChestTimerSeconds, timer) << c.text;
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged)) << c.text;
        }
        // The last text is a well-formed object, so nothing is asserted about whether it gets
        // stored.
        if (std::string(c.text) != "{\"cC\": 5}") {
            EXPECT_EQ(remote->GetSaveData().GetAppConfiguration(), "") << c.text;
            EXPECT_EQ(Saves(), 0) << c.text;
        }
    }
}

// The switch exists on the table and on the manager. Each pass sets one and clears the other,
// which shows that either is enough alone to block both the fields and the storing.
TEST_F(TweakablesRemoteConfig, EitherLocalOnlySwitchKeepsEveryFieldAndTheStoredCopy) {
    for (int which = 0; which < 2; ++which) {
        tweakables->m_OnlyUseLocalConfigurations = which == 0;
        manager->m_OnlyUseLocalConfigurations = which == 1;
        Apply(R"({"gE": {"tTL": 900}})", true);
        EXPECT_EQ(tweakables->m_nTargetTrackLength, 1100) << which;
        EXPECT_EQ(remote->GetSaveData().GetAppConfiguration(), "") << which;
    }
}

// The stored copy must equal the received text, with the group "other" included, so it cannot be
// rebuilt from the table's fields.
TEST_F(TweakablesRemoteConfig, ASavedConfigurationIsStoredWholeAndAppliedAtTheNextStart) {
    const std::string text = R"({"other": {"x": 1}, "sC": {"gP": 4200}})";
    Apply(text, true);
    EXPECT_EQ(remote->GetSaveData().GetAppConfiguration(), text);
    EXPECT_EQ(Saves(), 1);

    // The next start: a new tuning table from its template, and the stored copy.
    engine::DestroyImmediate(&tweakables->gameObject());
    // `tweakables` now points to a destroyed object, so the rest of the test uses `next`. Its 5000
    // shows that the new table starts from local values, before the stored 4200 is applied.
    cTweakablesManager* next = cdn_test::CreateTweakables();
    EXPECT_EQ(next->m_GoldPrice, 5000);
    R::LoadConfigurations(*next);
    EXPECT_EQ(next->m_GoldPrice, 4200);
    EXPECT_EQ(Saves(), 1) << "applying the stored copy stores nothing";
}

// UpdateConfigurations gets its text and the event list from two static Java methods without
// arguments that return a String. Both are defined before the call.
TEST_F(TweakablesRemoteConfig, TheSDKsConfigurationIsReadStoredAndTheOnDemandEventsLogged) {
    engine::JavaRuntime::Define("com.velmora.vmsdk.VmSDK")
        .AddStaticMethod("getExtConfig", "()Ljava/lang/String;",
                         [](auto&, auto) { return engine::JavaValue(R"({"rTs": {"nRBRT": 6}})"); });
    engine::JavaRuntime::Define("com.brakken.vmbridge.RLY")
        .AddStaticMethod("VmSDK_getOnDemandEventsList", "()Ljava/lang/String;",
                         [](auto&, auto) { return engine::JavaValue(R"(["race","finish"])"); });
    R::UpdateConfigurations(*tweakables);
    EXPECT_EQ(tweakables->m_NormalRacesBeforeRaceType, 6);
    // No save flag is passed here: this route stores the text it has applied.
    EXPECT_EQ(remote->GetSaveData().GetAppConfiguration(), R"({"rTs": {"nRBRT": 6}})");
    // The list arrives as a JSON array and is logged as its names joined by commas.
    EXPECT_TRUE(log.Contains("On demand events list:\n race, finish"));
}

}  // namespace

namespace {

TEST_F(TweakablesRemoteConfig, AConfigurationWithUnreadableValuesIsAppliedWhereReadableButNotStored) {
    // Seeds an earlier good copy, so the test can tell "left alone" from "never written". The
    // count is reset next, so that this write cannot show up in it.
    remote->GetSaveData().SetAppConfiguration(R"({"sC": {"gP": 4200}})");
    ResetSaves();
    Apply(R"({"sC": {"gP": 4300, "sP": "cheap"}})", true);
    EXPECT_EQ(tweakables->m_GoldPrice, 4300);
    EXPECT_EQ(tweakables->m_SilverPrice, 2500);
    // The running table has 4300, but the stored copy still says 4200: one unreadable value, sP,
    // is enough to keep the whole text from replacing it.
    EXPECT_EQ(remote->GetSaveData().GetAppConfiguration(), R"({"sC": {"gP": 4200}})");
    EXPECT_EQ(Saves(), 0);
    EXPECT_TRUE(log.Contains("The app configuration has unreadable values: applied where readable, the stored copy stays"));
}

}  // namespace
