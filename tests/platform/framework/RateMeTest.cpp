// The rate-me prompt on the game scene: its rules over the tutorial, the SDK and the owned islands'
// upgrades, and the preferences it keeps per build.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "data/save/cSaveDataComponent_Stats.h"
#include "engine/device/PlayerPrefs.h"
#include "platform/framework/BrakkenApp.h"
#include "platform/framework/cRateMeManager.h"
#include "platform/framework/cRateMeRules.h"
#include "platform/sdk/cSDKManager.h"
#include "tests/core/GameSceneFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using game_scene::GameSceneFixture;
using game_scene::Record;
using Brakken::cRateMeManager;
using Status = cRateMeManager::eRateMeStatus;
using engine::PlayerPrefs;
using Enums::eIsland;
using Enums::eIslandUpgrade;

// The defaults matter: a list that names two islands leaves the other three owned at level 0, so
// they add nothing to the total.
struct Island {
    bool owned = true;
    int house = 0, props = 0;
};
using Islands = std::array<Island, 5>;

// Writes all five islands each time, so no ownership or level of an earlier case remains in the
// record.
void SetIslands(Record& record, const Islands& islands) {
    for (int i = 0; i < 5; ++i) {
        const auto island = static_cast<eIsland>(i);
        record.SetIslandOwned(islands[i].owned, island);
        record.SetIslandHouseUpgrade(island, static_cast<eIslandUpgrade>(islands[i].house));
        record.SetIslandPropsUpgrade(island, static_cast<eIslandUpgrade>(islands[i].props));
    }
}

class RateMe : public GameSceneFixture {
protected:
    static cRateMeManager& Manager() { return *Main::RateMeManager; }
};

TEST_F(RateMe, TheRulesGateOnTheShowCountTheTutorialTheSdkAndTheOwnedUpgrades) {
    BootSettled();
    // The totals add house and props levels over the islands: 3 + 1 + 1 + 1 = 6. Each pair of
    // lists stands on the two sides of a limit, 6 for the first prompt and 11 for the second.
    const Islands six = {{{true, 3, 1}, {true, 1, 1}}};        // 6 levels in total
    const Islands five = {{{true, 3, 1}, {true, 1, 0}}};       // 5
    const Islands eleven = {{{true, 4, 4}, {true, 2, 1}}};     // 11
    const Islands ten = {{{true, 4, 4}, {true, 2, 0}}};        // 10
    const Islands notOwned = {{{true, 3, 1}, {false, 4, 4}}};  // 4: the second island is not owned
    const Islands all = {{{true, 4, 4}, {true, 4, 4}, {true, 4, 4}, {true, 4, 4}, {true, 4, 4}}};
    struct Case {
        const char* name;
        int shown;
        Islands islands;
        bool chestDone = true, sdkReady = true;
        Status status = Status::NOT_ASKED;
        bool pass;
    };
    // Rows are name, times shown, islands, chest step done, SDK ready, status and expected result.
    // A refusal does not block a later prompt, but a rating does. The rows that must fail for
    // another reason use the highest levels, so that the level limit cannot be what stops them.
    const std::vector<Case> cases = {
        {"first: 6 levels", 0, six, true, true, Status::NOT_ASKED, true},
        {"first: 5 levels", 0, five, true, true, Status::NOT_ASKED, false},
        {"first after a refusal", 0, six, true, true, Status::DENIED, true},
        {"rated never", 0, all, true, true, Status::RATED, false},
        {"chest step not done", 0, all, false, true, Status::NOT_ASKED, false},
        {"SDK not ready", 0, all, true, false, Status::NOT_ASKED, false},
        {"second: 11 levels", 1, eleven, true, true, Status::DENIED, true},
        {"second: 10 levels", 1, ten, true, true, Status::DENIED, false},
        {"third never", 2, all, true, true, Status::DENIED, false},
        {"after dislike never", 3, all, true, true, Status::DENIED, false},
        {"an island not owned counts nothing", 0, notOwned, true, true, Status::NOT_ASKED, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One booted game serves all cases, so each one sets every input again, the SDK state
        // included: after an error case the ready call has to bring it back.
        Record& record = Player();
        SetIslands(record, c.islands);
        record.SetFTUETypeComplete(Enums::eFTUETypes::CHEST, c.chestDone);
        auto* stats = Main::SaveDataStats();
        stats->m_RateMeShowCount = c.shown;
        if (c.sdkReady)
            Main::SDKManager->OnBackendConfigurationReady();
        else
            Main::SDKManager->OnBackendConfigurationError();
        Manager().m_Status = c.status;
        EXPECT_EQ(Manager().CheckRules(), c.pass);
        EXPECT_EQ(Manager().CanShowRateMePopup(), c.pass);
    }
    // Despite the name, props levels count as well: the owned island has 3 + 1 = 4, where houses
    // alone would give 3. The second island's 4 and 4 are left out because it is not owned.
    EXPECT_EQ(Brakken::cRateMeRules::CountHouseUpgrades(), 4) << "the last case's owned levels";
}

TEST_F(RateMe, OfferingThePromptStampsTheTimeAndTheBuild) {
    BootSettled([](Record& record) {
        game_scene::Veteran(record);
        // One island with 3 + 3 = 6 levels just reaches the limit of the first prompt.
        SetIslands(record, {{{true, 3, 3}}});
    });
    Main::SDKManager->OnBackendConfigurationReady();
    // Set after the boot, so the 9 found in the preferences must have been written by the offer
    // and not at the start.
    Main::BrakkenApp->m_P4Version = 9;
    ASSERT_TRUE(Manager().TryShowRateMePopupAndClearConditions());
    // The lower bound rules out 0 and a time counted from the start of the run.
    EXPECT_GT(Manager().GetTimeLastAsked(), 1'700'000'000);
    EXPECT_EQ(PlayerPrefs::GetInt("RateMeLastAsked"), Manager().GetTimeLastAsked());
    EXPECT_EQ(PlayerPrefs::GetInt("RateMeP4Version"), 9);
    Manager().PlayerResponse_DoRateMe();
    // 0 is the stored form of RATED, the same value the update case below starts from.
    EXPECT_EQ(PlayerPrefs::GetInt("RateMeStatus"), 0);
    EXPECT_FALSE(Manager().TryShowRateMePopupAndClearConditions()) << "rated";
}

// The preferences a run starts on, the build it runs, and what the manager made of them.
struct PrefsCase {
    const char* name;
    std::vector<std::pair<const char*, int>> stored;
    int build;
    Status status;
    int lastAsked, storedBuild;
    bool update;
    bool warned = false;
};
// GoogleTest finds this by its name and prints the case's name in failures instead of the bytes of
// the struct.
void PrintTo(const PrefsCase& c, std::ostream* os) { *os << c.name; }

class RateMePreferences : public RateMe, public ::testing::WithParamInterface<PrefsCase> {};

TEST_P(RateMePreferences, AreReadOrCreatedAndANewBuildForgetsTheAnswer) {
    const PrefsCase& c = GetParam();
    // The preferences are written before the boot, because the manager reads them while it starts.
    // The build is set in a callback of Boot for the same reason: set afterwards, it would come
    // too late for the comparison with the stored one.
    for (const auto& [key, value] : c.stored) PlayerPrefs::SetInt(key, value);
    testing_support::LogCapture log;
    Boot(game_scene::Veteran, [&] { Main::BrakkenApp->m_P4Version = c.build; });
    EXPECT_EQ(Manager().m_Status, c.status);
    EXPECT_EQ(Manager().GetTimeLastAsked(), c.lastAsked);
    EXPECT_EQ(Manager().IsAppUpdate(), c.update);
    // The fallback of 99 is no expected value, so a key that was never written fails here. A
    // fallback of 0 would hide it, as 0 is a valid status and a valid time.
    EXPECT_EQ(PlayerPrefs::GetInt("RateMeStatus", 99), static_cast<int>(c.status));
    EXPECT_EQ(PlayerPrefs::GetInt("RateMeLastAsked", 99), c.lastAsked);
    EXPECT_EQ(PlayerPrefs::GetInt("RateMeP4Version", 99), c.storedBuild);
    EXPECT_EQ(log.Contains("[cRateMeManager] The stored RateMeStatus"), c.warned);
}

// A new build resets both the status and the time, while a status out of range resets only itself:
// 7 becomes NOT_ASKED, but 1234 stays. The first run has no stored build to differ from, so it is
// not an update.
INSTANTIATE_TEST_SUITE_P(
    Runs, RateMePreferences,
    ::testing::Values(
        PrefsCase{"first run", {}, 5, Status::NOT_ASKED, 0, 5, false},
        PrefsCase{"same build keeps the answer", {{"RateMeStatus", 1}, {"RateMeLastAsked", 1234}, {"RateMeP4Version", 5}}, 5,
                  Status::DENIED, 1234, 5, false},
        PrefsCase{"update from 5 to 6 forgets RATED", {{"RateMeStatus", 0}, {"RateMeLastAsked", 1234}, {"RateMeP4Version", 5}}, 6,
                  Status::NOT_ASKED, 0, 6, true},
        PrefsCase{"a status out of range is the default", {{"RateMeStatus", 7}, {"RateMeLastAsked", 1234}, {"RateMeP4Version", 5}},
                  5, Status::NOT_ASKED, 1234, 5, false, true}),
    [](const auto& info) {
        // GoogleTest does not accept spaces in these names, so only letters and digits are kept:
        // "first run" becomes "firstrun". The names must still differ after that. The cast keeps a
        // negative char away from isalnum, for which it would be undefined.
        std::string name;
        for (const char* p = info.param.name; *p; ++p)
            if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
        return name;
    });

}  // namespace
