// The cloud save end to end: the player record's save step, the SDK bridge, the user-state
// monitor, the SDK manager and the cloud-save data manager against the scripted back end of
// FakeUserStateService: first save, increments, a lost reply and its resend, the replies and
// their conflicts with the conflict page's two choices, the fresh start and the page snapshots.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Main.h"
#include "core/flow/cGameManager.h"
#include "data/cloud/cCloudSaveDataManager.h"
#include "data/cloud/cCloudSaveHelper.h"
#include "data/save/cClearUserDataSecondScreen.h"
#include "data/save/cSaveDataComponent_Player.h"
#include "data/save/cSaveDataManager.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/utilities/Clock.h"
#include "engine/utilities/DateTime.h"
#include "engine/objects/GameObject.h"
#include "engine/device/NativeMessages.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/objects/Time.h"
#include "engine/objects/World.h"
#include "engine/java/JavaClass.h"
#include "engine/java/JavaException.h"
#include "engine/java/JavaRuntime.h"
#include "platform/framework/BrakkenApp.h"
#include "platform/sdk/FakeMakerSdk.h"
#include "platform/sdk/FakeUserStateService.h"
#include "progression/cMetagameManager.h"
#include "platform/sdk/VmSDK.h"
#include "platform/sdk/cSDKManager.h"
#include "platform/sdk/cUserStateMonitor.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldFixture.h"

using Brakken::SaveData::cSaveDataManager;
using Answer = FakeUserStateService::Answer;
using Player = cSaveDataComponent_Player::cSaveDataPlayer;
using testing_support::LogCapture;

namespace {

// Reduces a payload to its record names. An increment is judged by which records it carries, so
// the comparison ignores their order and their values.
std::set<std::string> Keys(const nlohmann::json& j) {
    std::set<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it) keys.insert(it.key());
    return keys;
}

// Builds the save data, cloud-save and SDK managers as game objects and lets them talk to a
// scripted back end. A request is recorded as soon as the save step sends it, while its reply
// waits for a frame; tests use that gap to look at the state in flight.
class CloudSaveExchange : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        Main::ResetForTests();
        engine::PlayerPrefs::DeleteAll();
        // The event is static and outlives a test, so it is emptied before this fixture
        // subscribes; a leftover subscriber would otherwise be called as well.
        cSaveDataManager::OnGameDataSaved = {};
        Brakken::BrakkenApp::SetApplicationIdentifier("com.brakken.aqua2");
        Brakken::BrakkenApp::SetDataFolders(m_Dir.Path() / "files", std::nullopt);
        // Pins the wall clock, so dates the game reads from it are the same on each run.
        engine::Clock::UseFixed(engine::DateTime::FromParts(2024, 3, 10, 12, 0, 0)->Ticks(), 8 * 60);
        FakeUserStateService::Install();
        // A request for which a test scripts no other answer is accepted.
        FakeUserStateService::SetDefaultAnswer(Answer::Accept);

        auto* saveData = engine::GameObject::Create("SaveData");
        saveData->AddComponent<cSaveDataManager>()->m_WriteInBackground = false;  // saves counted as they return
        saveData->AddComponent<cSaveDataComponent_Player>()->m_SaveKey = "Player";
        engine::GameObject::Create("RemoteConfiguration")->AddComponent<cCloudSaveDataManager>();
        engine::GameObject::Create("SDKManager")->AddComponent<cSDKManager>();
        cSaveDataManager::OnGameDataSaved.Subscribe([this] { ++m_Saves; });
        RunFrames(1);  // the save data manager loads at its first frame
    }
    void TearDown() override {
        engine::World::Get().Reset();
        Main::ResetForTests();
        // The subscriber captured this fixture, so it must be gone before the fixture is
        // destroyed; a later save would otherwise call into a dead object.
        cSaveDataManager::OnGameDataSaved = {};
        Brakken::BrakkenApp::ClearDataFolders();
        engine::Clock::UseSystem();
        WorldFixture::TearDown();
    }

    static Player& Record() { return *Main::SaveDataPlayer(); }
    static cCloudSaveDataManager& Cloud() { return *Main::CloudSaveDataManager; }
    static const std::vector<FakeUserStateService::Request>& Requests() { return FakeUserStateService::Requests(); }
    static const FakeUserStateService::Request& Last() { return Requests().back(); }

    // A save step whose reply is delivered at the next frame.
    void SaveAndDeliver() {
        // When this returns the request is already recorded but unanswered. Tests that need the
        // state between the two call LocalAndCloudSave themselves and run the frame later.
        Record().LocalAndCloudSave();
        RunFrames(1);
    }
    // A first save of the run, acknowledged.
    void AcknowledgedFirstSave() {
        SaveAndDeliver();
        // A failed ASSERT leaves only this helper, not the test that called it, so the test goes
        // on and may report follow-up failures.
        ASSERT_EQ(Requests().size(), 1u);
        ASSERT_TRUE(Cloud().PayloadAcknowledged());
    }
    // A conflict on the back end: its copy holds other coins, gems and name.
    void ConflictWith(Answer conflict) {
        Player cloud;
        cloud.m_Coins = 999;
        cloud.m_Gems = 55;
        cloud.m_PlayerName = "Cloud";
        cloud.m_nNumberOfRaces = 40;
        // The back end's copy is made by the same two payload steps on a separate player, so it
        // has the record keys and the format of a real save.
        FakeUserStateService::SetState(nlohmann::json::parse(cloud.PreparePayloadForTransmission(cloud.BuildPayloadWithSeparators())));
        // Local values differ from the cloud's, 10 coins against 999 and "Local" against "Cloud",
        // so a later check can tell which copy won.
        Record().m_Coins = 10;
        Record().m_PlayerName = "Local";
        // The script covers one request only. The next one falls back to the default Accept, which
        // lets the player's choice be acknowledged.
        FakeUserStateService::Script({conflict});
        SaveAndDeliver();
        ASSERT_TRUE(Cloud().IsWaitingForSaveDataConflictPopup());
    }

    // Declared in the fixture so that the folder outlives TearDown, which detaches the data
    // folders before the directory goes.
    testing_support::TempDir m_Dir;
    int m_Saves = 0;
    // The replies the cloud-save manager reported as accepted and as failed since ResetReplies.
    int Succeeded() const { return Cloud().RepliesAccepted() - m_AcceptedBefore; }
    int Failed() const { return Cloud().RepliesFailed() - m_FailedBefore; }
    // The manager's counters run on, so the present values are kept as a baseline and Succeeded
    // and Failed give the difference. Without a reset the baseline is 0, which fits the new
    // manager each test creates.
    void ResetReplies() {
        m_AcceptedBefore = Cloud().RepliesAccepted();
        m_FailedBefore = Cloud().RepliesFailed();
    }
    int m_AcceptedBefore = 0;
    int m_FailedBefore = 0;
};

}  // namespace

// ------------------------------------------------------------------ the bridge

TEST_F(CloudSaveExchange, TheSdkManagerAddsTheMonitorWhichRegistersItsObject) {
    ASSERT_TRUE(Main::SDKManager->UserStateMonitor());
    // Native replies are addressed to a game object by name. The monitor must sit on the SDK
    // manager's own object for the registered name "SDKManager" to reach it.
    EXPECT_EQ(&Main::SDKManager->UserStateMonitor()->gameObject(), &Main::SDKManager->gameObject());
    EXPECT_EQ(FakeUserStateService::MonitorName(), "SDKManager");
    // Destroys the object at once rather than at a frame, so the withdrawn registration can be
    // checked on the next line.
    engine::DestroyImmediate(&Main::SDKManager->gameObject());
    EXPECT_EQ(FakeUserStateService::MonitorName(), "");
}

TEST_F(CloudSaveExchange, TheMonitorSplitsAtTheFirstColonAndRefusesWhatDoesNotRead) {
    std::vector<std::pair<int, std::string>> seen;
    Main::SDKManager->UserStateMonitor()->onResponse.Subscribe(
        [&seen](std::int32_t code, const std::string& body) { seen.emplace_back(code, body); });
    LogCapture log;
    // Of the five texts two get through. The first splits into 200 and a body that keeps its later
    // colons, and "409:" gives an empty body. "0" has no colon, "abc" is not a number, and
    // 99999999999 is beyond the 32-bit code's limit of 2147483647, so it is logged like "abc".
    for (const char* text : {"200:{\"a\":\"b:c\"}", "409:", "0", "abc:{}", "99999999999:{}"})
        engine::NativeMessages::Send("SDKManager", "RestoreResponse", text);
    RunFrames(1);
    const std::vector<std::pair<int, std::string>> expected{{200, "{\"a\":\"b:c\"}"}, {409, ""}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(log.Count("Restore response without ':'"), 1);
    EXPECT_EQ(log.Count("Restore response code is not a number"), 2);
}

TEST_F(CloudSaveExchange, ARequestTheSdkCannotTakeLeavesNothingInFlight) {
    // A relay that raises: only the exception's class is logged, never the arguments.
    FakeMakerSdk::Throw(FakeMakerSdk::eClass::USER_STATE, "restoreStateForApp", "java.lang.IllegalStateException",
                        "refused " + Cloud().m_SignatureMagic);
    LogCapture log;
    Record().LocalAndCloudSave();
    EXPECT_TRUE(log.Contains("StartTransmission: the SDK did not take the cloud save request: java.lang.IllegalStateException"));
    // If the failed request still counted as in flight, later save steps would skip the cloud part
    // while waiting for a reply that cannot come.
    EXPECT_FALSE(Cloud().ResponseExpected());
    // The local save does not depend on the cloud request: it ran although the SDK raised.
    EXPECT_EQ(m_Saves, 1);
    // The exception text was built with the signature in it, so this loop fails as soon as the
    // message is logged along with the class.
    for (const std::string& line : log.Lines()) EXPECT_EQ(line.find(Cloud().m_SignatureMagic), std::string::npos) << line;

    // Once the relay takes it the whole payload goes: nothing was acknowledged.
    FakeUserStateService::Install();
    FakeUserStateService::SetDefaultAnswer(Answer::Accept);
    SaveAndDeliver();
    ASSERT_EQ(Requests().size(), 1u);
    EXPECT_EQ(Last().json.size(), 52u);
    EXPECT_TRUE(Cloud().PayloadAcknowledged());
}

// ------------------------------------------------------------------ first save and increments

TEST_F(CloudSaveExchange, FirstSaveSendsTheWholePayloadWithModeNone) {
    LogCapture log;
    Record().LocalAndCloudSave();
    // No frame has run yet: the request leaves within the save step itself, and only the reply
    // needs a frame.
    ASSERT_EQ(Requests().size(), 1u);
    EXPECT_EQ(Last().endpoint, "/brakken/aqua2/v1/users");
    EXPECT_EQ(Last().mode, "NONE");
    EXPECT_EQ(Last().signature, Cloud().m_SignatureMagic);
    EXPECT_EQ(Last().signature.size(), 36u);
    ASSERT_TRUE(Last().json.is_object());
    EXPECT_EQ(Last().json.size(), 52u);  // 49 records, "gTSs", "pU" and "ts"
    EXPECT_EQ(Last().json["pU"], false);
    EXPECT_TRUE(Cloud().ResponseExpected());
    EXPECT_EQ(m_Saves, 1);

    RunFrames(1);
    EXPECT_FALSE(Cloud().ResponseExpected());
    EXPECT_TRUE(Cloud().PayloadAcknowledged());
    EXPECT_EQ(Succeeded(), 1);
    // The signature is a setting handed to the SDK; it never reaches the log.
    for (const std::string& line : log.Lines()) EXPECT_EQ(line.find(Cloud().m_SignatureMagic), std::string::npos) << line;
}

TEST_F(CloudSaveExchange, WhileARequestIsInFlightOnlyTheCloudPartWaits) {
    Record().LocalAndCloudSave();
    Record().m_Coins = 300;
    Record().LocalAndCloudSave();
    EXPECT_EQ(Requests().size(), 1u);  // nothing built or sent
    EXPECT_EQ(m_Saves, 2);             // but saved locally
    RunFrames(1);
    Record().LocalAndCloudSave();
    ASSERT_EQ(Requests().size(), 2u);
    // Only the coins set during the wait differ from the acknowledged first payload. The save step
    // that was held back lost nothing, because the change is found again by the next comparison.
    EXPECT_EQ(Keys(Last().json), (std::set<std::string>{"cs", "gTSs", "ts"}));
}

TEST_F(CloudSaveExchange, AfterAnAcknowledgedSaveOnlyTheChangedRecordsGo) {
    AcknowledgedFirstSave();
    Record().m_Coins = 500;
    Record().m_nFlags = 2;
    Record().m_nNumberOfRaces = 2;
    // Counts against the last acknowledged payload: 2 races now less 0 then gives 2. Once the
    // reply to the next save arrives the base moves up and the count is 0 again.
    EXPECT_EQ(Record().NumberOfRacesSinceAcknowledgedCloudSave(), 2);
    SaveAndDeliver();
    ASSERT_EQ(Requests().size(), 2u);
    EXPECT_EQ(Last().mode, "NONE");
    // Three records were changed; "gTSs" and "ts" travel with an increment although the test did
    // not touch them.
    EXPECT_EQ(Keys(Last().json), (std::set<std::string>{"cs", "fs", "nORs", "gTSs", "ts"}));
    EXPECT_EQ(Last().json["cs"], 500);
    // The back end merges the increment into its state, so the stored coins follow while the
    // records left out stay as they were sent first.
    EXPECT_EQ(FakeUserStateService::State()["cs"], 500);
    EXPECT_EQ(Record().NumberOfRacesSinceAcknowledgedCloudSave(), 0);

    // Nothing changed: nothing is sent, the local save still runs.
    const int saves = m_Saves;
    Record().LocalAndCloudSave();
    EXPECT_EQ(Requests().size(), 2u);
    EXPECT_EQ(m_Saves, saves + 1);
}

TEST_F(CloudSaveExchange, ThePurchaseFlagGoesWithEveryIncrement) {
    Record().m_PlayerSettings[cSaveDataComponent_Player::PLAYER_HAS_PURCHASED] = true;
    AcknowledgedFirstSave();
    EXPECT_EQ(Last().json["pU"], true);
    Record().m_Gems = 3;
    SaveAndDeliver();
    // The flag was already acknowledged as true and has not changed since, yet it is sent again.
    // For a player without a purchase "pU" is in the first payload but not in the increments.
    EXPECT_EQ(Keys(Last().json), (std::set<std::string>{"gs", "gTSs", "pU", "ts"}));
    EXPECT_EQ(Last().json["pU"], true);
}

TEST_F(CloudSaveExchange, TheColdStartSavesOnlyUntilSomethingIsAcknowledged) {
    using Enums::eChestSlot;
    using Enums::eChestTimer;
    // The cold start's refill needs the metagame manager; without it the chest slot could not show
    // whether the cold start did its work.
    engine::GameObject::Create("Metagame")->AddComponent<cMetagameManager>();
    RunFrames(1);  // its first frame fills the free and race slots
    // The free slot as it was before its last refill: empty, its timer one duration back. The
    // refill of the cold start puts the same chest back with the same date: the payload is as it was.
    auto beforeLastRefill = [] {
        Record().RemoveChestFromSlot(eChestSlot::SLOT_FREE_1);
        const auto date = engine::DateTime::FromBinary(Record().GetChestDate(eChestTimer::FREE));
        Record().SetChestDate(eChestTimer::FREE, date->AddSeconds(-cMetagameManager::GetChestOpeningTime(eChestTimer::FREE)).ToBinary());
    };
    // Tells whether the cold start ran. The request count cannot, because a refill that restores
    // the same chest and date leaves nothing new to send.
    auto refilled = [] { return Record().GetChestTypeFromSlot(eChestSlot::SLOT_FREE_1) == Enums::eChestType::FREE; };
    beforeLastRefill();
    Record().TryColdStartCloudSave();
    EXPECT_TRUE(refilled());
    EXPECT_EQ(Requests().size(), 1u);
    RunFrames(1);
    beforeLastRefill();
    Record().TryColdStartCloudSave();  // acknowledged but not yet merged: saves again (nothing changed)
    EXPECT_TRUE(refilled());
    beforeLastRefill();
    Record().TryColdStartCloudSave();  // merged now
    // The slot stays empty, so this call returned without refilling. The earlier two filled it,
    // though only the first of them sent a request.
    EXPECT_FALSE(refilled());
    EXPECT_EQ(Requests().size(), 1u);
}

// ------------------------------------------------------------------ lost replies

TEST_F(CloudSaveExchange, ALostReplyTimesOutAfterSixtySecondsAndItsRecordsAreSentAgain) {
    AcknowledgedFirstSave();
    // The request is recorded as sent, but no reply comes for it, so the manager has to end the
    // wait itself.
    FakeUserStateService::Script({Answer::Lose});
    Record().m_Gems = 40;
    SaveAndDeliver();
    ASSERT_EQ(Requests().size(), 2u);
    EXPECT_EQ(Keys(Last().json), (std::set<std::string>{"gs", "gTSs", "ts"}));

    engine::Time::setTimeScale(0.0f);  // the time-out runs on unscaled time
    // The frame in SaveAndDeliver plus 58 seconds stays below the limit of 60; the further 2.5
    // seconds below pass it. Keep both sides when changing these numbers.
    RunSeconds(58.0);
    EXPECT_TRUE(Cloud().ResponseExpected());
    Record().m_Coins = 7;
    Record().LocalAndCloudSave();  // still waiting: local save only
    EXPECT_EQ(Requests().size(), 2u);

    LogCapture log;
    RunSeconds(2.5);
    EXPECT_FALSE(Cloud().ResponseExpected());
    // The first save had been acknowledged, but the time-out takes that back: the manager can no
    // longer know what the back end holds.
    EXPECT_FALSE(Cloud().PayloadAcknowledged());
    EXPECT_EQ(Cloud().LostRequests(), 1);
    EXPECT_TRUE(log.Contains("[Cloud save data] No reply to the cloud save request within 60 seconds; it counts as lost and "
                             "its records will be sent again"));

    SaveAndDeliver();
    ASSERT_EQ(Requests().size(), 3u);
    // "gs" comes from the lost request and "cs" from the change made while waiting. The comparison
    // still starts from the first acknowledged payload, so the resend is not a full one of 52
    // entries.
    EXPECT_EQ(Keys(Last().json), (std::set<std::string>{"cs", "gs", "gTSs", "ts"}));
    EXPECT_EQ(FakeUserStateService::State()["gs"], 40);
    EXPECT_EQ(FakeUserStateService::State()["cs"], 7);
    engine::Time::setTimeScale(1.0f);
}

TEST_F(CloudSaveExchange, AReplyAfterItsTimeOutIsIgnored) {
    FakeUserStateService::Script({Answer::Lose});
    Record().LocalAndCloudSave();
    // One second past the limit of 60, so the request counts as lost before any answer is sent.
    RunSeconds(61.0);
    ASSERT_FALSE(Cloud().ResponseExpected());

    LogCapture log;
    FakeUserStateService::SendAnswer(200, R"({"responseCode":200})");
    RunFrames(1);
    EXPECT_FALSE(Cloud().PayloadAcknowledged());
    // The time-out had raised this count to 1. The late reply is matched with that lost request
    // and brings it back to 0, so it cannot be taken for the reply to a newer request.
    EXPECT_EQ(Cloud().LostRequests(), 0);
    EXPECT_TRUE(log.Contains("[Cloud save data] A reply came after its request had timed out; ignored (HTTP code 200)"));

    // Nothing was acknowledged: the whole payload goes again, and its reply counts.
    SaveAndDeliver();
    EXPECT_EQ(Last().json.size(), 52u);
    EXPECT_TRUE(Cloud().PayloadAcknowledged());
}

// ------------------------------------------------------------------ replies

TEST_F(CloudSaveExchange, RepliesAndWhatTheyLeave) {
    // One reply and the state it must leave. The field responseCode is what the manager holds
    // afterwards, not the HTTP code: 200 means no conflict is pending, while 409 and 406 mean one
    // waits for the player.
    struct Case {
        int code;
        const char* body;
        const char* line;  // expected log line (empty: none)
        bool acknowledged;
        int responseCode;
        int succeeded;
        int failed;
    };
    // The code inside the body decides, as a number or as text: "200" is accepted like 200. Code 0
    // with an empty body and the unreadable "abc" end the wait but count neither as accepted nor
    // as failed. A 409 becomes a conflict only with user data under "u"; without it the reply is
    // logged and dropped.
    const Case cases[] = {
        {200, R"({"responseCode":200})", "", true, 200, 1, 0},
        {200, R"({"responseCode":"200","success":true})", "", true, 200, 1, 0},
        {0, "", "", false, 200, 0, 0},
        {503, "", "[Cloud save data] There response string is null or empty! Will get ignored...", false, 200, 0, 1},
        {200, "[1,2]", "[Cloud save data] Unable to parse cloud save data response json! Full response: [1,2]", false, 200, 0, 1},
        {503, R"({"success":false})",
         "[Cloud save data] Unable to get user state from back end, this warning can be ignored if the device is offline. "
         "Full response: {\"success\":false}",
         false, 200, 0, 1},
        {200, R"({"success":true})",
         "[Cloud save data] Response doesn't contain responseCode! Full response: {\"success\":true}", false, 200, 0, 1},
        {200, R"({"responseCode":"abc"})", "", false, 200, 0, 0},
        {409, R"({"responseCode":409})",
         "[Cloud save data] Response doesn't contain user data! Full response: {\"responseCode\":409}", false, 200, 0, 1},
        {500, R"({"responseCode":500,"u":{}})", "[Cloud save data] Unsupported response code: 500, response ignored", false,
         200, 0, 1},
        {409, R"({"responseCode":409,"u":{"cs":5}})", "", false, 409, 0, 1},
        {406, R"({"responseCode":406,"u":{"gs":2}})", "", false, 406, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // Ends a conflict left by the case before. While one is pending nothing is sent, so the
        // 406 case after the 409 case would stop at the ASSERT below.
        Cloud().UserStateRestored();
        // After an accepted reply the unchanged record would have nothing to send. With the
        // acknowledgement withdrawn, each case has a request to answer.
        Cloud().SetPayloadAcknowledged(false);
        ResetReplies();
        // The back end stays silent, so the only reply is the one sent by hand below.
        FakeUserStateService::Script({Answer::Lose});
        Record().LocalAndCloudSave();
        ASSERT_TRUE(Cloud().ResponseExpected());

        LogCapture log;
        FakeUserStateService::SendAnswer(c.code, c.body);
        RunFrames(1);
        EXPECT_FALSE(Cloud().ResponseExpected());
        EXPECT_EQ(Cloud().PayloadAcknowledged(), c.acknowledged);
        EXPECT_EQ(Cloud().GetResponseCode(), c.responseCode);
        EXPECT_EQ(Cloud().IsWaitingForSaveDataConflictPopup(), c.responseCode != 200);
        EXPECT_EQ(Succeeded(), c.succeeded);
        EXPECT_EQ(Failed(), c.failed);
        // A case without an expected line must stay quiet: neither an error nor a warning may be
        // logged.
        if (*c.line) EXPECT_TRUE(log.Contains(c.line)) << c.line;
        else EXPECT_TRUE(log.Lines(engine::LogType::Error).empty() && log.Lines(engine::LogType::Warning).empty());
    }
    // The last case's "u" object is what stays behind as the back end's copy; the 409 case's
    // {"cs":5} was replaced.
    EXPECT_EQ(Cloud().GetBackEndData(), R"({"gs":2})");
}

TEST_F(CloudSaveExchange, TheConflictPageReadsTheBackEndsCoinsAndGems) {
    ConflictWith(Answer::Conflict409);
    // Starts from values the back end does not hold, so a call that left them untouched would be
    // noticed.
    std::int32_t coins = -1, gems = -1;
    Cloud().GetCloudData(coins, gems);
    EXPECT_EQ(coins, 999);
    EXPECT_EQ(gems, 55);

    LogCapture log;
    // Covers two kinds of unreadable value at once: "cs" is text instead of a number and "gs" is
    // absent. Both give 0 and a log line of their own, with "many" quoted for the first and
    // nothing for the second.
    Cloud().m_BackEndRestoreData = R"({"cs":"many"})";
    Cloud().GetCloudData(coins, gems);
    EXPECT_EQ(coins, 0);
    EXPECT_EQ(gems, 0);
    EXPECT_TRUE(log.Contains("[Cloud save data] Unable to read -gs- from jSON save data file, value read: "));
    EXPECT_TRUE(log.Contains("[Cloud save data] Unable to read -cs- from jSON save data file, value read: many"));
}

// ------------------------------------------------------------------ conflicts and the player's choice

TEST_F(CloudSaveExchange, UntilThePlayerChoosesNothingIsSentButLocalSavesGoOn) {
    ConflictWith(Answer::Conflict409);
    const int saves = m_Saves;
    Record().m_Coins = 11;
    Record().LocalAndCloudSave();
    // The one request is the save that met the conflict; the step after it sends nothing.
    EXPECT_EQ(Requests().size(), 1u);
    EXPECT_EQ(m_Saves, saves + 1);
    EXPECT_EQ(Record().m_Coins, 11);
    EXPECT_EQ(Record().m_PlayerName, "Local");
    EXPECT_TRUE(Cloud().IsWaitingForSaveDataConflictPopup());
}

namespace {

// The conflict and the button pressed are the input. The rest is expected: the mode sent, the
// reason and outcome reported to analytics, and the coins and name that both the record and the
// back end end up with.
struct ChoiceCase {
    const char* name;
    Answer conflict;
    bool takeBackEnd;
    const char* mode;
    std::optional<std::string> reason;
    const char* outcome;
    int coins;
    const char* playerName;
};
// GoogleTest finds this by argument lookup and prints the case name in failure messages instead of
// the bytes of the struct.
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

// Adds the parameter to the fixture, so the table cases use the same set-up and helpers as the
// plain tests.
class ConflictChoice : public CloudSaveExchange, public ::testing::WithParamInterface<ChoiceCase> {};

}  // namespace

TEST_P(ConflictChoice, TheChoiceIsSentWithItsModeAndReported) {
    const ChoiceCase& c = GetParam();
    ConflictWith(c.conflict);
    // The conflict page's buttons: the choice, then the save step.
    if (c.takeBackEnd) Cloud().UseBackEndSaveData();
    else Cloud().UseLocalSaveData();
    // Drops the calls logged up to the conflict, so the event count below covers the choice alone.
    FakeMakerSdk::ClearJournal();
    Record().LocalAndCloudSave();

    ASSERT_EQ(Requests().size(), 2u);
    EXPECT_EQ(Last().mode, c.mode);
    // A choice is sent as a full payload, not as an increment, whichever side was taken.
    EXPECT_EQ(Last().json.size(), 52u);  // the whole payload
    EXPECT_EQ(Last().json["cs"], c.coins);
    EXPECT_EQ(Record().m_Coins, c.coins);
    EXPECT_EQ(Record().m_PlayerName, c.playerName);
    // The cloud player was given 40 races and the local one has none, so this shows that taking
    // the back end's copy replaces more than the coins and name shown on the page.
    EXPECT_EQ(Record().m_nNumberOfRaces, c.takeBackEnd ? 40 : 0);
    // No frame has run since the save step, so the conflict, the choice and the back end's copy
    // are cleared on sending and do not wait for the reply.
    EXPECT_EQ(Cloud().GetResponseCode(), 200);
    EXPECT_FALSE(Cloud().IsWaitingForSaveDataConflictPopup());
    EXPECT_FALSE(Cloud().IsUserChoiceConfirmed());
    EXPECT_EQ(Cloud().GetBackEndData(), "");
    const std::vector<FakeMakerSdk::AnalyticsEvent> events = FakeMakerSdk::Events();
    ASSERT_EQ(events.size(), 1u);
    const FakeMakerSdk::AnalyticsEvent& e = events[0];
    EXPECT_EQ(e.eid, "restore");
    EXPECT_EQ(e.gid, "user-state");
    // The reason follows the kind of conflict, "LD" for 409 and "US_UID" for 406, while the
    // outcome in p2 follows the button.
    EXPECT_EQ(e.p1, c.reason);
    EXPECT_EQ(e.p2, std::optional<std::string>(c.outcome));
    EXPECT_FALSE(e.p3 || e.p4 || e.p5 || e.res || e.data);
    EXPECT_FALSE(e.isOnDemand);
    EXPECT_FALSE(e.sentAtOnce);

    RunFrames(1);
    EXPECT_TRUE(Cloud().PayloadAcknowledged());
    EXPECT_EQ(FakeUserStateService::State()["cs"], c.coins);
    EXPECT_EQ(FakeUserStateService::State()["pN"], c.playerName);
}

// Crosses both conflicts with both choices. Keeping the local record sends MASTER after a 409 but
// NEW after a 406; taking the back end's copy sends RESTORED after either. The case name becomes
// part of the test name, so it must be unique and consist of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, ConflictChoice,
    ::testing::Values(ChoiceCase{"Conflict409KeepLocal", Answer::Conflict409, false, "MASTER", "LD", "new", 10, "Local"},
                      ChoiceCase{"Conflict409TakeBackEnd", Answer::Conflict409, true, "RESTORED", "LD", "restored", 999, "Cloud"},
                      ChoiceCase{"Conflict406KeepLocal", Answer::Conflict406, false, "NEW", "US_UID", "new", 10, "Local"},
                      ChoiceCase{"Conflict406TakeBackEnd", Answer::Conflict406, true, "RESTORED", "US_UID", "restored", 999, "Cloud"}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

TEST_F(CloudSaveExchange, TheChoiceOfAnEarlierConflictDoesNotDecideTheNextOne) {
    ConflictWith(Answer::Conflict409);
    Cloud().UseBackEndSaveData();
    Record().LocalAndCloudSave();
    RunFrames(1);
    ASSERT_EQ(Record().m_PlayerName, "Cloud");

    // Another device wrote meanwhile: a new conflict, no choice made yet.
    Player other;
    other.m_Coins = 1;
    other.m_PlayerName = "Other";
    FakeUserStateService::SetState(nlohmann::json::parse(other.PreparePayloadForTransmission(other.BuildPayloadWithSeparators())));
    FakeUserStateService::Script({Answer::Conflict409});
    // Gives the save step something to send; with an unchanged record there would be no request
    // and so no second conflict.
    Record().m_Gems = 70;
    SaveAndDeliver();
    ASSERT_TRUE(Cloud().IsWaitingForSaveDataConflictPopup());
    // The earlier choice was for the back end. Were it still set, the next save step would take
    // over "Other" without asking the player.
    EXPECT_FALSE(Cloud().ShouldUseBackEndData());

    Record().LocalAndCloudSave();
    EXPECT_EQ(Record().m_PlayerName, "Cloud");
    // The gems set before the conflict survive as well, so the record was not overwritten by the
    // other device's copy.
    EXPECT_EQ(Record().m_Gems, 70);
}

// ------------------------------------------------------------------ the fresh start of the clear-user-data flow

TEST_F(CloudSaveExchange, TheFreshStartSendsTheWholeFreshRecordWithModeNew) {
    Record().m_Coins = 1234;
    Record().m_PlayerName = "Rider";
    Record().m_GameTimeSeconds = 900;
    AcknowledgedFirstSave();
    ResetReplies();

    // The second screen only has to exist with this flag set; the next save step then sends a
    // fresh record in place of an increment.
    engine::GameObject::Create("ClearUserData")->AddComponent<cClearUserDataSecondScreen>()->isReotoreByTessar = true;
    SaveAndDeliver();
    ASSERT_EQ(Requests().size(), 2u);
    EXPECT_EQ(Last().mode, "NEW");
    EXPECT_EQ(Last().json.size(), 52u);
    EXPECT_EQ(Last().json["cs"], 0);
    EXPECT_EQ(Last().json["nRT"], 3);
    EXPECT_EQ(Last().json["sIS"], true);
    // The name is carried over into the fresh record, while coins and game time go back to 0
    // despite the 1234 and 900 set above.
    EXPECT_EQ(Last().json["pN"], "Rider");
    EXPECT_EQ(Last().json["gTSs"], 0);
    EXPECT_EQ(Record().m_Coins, 1234);  // the record itself is not reset here
    EXPECT_EQ(Succeeded(), 1);
    // The two sides differ on purpose here: the back end now holds 0 coins while the record in
    // memory still has 1234.
    EXPECT_EQ(FakeUserStateService::State()["cs"], 0);
}

// ------------------------------------------------------------------ page snapshots

TEST_F(CloudSaveExchange, LeavingTheShopAfterAPurchaseSaves) {
    AcknowledgedFirstSave();
    cCloudSaveHelper& helper = *Main::SaveHelper;
    // Opening a tracked page stores the record's state, and closing it compares against that to
    // decide on a save. The two calls must name the same page.
    helper.PageTransitionInStarted(cPage::SHOP_SCREEN);
    ASSERT_TRUE(helper.m_ShopSnapshot);
    Record().m_Coins += 100;
    Record().m_Gems += 5;
    Record().PackHasBeenPurcahsed("com.brakken.aqua2.pack.one");
    helper.PageTransitionOutStarted(cPage::SHOP_SCREEN);
    EXPECT_FALSE(helper.m_ShopSnapshot);
    ASSERT_EQ(Requests().size(), 2u);
    // Coins, gems and the bought pack changed between the two calls, and just these go out with
    // the two time entries.
    EXPECT_EQ(Keys(Last().json), (std::set<std::string>{"cs", "gs", "pPs", "gTSs", "ts"}));
}

TEST_F(CloudSaveExchange, TrivialChangesOnAPageSaveOnlyWhenTheLastPayloadIsUnacknowledged) {
    AcknowledgedFirstSave();
    cCloudSaveHelper& helper = *Main::SaveHelper;
    const int saves = m_Saves;
    helper.PageTransitionInStarted(cPage::SETTINGS_SCREEN);
    Record().SetFTUETypeComplete(Enums::eFTUETypes::BUILD, true);
    Record().m_JetskiViewed[3] = true;
    helper.PageTransitionOutStarted(cPage::SETTINGS_SCREEN);
    EXPECT_EQ(Requests().size(), 1u);
    // For changes that do not matter enough even the local save is skipped, and the snapshot is
    // dropped all the same.
    EXPECT_EQ(m_Saves, saves);
    EXPECT_FALSE(helper.m_SettingsSnapshot);

    // The back end refused the last request: the next page close sends even a trivial change.
    FakeUserStateService::Script({Answer::Refuse});
    Record().m_Coins = 5;
    SaveAndDeliver();
    ASSERT_EQ(Requests().size(), 2u);
    ASSERT_FALSE(Cloud().PayloadAcknowledged());
    helper.PageTransitionInStarted(cPage::SETTINGS_SCREEN);
    Record().SetFTUETypeComplete(Enums::eFTUETypes::CHEST, true);
    helper.PageTransitionOutStarted(cPage::SETTINGS_SCREEN);
    ASSERT_EQ(Requests().size(), 3u);
    // The refused "cs" is sent again together with what has piled up since: "jV" comes from the
    // first visit to the page, which was not sent then, and "FTUEFs" covers both visits.
    EXPECT_EQ(Keys(Last().json), (std::set<std::string>{"cs", "FTUEFs", "jV", "gTSs", "ts"}));
}

TEST_F(CloudSaveExchange, OtherPagesAndAHeldSnapshot) {
    cCloudSaveHelper& helper = *Main::SaveHelper;
    helper.PageTransitionInStarted(cPage::TITLE_SCREEN);  // not tracked
    helper.PageTransitionInStarted(cPage::BUILD_SCREEN);
    const std::string first = *helper.m_BuildSnapshot;
    // Changes the record between the two openings, so a snapshot taken anew would differ from the
    // first.
    Record().m_Coins = 77;
    helper.PageTransitionInStarted(cPage::BUILD_SCREEN);  // a snapshot held is kept
    EXPECT_EQ(*helper.m_BuildSnapshot, first);
    helper.PageTransitionOutStarted(cPage::JETSKI_SELECT_SCREEN);  // nothing held there: nothing happens
    EXPECT_TRUE(Requests().empty());
    // Without a UI manager the settings page is not active: the name entry keeps its own snapshot.
    helper.PageTransitionInStarted(cPage::NAME_ENTRY_POPUP_SCREEN);
    EXPECT_TRUE(helper.m_NameEntryFTUESnapshot);
}

TEST_F(CloudSaveExchange, ChestsAndCelebrationShareOneSnapshotAcrossASwitchWithinAFrame) {
    auto* gameManager = engine::GameObject::Create("GameManager")->AddComponent<cGameManager>();
    gameManager->SetEnabled(false);  // only its routines are needed here
    AcknowledgedFirstSave();
    cCloudSaveHelper& helper = *Main::SaveHelper;

    helper.PageTransitionInStarted(cPage::CHESTS_SCREEN);
    // Opening either of these pages only notes the transition. The snapshot is settled by a
    // routine at the end of the frame, once it is known whether the other page took over.
    EXPECT_TRUE(helper.m_RequestToProcessNotedTransitions);
    EXPECT_FALSE(helper.m_ChestsSnapshot);  // decided at the end of the frame
    RunFrames(1);
    EXPECT_FALSE(helper.m_RequestToProcessNotedTransitions);
    ASSERT_TRUE(helper.m_ChestsSnapshot);
    const std::string taken = *helper.m_ChestsSnapshot;

    // The chests page closes and the celebration page opens in the same frame.
    Record().m_Gems = 9;
    helper.PageTransitionOutStarted(cPage::CHESTS_SCREEN);
    helper.PageTransitionInStarted(cPage::CELEBRATION_SCREEN);
    RunFrames(1);
    // The gems changed, yet nothing is sent: closing one page and opening the other within a frame
    // counts as staying, so the old snapshot goes on covering the change.
    EXPECT_EQ(Requests().size(), 1u);
    ASSERT_TRUE(helper.m_ChestsSnapshot);
    EXPECT_EQ(*helper.m_ChestsSnapshot, taken);

    // The celebration page closes one frame before the chests page opens again: the snapshot
    // ends (the change is sent) and a new one starts.
    helper.PageTransitionOutStarted(cPage::CELEBRATION_SCREEN);
    // This frame is what separates the close from the next opening. Without it the two would be
    // settled together, as in the switch above.
    RunFrames(1);
    ASSERT_EQ(Requests().size(), 2u);
    EXPECT_EQ(Keys(Last().json), (std::set<std::string>{"gs", "gTSs", "ts"}));
    EXPECT_FALSE(helper.m_ChestsSnapshot);
    helper.PageTransitionInStarted(cPage::CHESTS_SCREEN);
    RunFrames(1);
    ASSERT_TRUE(helper.m_ChestsSnapshot);
    // The new snapshot already contains the 9 gems, so the change just sent will not be counted
    // again when the page closes.
    EXPECT_NE(*helper.m_ChestsSnapshot, taken);
}
